/*
 * GUI tests of CSortListCtrl and the wx binding of CHistoryCombo on a 500x300 frame, with settings
 * in memory. Heading clicks and edge drags are sent as list events to the control's own handler.
 * The tests then check row order, the selection, stored widths and sort, columns widening to their
 * text, and history combos found by ids 9015 and 9016.
 */
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/frame.h>

#include "framework/app/hcAppBase.h"
#include "framework/controls/CHistoryCombo.h"
#include "framework/controls/CHistoryComboWx.h"
#include "framework/controls/CSortListCtrl.h"
#include "platform/settings/memory_settings_store.h"
#include "testsupport/gui_test_main/gui_test_main.h"

namespace {

class SortListGui : public testing::Test {
protected:
    void SetUp() override {
        HC_REQUIRE_DISPLAY();
        frame_ = new wxFrame(nullptr, wxID_ANY, "list", wxDefaultPosition, wxSize(500, 300));
    }
    void TearDown() override {
        if (frame_) frame_->Destroy();
    }
    // The id 9019 and the profile name form the keys of the stored layout, so the lists a test
    // makes here share them.
    CSortListCtrl* MakeList() {
        auto* list = new CSortListCtrl(frame_, 9019);
        list->profileName = "Download Test";
        EXPECT_TRUE(list->SetHeadings("Test,60;Date,150;Size,80"));
        return list;
    }
    // The user drags a column's edge to the width.
    static void UserSizes(CSortListCtrl& list, int column, int width) {
        list.SetColumnWidth(column, width);
        wxListEvent dragged(wxEVT_LIST_COL_END_DRAG, list.GetId());
        dragged.SetEventObject(&list);
        dragged.m_col = column;
        list.GetEventHandler()->ProcessEvent(dragged);
    }
    // Cell texts of one column, read in display order.
    std::vector<std::string> Column(const CSortListCtrl& list, int column) {
        std::vector<std::string> texts;
        for (long i = 0; i < list.GetItemCount(); ++i) texts.push_back(list.GetCellText(i, column));
        return texts;
    }

