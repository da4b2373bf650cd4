#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <filesystem>

#include "framework/app/hcAppBase.h"
#include "framework/controls/CSortListCtrl.h"
#include "framework/dialogs/dlgHCOpenTest.h"
#include "framework/dialogs/tests/run_modal.h"
#include "framework/util/hcPaths.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/shown_names.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/gui_test_main/gui_probe.h"
#include "testsupport/gui_test_main/gui_test_main.h"

namespace {

// Lists *.dat files with their size, and the sub-folders.
class DatBrowser : public dlgHCOpenTest {
public:
    int InitDialogMode() override {
        list->SetHeadings("Filename,200;Size,80");
        return 1;
    }
    int AddFileRow(const std::string&, const hcFindData& data) override {
        const int row = list->AddItem({data.name, std::to_string(data.size)});
        list->SetItemData(row, fileCount);
        list->SetItemImage(row, kFileImage);
        return 1;
    }
    void Refill() override {
        FillFromFolder("*.dat", 0);
        FillFromFolder("*.*", 1);
        list->sortColumn = 0;
        list->ascending = 1;
        list->SortItems();
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (long i = 0; i < list->GetItemCount(); ++i) names.push_back(list->GetCellText(i, 0));
        return names;
    }
    void Select(std::initializer_list<const char*> names) {
        list->DeselectAll();
        for (const char* name : names)
            for (long i = 0; i < list->GetItemCount(); ++i)
                if (list->GetCellText(i, 0) == name) list->SetItemState(i, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
};

class OpenTestGui : public testing::Test {
protected:
    void SetUp() override {
        HC_REQUIRE_DISPLAY();
        std::filesystem::create_directory(dir / "Shots");
        std::filesystem::create_directory(dir / "Xml");
        dir.WriteFile("b.dat", "bb");
        dir.WriteFile("a.dat", "a");
        dir.WriteFile("notes.txt", "");
        dir.WriteFile("Shots/s1.dat", "");
        app.TestFolder = dir.path();
    }
    // Runs the dialog modally; steps run inside its loop once it is up. A
    // dialog still open after the time limit is cancelled, failing the test.

    testsupport::TempDir dir;
    platform::MemorySettingsStore store;
    platform::ScopedSettings scopedSettings{store};
    platform::ScopedScriptedUi ui;
    hcAppBase app{"Open Test Gui"};
};

TEST_F(OpenTestGui, OverlayNeedsTwoFilesAndReturnsThemInListOrder) {
    DatBrowser dialog;
    dialog.overlayMode = 1;
    dialog.multipleSelection = 1;
    dialog.rememberFolder = 0;
    const int result = guitest::RunModal(dialog, [&] {
        EXPECT_EQ(dialog.Names(), (std::vector<std::string>{"..", "a.dat", "b.dat", "Shots"}));
        dialog.Select({"a.dat"});
        dialog.OnOK();
        ASSERT_EQ(ui->shown.size(), 1u);
        EXPECT_EQ(ui->shown[0].text, "Please select two files to overlay");
        EXPECT_EQ(ui->shown[0].caption, "Warning");
        dialog.Select({"b.dat", "a.dat"});
        dialog.OnOK();
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog.selectedCount, 2);
    EXPECT_EQ(dialog.selectedPaths, (std::vector<std::string>{dir / "a.dat", dir / "b.dat"}));
}

// A typed name is saved in the folder the list shows, reached by double
// clicks while the folder combo still names the folder above it.
TEST_F(OpenTestGui, SavingUnderATypedNameUsesTheListedFolderAndRemembersIt) {
    DatBrowser dialog;
    dialog.saveMode = 1;
    const int result = guitest::RunModal(dialog, [&] {
        dialog.Select({".."});
        dialog.OnOK();  // a folder row: entered, the dialog stays
        EXPECT_EQ(dialog.folder, std::filesystem::path(dir.path()).parent_path().string());
        dialog.ChangeFolder(dir.path());
        dialog.Select({"Shots"});
        dialog.OnRowActivated(dialog.list->GetSelectedItem());
        EXPECT_EQ(dialog.Names(), (std::vector<std::string>{"..", "s1.dat"}));
        auto* name = static_cast<wxTextCtrl*>(dialog.FindWindow(dlgHCOpenTest::kFileNameId));
        ASSERT_TRUE(testsupport::TypeInto(*name, "new.dat"));
        ASSERT_TRUE(testsupport::WaitFor([&] { return name->GetValue() == "new.dat"; }));
        dialog.list->DeselectAll();
        testsupport::ClickOn(*dialog.FindWindow(wxID_OK));
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog.chosenPath, dir / "Shots/new.dat");
    EXPECT_EQ(app.TestFolder, dir / "Shots");
    EXPECT_EQ(store.GetString(kSettingsSection, "TestFolder", ""), dir / "Shots");
    EXPECT_EQ(store.GetString(kSettingsSection, "OpenTest-1", ""), dir / "Shots");
    EXPECT_EQ(dialog.modeIndex, -1);
    EXPECT_TRUE(ui->shown.empty());
}

// Folders of any name ("ü", a byte that is not UTF-8, "&", characters
// Windows-1252 lacks, a TAB, a CR, 250 bytes): the list's row and the folder
// box show the folder by the one name conversion, the folder is entered from
// its row, the shot chosen there opens by its own bytes and the folder is
// remembered by its bytes.
TEST_F(OpenTestGui, FoldersOfAnyNameAreShownEnteredAndRemembered) {
    std::vector<testsupport::ShownName> folders = testsupport::FolderNames();
    folders.push_back(testsupport::LongFolderName());
    for (const testsupport::ShownName& f : folders) {
        SCOPED_TRACE(f.shown);
        const std::string folder = dir / f.bytes;
        std::filesystem::create_directory(folder);
        dir.WriteFile(f.bytes + "/shot.dat", "");
        app.TestFolder = folder;  // the folder box names it as the dialog opens
        DatBrowser dialog;
        dialog.rememberFolder = 1;
        std::vector<std::string> rows, entered;
        std::string shownFolder;
        const int result = guitest::RunModal(dialog, [&] {
            shownFolder = wxStaticCast(dialog.FindWindow(dlgHCOpenTest::kFolderComboId), wxComboBox)->GetValue().utf8_string();
            dialog.ChangeFolder(dir.path());
            long row = -1;
            for (long i = 0; i < dialog.list->GetItemCount(); ++i) {
                rows.push_back(dialog.list->GetItemText(i, 0).utf8_string());
                if (rows.back() == f.shown) row = i;
            }
            ASSERT_GE(row, 0) << "the folder's row: " << testing::PrintToString(rows);
            dialog.list->DeselectAll();
            dialog.list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            dialog.OnRowActivated(row);
            entered = dialog.Names();
            dialog.Select({"shot.dat"});
            testsupport::ClickOn(*dialog.FindWindow(wxID_OK));
        });
        EXPECT_EQ(result, wxID_OK);
        EXPECT_EQ(entered, (std::vector<std::string>{"..", "shot.dat"}));
        EXPECT_EQ(shownFolder, dir.path() + "/" + f.shown);
        EXPECT_EQ(dialog.chosenPath, folder + "/shot.dat");
        EXPECT_EQ(app.TestFolder, folder);
        EXPECT_EQ(store.GetString(kSettingsSection, "OpenTest-1", ""), folder);
        for (const auto& shown : ui->shown) ADD_FAILURE() << shown.text;
        ui->shown.clear();
    }
}

TEST_F(OpenTestGui, TypingSelectsTheFirstRowThatStartsWithTheText) {
    DatBrowser dialog;
    dialog.rememberFolder = 0;
    const int result = guitest::RunModal(dialog, [&] {
        auto* edit = static_cast<wxTextCtrl*>(dialog.FindWindow(dlgHCOpenTest::kFileNameId));
        edit->SetValue("B");
        EXPECT_EQ(dialog.list->GetCellText(dialog.list->GetSelectedItem(), 0), "b.dat");
        edit->SetValue("zz");
        EXPECT_EQ(dialog.list->GetSelectedItem(), -1);
        edit->SetValue("a");
        dialog.OnOK();
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog.chosenPath, dir / "a.dat");
}

// Names typed as a user types them that are blank before their first dot:
// OK warns and the dialog stays, until a real name is typed.
TEST_F(OpenTestGui, SavingRefusesATypedNameBlankBeforeItsFirstDot) {
    DatBrowser dialog;
    dialog.saveMode = 1;
    dialog.rememberFolder = 0;
    const int result = guitest::RunModal(dialog, [&] {
        auto* name = static_cast<wxTextCtrl*>(dialog.FindWindow(dlgHCOpenTest::kFileNameId));
        for (const char* typed : {" ", "...", ". .", " .dat", ".x", "Shots/ .dat", "new.dat"}) {
            ui->shown.clear();
            name->ChangeValue("");
            ASSERT_TRUE(testsupport::TypeInto(*name, typed)) << typed;
            ASSERT_TRUE(testsupport::WaitFor([&] { return name->GetValue() == typed; })) << typed;
            testsupport::ClickOn(*dialog.FindWindow(wxID_OK));
            if (std::string(typed) == "new.dat") break;
            ASSERT_TRUE(testsupport::WaitFor([&] { return !ui->shown.empty(); })) << typed;
            EXPECT_EQ(ui->shown[0].text, kFileNameEmpty) << typed;
            EXPECT_TRUE(dialog.IsModal()) << typed;
        }
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog.chosenPath, dir / "new.dat");
}

}  // namespace
