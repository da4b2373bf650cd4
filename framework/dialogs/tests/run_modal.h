#pragma once
// For GUI tests of modal dialogs: run the dialog with steps that act inside
// its loop once it is up. A dialog still open after the time limit is
// cancelled and the test fails, so a test never hangs.

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/timer.h>

#include <functional>

namespace guitest {

// closeAfterSteps: cancel the dialog when the steps are done (for dialogs
// that the steps do not close themselves).
inline int RunModal(wxDialog& dialog, std::function<void()> steps, bool closeAfterSteps = false) {
    wxTimer watchdog;
    watchdog.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        ADD_FAILURE() << "the dialog did not close";
        if (dialog.IsModal()) dialog.EndModal(wxID_CANCEL);
    });
    watchdog.StartOnce(20000);
    dialog.CallAfter([&dialog, closeAfterSteps, steps = std::move(steps)] {
        steps();
        if (closeAfterSteps && dialog.IsModal()) dialog.EndModal(wxID_CANCEL);
    });
    return dialog.ShowModal();
}

}  // namespace guitest