    platform::MemorySettingsStore store_;
    platform::ScopedSettings scoped_{store_};
    wxFrame* frame_ = nullptr;
};

// Row 1 (T10) is selected. Clicking Date sorts by date, so 06/15/99 (1999) goes first and T10
// stays selected. The same click again flips to descending. A new column sorts ascending, as whole
// numbers (9, 10, 100) rather than text. Index 3 is past the three rows, and clearing the rows
// clears the selection.
TEST_F(SortListGui, HeadingClicksSortAndTheSelectionStaysWithItsRow) {
    CSortListCtrl* list = MakeList();
    EXPECT_EQ(list->columnCount, 3);
    list->AddItem({"T2", "01/02/21", "10"});
    list->AddItemFromLine("T10\t12/31/20\t9");
    list->AddItem({"T1", "06/15/99", "100"});
    list->SelectOnly(1);

    wxListEvent click(wxEVT_LIST_COL_CLICK, list->GetId());
    click.SetEventObject(list);
    click.m_col = 1;
    list->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(Column(*list, 1), (std::vector<std::string>{"06/15/99", "12/31/20", "01/02/21"}));
    EXPECT_EQ(list->GetCellText(list->GetSelectedItem(), 0), "T10");
    list->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(list->ascending, 0);
    EXPECT_EQ(Column(*list, 1), (std::vector<std::string>{"01/02/21", "12/31/20", "06/15/99"}));

    list->SortByColumnClick(2);
    EXPECT_EQ(list->sortColumn, 2);
    EXPECT_EQ(Column(*list, 2), (std::vector<std::string>{"9", "10", "100"}));
    EXPECT_FALSE(list->SetItemData(3, kNotAnEntry));
    EXPECT_TRUE(list->DeleteAllItems());
    EXPECT_EQ(list->GetSelectedItem(), -1);
}

// Two clicks on column 0 leave it descending, and the second list restores that sort and the
// header mark, so "a","b" become "b","a". A one-column list ignores the three-column widths and
// keeps its heading's 140, but still takes sort column 0.
TEST_F(SortListGui, WidthsAndSortComeBackInTheNextList) {
    CSortListCtrl* first = MakeList();
    UserSizes(*first, 1, 222);
    first->SortByColumnClick(0);
    first->SortByColumnClick(0);
    first->SaveColumnWidths();
    first->SaveSortState();

    CSortListCtrl* second = MakeList();
    second->AddItem({"a", "", ""});
    second->AddItem({"b", "", ""});
    second->LoadColumnWidths();
    second->LoadSortState();
    EXPECT_EQ(second->GetColumnWidth(1), 222);
    EXPECT_EQ(second->sortColumn, 0);
    EXPECT_EQ(second->ascending, 0);
    EXPECT_EQ(second->header.sortColumn, 0);
    EXPECT_EQ(Column(*second, 0), (std::vector<std::string>{"b", "a"}));

    auto* other = new CSortListCtrl(frame_, 9019);
    other->profileName = "Download Test";
    other->SetHeadings("Only,140");
    other->LoadColumnWidths();  // saved for three columns: ignored
    other->LoadSortState();
    EXPECT_EQ(other->GetColumnWidth(0), 140);
    EXPECT_EQ(other->sortColumn, 0);
}

// Without a stored layout, a column is at least as wide as its heading and
// its values; a layout the user sized is stored and taken as it is.
TEST_F(SortListGui, NarrowColumnsWidenToTheirHeadingAndValuesUntilALayoutIsStored) {
    // Heading widths 20 and 25 are too narrow for their text, so those columns widen; 100 is wide
    // enough and kept. Sorting a row widens them to its values too. Once the user sizes Date to 30
    // and it is stored, the next list keeps 30 though the date is wider.
    auto* list = new CSortListCtrl(frame_, 9020);
    list->profileName = "Narrow";
    list->SetHeadings("Test,20;Date,25;Type,100");
    const auto width = [&](const char* text) { return list->GetTextExtent(text).GetWidth(); };
    EXPECT_GT(list->GetColumnWidth(0), width("Test"));
    EXPECT_GT(list->GetColumnWidth(1), width("Date"));
    EXPECT_EQ(list->GetColumnWidth(2), 100);
    list->AddItem({"#12", "03/14/26 10:25:12", "C-O"});
    list->SortItems();
    EXPECT_GT(list->GetColumnWidth(0), width("#12"));
    EXPECT_GT(list->GetColumnWidth(1), width("03/14/26 10:25:12"));
    EXPECT_EQ(list->GetColumnWidth(2), 100);

    UserSizes(*list, 1, 30);
    list->SaveColumnWidths();
    auto* next = new CSortListCtrl(frame_, 9020);
    next->profileName = "Narrow";
    next->SetHeadings("Test,20;Date,25;Type,100");
    next->LoadColumnWidths();
    next->AddItem({"#12", "03/14/26 10:25:12", "C-O"});
    next->SortItems();
    EXPECT_EQ(next->GetColumnWidth(1), 30);
}

// A list closed while it listed nothing, its widths untouched, stores no
// layout: the next listing still widens its columns to their values.
TEST_F(SortListGui, AListClosedEmptyWithoutSizingFitsItsValuesNextTime) {
    // An empty list with untouched widths saves no layout, so the next list still widens to its
    // values.
    const char* headings = "Filename,120;Date,25";
    auto* empty = new CSortListCtrl(frame_, 9021);
    empty->profileName = "Empty";
    empty->SetHeadings(headings);
    empty->LoadColumnWidths();
    empty->SortItems();
    empty->SaveColumnWidths();

    auto* next = new CSortListCtrl(frame_, 9021);
    next->profileName = "Empty";
    next->SetHeadings(headings);
    next->LoadColumnWidths();
    next->AddItem({"a much longer shot file name.dat", "03/14/24 10:20:30"});
    next->SortItems();
    EXPECT_GT(next->GetColumnWidth(0), next->GetTextExtent("a much longer shot file name.dat").GetWidth());
    EXPECT_GT(next->GetColumnWidth(1), next->GetTextExtent("03/14/24 10:20:30").GetWidth());
}

// InitHistoryCombo finds the combo box 9015 and button 9016 under the frame; "/c" goes on top and
// the stored index 1 names "/a". GetSelected follows the chosen row: typed text or an index
// outside the list gives "".
TEST_F(SortListGui, HistoryBindsToTheDialogsComboBox) {
    hcAppBase app("History Gui");
    app.SelectDefaultFolder = 0;
    auto* combo = new wxComboBox(frame_, 9015);
    new wxButton(frame_, 9016, "...");
    store_.WriteInt(kSettingsSection, "OpenTest-Count", 2);
    store_.WriteString(kSettingsSection, "OpenTest-1", "/a");
    store_.WriteString(kSettingsSection, "OpenTest-2", "/b");
    store_.WriteInt(kSettingsSection, "OpenTest-LastSelected", 1);

    CHistoryCombo history;
    history.defaultEntry = "/c";
    ASSERT_TRUE(InitHistoryCombo(history, frame_, "OpenTest", 9015, 9016, 1));
    ASSERT_EQ(combo->GetCount(), 3u);
    EXPECT_EQ(combo->GetString(0), "/c");
    EXPECT_EQ(history.GetSelected(), "/a");
    combo->SetValue("/typed/not/chosen");
    EXPECT_EQ(history.GetSelected(), "");
    history.combo()->SetCurSel(2);
    EXPECT_EQ(history.GetSelected(), "/b");
    history.combo()->SetCurSel(7);
    EXPECT_EQ(history.GetSelected(), "");
}

// A folder is kept by its bytes whatever they are: listed, selected, found
// again, saved and read back by the next box.
TEST_F(SortListGui, HistoryKeepsEachFolderByItsBytes) {
    // Each folder gets its own key so histories do not mix. The folders hold non-ASCII bytes, an
    // ampersand, a tab and a name over 240 characters.
    hcAppBase app("History Gui");
    const std::string folders[] = {"/t/\xC3\xBC \xC3\x9F", "/t/Pr\xFC" "fung", "/t/A&B", "/t/T\tAB",
                                   "/t/\xE2\x82\xAC " + std::string(240, 'x')};
    int n = 0;
    for (const std::string& folder : folders) {
        const std::string key = "Kept" + std::to_string(++n);  // a history of its own
        app.SelectDefaultFolder = 0;
        {
            auto* combo = new wxComboBox(frame_, 9015);
            auto* button = new wxButton(frame_, 9016, "...");
            CHistoryCombo history;
            history.defaultEntry = "/plain";
            ASSERT_TRUE(InitHistoryCombo(history, frame_, key, 9015, 9016, 1));
            history.Add(folder);
            EXPECT_EQ(history.GetSelected(), folder);
            EXPECT_EQ(history.combo()->FindStringExact(folder), 0);
            // "/plain" is already listed as the default, so the count stays at 2 and the folder
            // keeps its row.
            history.Add("/plain");  // listed already: the folder stays beside it
            EXPECT_EQ(history.combo()->GetCount(), 2);
            history.combo()->SetCurSel(0);
            history.Save();
            // The controls are destroyed before the next pair is made, so the next
            // InitHistoryCombo finds the new ones under the same ids.
            combo->Destroy();
            button->Destroy();
        }
        EXPECT_EQ(store_.GetString(kSettingsSection, key + "-1", ""), folder);
        auto* combo = new wxComboBox(frame_, 9015);
        auto* button = new wxButton(frame_, 9016, "...");
        CHistoryCombo next;
        next.defaultEntry = "/plain";
        ASSERT_TRUE(InitHistoryCombo(next, frame_, key, 9015, 9016, 1));
        EXPECT_EQ(next.GetSelected(), folder);
        combo->Destroy();
        button->Destroy();
    }
}

}  // namespace
