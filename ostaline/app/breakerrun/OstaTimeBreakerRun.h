#pragma once
// The breaker timing run without its dialogs: the choices of the "Time
// Breaker" dialog, the 7-byte operate block they make, which controls the
// choices enable, the shot file's name, the record prepared for the run, the
// operate exchange ("RMT\r" and the block, then the live download) and the
// resend of the last shot ("RTR\r"). dlgTimeBreaker and dlgArmBreaker show
// this; everything here runs without a display.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class ostaDevice;
class ostaGlobals;
struct TestPlanRecord;

// Shot types of the dialog, in the order of its radio buttons.
enum TimeBreakerShotType : int {
    kShotOpen = 0,
    kShotClose = 1,
    kShotOpenClose = 2,
    kShotCloseOpen = 3,
    kShotOpenCloseOpen = 4,
    kShotStaticResistance = 5,
};
// Timing windows: 1, 10 and 20 seconds.
enum TimeBreakerWindow : int { kWindow1s = 0, kWindow10s = 1, kWindow20s = 2 };
enum TimeBreakerTrigger : int { kTriggerInternal = 0, kTriggerExternal = 1 };
// Insertion resistor: none, "< 1000 ohms", "1000 - 2000 ohms", "> 2000 ohms".
enum TimeBreakerResistor : int { kResistorNone = 0, kResistorBelow1000 = 1, kResistor1000To2000 = 2, kResistorAbove2000 = 3 };
// Closing-opening modes of a "Close - Open" shot.
enum TimeBreakerCloseOpenMode : int { kContact1Closed = 0, kNoDelay = 1, kDelayCloseToOpen = 2 };

inline constexpr int kMinDelayMs = 10;
inline constexpr int kTestTypeStaticResistance = 6;  // the instrument's code of "Static Resistance"
inline constexpr char kDefaultShotPrefix[] = "Shot";

// Profile entries of the dialog, in the application's "Settings" section.
inline constexpr char kTimeBreakerPlanHistoryKey[] = "TimeBreakerTestPlan";
inline constexpr char kTimeBreakerFolderHistoryKey[] = "TimeBreakerTestFolder";
inline constexpr char kTimeBreakerFilePrefixEntry[] = "TimeBreakerFilePrefix";
inline constexpr char kTimeBreakerAddDateEntry[] = "TimeBreakerAddDate";
inline constexpr char kTimeBreakerMakeUniqueEntry[] = "TimeBreakerMakeUnique";

// What the user chose in the "Time Breaker" dialog.
struct TimeBreakerChoices {
    int shotType = kShotOpen;
    int timingWindow = kWindow1s;
    int trigger = kTriggerInternal;
    int insertionResistor = kResistorNone;
    int closeOpenMode = kContact1Closed;
    int openCloseDelay = 0;  // ms, as typed: the spin's range does not limit it
    int closeOpenDelay = 0;  // ms
    bool dynamicResistance = false;
    bool liveContact = false;
    std::string filePrefix;  // empty gives kDefaultShotPrefix
    bool addDate = true;
    bool makeUnique = true;
};

// The operate block that follows "RMT\r": flags, options, test type, then
// the first and second delay in ms, each high byte first.
using OperateBlock = std::array<std::uint8_t, 7>;

OperateBlock BuildOperateBlock(const TimeBreakerChoices& choices);
// The block as 14 upper-case hexadecimal characters, in order.
std::string OperateBlockText(const OperateBlock& block);

// Which controls the shot type and live contact enable, and the delay
// ranges they set (lower limit always kMinDelayMs).
struct ShotTypeControls {
    bool liveContactLocks = false;  // dynamic resistance, resistors, long windows, multi-operation shots, trigger off
    bool closeOpenModeEnabled = false;
    bool openCloseDelayEnabled = false;
    bool closeOpenDelayEnabled = false;
    int openCloseDelayMax = 999;
    int closeOpenDelayMax = 999;
};
// Applies live contact to the choices (External trigger; a shot type of
// more than one operation becomes "Open") and gives the controls' state.
// The timing window is left as chosen.
ShotTypeControls UpdateShotTypeControls(TimeBreakerChoices& choices);
// "(10 - <max>) ms", or empty when the delay is disabled.
std::string DelayRangeLabel(bool enabled, int maximum);

// The day a shot file is named after.
struct CalendarDate {
    int year = 0;
    int month = 0;  // 1-12
    int day = 0;
};
CalendarDate Today();

// <folder>/<prefix>[ - <shot type name>][ <month>-<day>-<year>].dat, numbered
// "#NNN" when makeUnique and the file exists. testType < 0 leaves out the
// shot type name (the resend). The folder is one AcceptShotFolder took.
std::string ShotFilePath(const std::string& folder, const TimeBreakerChoices& choices, int testType,
                         const CalendarDate& date);

inline constexpr char kShotFolderMissing[] = "Please select a folder to save the shot in.";

// A shot is written only into the folder chosen: no folder, or a name that is
// not an existing folder, is refused with a message (never the working folder).
bool AcceptShotFolder(const std::string& folder);

// When a shot file of that name exists (numbering off), asks whether the new
// shot replaces it: Yes keeps the path, No gives the next free numbered name,
// so the old shot stays, and Cancel gives an empty path (no run).
std::string ConfirmShotPath(const std::string& path);

// The record for one run: its default state, the current plan, then the
// block's delays, flags and test type in the plan, the block's text in
// operateText, and the shot file's path.
void PrepareRunRecord(ostaGlobals& record, const TestPlanRecord& currentPlan, const OperateBlock& block,
                      const std::string& path);

// How long the instrument may take to answer the operate block, by the
// plan's rate flags: 30000 ms with 0x01, else 15000 ms with 0x40, else 33000 ms.
int OperateAnswerTimeoutMs(std::uint8_t rateFlags);

// How the operate exchange ended.
enum class OperateOutcome {
    Downloaded,    // the shot file was written
    TriggerError,  // the instrument reported "Trigger Error"; the user may cancel
    Failed,        // a send, a read or the download failed (after its message, if any)
};

// The instrument's status texts as the arm dialog shows them ("\r%s").
using StatusSink = std::function<void(const std::string&)>;

// "RMT\r", the record's operateText, then the instrument's answers: status
// lines until the shot follows, which is downloaded live into the record's
// path ("Shot Download Failed" when that fails). The instrument must be
// connected.
OperateOutcome OperateAndDownload(ostaGlobals& record, ostaDevice& device, const StatusSink& status);

// The resend of the last shot ("RTR\r", download mode 2) into a record of
// its own with the current plan, named like a run's file without the shot
// type. When the instrument's answer does not announce the shot, that answer
// is shown; a failed download shows "Unable to download test". 1 with the
// written file's path.
int ResendShot(ostaDevice& device, const TestPlanRecord& currentPlan, const std::string& folder,
               const TimeBreakerChoices& choices, const CalendarDate& date, std::string& path);

// The profile values of the dialog: prefix ("Shot" when stored empty), add
// date and make unique.
void LoadTimeBreakerProfile(TimeBreakerChoices& choices);
void SaveTimeBreakerProfile(const TimeBreakerChoices& choices);
