#include "tickwell/records/protocol/twPlanTransfer.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "tickwell/records/protocol/twDevicePlan.h"
#include "tickwell/records/protocol/twFrameReceiver.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/helpers/twHex.h"
#include "tickwell/records/protocol/twLink.h"
#include "tickwell/records/helpers/twMessages.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/protocol/twTimerIdentity.h"
#include "tickwell/records/helpers/twWaits.h"

namespace {

constexpr int kUploadPauseMs = 200;
constexpr int kUploadAnswerBytes = 4;
constexpr int kUploadAnswerTimeoutMs = 2000;
constexpr int kUploadAckBytes = 2;
constexpr int kUploadAckTimeoutMs = 5000;

// "U%02d\r" or "D%02d\r": the letter and the slot in two figures.
void SendSlotCommand(char letter, int slot) {
    char command[8];
    std::snprintf(command, sizeof command, "%c%02d\r", letter, slot % 100);
    CommWrite(command, 4);
}

}  // namespace

int DownloadPlan(TestPlanRecord& plan, int slot) {
    // The plan read starts from the defaults and DEFAULT.SET, built apart:
    // the plan in hand (perhaps with unsaved edits) stays as it is until the
    // timer's plan has come.
    std::string defaultPath;
    TestPlanRecord read = DefaultTestPlan(defaultPath);

    CommPurge();
    SendSlotCommand('U', slot);
    std::memset(g_devicePlanIn, 0, sizeof g_devicePlanIn);
    if (!ReadHexBytes(g_devicePlanIn, sizeof g_devicePlanIn, 0)) {
        ErrorBox("Error reading test plan from device");
        return 0;
    }
    DevicePlanRecord device;
    std::memcpy(&device, g_devicePlanIn, sizeof device);
    ConvertDevicePlan(device, read, 1);
    if (&plan == &g_testPlan) g_planPath = defaultPath;
    plan = read;
    return 1;
}

int UploadPlan(const TestPlanRecord& plan, int slot) {
    if (!EnsureTimerAvailable()) return 0;
    TestPlanRecord source = plan;
    std::memcpy(g_devicePlanSource, &source, sizeof g_devicePlanSource);
    DevicePlanRecord device;
    ConvertToDevicePlan(source, device);
    std::memcpy(g_devicePlanOut, &device, sizeof g_devicePlanOut);

    CommPurge();
    SendSlotCommand('D', slot);
    WaitMsAbortable(kUploadPauseMs);
    char answer[kUploadAnswerBytes] = {};
    // A timer that answers fewer bytes still counts by its first.
    CommRead(answer, kUploadAnswerBytes, kUploadAnswerTimeoutMs);
    if (answer[0] != 'G') {
        ErrorBox("Error response from KR5100");
        return 0;
    }
    char hex[2 * sizeof g_devicePlanOut];
    BytesToHex(g_devicePlanOut, sizeof g_devicePlanOut, hex);
    CommWrite(hex, sizeof hex);
    char ack[kUploadAckBytes];
    if (!CommRead(ack, kUploadAckBytes, kUploadAckTimeoutMs)) {
        ErrorBox("No response from KR5100");
        return 0;  // the timer may not have stored the plan
    }
    return 1;
}
