/*
 * Defines the program-wide state declared in twGlobals.h: the shot in hand, its plan, the system
 * configuration, the download buffers, the timer's identity, the folders and the link ports.
 * ClearShotWorkArea zeroes the shot state and the download area. ShotInHandScope swaps another
 * shot and plan in for the length of a scope and puts the previous ones back afterwards.
 */
#include "tickwell/records/record/twGlobals.h"

#include <algorithm>
#include <cstring>

#include "tickwell/records/helpers/NamedLock.h"

ShotHeaderState g_shotState{};
TestPlanRecord g_testPlan{};
SystemConfig g_systemConfig{};

ShotInHandScope::ShotInHandScope(const TestPlanRecord& plan, const ShotHeaderState& shot)
    : plan_(std::make_unique<TestPlanRecord>(g_testPlan)), shot_(std::make_unique<ShotHeaderState>(g_shotState)) {
    g_testPlan = plan;
    g_shotState = shot;
}

ShotInHandScope::~ShotInHandScope() {
    g_testPlan = *plan_;
    g_shotState = *shot_;
}

std::uint8_t g_frame[kDeviceFrameSize];
std::uint8_t g_samples[kSampleBufferSize];
std::uint8_t g_packedChannel[kSampleBufferSize];
std::uint8_t g_travel2Samples[kSampleBufferSize];
std::uint8_t g_travel3Samples[kSampleBufferSize];
std::uint8_t g_resistanceSamples[kSampleBufferSize];
std::uint32_t g_frameStartConsumed = 0;
std::uint32_t g_lastSampleCount = 0;

char g_hexRaw[kHexBufferSize];
char g_hexText[kHexBufferSize];
std::uint8_t g_devicePlanIn[kDevicePlanRecordSize];
std::uint8_t g_devicePlanOut[kDevicePlanRecordSize];
std::uint8_t g_devicePlanSource[kTickwellPlanSize];

std::uint32_t g_abort = 0;
std::uint32_t g_forceRateFlags = 0;

std::string g_timerModel;
std::string g_timerRevText;
char g_timerSerial[kTimerSerialSize];
double g_firmwareRevision = 0.0;

char g_shotFolder[kMaxPathSize];
char g_setupFolder[kMaxPathSize];
char g_programFolder[kMaxPathSize];

// This matches SetCycleTime's value for cycles 0, so the cycle time is right even before any
// configuration is read.
double g_cycleMs = 16.66666667;

CSerialCom g_serialPort;
CHidCom g_hidPort;

NamedLock g_displayLock;

std::uint32_t g_velocityWarningShown = 0;

void ClearShotWorkArea() {
    g_shotState = ShotHeaderState{};
    // Cleared so that the velocity warning can be shown once again for the next shot.
    g_velocityWarningShown = 0;
    std::memset(g_frame, 0, sizeof g_frame);
    std::memset(g_samples, 0, sizeof g_samples);
    std::memset(g_packedChannel, 0, sizeof g_packedChannel);
    std::memset(g_travel2Samples, 0, sizeof g_travel2Samples);
    std::memset(g_travel3Samples, 0, sizeof g_travel3Samples);
    std::memset(g_resistanceSamples, 0, sizeof g_resistanceSamples);
    // Without this reset, the next frame read would assume its leading 0x01 had already been
    // consumed.
    g_frameStartConsumed = 0;
    g_lastSampleCount = 0;
}
