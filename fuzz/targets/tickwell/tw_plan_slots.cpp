// Tickwell's plan slots on the timer over USB, the timer's answers taken from
// the input one part for each report the computer writes (after the first
// byte, which picks the line the user chooses): the "Test Plan Directory"
// read as Retrieve Test Plan lists it, the chosen slot's plan read, then the
// directory of every slot as Transfer Test Plan lists it and the plan
// written to the chosen slot. Checks: each line names its slot in figures
// before " - ", the transfer's list holds every slot; a line chosen gives its
// own slot, and only a slot the timer has (1 to 99) is addressed; a plan read
// saves and loads the same, a failed read leaves the plan as it was; the plan
// written is the plan's device record in hexadecimal after "D<slot>".
// The first byte's choice of line applies to both lists.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "framework/link/hcHidCom.h"
#include "fuzz/answer_chunks.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/tw_fuzz_support.h"
#include "platform/hid/fake_hid.h"
#include "tickwell/app/retrieval/ShotRetrieval.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/helpers/twHex.h"
#include "tickwell/records/protocol/twDevicePlan.h"
#include "tickwell/records/protocol/twPlanTransfer.h"
#include "tickwell/records/protocol/twTimerDirectories.h"
#include "tickwell/records/record/SystemConfig.h"
#include "tickwell/records/record/twGlobals.h"

namespace {

// Chooses the line picked among lines; the slots it gives, checked.
std::vector<int> Choose(PlanDirectoryChoice& choice, const std::vector<std::string>& lines, std::uint8_t pick) {
    if (lines.empty()) return {};
    const std::string& line = lines[pick % lines.size()];
    if (!choice.Confirm({line})) return {};
    if (choice.slots.size() != 1 || choice.slots.front() != fuzz::ListedPlanNumber(line))
        fuzz::Fail("a chosen line gives another slot");
    if (choice.slots.front() < 1 || choice.slots.front() > kMaxPlanSlot)
        fuzz::Fail("a slot the timer does not have was chosen");
    return choice.slots;
}

bool SamePlan(const TestPlanRecord& a, const TestPlanRecord& b) { return std::memcmp(&a, &b, kTickwellPlanSize) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietUi();
    static fuzz::RushingClock clock;
    static platform::ScopedClock rushing(clock);
    const TestPlanRecord& defaults = fuzz::TickwellDefaultPlan();
    if (size < 1) return 0;
    g_testPlan = defaults;
    g_abort = 0;

    platform::FakeHidBackend bus;
    platform::FakeHidDevice& device = bus.AddDevice(CHidCom::kDefaultVendorId, CHidCom::kFirstProductId);
    fuzz::AnswerChunks answers(data + 1, size - 1);
    std::string sent;
    device.onWrite = [&](const std::vector<std::uint8_t>& report) {
        sent += platform::HidReportData(report);
        device.QueueInput(answers.Next());
    };
    g_systemConfig.usbEnabled = 1;
    g_hidPort.SetBackend(&bus);

    // Retrieve Test Plan: the directory, then the chosen slot's plan.
    PlanDirectoryChoice retrieve(0, 1);
    std::vector<std::string> lines = retrieve.Load();
    fuzz::CheckPlanLines(lines, false);
    TestPlanRecord plan = defaults;
    std::strcpy(plan.model, "In hand");
    for (int slot : Choose(retrieve, lines, data[0])) {
        const TestPlanRecord before = plan;
        sent.clear();
        char command[8];
        std::snprintf(command, sizeof command, "U%02d\r", slot);
        if (!DownloadPlan(plan, slot)) {
            if (!SamePlan(plan, before)) fuzz::Fail("a failed plan read changed the plan");
            break;
        }
        if (sent.rfind(command, 0) != 0) fuzz::Fail("a plan read from another slot");
        if (!SamePlan(g_testPlan, defaults)) fuzz::Fail("a plan read into another record changed the plan in hand");
        const std::string saved = fuzz::ScratchFolder() + "/SLOT.SET";
        g_testPlan = plan;
        if (!SavePlan(saved)) fuzz::Fail("a plan read cannot be saved");
        g_testPlan = TestPlanRecord{};
        if (!LoadPlan(saved) || !SamePlan(g_testPlan, plan)) fuzz::Fail("a plan read saves and loads otherwise");
        g_testPlan = defaults;
    }

    // Transfer Test Plan: every slot listed, the plan written to the chosen one.
    PlanDirectoryChoice transfer(1, 0);
    lines = transfer.Load();
    if (!lines.empty()) fuzz::CheckPlanLines(lines, true);
    for (int slot : Choose(transfer, lines, data[0])) {
        sent.clear();
        if (!UploadPlan(plan, slot)) break;
        char command[8];
        std::snprintf(command, sizeof command, "D%02d\r", slot);
        TestPlanRecord source = plan;
        DevicePlanRecord record{};
        ConvertToDevicePlan(source, record);
        char hex[2 * sizeof record];
        BytesToHex(reinterpret_cast<const std::uint8_t*>(&record), sizeof record, hex);
        const std::size_t at = sent.find(command);
        if (at == std::string::npos || sent.compare(at + 4, sizeof hex, hex, sizeof hex) != 0)
            fuzz::Fail("the plan written is not the plan's record after its slot command");
    }
    g_hidPort.Close();
    g_hidPort.SetBackend(nullptr);
    return 0;
}
