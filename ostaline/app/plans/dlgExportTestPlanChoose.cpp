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
    SetEscapeId(wxID_CANCEL);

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
