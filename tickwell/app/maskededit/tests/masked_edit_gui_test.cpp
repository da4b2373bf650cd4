#include <gtest/gtest.h>
#include <wx/frame.h>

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

}  // namespace
