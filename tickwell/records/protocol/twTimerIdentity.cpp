#include "tickwell/records/protocol/twTimerIdentity.h"

#include <locale.h>
#include <stdlib.h>

#include <cctype>
#include <cstring>

#include "framework/app/hcAppBase.h"
#include "framework/link/hcDevice.h"
#include "framework/link/hcPortAccess.h"
#include "platform/clock/clock.h"
#include "platform/uiservices/ui_services.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/protocol/twLink.h"
#include "tickwell/records/helpers/twMessages.h"
#include "tickwell/records/helpers/twWaits.h"

namespace {

constexpr std::uint8_t kEsc = 27;
constexpr int kIdentifyAnswerBytes = 4;
constexpr int kRevisionLineCapacity = 80;
constexpr int kGroundLineCapacity = 260;
constexpr int kLineByteTimeoutMs = 2000;
constexpr int kContactCountTimeoutMs = 1300;
constexpr int kContactCountBytes = 4;
constexpr int kResetPauseMs = 100;

// Brings a timer that stopped answering back to its command prompt and closes the link.
void ResetTimerAndClose() {
    CommWrite("\r\r\r", 3);
    WaitMsAbortable(kResetPauseMs);
    CommWriteByte(kEsc);
    WaitMsAbortable(kResetPauseMs);
    CommPurge();
    CommClose();
}

void SettleInput() {
    WaitMsAbortable(kResetPauseMs);
    CommPurge();
    CommPurge();
}

// Where the revision mark 'R' of the line stands: the first 'R' after a blank
// (so an 'R' inside the model, as in "KR5100 R 2.15", is passed over); a line
// without one falls back to its first 'R'.
std::size_t RevisionMark(const std::string& line) {
    const std::size_t afterBlank = line.find(" R");
    return afterBlank != std::string::npos ? afterBlank + 1 : line.find('R');
}

// The revision number as "%lf" reads it, in the C locale: leading blanks, a
// sign, a decimal or hexadecimal form; 0.0 when nothing reads.
double ReadRevisionNumber(const char* text) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    char* end = nullptr;
    const double value = strtod_l(text, &end, cLocale);
    return end == text ? 0.0 : value;
}

}  // namespace

TimerIdentification ParseTimerIdentification(const std::string& line) {
    TimerIdentification id;
    const std::size_t r = RevisionMark(line);
    if (r == std::string::npos) {
        id.model = line;
        return id;
    }
    // The blank before the 'R' separates the model from the revision.
    id.model = line.substr(0, r == 0 ? 0 : r - 1);
    std::size_t at = r + 1;
    if (at < line.size() && line[at] == ' ') ++at;
    id.revision = ReadRevisionNumber(line.c_str() + at);
    const std::size_t sn = line.find("SN:", r + 1);
    if (sn != std::string::npos) id.serial = line.substr(sn + 3);
    return id;
}

int EnsureTimerAvailable() {
    // Without a timer the title names none.
    if (!CommInit()) {
        ClearConnectedDeviceMark();
        return 0;
    }
    for (;;) {
        if (IdentifyTimer()) return 1;
        const std::string gone = GoneLinkPort();
        CommClose();
        const std::string question =
            gone.empty() ? std::string("Timer not available\ror\rnot under computer control.  Retry command ?")
                         : "Timer not available.\r\r" + PortGoneText(gone) + "\r\rRetry command ?";
        if (QuestionBox(platform::MsgButtons::YesNoCancel, platform::MsgIcon::Question, "%s", question.c_str()) !=
            platform::MsgAnswer::Yes) {
            ClearConnectedDeviceMark();
            return 0;
        }
        CommInit();
    }
}

int IdentifyTimer() {
    if (!CommWriteByte('B')) return 0;
    char answer[kIdentifyAnswerBytes];
    if (!CommRead(answer, kIdentifyAnswerBytes, -1)) return 0;

    char line[kRevisionLineCapacity];
    bool gotLine = false;
    for (int attempt = 0; attempt < 2 && !gotLine; ++attempt) {
        CommPurge();
        CommWrite("REV\r", 4);
        gotLine = CommReadLine(line, kRevisionLineCapacity, kLineByteTimeoutMs) == 1;
    }
    if (!gotLine) {
        ResetTimerAndClose();
        return 0;
    }

    const TimerIdentification id = ParseTimerIdentification(line);
    g_timerRevText = line;
    g_timerModel = id.model;
    g_firmwareRevision = id.revision;
    std::memset(g_timerSerial, 0, sizeof g_timerSerial);
    std::strncpy(g_timerSerial, id.serial.c_str(), sizeof g_timerSerial - 1);
    SettleInput();

    hcAppBase& app = hcGetApp();
    const std::string title = app.GetMainWindowTitle();
    const std::string marked = AddConnectedDeviceMark(title, g_timerModel, true);  // an empty model too
    if (marked != title) app.SetMainWindowTitle(marked);
    return 1;
}

double GetFirmwareRevision(int ask) {
    if (ask) EnsureTimerAvailable();
    return g_firmwareRevision;
}

std::string GetTimerSerialNumber() { return g_timerSerial; }

int CheckGroundFault() {
    if (g_timerModel.find("Chronatic") == std::string::npos) return 1;
    CommPurge();
    const char query[4] = {'G', '\r', 0, 0};
    CommWrite(query, 4);
    char line[kGroundLineCapacity];
    if (CommReadLine(line, kGroundLineCapacity, kLineByteTimeoutMs)) {
        SettleInput();
        if (std::strstr(line, "NO GND FAULT")) return 1;
        return QuestionBox(platform::MsgButtons::YesNoCancel, platform::MsgIcon::Error,
                           "A ground fault was detected!!\rDo you want to continue anyways ?") ==
                       platform::MsgAnswer::Yes
                   ? 1
                   : 0;
    }
    // No answer tells nothing about the ground: the user decides.
    ResetTimerAndClose();
    if (QuestionBox(platform::MsgButtons::YesNoCancel, platform::MsgIcon::Warning,
                    "The timer did not answer the ground fault check.\rDo you want to continue anyways ?") !=
        platform::MsgAnswer::Yes) {
        return 0;
    }
    // The operation goes on over the link closed to reset the timer (over
    // USB a write does not open it).
    return CommInit();
}

int ReadContactCount() {
    TimeoutClock timeout;
    StartTimeout(timeout, kContactCountTimeoutMs);
    CommPurge();
    CommPurge();
    CommWrite("CON\r", 4);
    while (CommInQueue() < kContactCountBytes && !TimedOut(timeout)) platform::SystemClock().SleepMs(1);
    char answer[kContactCountBytes];
    if (CommInQueue() < kContactCountBytes || !CommRead(answer, kContactCountBytes, -1)) {
        ErrorBox("Configuration Status Command Timed Out");
        return 0;
    }
    // Bytes 1 and 2 carry the count as decimal figures.
    int count = 0;
    for (int i = 1; i <= 2 && std::isdigit(static_cast<unsigned char>(answer[i])); ++i) count = count * 10 + (answer[i] - '0');
    return count;
}
