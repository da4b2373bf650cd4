/*
 * Builds the modeless copy window and the object a multi-file copy talks to. CFileCopyProgress
 * creates and shows the window when it is constructed, forwards each file pair to ShowFiles,
 * reports Cancelled, and destroys the window in its destructor. Cancel only sets the flag and
 * hides the window, so the copy loop sees the flag at its next check.
 */
#include "tickwell/app/shotfiles/CFileCopy.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "platform/text/file_name_text.h"

CFileCopy::CFileCopy(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Copying Files") {
    copying_ = new wxStaticText(this, IDC_COPYING, wxString(), wxDefaultPosition, wxSize(420, -1),
                                wxST_ELLIPSIZE_START);
    to_ = new wxStaticText(this, IDC_TO, wxString(), wxDefaultPosition, wxSize(420, -1), wxST_ELLIPSIZE_START);
    auto* grid = new wxFlexGridSizer(2, 6, 8);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, "Copying:"));
    grid->Add(copying_, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, "To:"));
    grid->Add(to_, 1, wxEXPAND);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(grid, 0, wxEXPAND | wxALL, 10);
    column->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALIGN_CENTER | wxBOTTOM, 10);
    SetSizerAndFit(column);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        cancelled_ = true;
        Hide();
    }, wxID_CANCEL);
    // The close box counts as Cancel; the window is only hidden and left for CFileCopyProgress to
    // destroy.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
        cancelled_ = true;
        Hide();
    });
}

void CFileCopy::ShowFiles(const std::string& from, const std::string& to) {
    copying_->SetLabel(platform::NameForLabel(from));
    to_->SetLabel(platform::NameForLabel(to));
}

CFileCopyProgress::CFileCopyProgress(wxWindow* parent) : dialog_(new CFileCopy(parent)) {
    dialog_->Show();
}

CFileCopyProgress::~CFileCopyProgress() { dialog_->Destroy(); }
