/*
 * Lays out the test-download dialog: a sortable list, a folder history box, a file-prefix field
 * and the download and cancel buttons. On initialisation it sets the profile name, the folder and
 * the prefix. Only when InitDialogMode returns nonzero does it go on to load the folder history
 * and the list's saved widths and sort, fill the list and show the prefix. Download checks for a
 * selection and a valid prefix, stores the rows and the folder, and then calls DownloadSelected.
 * EndModal saves the list state and the folder history once per showing.
 */
#include "framework/dialogs/dlgHCTestDownload.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "framework/app/hcAppBase.h"
#include "framework/controls/CHistoryComboWx.h"
#include "framework/controls/CSortListCtrl.h"
#include "framework/util/hcMessages.h"
#include "framework/util/hcPaths.h"

dlgHCTestDownload::dlgHCTestDownload(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Retrieve Test", wxDefaultPosition, wxSize(640, 440),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    list = new CSortListCtrl(this, kListId);
    top->Add(list, 1, wxEXPAND | wxALL, 8);

    auto* folderBox = CreateFolderHistoryBox(this, kFolderComboId, kBrowseButtonId);
    top->Add(folderBox, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(new wxStaticText(this, wxID_ANY, "File Prefix:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    prefixEdit_ = new wxTextCtrl(this, kFilePrefixId);
    bottom->Add(prefixEdit_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
    bottom->Add(new wxButton(this, kDownloadButtonId, "Download Test(s)"), 0, wxRIGHT, 6);
    bottom->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
    top->Add(bottom, 0, wxEXPAND | wxALL, 8);
    SetSizer(top);

    Bind(wxEVT_INIT_DIALOG, &dlgHCTestDownload::OnInitDialog, this);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDownload(); }, kDownloadButtonId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowseFolder(); }, kBrowseButtonId);
}

dlgHCTestDownload::~dlgHCTestDownload() = default;

int dlgHCTestDownload::InitDialogMode() { return 0; }
void dlgHCTestDownload::FillList() {}
void dlgHCTestDownload::DownloadSelected() {}

void dlgHCTestDownload::OnInitDialog(wxInitDialogEvent&) {
    // Cleared on each showing, so EndModal saves the state again after the dialog is reopened.
    closed_ = false;
    list->profileName = name;
    folder = hcGetApp().TestFolder;
    filePrefix = "Test_";
    if (!InitDialogMode()) return;

    folderHistory.defaultEntry = folder;
    InitHistoryCombo(folderHistory, this, name, kFolderComboId, kBrowseButtonId, 1);
    list->LoadColumnWidths();
    list->LoadSortState();
    FillList();
    TransferDataToWindow();
}

bool dlgHCTestDownload::TransferDataToWindow() {
    // ChangeValue sets the text without sending a text-change event.
    prefixEdit_->ChangeValue(wxString::FromUTF8(filePrefix));
    return wxDialog::TransferDataToWindow();
}

bool dlgHCTestDownload::TransferDataFromWindow() {
    filePrefix = prefixEdit_->GetValue().utf8_string();
    return wxDialog::TransferDataFromWindow();
}

void dlgHCTestDownload::OnDownload() {
    const std::vector<int> rows = list->GetSelectedItems();
    // With nothing selected, selectedRows keeps whatever the last download left in it.
    if (rows.empty()) {
        ShowWarning("Please select an item to download first");
        return;
    }
    selectedRows.clear();
    TransferDataFromWindow();
    // A refused prefix leaves selectedRows empty and puts the focus back in the field for
    // correction.
    if (!IsFileNamePrefix(filePrefix)) {
        ShowWarning("%s", kFileNamePrefixRefused);
        prefixEdit_->SetFocus();
        return;
    }
    for (int row : rows) selectedRows.push_back(static_cast<unsigned>(row));
    folder = folderHistory.GetSelected();
    DownloadSelected();
}

void dlgHCTestDownload::OnBrowseFolder() {
    if (folderHistory.Browse()) folder = folderHistory.GetSelected();
}

void dlgHCTestDownload::EndModal(int returnCode) {
    // Saves only on the first EndModal of a showing, even if EndModal is called again.
    if (!closed_) {
        closed_ = true;
        list->SaveColumnWidths();
        list->SaveSortState();
        folderHistory.Save();
    }
    wxDialog::EndModal(returnCode);
}
