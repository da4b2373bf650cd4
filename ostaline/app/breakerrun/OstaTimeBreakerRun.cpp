/*
 * Turns the Time Breaker choices into the 7-byte operate block, names and confirms the shot file,
 * and drives the instrument exchange. BuildOperateBlock packs flags, options, test type and the
 * two delays from DelaysOf. PrepareRunRecord copies the block into the run record's plan and its
 * hex text into operateText, which OperateAndDownload sends after "RMT\r" before reading status
 * lines until the shot downloads. ResendShot asks for the last shot again into a fresh record.
 * Reads go over USB or serial through ReadFromPort, and the profile functions keep the prefix,
 * date and numbering choices in the settings store.
 */
#include "ostaline/app/breakerrun/OstaTimeBreakerRun.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <system_error>

#include "framework/app/hcAppBase.h"
#include "framework/util/hcFiles.h"
#include "framework/util/hcMessages.h"
#include "framework/util/hcPaths.h"
#include "framework/util/hcWait.h"
#include "ostaline/records/device/ostaDevice.h"
#include "ostaline/records/record/ostaGlobals.h"
#include "ostaline/records/reports/ostaReportValues.h"
#include "platform/settings/settings_store.h"
#include "platform/text/cp1252.h"
#include "platform/uiservices/ui_services.h"

namespace {

// Flags byte of the operate block.
constexpr std::uint8_t kFlagWindow20s = 0x01;
constexpr std::uint8_t kFlagResistorBelow1000 = 0x02;
constexpr std::uint8_t kFlagResistorAbove2000 = 0x04;
constexpr std::uint8_t kFlagNoDelay = 0x08;
constexpr std::uint8_t kFlagDialogDelay = 0x10;
constexpr std::uint8_t kFlagInternalTrigger = 0x20;
constexpr std::uint8_t kFlagWindow10s = 0x40;
constexpr std::uint8_t kFlagInsertionResistor = 0x80;
// Options byte.
constexpr std::uint8_t kOptionDynamicResistance = 0x01;
constexpr std::uint8_t kOptionLiveContact = 0x02;

// Delays in ms; 500 fills each delay slot that a shot type does not use.
constexpr int kDefaultDelayMs = 500;
constexpr int kNoDelayFirstMs = 100;
constexpr int kDelayMaxMs = 999;
// Upper delay limits that UpdateShotTypeControls sets with a 1 s window, or for Close - Open at
// any window.
constexpr int kOpenCloseMax1sMs = 500;
constexpr int kCloseOpenMaxMs = 500;
constexpr int kOpenCloseOpenMax1sMs = 350;

// Each command is 4 bytes with its CR, the count OperateAndDownload and ResendShot send.
constexpr char kOperateCommand[] = "RMT\r";
constexpr char kResendCommand[] = "RTR\r";
// The first answer to the operate block: a '0' first byte means the shot follows; anything else
// begins a status line.
constexpr int kAnswerBytes = 2;
// The answer buffer holds 260 bytes with its NUL: a status line keeps 259.
constexpr std::size_t kStatusLineCapacity = 259;
constexpr int kStatusByteTimeoutMs = 5000;
constexpr std::uint32_t kStatusLinePauseMs = 250;
constexpr int kLiveDownloadMode = 1;
constexpr int kResendDownloadMode = 2;

// The two delay words of the block and the flag bits that say how the first delay was chosen;
// defaults are 500, 500 and no flag.
struct Delays {
    int first = kDefaultDelayMs;
    int second = kDefaultDelayMs;
    std::uint8_t flags = 0;
};

// Open - Close uses the typed open-close delay and Open - Close - Open both typed delays; Close -
// Open goes by its mode (No Delay gives 100 ms and the NoDelay flag, Delay Close To Open the typed
// close-open delay). Every other case, Contact 1 Closed too, gives 500/500 and no flag.
Delays DelaysOf(const TimeBreakerChoices& choices) {
    switch (choices.shotType) {
    case kShotOpenClose: return {choices.openCloseDelay, kDefaultDelayMs, kFlagDialogDelay};
    case kShotOpenCloseOpen: return {choices.openCloseDelay, choices.closeOpenDelay, kFlagDialogDelay};
    case kShotCloseOpen:
        if (choices.closeOpenMode == kNoDelay) return {kNoDelayFirstMs, kDefaultDelayMs, kFlagNoDelay};
        if (choices.closeOpenMode == kDelayCloseToOpen) return {choices.closeOpenDelay, kDefaultDelayMs, kFlagDialogDelay};
        return {};
    default: return {};
    }
}

// Split a delay for the block, high byte first: 999 gives 0x03 and 0xE7; bits above the low 16 are
// dropped.
std::uint8_t HighByte(int value) { return static_cast<std::uint8_t>((value >> 8) & 0xFF); }
std::uint8_t LowByte(int value) { return static_cast<std::uint8_t>(value & 0xFF); }

// Reads up to count bytes from whichever link the device uses; callers take 0 as a timeout or
// failure.
int ReadFromPort(ostaDevice& device, char* buffer, int count, int timeoutMs) {
    return device.UsesUsb() ? device.UsbPort().Read(buffer, count, timeoutMs)
                            : device.SerialPort().Read(buffer, static_cast<unsigned>(count), timeoutMs);
}

// The rest of a status line whose first bytes are in line, up to and with its
// LF. Bytes beyond the answer buffer's capacity are read and dropped.
bool ReadStatusLine(ostaDevice& device, std::string& line) {
    // Each byte waits up to 5 s and a missed byte fails the line; if the two answer bytes already
    // hold the LF, nothing more is read.
    while (line.find('\n') == std::string::npos) {
        char byte = 0;
        if (!ReadFromPort(device, &byte, 1, kStatusByteTimeoutMs)) return false;
        // Past 259 bytes only the LF is still kept, so the line always ends and the loop can stop.
        if (byte == '\n' || line.size() < kStatusLineCapacity) line += byte;
    }
    return true;
}

}  // namespace

