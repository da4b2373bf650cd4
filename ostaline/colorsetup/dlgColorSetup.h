#pragma once
// "Color Setup": a colour button for every channel of the plan's display and,
// beside each contact, whether it is drawn as an on/off trace. The buttons
// open with the colour the lookup gives; OK stores every button as the
// channel's custom colour, Cancel changes nothing. Ostaline and Tickwell use
// it with their own control ids and colour lookup (ColorSetupTable.h).

#include <wx/dialog.h>

#include "ostaline/colorsetup/ColorSetupTable.h"

class wxCheckBox;
class wxColourPickerCtrl;

class dlgColorSetup : public wxDialog {
public:
    // The plan is the creator's; it must outlive the dialog.
    dlgColorSetup(wxWindow* parent, TestPlanRecord* plan, const ColorSetupLayout& layout,
                  ChannelColorLookup lookup);

    void FillColorButtons();
    void ReadColorButtons();

    wxColourPickerCtrl* GetColorButton(int entry) const { return buttons_[entry]; }
    wxCheckBox* GetOnOffBox(int entry) const { return boxes_[entry]; }

    TestPlanRecord* plan;

private:
    void OnOk(wxCommandEvent& event);

    const ColorSetupLayout& layout_;
    ChannelColorLookup lookup_;
    wxColourPickerCtrl* buttons_[kColorSetupEntries] = {};
    wxCheckBox* boxes_[kColorSetupEntries] = {};
};
