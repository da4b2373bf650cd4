// Tickwell's timer protocol over the serial transport, the timer's answers
// taken from the input: one part of the input for each batch of bytes the
// computer writes (serial_answers.h). The first byte chooses the exchange: a
// stored shot downloaded, or the plan of a slot read as hexadecimal text
// (ReadHexBytes). Checks: a download reported complete leaves a shot file
// that opens again with its channel rows in the channel area, a plan read
// saves and loads the same; a failed download leaves no file, a failed plan
// read leaves the plan in hand as it was, and each has told the user why.
// Every read is bounded by its time-out, on a clock on which each wait ends
// at once.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/answer_chunks.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/serial_answers.h"
#include "fuzz/tw_fuzz_support.h"
#include "testsupport/timer_simulator/timer_transports.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/protocol/twPlanTransfer.h"
#include "tickwell/records/protocol/twShotDownload.h"
#include "tickwell/records/record/SystemConfig.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/record/twShotHelpers.h"

namespace {

bool SamePlan(const TestPlanRecord& a, const TestPlanRecord& b) { return std::memcmp(&a, &b, kTickwellPlanSize) == 0; }

// True when the plan was read.
bool ReadPlan() {
    const TestPlanRecord& defaults = fuzz::TickwellDefaultPlan();
    g_testPlan = defaults;
    TestPlanRecord plan = defaults;
    std::strcpy(plan.model, "In hand");
    const TestPlanRecord before = plan;
    if (!DownloadPlan(plan, 1)) {
        if (!SamePlan(plan, before)) fuzz::Fail("a failed plan read changed the plan");
        return false;
    }
    const std::string saved = fuzz::ScratchFolder() + "/SLOT.SET";
    g_testPlan = plan;
    if (!SavePlan(saved)) fuzz::Fail("a plan read cannot be saved");
    g_testPlan = TestPlanRecord{};
    if (!LoadPlan(saved) || !SamePlan(g_testPlan, plan)) fuzz::Fail("a plan read saves and loads otherwise");
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::ScriptedUi& ui = fuzz::QuietUi();
    static fuzz::RushingClock clock(1000);
    static platform::ScopedClock rushing(clock);
    // One line for the whole run (a pseudo-terminal and its serving thread
    // cost more than an exchange), the port kept open on it; the timer's
    // part is the input's alone.
    static testsupport::TimerSimulator unused;
    static testsupport::TimerPty far(unused);
    if (!far.ok()) fuzz::Fail("no pseudo-terminal");
    if (size < 1) return 0;
    fuzz::TickwellDefaultPlan();
    ClearShotWorkArea();
    g_abort = 0;
    std::strcpy(g_shotFolder, fuzz::ScratchFolder().c_str());
    g_systemConfig.usbEnabled = 0;
    g_serialPort.SetDevicePath(far.DevicePath());
    fuzz::AnswerChunks answers(data + 1, size - 1);
    fuzz::AnswerSerialFrom(far, answers);

    int done = 0;
    if (data[0] & 1) {
        done = ReadPlan();
    } else {
        const std::string path = fuzz::ScratchFolder() + "/FUZZ.DAT";
        std::remove(path.c_str());
        done = DownloadShot(1, "FUZZ.DAT", 0);
        fuzz::CheckDownloadedTickwellShot(done, path, false);
    }
    // The answers end with this input: what the line takes from here on
    // goes unanswered.
    far.AnswerWith([](std::string_view) { return std::string(); });
    if (!done && ui.shown.empty()) fuzz::Fail("a failed exchange told the user nothing");
    return 0;
}
