/*
 * Tests CHistoryCombo over an in-memory combo list and settings store, with scripted chooser
 * answers in place of dialogs. Store writes the history keys under "OpenTest" first, and Open then
 * builds a fresh history on a new list and calls Init, which reads them. The tests cover where the
 * default entry goes, the SelectDefaultFolder flag, adding by browsing, saving, out-of-range
 * stored values, file mode and opening the selection.
 */
#include <gtest/gtest.h>

#include "framework/app/hcAppBase.h"
#include "framework/controls/CHistoryCombo.h"
#include "framework/controls/tests/memory_combo_list.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/uiservices/scripted_ui.h"

namespace {

class HistoryCombo : public ::testing::Test {
protected:
    // Every test starts with the flag off; the one that needs it sets it itself.
    void SetUp() override { app.SelectDefaultFolder = 0; }

    // Entries are keyed from 1 in list order, next to the count and the selected index.
    void Store(const std::vector<std::string>& entries, int lastSelected) {
        store.WriteInt(kSettingsSection, "OpenTest-Count", static_cast<int>(entries.size()));
        store.WriteInt(kSettingsSection, "OpenTest-LastSelected", lastSelected);
        for (std::size_t i = 0; i < entries.size(); ++i)
            store.WriteString(kSettingsSection, "OpenTest-" + std::to_string(i + 1), entries[i]);
    }
    // A history over a fresh combo, loaded; combo points at its entries.
    void Open(int folderMode = 1) {
        // combo is taken from the list before it moves into Init, so it always refers to the list
        // of the latest Open.
        history = CHistoryCombo();
        history.defaultEntry = defaultEntry;
        auto list = std::make_unique<testsupport::MemoryComboList>();
        combo = list.get();
        history.Init(std::move(list), "OpenTest", 9015, 9016, folderMode);
    }

