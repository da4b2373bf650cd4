#pragma once
// "Shot Dump": the raw decoded samples of the record's shot, ten rows at a
// time (ostaShotDump), paged with buttons or PgUp/PgDn/Home/End, a "Go To"
// index or time, and the index and time of the selected row. The caller sets
// record and runs the dialog modally; nothing in the record but its channel
// buffers changes.

#include <memory>

#include <wx/dialog.h>

#include "ostaline/app/shotdetail/ostaShotDump.h"

class ostaGlobals;
class wxChoice;
class wxListBox;
class wxStaticText;
class wxTextCtrl;

class CDumpShot : public wxDialog {
public:
    explicit CDumpShot(wxWindow* parent = nullptr);

    // Heading, rows, index and time for the rows from first.
    void ShowPage(int first);
    // The "Go To" button.
    void GoToSample();

    ostaGlobals* record = nullptr;  // set by the caller before the dialog runs
    std::unique_ptr<ostaShotDump> dump;  // made when the dialog starts
    int contactPage = -1;           // 0..3

    wxChoice* contactPageList = nullptr;
    wxListBox* sampleList = nullptr;
    wxStaticText* indexText = nullptr;
    wxStaticText* headerText = nullptr;
    wxStaticText* rowTimeText = nullptr;
    wxTextCtrl* gotoText = nullptr;

private:
    void OnInitDialog(wxInitDialogEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnSelchangeRow(wxCommandEvent& event);
    // Shows the page again when the paging step moved it.
    void Page(bool (ostaShotDump::*step)());
};
