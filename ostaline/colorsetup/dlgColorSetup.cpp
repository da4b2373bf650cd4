/*
 * Builds the colour setup dialog from a ColorSetupLayout and moves values between its controls and
 * the plan through ColorSetupTable's functions. The constructor creates one colour picker per
 * entry, plus a checkbox where the entry has a box id. It groups them into Contact, Voltage and
 * Current, and Travel panels, then fills them from the plan. The plan is written only in OnOk,
 * which reads every control into choices, stores them and ends the modal loop.
 */
#include "ostaline/colorsetup/dlgColorSetup.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "framework/controls/COXStatic.h"

namespace {

// Entry indexes follow MakeLayout's order: 0-23 contacts, 24-29 V1 to CT, 30-35 T1 to T6, and 36
// dynamic resistance.
constexpr int kContacts = 24;
constexpr int kFirstTravelEntry = 30;
constexpr int kDynamicResistanceEntry = 36;

// The low byte is red. For example, 0x804020 gives red 0x20, green 0x40 and blue 0x80.
wxColour ToColour(std::uint32_t colorref) {
    return wxColour(colorref & 0xFF, (colorref >> 8) & 0xFF, (colorref >> 16) & 0xFF);
}

// The inverse of ToColour. Alpha is dropped, and the top byte is always 0.
std::uint32_t ToColorref(const wxColour& colour) {
    return static_cast<std::uint32_t>(colour.Red()) | static_cast<std::uint32_t>(colour.Green()) << 8 |
           static_cast<std::uint32_t>(colour.Blue()) << 16;
}

}  // namespace

dlgColorSetup::dlgColorSetup(wxWindow* parent, TestPlanRecord* plan, const ColorSetupLayout& layout,
                             ChannelColorLookup lookup)
    : wxDialog(parent, layout.templateId, "Color Setup"), plan(plan), layout_(layout), lookup_(std::move(lookup)) {
    // Each call adds exactly three cells (label, picker, then box or spacer) to a three-column
    // grid, which keeps rows aligned. buttons_ is set for every entry, and boxes_ stays null where
    // boxId is 0.
    auto add = [&](wxWindow* box, wxFlexGridSizer* grid, int entry) {
        const ColorSetupEntry& channel = layout_.entries[entry];
        grid->Add(new wxStaticText(box, wxID_ANY, channel.label), 0, wxALIGN_CENTER_VERTICAL);
        buttons_[entry] = new wxColourPickerCtrl(box, channel.buttonId);
        grid->Add(buttons_[entry]);
        if (channel.boxId) {
            boxes_[entry] = new wxCheckBox(box, channel.boxId, "");
            grid->Add(boxes_[entry], 0, wxALIGN_CENTER_VERTICAL);
        } else {
            grid->AddSpacer(1);
        }
    };

    // Contacts in two columns with their on/off boxes.
    auto* contact = new wxStaticBoxSizer(wxHORIZONTAL, this, "Contact");
    wxWindow* contactBox = contact->GetStaticBox();
    for (int column = 0; column < 2; ++column) {
        auto* grid = new wxFlexGridSizer(3, 2, 6);
        // Two spacers and the "On/Off" text form a header row that labels the checkbox column.
        grid->AddSpacer(1);
        grid->AddSpacer(1);
        grid->Add(new COXStatic(contactBox, wxID_ANY, "On/Off"));
        // Column 0 takes entries 0-11 and column 1 takes entries 12-23.
        for (int entry = column * 12; entry < column * 12 + 12; ++entry) add(contactBox, grid, entry);
        contact->Add(grid, 0, wxALL, 4);
    }
    auto* analog = new wxStaticBoxSizer(wxVERTICAL, this, "Voltage and Current");
    auto* analogGrid = new wxFlexGridSizer(3, 2, 6);
    for (int entry = kContacts; entry < kFirstTravelEntry; ++entry) add(analog->GetStaticBox(), analogGrid, entry);
    // Dynamic resistance is the last layout entry but is shown in this panel after CT.
    add(analog->GetStaticBox(), analogGrid, kDynamicResistanceEntry);
    analog->Add(analogGrid, 0, wxALL, 4);
    auto* travel = new wxStaticBoxSizer(wxVERTICAL, this, "Travel");
    auto* travelGrid = new wxFlexGridSizer(3, 2, 6);
    for (int entry = kFirstTravelEntry; entry < kDynamicResistanceEntry; ++entry)
        add(travel->GetStaticBox(), travelGrid, entry);
    travel->Add(travelGrid, 0, wxALL, 4);

    auto* others = new wxBoxSizer(wxVERTICAL);
    others->Add(analog, 0, wxEXPAND | wxALL, 4);
    others->Add(travel, 0, wxEXPAND | wxALL, 4);
    auto* groups = new wxBoxSizer(wxHORIZONTAL);
    groups->Add(contact, 0, wxALL, 4);
    groups->Add(others, 0, wxALL, 4);
    auto* layoutSizer = new wxBoxSizer(wxVERTICAL);
    layoutSizer->Add(groups);
    layoutSizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(layoutSizer);
    // Binding on wxID_OK lets the plan be written before EndModal. Cancel is left to the default
    // handling.
    Bind(wxEVT_BUTTON, &dlgColorSetup::OnOk, this, wxID_OK);

    // This must follow the construction of every picker, because FillColorButtons dereferences all
    // 37 buttons_ pointers.
    FillColorButtons();
}

void dlgColorSetup::FillColorButtons() {
    const std::vector<ColorChoice> choices = FillColorChoices(*plan, layout_, lookup_);
    for (int entry = 0; entry < kColorSetupEntries; ++entry) {
        buttons_[entry]->SetColour(ToColour(choices[entry].colour));
        if (boxes_[entry]) boxes_[entry]->SetValue(choices[entry].onOff);
    }
}

void dlgColorSetup::ReadColorButtons() {
    std::vector<ColorChoice> choices(kColorSetupEntries);
    for (int entry = 0; entry < kColorSetupEntries; ++entry) {
        choices[entry].colour = ToColorref(buttons_[entry]->GetColour());
        // Entries without a box get false, which StoreColorChoices ignores because their boxId is
        // 0.
        choices[entry].onOff = boxes_[entry] && boxes_[entry]->GetValue();
    }
    StoreColorChoices(*plan, layout_, choices);
}

void dlgColorSetup::OnOk(wxCommandEvent&) {
    ReadColorButtons();
    EndModal(wxID_OK);
}