    // store comes before scopedSettings, which is built from it in declaration order.
    platform::MemorySettingsStore store;
    platform::ScopedSettings scopedSettings{store};
    platform::ScopedScriptedUi ui;
    hcAppBase app{"History Test"};
    std::string defaultEntry = "/data/Tests";
    CHistoryCombo history;
    testsupport::MemoryComboList* combo = nullptr;
};

// "/c" is not in the stored list, so it goes on top. The stored index 1 is then applied to the new
// list, where it names "/a", not "/b".
TEST_F(HistoryCombo, TheDefaultEntryGoesOnTopAndTheRememberedIndexIsKept) {
    Store({"/a", "/b"}, 1);
    defaultEntry = "/c";
    Open();
    EXPECT_EQ(combo->entries, (std::vector<std::string>{"/c", "/a", "/b"}));
    EXPECT_EQ(history.GetSelected(), "/a");  // index 1 of the list as it now stands
}

// "/B" matches "/b" ignoring case, so nothing is inserted. The flag is cleared after one use, so
// the second Open follows the stored index 0 again.
TEST_F(HistoryCombo, TheSelectDefaultFolderFlagSelectsTheDefaultOnceAndIsCleared) {
    Store({"/a", "/b"}, 1);
    defaultEntry = "/B";
    app.SelectDefaultFolder = 1;
    Open();
    EXPECT_EQ(combo->entries, (std::vector<std::string>{"/a", "/b"}));  // found, case ignored
    EXPECT_EQ(history.GetSelected(), "/b");
    EXPECT_EQ(app.SelectDefaultFolder, 0);
    Store({"/a", "/b"}, 0);
    Open();
    EXPECT_EQ(history.GetSelected(), "/a");
}

// "/f3" is already listed, so the list stays at 20. The chooser is asked with the default entry,
// not the selection "/f1". The new folder goes on top and "/f20" drops off. An answer already
// listed is only selected, and an empty answer queue acts as cancel: Browse returns false and
// nothing changes.
TEST_F(HistoryCombo, BrowsingAddsOnTopDropsTheOldestAndKeepsListedEntriesInPlace) {
    std::vector<std::string> twenty;
    for (int i = 1; i <= 20; ++i) twenty.push_back("/f" + std::to_string(i));
    Store(twenty, 0);
    defaultEntry = "/f3";
    Open();
    ui->folderAnswers.push_back("/new");
    EXPECT_TRUE(history.Browse());
    EXPECT_EQ(ui->folderRequests, (std::vector<std::string>{"/f3"}));
    ASSERT_EQ(combo->GetCount(), 20);
    EXPECT_EQ(combo->entries.front(), "/new");
    EXPECT_EQ(combo->entries.back(), "/f19");
    EXPECT_EQ(history.GetSelected(), "/new");

    const std::vector<std::string> before = combo->entries;
    ui->folderAnswers.push_back("/f7");
    EXPECT_TRUE(history.Browse());
    EXPECT_EQ(combo->entries, before);
    EXPECT_EQ(history.GetSelected(), "/f7");

    EXPECT_FALSE(history.Browse());  // cancelled
    EXPECT_EQ(combo->entries, before);
    EXPECT_EQ(history.GetSelected(), "/f7");
}

// Save writes only the first count entries, and keys "-4" and "-5" stay in the store. The reload
// reads three entries because the count bounds it. A selection of -1 is saved as -1.
TEST_F(HistoryCombo, SavingFewerEntriesLeavesTheOldOnesUnread) {
    Store({"/1", "/2", "/3", "/4", "/5"}, 4);
    defaultEntry = "/1";
    Open();
    combo->DeleteString(4);
    combo->DeleteString(3);
    combo->SetCurSel(2);
    history.Save();
    EXPECT_EQ(store.GetInt(kSettingsSection, "OpenTest-Count", 0), 3);
    EXPECT_EQ(store.GetInt(kSettingsSection, "OpenTest-LastSelected", 0), 2);
    EXPECT_EQ(store.GetString(kSettingsSection, "OpenTest-5", ""), "/5");
    Open();
    EXPECT_EQ(combo->entries, (std::vector<std::string>{"/1", "/2", "/3"}));
    EXPECT_EQ(history.GetSelected(), "/3");
    combo->SetCurSel(-1);
    history.Save();
    EXPECT_EQ(store.GetInt(kSettingsSection, "OpenTest-LastSelected", 0), -1);
}

// Count 1000 is bounded to 20 reads of missing keys, which give empty entries; the default added
// on top pushes the last one out. Index 99 selects nothing.
TEST_F(HistoryCombo, StoredValuesOutOfRangeAreBounded) {
    store.WriteInt(kSettingsSection, "OpenTest-Count", 1000);
    store.WriteInt(kSettingsSection, "OpenTest-LastSelected", 99);
    Open();
    EXPECT_EQ(combo->GetCount(), 20);  // 20 empty entries read, the default dropping the last
    EXPECT_EQ(history.GetSelected(), "");
}

// Mode 0 asks for a file. The filter is handed over without its trailing "||", and the default
// extension "set" matches the default entry's.
TEST_F(HistoryCombo, FileModeOpensThePlanChooserWithTheFilter) {
    defaultEntry = "/plans/default.set";
    Open(0);
    history.fileFilter = "Plans (*.set)|*.set||";
    ui->fileAnswers.push_back("/plans/p2.set");
    EXPECT_TRUE(history.Browse());
    ASSERT_EQ(ui->fileRequests.size(), 1u);
    EXPECT_EQ(ui->fileRequests[0].defaultExt, "set");
    EXPECT_EQ(ui->fileRequests[0].wildcard, "Plans (*.set)|*.set");
    EXPECT_EQ(history.GetSelected(), "/plans/p2.set");
}

// Open hands over the selected entry only while one is selected; with none, nothing is opened.
TEST_F(HistoryCombo, OpenHandsTheSelectedEntryToTheDesktop) {
    Open();
    history.Open();
    combo->SetCurSel(-1);
    history.Open();
    EXPECT_EQ(ui->opened, (std::vector<std::string>{"/data/Tests"}));
}

}  // namespace
