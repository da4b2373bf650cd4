// A plan text's edit control under the primary selection's middle-button
// paste and a text the toolkit inserts itself (as a drop does): a character Windows-1252 lacks is refused with the message and the
// text stays as it was; one it has is taken.

#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include "framework/controls/hcPlanTextInput.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/gui_test_main/gui_probe.h"
#include "testsupport/gui_test_main/gui_test_main.h"
#include "testsupport/gui_test_main/plan_text_paste.h"

namespace {

TEST(PlanTextInputGui, MiddleButtonPasteAndToolkitInsertionAreCheckedAfterTheChange) {
    HC_REQUIRE_DISPLAY();
    platform::ScopedScriptedUi ui;
    testsupport::FieldOnScreen<wxTextCtrl> shown(wxID_ANY, testsupport::kPlanTextBeforePastes);
    wxTextCtrl& edit = shown.Get();
    KeepPlanTextInput(edit);
    ASSERT_TRUE(shown.Show());

    for (const auto how : {testsupport::PlanTextInsert::MiddleButton, testsupport::PlanTextInsert::ByTheToolkit}) {
        SCOPED_TRACE(how == testsupport::PlanTextInsert::MiddleButton ? "middle button" : "by the toolkit");
        edit.SetValue(testsupport::kPlanTextBeforePastes);  // as typed: the text the check holds to
        edit.SetInsertionPointEnd();
        for (const testsupport::PlanTextPaste& paste : testsupport::kPlanTextPastes)
            ASSERT_NO_FATAL_FAILURE(testsupport::CheckPlanTextPaste(edit, paste, *ui, how));
    }
}

}  // namespace
