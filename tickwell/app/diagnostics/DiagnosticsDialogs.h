#pragma once
// The diagnostics windows: "Test Contacts" (CTestCt), "Test Transducer"
// (CTestTrav), "Dump Channel" (CDumpChan) and "Shot Dump" (CShotDumpDlg).

#include <wx/dialog.h>

#include "tickwell/app/diagnostics/ShotDump.h"
#include "tickwell/records/protocol/twLiveReadings.h"

class wxChoice;
class wxListBox;
class wxStaticText;
class wxTextCtrl;

class CTestCt : public wxDialog {
public:
    enum ControlId : int { IDC_LIST = 1028 };
    // Lists the contacts' states as the dialog opens.
    explicit CTestCt(wxWindow* parent);
    wxListBox* List() const { return list_; }

private:
    wxListBox* list_;
};

class CTestTrav : public wxDialog, public TransducerFields {
public:
    enum ControlId : int { IDC_START = 1024, IDC_TR1 = 1051, IDC_TR2 = 1052, IDC_TR3 = 1053 };
    explicit CTestTrav(wxWindow* parent);
    void SetField(int transducer, const std::string& text) override;

private:
    void OnClose();

    wxStaticText* fields_[3] = {};
    bool running_ = false;
};

class CDumpChan : public wxDialog {
public:
    enum ControlId : int { IDC_FILE_NAME = 1000, IDC_CHANNEL = 1001, IDC_GENERATE = 1024 };
    explicit CDumpChan(wxWindow* parent);

private:
    wxTextCtrl* name_;
    wxTextCtrl* channel_;
};

class CShotDumpDlg : public wxDialog {
public:
    enum ControlId : int {
        IDC_CONTACT_PAGE = 1020, IDC_INDEX_BUTTON = 1024, IDC_NEXT = 1025, IDC_PREV = 1034,
        IDC_LIST = 1028, IDC_INDEX = 1064, IDC_HOME = 1065, IDC_END = 1066, IDC_HEADING = 1067, IDC_TIME = 1073,
    };
    // The shot in hand (the caller has put the document's records in the globals).
    explicit CShotDumpDlg(wxWindow* parent);

private:
    void ShowPage();
    void ShowRow(int row);
    void OnKey(wxKeyEvent& event);

    ShotDumpPages pages_;
    wxChoice* contactPage_;
    wxListBox* list_;
    wxStaticText* heading_;
    wxStaticText* index_;
    wxStaticText* time_;
};
