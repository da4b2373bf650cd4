/*
 * Builds the two-button chooser and ends it modally. Each button handler stores its choice in the
 * public choice member before ending with OK, so a caller reads choice only after ShowModal
 * returns OK. Escape and the close box end the dialog with Cancel instead.
 */
#include "ostaline/app/plans/dlgExportTestPlanChoose.h"

#include <wx/button.h>
#include <wx/sizer.h>

dlgExportTestPlanChoose::dlgExportTestPlanChoose(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Export Test Plan") {
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->Add(new wxButton(this, kFileSystemId, "Export to File System"), 0, wxEXPAND | wxBOTTOM, 8);
    buttons->Add(new wxButton(this, kThumbDriveId, "Export to Thumb Drive"), 0, wxEXPAND);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(buttons, 0, wxEXPAND | wxALL, 16);
    SetSizerAndFit(top);
    // Without a Cancel button the dialog's own Escape and close handling
    // finds nothing to press: both cancel here.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        // Escape is taken over only while the dialog runs modally; any other key goes on to its
        // usual handling through Skip.
        if (event.GetKeyCode() == WXK_ESCAPE && IsModal()) {
            EndModal(wxID_CANCEL);
            return;
        }
        event.Skip();
    });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        if (!IsModal()) {
            event.Skip();
            return;
        }
        EndModal(wxID_CANCEL);
    });

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFileSystem(); }, kFileSystemId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnThumbDrive(); }, kThumbDriveId);
}

void dlgExportTestPlanChoose::OnFileSystem() {
    choice = kFileSystem;
    EndModal(wxID_OK);
}

void dlgExportTestPlanChoose::OnThumbDrive() {
    choice = kThumbDrive;
    EndModal(wxID_OK);
}
