/*
 * Drives a download dialog with three fixed records. It checks the warning on an empty selection,
 * the rows, folder and prefix handed to DownloadSelected, the refusal of a typed folder and the
 * browse button. It then checks that the browsed folder and the sort order reach a second dialog
 * through the settings store.
 */
#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

#include "framework/app/hcAppBase.h"
#include "framework/controls/CSortListCtrl.h"
#include "framework/dialogs/dlgHCTestDownload.h"
#include "framework/dialogs/tests/run_modal.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/gui_test_main/gui_test_main.h"

namespace {

// Three records; a download notes what it was asked for.
class RecordDownload : public dlgHCTestDownload {
public:
    int InitDialogMode() override {
        list->SetHeadings("Test,60;Date,150");
        return 1;
    }
    void FillList() override {
        list->AddItem({"3", "01/02/21"});
        list->AddItem({"1", "12/31/20"});
        list->AddItem({"2", "06/15/99"});
        list->SortItems();
    }
    // Notes only what it was given, so the test can compare each download with the list, the
    // folder and the prefix.
    void DownloadSelected() override {
        ++downloads;
        rowsAsked = selectedRows;
        folderAsked = folder;
        prefixAsked = filePrefix;
    }
    int downloads = 0;
    std::vector<unsigned> rowsAsked;
    std::string folderAsked;
    std::string prefixAsked;
};

class TestDownloadGui : public testing::Test {
protected:
    void SetUp() override {
        HC_REQUIRE_DISPLAY();
        // With SelectDefaultFolder set, this folder is the download folder as the dialog opens, as
        // the first download shows.
        app.TestFolder = "/data/Tests";
        app.SelectDefaultFolder = 1;
    }

    platform::MemorySettingsStore store;
    platform::ScopedSettings scopedSettings{store};
    platform::ScopedScriptedUi ui;
    hcAppBase app{"Download Gui"};
};

TEST_F(TestDownloadGui, DownloadsTheSelectedRowsInListOrderIntoTheChosenFolder) {
    RecordDownload dialog;
    guitest::RunModal(dialog, [&] {
        EXPECT_EQ(static_cast<wxTextCtrl*>(dialog.FindWindow(dlgHCTestDownload::kFilePrefixId))->GetValue(), "Test_");
        dialog.OnDownload();
        ASSERT_EQ(ui->shown.size(), 1u);
        EXPECT_EQ(ui->shown[0].text, "Please select an item to download first");
        EXPECT_EQ(dialog.downloads, 0);

        // Rows selected as 2 then 0 arrive as {0, 2}: list order, not the order of selection.
        dialog.list->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        dialog.list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        static_cast<wxTextCtrl*>(dialog.FindWindow(dlgHCTestDownload::kFilePrefixId))->SetValue("Bay4_");
        dialog.OnDownload();
        EXPECT_EQ(dialog.downloads, 1);
        EXPECT_EQ(dialog.rowsAsked, (std::vector<unsigned>{0, 2}));
        EXPECT_EQ(dialog.folderAsked, "/data/Tests");
        EXPECT_EQ(dialog.prefixAsked, "Bay4_");

        // A folder typed into the combo but not chosen from its list is no folder.
        static_cast<wxComboBox*>(dialog.FindWindow(dlgHCTestDownload::kFolderComboId))->SetValue("/typed");
        dialog.OnDownload();
        EXPECT_EQ(dialog.folderAsked, "");

        ui->folderAnswers.push_back("/media/usb/Tests");
        dialog.OnBrowseFolder();
        EXPECT_EQ(dialog.folder, "/media/usb/Tests");
        // Two clicks on the same column leave it descending, which the second dialog reads back:
        // column 0, not ascending, "3" first.
        dialog.list->SortByColumnClick(0);
        dialog.list->SortByColumnClick(0);
    }, true);
    // The browsed folder is stored as the first history entry, under the dialog's name with "-1".
    EXPECT_EQ(store.GetString(kSettingsSection, "Download Test-1", ""), "/media/usb/Tests");

    RecordDownload again;
    // A fresh dialog on the same store restores the sort and selects the remembered folder.
    guitest::RunModal(again, [&] {
        EXPECT_EQ(again.list->sortColumn, 0);
        EXPECT_EQ(again.list->ascending, 0);
        EXPECT_EQ(again.list->GetCellText(0, 0), "3");
        EXPECT_EQ(again.folderHistory.GetSelected(), "/media/usb/Tests");
    }, true);
}

}  // namespace
