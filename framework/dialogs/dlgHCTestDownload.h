#pragma once
// The dialog that fetches records from the instrument into files: a sortable
// list of the records the instrument holds, a download folder chosen from a
// remembered history, a file-name prefix, and "Download Test(s)" for the
// selected rows. The dialog stays open after a download; Cancel closes it.
//
// A base class: the product's subclass fills the list and fetches the
// records (InitDialogMode, FillList, DownloadSelected).

#include <string>
#include <vector>

#include <wx/dialog.h>

#include "framework/controls/CHistoryCombo.h"

class CSortListCtrl;
class wxTextCtrl;

class dlgHCTestDownload : public wxDialog {
public:
    static constexpr int kListId = 9019;
    static constexpr int kFolderComboId = 9020;
    static constexpr int kBrowseButtonId = 9021;
    static constexpr int kFilePrefixId = 9006;
    static constexpr int kDownloadButtonId = 9007;

    // Without a parent the dialog is owned by the program's main window.
    explicit dlgHCTestDownload(wxWindow* parent = nullptr);
    ~dlgHCTestDownload() override;

    std::string name = "Download Test";  // the settings key of the folder history and the list
    CSortListCtrl* list = nullptr;
    CHistoryCombo folderHistory;
    std::vector<unsigned> selectedRows;  // the rows selected at the download, in list order
    std::string folder;                  // the download folder
    std::string filePrefix;              // the file-name prefix

    // Sets caption, columns, prefix, folder and settings names for the
    // subclass's mode; 0 ends the initialisation (the list stays empty).
    virtual int InitDialogMode();
    // Fills the list with the instrument's records.
    virtual void FillList();
    // Fetches the records of selectedRows into files in folder.
    virtual void DownloadSelected();

    // "Download Test(s)": the selected rows, the prefix and the folder, then
    // DownloadSelected; a warning when no row is selected.
    void OnDownload();
    // The browse button: a folder from the chooser becomes the folder.
    void OnBrowseFolder();

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    void EndModal(int returnCode) override;

private:
    void OnInitDialog(wxInitDialogEvent& event);

    wxTextCtrl* prefixEdit_ = nullptr;
    bool closed_ = false;
};