// Example: Close - Open, No Delay, internal trigger, 10 s window gives flags 0x20|0x40|0x08 = 0x68
// and delays 100 and 500, so the block is 68 00 03 00 64 01 F4.
OperateBlock BuildOperateBlock(const TimeBreakerChoices& choices) {
    std::uint8_t flags = 0;
    if (choices.trigger == kTriggerInternal) flags |= kFlagInternalTrigger;
    // Any resistor sets the insertion bit; 1000 - 2000 ohms sets only that bit, while the other
    // two ranges add their own bit.
    if (choices.insertionResistor != kResistorNone) flags |= kFlagInsertionResistor;
    if (choices.timingWindow == kWindow10s) flags |= kFlagWindow10s;
    if (choices.timingWindow == kWindow20s) flags |= kFlagWindow20s;
    if (choices.insertionResistor == kResistorAbove2000) flags |= kFlagResistorAbove2000;
    if (choices.insertionResistor == kResistorBelow1000) flags |= kFlagResistorBelow1000;
    const Delays delays = DelaysOf(choices);
    flags |= delays.flags;

    std::uint8_t options = 0;
    if (choices.dynamicResistance) options |= kOptionDynamicResistance;
    if (choices.liveContact) options |= kOptionLiveContact;
    // Static Resistance is radio button 5 but the instrument's code 6; every other type is sent as
    // its button index.
    const int testType = choices.shotType == kShotStaticResistance ? kTestTypeStaticResistance : choices.shotType;

    return {flags, options, static_cast<std::uint8_t>(testType), HighByte(delays.first), LowByte(delays.first),
            HighByte(delays.second), LowByte(delays.second)};
}

// Each byte becomes two upper-case hex digits, so the 7-byte block gives 14 characters; pair holds
// the two digits and the NUL.
std::string OperateBlockText(const OperateBlock& block) {
    std::string text;
    for (std::uint8_t byte : block) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", byte);
        text += pair;
    }
    return text;
}

// Live contact is applied first, so the enables below follow the forced type: Open - Close - Open
// with live contact becomes Open and enables no delay.
ShotTypeControls UpdateShotTypeControls(TimeBreakerChoices& choices) {
    ShotTypeControls controls;
    if (choices.liveContact) {
        choices.trigger = kTriggerExternal;
        if (choices.shotType > kShotClose) choices.shotType = kShotOpen;
        controls.liveContactLocks = true;
    }
    const int type = choices.shotType;
    const bool oneSecond = choices.timingWindow == kWindow1s;
    controls.closeOpenModeEnabled = type == kShotCloseOpen;
    controls.openCloseDelayEnabled = type == kShotOpenClose || type == kShotOpenCloseOpen;
    controls.closeOpenDelayEnabled = type == kShotCloseOpen || type == kShotOpenCloseOpen;
    // Open - Close allows 500 ms with a 1 s window, else 999; Close - Open always 500; Open -
    // Close - Open 350 with a 1 s window, else 999, for both delays. Types without a delay keep
    // the struct's defaults.
    if (type == kShotOpenClose) controls.openCloseDelayMax = oneSecond ? kOpenCloseMax1sMs : kDelayMaxMs;
    if (type == kShotCloseOpen) controls.closeOpenDelayMax = kCloseOpenMaxMs;
    if (type == kShotOpenCloseOpen) {
        controls.openCloseDelayMax = oneSecond ? kOpenCloseOpenMax1sMs : kDelayMaxMs;
        controls.closeOpenDelayMax = controls.openCloseDelayMax;
    }
    return controls;
}

