#include "tickwell/app/breakerrun/TimeBreakerCommand.h"

#include "tickwell/app/retrieval/ShotRetrieval.h"
#include "tickwell/app/retrieval/ShotSaving.h"
#include "tickwell/app/shotfiles/RecordDialogs.h"
#include "tickwell/records/helpers/twMessages.h"
#include "tickwell/records/helpers/twPaths.h"
#include "tickwell/records/protocol/twLink.h"
#include "tickwell/records/protocol/twTimerIdentity.h"
#include "tickwell/records/record/SystemConfig.h"
#include "tickwell/records/record/twGlobals.h"

namespace {

// The shot file in hand becomes the scratch shot; an open scratch shot (any
// document whose name ends in the scratch name) may be saved under a new
// name first.
void OfferToSaveScratchShot() {
    const std::string open = Documents().OpenScratchShot(kScratchShotName);
    g_shotState.SetFilePath(PathJoin(ConfiguredShotFolder(), kScratchShotName));
    if (open.empty()) return;
    if (QuestionBox(platform::MsgButtons::YesNoCancel, platform::MsgIcon::Question, "Save current shot ?") ==
        platform::MsgAnswer::Yes) {
        // The copy is made of the open scratch shot's file, with its own plan
        // (another document may be active).
        Documents().MakeDocumentCurrent(open);
        g_shotState.SetFilePath(open);
        SaveShotAs();
    }
}

// The delays of the operation by its type; false when a dialog was cancelled.
bool AskDelays(BreakerDialogs& dialogs, int window, BreakerOperation& operation) {
    switch (operation.type) {
        case BreakerOptions::kCloseOpen: {
            CloseOpenChoice choice;
            if (!dialogs.RunCloseOpenDialog(choice)) return false;
            ApplyCloseOpenChoice(choice, operation);
            return true;
        }
        case BreakerOptions::kOpenClose:
        case BreakerOptions::kOpenCloseOpen: {
            const bool twoDelays = operation.type == BreakerOptions::kOpenCloseOpen;
            const int maximum = MaxBreakerDelayMs(window, twoDelays);
            const std::string caption = twoDelays ? "Open-Close-Open" : "Open-Close";
            const std::string range = "(10-" + std::to_string(maximum) + ") mS";
            int delay = 50;
            if (!dialogs.RunDelayDialog(caption, "Delay between Open-Close in mS", range, kMinBreakerDelayMs, maximum,
                                        delay)) {
                return false;
            }
            operation.delay1 = static_cast<std::uint16_t>(delay);
            if (!twoDelays) return true;
            delay = 50;
            if (!dialogs.RunDelayDialog(caption, "Delay between Close-Open in mS", range, kMinBreakerDelayMs, maximum,
                                        delay)) {
                return false;
            }
            operation.delay2 = static_cast<std::uint16_t>(delay);
            return true;
        }
        default:
            return true;
    }
}

// The timer sends its last shot again. Retrieve Last Shot sends "RTR\r" as the
// Time Breaker's resend does: the timer takes a command at its CR (every
// command of its set ends with one), so the three letters alone would leave
// it waiting and the live download that follows would time out.
void ResendLastShot() {
    MakeScratchShotDirectory();
    g_abort = 0;
    CommWrite("RTR\r", 4);
    RetrieveShots(1);
}

}  // namespace

void TimeBreaker(BreakerDialogs& dialogs) {
    if (!EnsureTimerAvailable() || !CheckGroundFault()) return;
    OfferToSaveScratchShot();
    BreakerOptions options;
    bool resend = false;
    if (!dialogs.RunShotDialog(options, resend)) return;
    if (resend) {
        ResendLastShot();
        return;
    }
    BreakerOperation operation = OperationOfOptions(options);
    g_shotState.shotType = operation.type;
    g_shotState.resistorFlag = options.resistor != BreakerOptions::kNone ? 1 : 0;
    if (!AskDelays(dialogs, options.window, operation)) return;
    MakeScratchShotDirectory();
    g_abort = 0;
    if (!dialogs.RunArmDialog(operation)) return;
    RetrieveShots(1);
}

void RetrieveLastShot() {
    if (!EnsureTimerAvailable()) return;
    OfferToSaveScratchShot();
    ResendLastShot();
}
