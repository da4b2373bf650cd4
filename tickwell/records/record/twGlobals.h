#pragma once
// Tickwell's working state: the shot in hand, its test plan and the system
// configuration, and the buffers of the download and the channel reader. Every
// routine of the timer program reads and writes these directly; a document
// keeps copies of the shot state and the plan, and its view copies them back
// here before each redraw. Used from the UI thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/link/hcHidCom.h"
#include "framework/link/hcSerialCom.h"
#include "ostaline/records/device/DeviceFrame.h"
#include "ostaline/records/record/ShotHeaderState.h"
#include "ostaline/records/record/TestPlanRecord.h"
#include "tickwell/records/record/SystemConfig.h"

// A channel decodes into at most this many bytes.
inline constexpr std::size_t kSampleBufferSize = 80300;
// One hexadecimal read holds at most this many characters.
inline constexpr std::size_t kHexBufferSize = 65536;
// Paths and file names held in fixed buffers (the longest path is 259 characters).
inline constexpr std::size_t kMaxPathSize = 260;
inline constexpr std::size_t kDevicePlanRecordSize = 256;
inline constexpr std::size_t kTimerSerialSize = 256;

// Sample caps of a channel.
inline constexpr int kSampleCap = 20000;
inline constexpr int kLowRateSampleCap = 10000;
// A shot with a channel shorter than this was recorded at the low rate.
inline constexpr int kLowRateSampleLimit = 12000;
// The raw-data channel: bytes as they came, never run-coded.
inline constexpr int kRawChannelCode = 250;

// Test types (shotType of the shot state).
enum : std::uint32_t {
    kShotOpen = 0,
    kShotClose = 1,
    kShotOpenClose = 2,  // O-C
    kShotCloseOpen = 3,  // C-O
    kShotOpenCloseOpen = 4,  // O-C-O
    kShotSlowClose = 5,
    kShotScr = 6,
};

// The shot in hand: its directory, type, flags, date, time and path. The
// layout is shared with Ostaline: the download counters are
// downloadCounters[kFramesReceived .. kHeaderErrors], the shot file's path is
// set with SetFilePath and read whole with FilePath() (filePath holds as much
// of it as fits), and "the breaker starts closed" is initiallyClosed.
extern ShotHeaderState g_shotState;

// 1 once "Contact not found, Cannot calculate Velocity" was shown for the shot
// in hand: the analysis runs at every redraw and says it once a shot. Loading
// or downloading a shot clears it.
extern std::uint32_t g_velocityWarningShown;

// Index of ShotHeaderState::downloadCounters.
enum : int {
    kFramesReceived = 0,  // frames accepted
    kBytesReceived = 1,   // bytes received (shown in the transfer dialog)
    kCheckErrors = 2,     // frames whose check byte did not match
    kHeaderErrors = 3,    // frames that did not begin with 01 FF
};
// The current test plan; Tickwell keeps and stores its first kTickwellPlanSize bytes.
extern TestPlanRecord g_testPlan;

// Makes another shot's plan and state the shot in hand for the scope's life
// and puts back the ones it replaced: an overlay's shots are drawn and read
// each by its own plan's rate and its own sample count.
class ShotInHandScope {
public:
    ShotInHandScope(const TestPlanRecord& plan, const ShotHeaderState& shot);
    ~ShotInHandScope();
    ShotInHandScope(const ShotInHandScope&) = delete;
    ShotInHandScope& operator=(const ShotInHandScope&) = delete;

private:
    std::unique_ptr<TestPlanRecord> plan_;
    std::unique_ptr<ShotHeaderState> shot_;
};
// SYSTEM.CNF as read at start and edited by the setup dialog.
extern SystemConfig g_systemConfig;

// The download work area, zeroed with g_shotState by ClearShotWorkArea.
// The frame receive record (read through DeviceFrame): kind, code, payload length, payload.
extern std::uint8_t g_frame[kDeviceFrameSize];
// The samples of the channel in hand (bytes, or 16-bit words low byte first).
extern std::uint8_t g_samples[kSampleBufferSize];
// One channel in its stored, run-length coded form.
extern std::uint8_t g_packedChannel[kSampleBufferSize];
// The graph renderer's measurement buffers: travel traces 2 and 3, channel 251.
extern std::uint8_t g_travel2Samples[kSampleBufferSize];
extern std::uint8_t g_travel3Samples[kSampleBufferSize];
extern std::uint8_t g_resistanceSamples[kSampleBufferSize];
// 1 when the first byte (0x01) of the next frame has already been read.
extern std::uint32_t g_frameStartConsumed;
// The decoded sample count of the last channel read, before it is capped.
extern std::uint32_t g_lastSampleCount;

// Zeroes g_shotState and the download work area above.
void ClearShotWorkArea();

// One hexadecimal read: the characters as they came, and those kept.
extern char g_hexRaw[kHexBufferSize];
extern char g_hexText[kHexBufferSize];
// Device plan records in and out, and the plan being converted for the timer.
extern std::uint8_t g_devicePlanIn[kDevicePlanRecordSize];
extern std::uint8_t g_devicePlanOut[kDevicePlanRecordSize];
extern std::uint8_t g_devicePlanSource[kTickwellPlanSize];

// The abort flag: set by Cancel buttons, cleared by each transfer before it
// starts, polled by the waits, reads, listings and the chunked copy.
extern std::uint32_t g_abort;
// Set by the Time Breaker options: the next header frame has its rate flags forced.
extern std::uint32_t g_forceRateFlags;

// What the timer's identification line told.
extern std::string g_timerModel;    // the model part
extern std::string g_timerRevText;  // the whole line
extern char g_timerSerial[kTimerSerialSize];
extern double g_firmwareRevision;   // 0.0 when the line carries none

// Working copies of the two folders of g_systemConfig; shot and plan file
// names are built on them.
extern char g_shotFolder[kMaxPathSize];
extern char g_setupFolder[kMaxPathSize];
// The folder of SYSTEM.CNF, DEBUG.LOG and the default shot and setup folders
// (set by ResetSystemConfig: the program's folder, or the user's data folder
// when the program's folder may not be written).
extern char g_programFolder[kMaxPathSize];

// One line cycle in milliseconds: 16.66666667 at 60 Hz, 20.0 at 50 Hz.
extern double g_cycleMs;

// The two ports of the instrument link, alive for the whole run.
extern CSerialCom g_serialPort;
extern CHidCom g_hidPort;
