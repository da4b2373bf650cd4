#include "tickwell/records/protocol/twTimerIdentity.h"

#include <cctype>
#include <charconv>
#include <cstring>

#include "framework/app/hcAppBase.h"
#include "framework/link/hcDevice.h"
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

platform::MsgAnswer AskUser(const char* text, platform::MsgIcon icon) {
    const std::string& title = hcGetApp().AppTitle();
    return platform::Ui().MessageBox(title.empty() ? kTickwellAppTitle : title, text,
                                     platform::MsgButtons::YesNoCancel, icon);
}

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

}  // namespace

TimerIdentification ParseTimerIdentification(const std::string& line) {
    TimerIdentification id;
    const std::size_t r = line.find('R');
    if (r == std::string::npos) {
        id.model = line;
        return id;
    }
    // The blank before the 'R' separates the model from the revision.
    id.model = line.substr(0, r == 0 ? 0 : r - 1);
    std::size_t at = r + 1;
    if (at < line.size() && line[at] == ' ') ++at;
    while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at]))) ++at;
    double revision = 0.0;
    if (std::from_chars(line.data() + at, line.data() + line.size(), revision).ec == std::errc()) {
        id.revision = revision;
    }
    const std::size_t sn = line.find("SN:", r + 1);
    if (sn != std::string::npos) id.serial = line.substr(sn + 3);
    return id;
}

int EnsureTimerAvailable() {
    if (!CommInit()) return 0;
    for (;;) {
        if (IdentifyTimer()) return 1;
        CommClose();
        if (AskUser("Timer not available\ror\rnot under computer control.  Retry command ?",
                    platform::MsgIcon::Question) != platform::MsgAnswer::Yes) {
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
    const std::string marked = AddConnectedDeviceMark(title, g_timerModel);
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
    if (!CommReadLine(line, kGroundLineCapacity, kLineByteTimeoutMs)) {
        ResetTimerAndClose();
        return 1;  // a timer that does not answer does not stop the operation
    }
    SettleInput();
    if (std::strstr(line, "NO GND FAULT")) return 1;
    return AskUser("A ground fault was detected!!\rDo you want to continue anyways ?", platform::MsgIcon::Error) ==
                   platform::MsgAnswer::Yes
               ? 1
               : 0;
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
