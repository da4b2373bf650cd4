/*
 * Edits which channel each list of a graph page shows. The constructor builds four page radios and
 * rows of channel lists. Switching pages and pressing OK move selections between the lists and the
 * working pages. The page being left is always stored before the next is loaded, so edits survive
 * a switch, and only OK copies the pages into the plan.
 */
#include "ostaline/app/planeditor/dlgChannelSetup.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <string>

#include "framework/controls/COXStatic.h"

namespace {

// The headings of the list rows, with how many lists each row holds.
constexpr struct {
    const char* heading;
    int lists;
} kRows[] = {
    {"Contact (1-24)", 12},
    {"Transducer Channel in Wipe Calculation", 12},
    {"Voltage (1-3)", 3},
    {"Current (1-2)", 2},
    {"Travel (1-6)", 3},
};

}  // namespace

// The working pages are built from *plan, so each page opens with the plan's current selections.
dlgChannelSetup::dlgChannelSetup(wxWindow* parent, TestPlanRecord* plan)
    : wxDialog(parent, 322, "Select Channels to Display"), plan(plan), pages(*plan) {
    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(new COXStatic(this, wxID_ANY, "Select Graph Page to Configure"), 0, wxALL, 6);
    auto* radioRow = new wxBoxSizer(wxHORIZONTAL);
    for (int p = 0; p < kGraphPages; ++p) {
        // The first radio carries wxRB_GROUP, which starts the group and makes the page radios
        // exclusive.
        radios_[p] = new wxRadioButton(this, kPageRadioIds[p], "Page #" + std::to_string(p + 1),
                                       wxDefaultPosition, wxDefaultSize, p == 0 ? wxRB_GROUP : 0);
        radios_[p]->Bind(wxEVT_RADIOBUTTON, &dlgChannelSetup::OnPageRadio, this);
        radioRow->Add(radios_[p], 0, wxALL, 4);
    }
    layout->Add(radioRow, 0, wxLEFT, 6);

    // Lists are taken from the set in order across the rows, so the row counts (12+12+3+2+3 = 32)
    // decide where each one falls: index 24, just after the two rows of 12, is the first Voltage
    // list.
    const auto lists = ChannelSetupListSet();
    std::size_t next = 0;
    for (const auto& row : kRows) {
        layout->Add(new COXStatic(this, wxID_ANY, row.heading), 0, wxLEFT | wxTOP, 6);
        auto* listRow = new wxBoxSizer(wxHORIZONTAL);
        for (int i = 0; i < row.lists; ++i, ++next) {
            wxArrayString items;
            // Item 0 is blank and item n reads n, so a selection index is the channel number
            // itself; a list with 3 items holds blank, 1, 2, 3.
            items.Add("");
            for (int n = 1; n <= lists[next].items; ++n) items.Add(std::to_string(n));
            auto* list = new wxChoice(this, lists[next].id, wxDefaultPosition, wxSize(55, -1), items);
            lists_[lists[next].id] = list;
            listRow->Add(list, 0, wxALL, 2);
        }
        layout->Add(listRow, 0, wxLEFT, 6);
    }
    layout->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(layout);
    // OK is bound here and not skipped, so the dialog closes through OnOk, which stores and
    // commits first.
    Bind(wxEVT_BUTTON, &dlgChannelSetup::OnOk, this, wxID_OK);

    // This matches the initial page of 0, so the first radio change stores the lists into page 0.
    radios_[0]->SetValue(true);
    LoadPage(0);
}

wxChoice* dlgChannelSetup::GetList(int id) const {
    const auto found = lists_.find(id);
    return found == lists_.end() ? nullptr : found->second;
}

void dlgChannelSetup::LoadPage(int p) {
    const ChannelSelections selections = pages.LoadPage(p);
    const auto lists = ChannelSetupListSet();
    // Selections are indexed in the same order as the list set, so entry i belongs to the list
    // with lists[i].id.
    for (std::size_t i = 0; i < lists.size(); ++i) GetList(lists[i].id)->SetSelection(selections[i]);
}

void dlgChannelSetup::StorePage(int p) {
    ChannelSelections selections{};
    const auto lists = ChannelSetupListSet();
    for (std::size_t i = 0; i < lists.size(); ++i) selections[i] = GetList(lists[i].id)->GetSelection();
    pages.StorePage(p, selections);
}

void dlgChannelSetup::OnPageRadio(wxCommandEvent& event) {
    // The page being left is stored first. An id matching no radio leaves page unchanged and
    // simply reloads it.
    StorePage(page);
    for (int p = 0; p < kGraphPages; ++p)
        if (kPageRadioIds[p] == event.GetId()) page = p;
    LoadPage(page);
}

void dlgChannelSetup::OnOk(wxCommandEvent&) {
    // No radio change has stored the shown page yet, so it is stored before the commit.
    StorePage(page);
    pages.CommitTo(*plan);
    EndModal(wxID_OK);
}
