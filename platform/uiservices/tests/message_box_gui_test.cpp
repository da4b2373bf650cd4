// The toolkit's message box, answered with the Enter key: the button the
// caller made the default is the answer.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <optional>

#include "platform/uiservices/scripted_ui.h"
#include "platform/uiservices/wx_ui_services.h"
#include "testsupport/gui_test_main/gui_test_main.h"
#include "testsupport/gui_test_main/message_box_keys.h"

namespace {

using platform::MsgAnswer;
using platform::MsgButtons;

TEST(MessageBoxGui, EnterTakesTheDefaultAnswer) {
    HC_REQUIRE_DISPLAY();
    // The program's main window, over which its boxes stand.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Main");
    frame->Show();
    wxTheApp->SetTopWindow(frame);
    struct Case {
        MsgButtons buttons;
        std::optional<MsgAnswer> asked;
        MsgAnswer taken;
    };
    for (const Case& c : {
             Case{MsgButtons::Ok, std::nullopt, MsgAnswer::Ok},
             Case{MsgButtons::OkCancel, MsgAnswer::Cancel, MsgAnswer::Cancel},
             Case{MsgButtons::YesNo, std::nullopt, MsgAnswer::Yes},
             Case{MsgButtons::YesNo, MsgAnswer::Yes, MsgAnswer::Yes},
             Case{MsgButtons::YesNo, MsgAnswer::No, MsgAnswer::No},
             Case{MsgButtons::YesNoCancel, MsgAnswer::Yes, MsgAnswer::Yes},
             Case{MsgButtons::YesNoCancel, MsgAnswer::No, MsgAnswer::No},
             Case{MsgButtons::YesNoCancel, MsgAnswer::Cancel, MsgAnswer::Cancel},
             Case{MsgButtons::YesAllNoCancel, MsgAnswer::Yes, MsgAnswer::Yes},
             Case{MsgButtons::YesAllNoCancel, MsgAnswer::No, MsgAnswer::No},
         }) {
        SCOPED_TRACE(static_cast<int>(c.buttons) * 10 + (c.asked ? static_cast<int>(*c.asked) : 9));
        // The answer the scripted services record as the default is the one Enter gives.
        EXPECT_EQ(platform::DefaultAnswerOf(c.buttons, c.asked), c.taken);
        platform::WxUiServices ui;
        std::optional<MsgAnswer> answer;
        const std::string failure = testsupport::PressEnterOnMessageBox([&] {
            answer = ui.MessageBox("Caption", "A question?", c.buttons, platform::MsgIcon::Question, c.asked);
        });
        EXPECT_EQ(failure, "");
        EXPECT_EQ(answer, c.taken);
    }
    wxTheApp->SetTopWindow(nullptr);
    frame->Destroy();
}

}  // namespace
