#pragma once
// The Time Breaker command and Retrieve Last Shot: the checks before an
// operation, the options and delay dialogs, the arm dialog, and the live
// download of the shot into the scratch file, which then opens.

#include "tickwell/app/breakerrun/TimeBreakerRun.h"

// The dialogs of a breaker operation; the program shows its windows, tests
// answer for the user.
class BreakerDialogs {
public:
    virtual ~BreakerDialogs() = default;
    // "Time Breaker" (CShotDlg): true on OK (resend set by "Resend Data").
    virtual bool RunShotDialog(BreakerOptions& options, bool& resend) = 0;
    // "Close-Open" (CCloseOpenDlg).
    virtual bool RunCloseOpenDialog(CloseOpenChoice& choice) = 0;
    // CDelayDlg: caption, label and range text; the value within [minimum, maximum].
    virtual bool RunDelayDialog(const std::string& caption, const std::string& label, const std::string& range,
                                int minimum, int maximum, int& value) = 0;
    // The arm dialog's countdown, then OperateBreaker; true when the timer
    // reported the shot.
    virtual bool RunArmDialog(const BreakerOperation& operation) = 0;
};

// The menu command Time Breaker.
void TimeBreaker(BreakerDialogs& dialogs);
// The command that asks the timer for the last shot again ("RTR").
void RetrieveLastShot();