// A disabled delay shows no range; enabled with 350 it gives "(10 - 350) ms".
std::string DelayRangeLabel(bool enabled, int maximum) {
    if (!enabled) return {};
    char text[32];
    std::snprintf(text, sizeof text, "(%d - %d) ms", kMinDelayMs, maximum);
    return text;
}

// tm_year counts from 1900 and tm_mon from 0, hence the additions; localtime_r is the POSIX
// reentrant form.
CalendarDate Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// An empty prefix, testType -1 and no date give just "Shot.dat"; the date part is month-day-year
// without zero padding.
std::string ShotFilePath(const std::string& folder, const TimeBreakerChoices& choices, int testType,
                         const CalendarDate& date) {
    std::string name = choices.filePrefix.empty() ? kDefaultShotPrefix : choices.filePrefix;
    if (testType >= 0) name += " - " + ReportTestTypeName(testType);
    if (choices.addDate) {
        char datePart[48];
        std::snprintf(datePart, sizeof datePart, " %d-%d-%d", date.month, date.day, date.year);
        name += datePart;
    }
    name += ".dat";
    std::string path = JoinPath(folder, name);
    // Without makeUnique an existing file of this name is left for ConfirmShotPath to ask about.
    if (choices.makeUnique) MakeNumberedName(path);
    return path;
}

bool AcceptShotFolder(const std::string& folder) {
    if (folder.empty()) {
        ShowWarning("%s", kShotFolderMissing);
        return false;
    }
    // The error_code overload reports a missing or unreadable path as false instead of throwing,
    // so both reach the same warning.
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        ShowWarning("%s is not a folder the shot can be saved in.\n\n%s", platform::NameForDisplay(folder).c_str(),
                    kShotFolderMissing);
        return false;
    }
    return true;
}

std::string ConfirmShotPath(const std::string& path) {
    std::string numbered = path;
    // An existing file is detected by numbering changing the name, and that numbered name is the
    // one the No answer gives.
    MakeNumberedName(numbered);
    if (numbered == path) return path;  // no such file yet
    const std::string question = platform::NameForDisplay(GetFileNameOfPath(path)) +
                                 " already exists.\n\nReplace it with the new shot?\nNo keeps it and saves the new shot as " +
                                 platform::NameForDisplay(GetFileNameOfPath(numbered)) + ".";
    switch (platform::Ui().MessageBox(hcGetApp().AppTitle(), question,
                                      platform::MsgButtons::YesNoCancel, platform::MsgIcon::Question)) {
    case platform::MsgAnswer::Yes: return path;
    case platform::MsgAnswer::No: return numbered;
    // Cancel, or any other answer such as closing the box, gives the empty path that means no run.
    default: return {};
    }
}

// InitDefaults runs first so the plan copy and block fields are not reset after it; the delays are
// rebuilt from the block's byte pairs, e.g. bytes 01 F4 give 500.
void PrepareRunRecord(ostaGlobals& record, const TestPlanRecord& currentPlan, const OperateBlock& block,
                      const std::string& path) {
    record.InitDefaults();
    record.plan = currentPlan;
    record.plan.delay2 = static_cast<std::uint16_t>(block[5] << 8 | block[6]);
    record.plan.delay1 = static_cast<std::uint16_t>(block[3] << 8 | block[4]);
    record.plan.rateFlags = block[0];
    record.plan.testType = block[2];
    const std::string text = OperateBlockText(block);
    // Bounded by operateText's size and NUL-terminated; OperateAndDownload sends 14 characters
    // from it.
    std::snprintf(record.operateText, sizeof record.operateText, "%s", text.c_str());
    record.path = path;
}

// The 20 s bit is tested first, so flags with both window bits give 30000.
int OperateAnswerTimeoutMs(std::uint8_t rateFlags) {
    if (rateFlags & kFlagWindow20s) return 30000;
    if (rateFlags & kFlagWindow10s) return 15000;
    return 33000;
}

