/*
 * Builds the parts that the record list dialogs share, on wxWidgets. The list control is refilled
 * from a row callback, read back as one selected flag per row, and laid out under a caller's top
 * sizer with a path button and a button row. Both FillRecordList and ChosenRecordRows index rows
 * from 0, so flag i belongs to row(i).
 */
#include "tickwell/app/shotfiles/RecordListDialog.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

// The rows' cells are UTF-8 (ShotSelection::RowCells, PlanSelection::RowCells).
wxString Shown(const std::string& text) { return wxString::FromUTF8(text); }

}  // namespace

void FillRecordList(wxListCtrl& list, int rowCount, const std::function<std::vector<std::string>(int)>& row) {
    // Clearing first makes a refill replace the rows instead of appending to them.
    list.DeleteAllItems();
    for (int i = 0; i < rowCount; ++i) {
        // row must give at least one cell, and cell c goes to column c of the item.
        const std::vector<std::string> cells = row(i);
        const long item = list.InsertItem(i, Shown(cells[0]));
        for (std::size_t c = 1; c < cells.size(); ++c) list.SetItem(item, static_cast<int>(c), Shown(cells[c]));
    }
}

std::vector<bool> ChosenRecordRows(const wxListCtrl& list) {
    // The vector is sized to the current item count so that its flags line up with the rows; an
    // empty list gives an empty vector.
    std::vector<bool> chosen(static_cast<std::size_t>(list.GetItemCount()), false);
    for (long i = 0; i < list.GetItemCount(); ++i) {
        chosen[static_cast<std::size_t>(i)] = list.GetItemState(i, wxLIST_STATE_SELECTED) != 0;
    }
    return chosen;
}

void LayOutRecordListDialog(wxDialog& dialog, wxSizer* top, wxListCtrl* list, wxStaticText* folder, int pathId,
                            int printId) {
    auto* pathRow = new wxBoxSizer(wxHORIZONTAL);
    // The buttons are children of the dialog, so the caller binds their events by pathId and
    // printId.
    pathRow->Add(new wxButton(&dialog, pathId, "Path:"), 0, wxRIGHT, 8);
    pathRow->Add(folder, 1, wxALIGN_CENTER_VERTICAL);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(&dialog, printId, "Print Directory"));
    // The stretch spacer keeps Print Directory at the left edge and pushes OK and Cancel to the
    // right.
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(&dialog, wxID_OK, "OK"), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(&dialog, wxID_CANCEL, "Cancel"));

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(top, 0, wxEXPAND | wxALL, 8);
    column->Add(list, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
    column->Add(pathRow, 0, wxEXPAND | wxALL, 8);
    column->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    // The list is added with proportion 1, so it takes any extra height when the fitted dialog
    // grows.
    dialog.SetSizerAndFit(column);
}
