// A plan text's edit control under the primary selection's middle-button
// paste: a character Windows-1252 lacks is refused with the message and the
// text stays as it was.

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include "framework/controls/hcPlanTextInput.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/gui_test_main/gui_probe.h"
#include "testsupport/gui_test_main/gui_test_main.h"

namespace {

TEST(PlanTextInputGui, MiddleButtonPasteIsCheckedAfterTheChange) {
    HC_REQUIRE_DISPLAY();
    platform::ScopedScriptedUi ui;
    wxFrame frame(nullptr, wxID_ANY, "host", wxPoint(0, 0), wxSize(300, 100));
    auto* edit = new wxTextCtrl(&frame, wxID_ANY, "X ", wxPoint(10, 10), wxSize(200, 30));
    KeepPlanTextInput(*edit);
    frame.Show();
    ASSERT_TRUE(testsupport::WaitUntilDrawn(frame));

    testsupport::PasteByMiddleButton(*edit, wxString::FromUTF8("\xC5\x82O"));  // "łO"
    ASSERT_TRUE(testsupport::WaitFor([&] { return !ui->shown.empty(); })) << "no refusal";
    EXPECT_EQ(ui->shown.size(), 1u);
    EXPECT_EQ(edit->GetValue(), "X ");
}

}  // namespace