// The block text goes only after the command; each 2-byte answer starts either the download or a
// status line, and the loop repeats until a download, a failure or a Trigger Error.
OperateOutcome OperateAndDownload(ostaGlobals& record, ostaDevice& device, const StatusSink& status) {
    if (!device.SendBytes(kOperateCommand, 4)) return OperateOutcome::Failed;
    const int answerTimeoutMs = OperateAnswerTimeoutMs(record.plan.rateFlags);
    // Sends the 14 hex characters without their terminator.
    if (!device.SendBytes(record.operateText, 14)) return OperateOutcome::Failed;
    for (;;) {
        char answer[kAnswerBytes] = {};
        if (!ReadFromPort(device, answer, kAnswerBytes, answerTimeoutMs)) return OperateOutcome::Failed;
        if (answer[0] == '0') {
            // The shot follows at once; the answer's second byte began its first frame.
            status("\rDownloading Shot Data");
            if (record.DownloadShot(0, record.path, kLiveDownloadMode, device)) return OperateOutcome::Downloaded;
            // The status no longer claims a download under way.
            status("\rShot Download Failed");
            return OperateOutcome::Failed;
        }
        // A status line of the instrument, which began with the answer.
        WaitMs(kStatusLinePauseMs, false);
        // The two answer bytes are the line's first characters, so they go in front before the
        // rest is read after a 250 ms pause.
        std::string line(answer, kAnswerBytes);
        if (!ReadStatusLine(device, line)) return OperateOutcome::Failed;
        status("\r" + line);
        // Any other status is only shown, and the loop waits for the next answer with the same
        // timeout.
        if (line.find("Trigger Error") != std::string::npos) return OperateOutcome::TriggerError;
    }
}

// Returns 0 at the first failure; the folder is checked before the instrument is contacted, so a
// bad folder sends nothing.
int ResendShot(ostaDevice& device, const TestPlanRecord& currentPlan, const std::string& folder,
               const TimeBreakerChoices& choices, const CalendarDate& date, std::string& path) {
    std::string line;
    if (!AcceptShotFolder(folder)) return 0;
    if (!device.EnsureConnected(1) || !device.SendBytes(kResendCommand, 4) || !device.ReadLine(line)) return 0;
    // The reply must contain "to Transmit"; any other reply is shown, converted from CP-1252, and
    // nothing is saved.
    if (line.find("to Transmit") == std::string::npos) {
        platform::Ui().MessageBox(hcGetApp().AppTitle(), platform::Cp1252ToUtf8(line), platform::MsgButtons::Ok);
        return 0;
    }
    // testType -1 leaves the shot type out of the file name.
    path = ConfirmShotPath(ShotFilePath(folder, choices, -1, date));
    if (path.empty()) return 0;
    auto record = std::make_unique<ostaGlobals>();  // on the heap for its size
    record->plan = currentPlan;
    record->path = path;
    // The record is freed on each return; only the file it wrote outlives the call.
    if (record->DownloadShot(0, path, kResendDownloadMode, device)) return 1;
    ShowWarning("Unable to download test");
    return 0;
}

// Missing entries read as 1, so add date and make unique default to on.
void LoadTimeBreakerProfile(TimeBreakerChoices& choices) {
    const platform::SettingsStore& store = platform::Settings();
    choices.filePrefix = store.GetString(kSettingsSection, kTimeBreakerFilePrefixEntry, "");
    if (choices.filePrefix.empty()) choices.filePrefix = kDefaultShotPrefix;
    choices.addDate = store.GetInt(kSettingsSection, kTimeBreakerAddDateEntry, 1) != 0;
    choices.makeUnique = store.GetInt(kSettingsSection, kTimeBreakerMakeUniqueEntry, 1) != 0;
}

// Writes the booleans as 1 or 0, the form LoadTimeBreakerProfile reads back.
void SaveTimeBreakerProfile(const TimeBreakerChoices& choices) {
    platform::SettingsStore& store = platform::Settings();
    store.WriteString(kSettingsSection, kTimeBreakerFilePrefixEntry, choices.filePrefix);
    store.WriteInt(kSettingsSection, kTimeBreakerAddDateEntry, choices.addDate ? 1 : 0);
    store.WriteInt(kSettingsSection, kTimeBreakerMakeUniqueEntry, choices.makeUnique ? 1 : 0);
}
