#pragma once
// "Select Channels to Display": which channels each of the four graph pages
// shows, and which travel channel gives each contact column's wipe. The
// dialog works on copies of the plan's tables and writes them into the plan
// only on OK; Cancel leaves the plan as it was.

#include <wx/dialog.h>

#include <map>

#include "ostaline/app/planeditor/ChannelSetupPages.h"

class wxChoice;
class wxRadioButton;

class dlgChannelSetup : public wxDialog {
public:
    // The plan is the creator's; it must outlive the dialog.
    dlgChannelSetup(wxWindow* parent, TestPlanRecord* plan);

    // The page's working tables into the lists.
    void LoadPage(int page);
    // The lists into the page's working tables.
    void StorePage(int page);

    wxChoice* GetList(int id) const;
    wxRadioButton* GetPageRadio(int page) const { return radios_[page]; }

    TestPlanRecord* plan;
    ChannelSetupPages pages;
    int page = 0;  // the page shown, 0 to 3

private:
    void OnPageRadio(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);

    std::map<int, wxChoice*> lists_;
    wxRadioButton* radios_[kGraphPages] = {};
};
