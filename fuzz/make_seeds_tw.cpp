// Seeds of Tickwell's timer, SYSTEM.CNF and plan targets: what the timer
// simulator answers to each report the computer writes, the configuration
// record start-up writes, and plans from the fixture builders.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "framework/link/hcHidCom.h"
#include "fuzz/answer_chunks.h"
#include "fuzz/make_seeds.h"
#include "platform/hid/fake_hid.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/doble/doble_pln_builder.h"
#include "testsupport/records/plan_builder.h"
#include "testsupport/simulator/hid_instrument.h"
#include "testsupport/timer_simulator/timer_simulator.h"
#include "testsupport/timer_simulator/timer_transports.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/protocol/twLiveReadings.h"
#include "tickwell/records/protocol/twTimerDirectories.h"
#include "tickwell/records/protocol/twTimerIdentity.h"
#include "tickwell/records/record/SystemConfig.h"
#include "tickwell/records/record/twGlobals.h"

namespace fs = std::filesystem;
using namespace testsupport;

namespace {

struct IgnoredLines final : TimerListBox {
    void AddString(const std::string&) override {}
};
struct IgnoredFields final : TransducerFields {
    void SetField(int, const std::string&) override {}
};

// The timer's answers while Tickwell identifies it, checks the ground, tests
// the contacts, reads the transducers once and lists its shots and plans.
std::string TimerAnswers(TimerSimulator& timer) {
    platform::ScopedScriptedUi ui;
    g_abort = 0;
    platform::FakeHidBackend bus;
    platform::FakeHidDevice& device = PlugTimerHid(timer, bus);
    std::string answers;
    bool first = true;
    device.onWrite = [&](const std::vector<std::uint8_t>& report) {
        const std::string sent = platform::HidReportData(report);
        const std::string answer = timer.Receive(sent);
        if (!first) answers += fuzz::kAnswerSeparator;
        first = false;
        answers += answer;
        device.QueueInput(answer, kSimInputReportData);
        if (sent.find("TRV\r") != std::string::npos) g_abort = 1;  // the user closes after a record
    };
    g_systemConfig.usbEnabled = 1;
    g_hidPort.SetBackend(&bus);
    if (!EnsureTimerAvailable()) std::fprintf(stderr, "make_seeds: the timer seed did not identify\n");
    CheckGroundFault();
    IgnoredLines lines;
    TestContacts(lines);
    IgnoredFields fields;
    TestTransducer(fields);
    static DeviceShotDirectory directory;
    ReadShotDirectory(directory);
    ReadPlanDirectory(lines, 1);
    g_hidPort.Close();
    g_hidPort.SetBackend(nullptr);
    return answers;
}

std::string Bytes(const void* data, std::size_t size) { return std::string(static_cast<const char*>(data), size); }

}  // namespace

void TickwellSeeds(const SeedSink& seed) {
    TimerSimulator chronatic;
    chronatic.contactCount = 3;
    chronatic.contactLevels = {0, 255, 0};
    chronatic.transducerRecords = {TransducerRecord('1', 33000), TransducerRecord('2', 32000)};
    chronatic.instrument.shots = {MakeSampleShot(1, kOpen), MakeSampleShot(2, kOpenClose)};
    chronatic.instrument.plans = {ListedSeedPlan()};
    seed("tw_timer", "chronatic", TimerAnswers(chronatic));
    TimerSimulator kr;
    kr.revisionLine = "KR5100 R 2.15 SN:A1234";
    kr.contactCount = 12;
    kr.transducerRecords = {TransducerRecord('3', 32768)};
    seed("tw_timer", "kr5100-12-contacts", TimerAnswers(kr));

    const fs::path folder = fs::temp_directory_path() / "hc-make-seeds-tw";
    fs::create_directories(folder);
    ResetSystemConfig(folder.string());
    seed("tw_system_cnf", "defaults", Bytes(&g_systemConfig, sizeof g_systemConfig));
    std::strcpy(g_systemConfig.shotFolder, "C:\\TICKWELL\\SHOTS");
    std::strcpy(g_systemConfig.setupFolder, "setup");
    g_systemConfig.cycles = 1;
    g_systemConfig.usbEnabled = 1;
    g_systemConfig.comPort = 3;
    seed("tw_system_cnf", "windows-folders", Bytes(&g_systemConfig, sizeof g_systemConfig));

    ResetTestPlan();
    seed("tw_plan", "default.set", Bytes(&g_testPlan, kTickwellPlanSize));
    seed("tw_plan", "metric.set",
         PlanBuilder().Model("Model").Manufacturer("Maker").Comment1("c").Units(1).bytes().substr(0, PlanBuilder::kTickwellSize));
    DoblePlnBuilder pln(DoblePlnBuilder::Layout::Later);
    pln.Model("M-100").Station("North").Timing(0, 330).Stroke(100000, 5000, 5000).Velocity(DoblePlnBuilder::kOpen, 10, 20);
    seed("tw_plan", "later.pln", pln.bytes());
    fs::remove_all(folder);
}
