#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/uiaction.h>

#include "testsupport/gui_test_main/gui_probe.h"
#include "testsupport/gui_test_main/gui_test_main.h"
#include "tickwell/app/maskededit/COXEdit.h"

namespace {

void Type(COXEdit& edit, int key) {
    wxKeyEvent down(wxEVT_KEY_DOWN);
    down.m_keyCode = key;
    down.SetEventObject(&edit);
    if (edit.ProcessWindowEvent(down) && key >= WXK_START) return;
    wxKeyEvent typed(wxEVT_CHAR);
    typed.m_keyCode = key;
    typed.m_uniChar = key;
    typed.SetEventObject(&edit);
    edit.ProcessWindowEvent(typed);
}

TEST(MaskedEditGuiTest, TypedTextKeepsTheLiteralsAndTellsItsChangesOnly) {
    HC_REQUIRE_DISPLAY();
    wxFrame frame(nullptr, wxID_ANY, "host");
    auto* edit = new COXEdit(&frame, 100);
    int changes = 0;
    edit->Bind(wxEVT_TEXT, [&](wxCommandEvent&) { ++changes; });
    ASSERT_EQ(edit->SetMask("No. #"), 1);
    edit->SetMaxLength(3);
    EXPECT_EQ(edit->GetInsertionPoint(), 4);
    for (int key : {'1', '2', '3', '4'}) Type(*edit, key);
    EXPECT_EQ(edit->GetValue(), "No. 123") << "the fourth digit passes the limit";
    EXPECT_EQ(changes, 3);

    Type(*edit, WXK_INSERT);
    EXPECT_FALSE(edit->InsertMode());
    edit->SetInsertionPoint(4);
    Type(*edit, '9');
    EXPECT_EQ(edit->GetValue(), "No. 923");
    Type(*edit, WXK_BACK);
    EXPECT_EQ(edit->GetValue(), "No. 23");

    edit->SetValue("55");
    EXPECT_EQ(edit->GetValue(), "No. 55");
    EXPECT_EQ(edit->Input().Input(), "55");
    EXPECT_EQ(changes, 5) << "a value set from outside is not told";
}

TEST(MaskedEditGuiTest, ReadOnlyHasItsOwnColoursAndAClickPutsTheCaretOnTheInput) {
    HC_REQUIRE_DISPLAY();
    wxFrame frame(nullptr, wxID_ANY, "host", wxPoint(0, 0), wxSize(300, 100));
    auto* edit = new COXEdit(&frame, 100, wxString(), wxPoint(10, 10), wxSize(200, 30));
    frame.Show();
    edit->SetTextColours(*wxBLUE, *wxWHITE);
    EXPECT_EQ(edit->GetForegroundColour(), *wxBLUE);
    EXPECT_EQ(edit->GetBackgroundColour(), *wxWHITE);
    edit->SetEditable(false);
    EXPECT_EQ(edit->GetForegroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    EXPECT_EQ(edit->GetBackgroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    edit->SetEditable(true);
    EXPECT_EQ(edit->GetForegroundColour(), *wxBLUE);

    edit->SetTooltipText("Limit in ms");
    ASSERT_NE(edit->GetToolTip(), nullptr);
    EXPECT_EQ(edit->GetToolTipText(), "Limit in ms");
    edit->SetTooltipText("");
    EXPECT_EQ(edit->GetToolTip(), nullptr);

    // A click on the prefix leaves the caret at the first input position.
    ASSERT_EQ(edit->SetMask("No. #"), 1);
    edit->SetValue("12");
    ASSERT_TRUE(testsupport::WaitFor([&] { return edit->IsShownOnScreen(); }));
    wxUIActionSimulator mouse;
    mouse.MouseMove(edit->ClientToScreen(wxPoint(4, 15)));
    mouse.MouseClick();
    EXPECT_TRUE(testsupport::WaitFor([&] { return edit->GetInsertionPoint() == 4; })) << edit->GetInsertionPoint();
}

}  // namespace
