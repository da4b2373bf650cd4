/*
 * Builds the three-button Save dialog. Overwrite and Save As both end the modal with OK and differ
 * only in choice_, while the Cancel button's wxID_CANCEL ends it through wxDialog's default
 * handling.
 */
#include "tickwell/app/retrieval/dlgOverwrite.h"

#include <wx/button.h>
#include <wx/sizer.h>

dlgOverwrite::dlgOverwrite(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Save") {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxButton(this, IDC_OVERWRITE, "Overwrite"), 0, wxRIGHT, 6);
    row->Add(new wxButton(this, IDC_SAVE_AS, "Save As"), 0, wxRIGHT, 6);
    row->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(row, 0, wxALL, 12);
    SetSizerAndFit(column);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // AskOverwrite maps 1 to Overwrite.
        choice_ = 1;
        EndModal(wxID_OK);
    }, IDC_OVERWRITE);
    // The name is then asked by Save As itself.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        choice_ = 0;
        EndModal(wxID_OK);
    }, IDC_SAVE_AS);
}
