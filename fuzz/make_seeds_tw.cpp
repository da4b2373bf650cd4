// Seeds of Tickwell's timer, plan-slot, SYSTEM.CNF, plan, shot-folder,
// analysis and dialog-number targets: what the timer simulator answers to each
// report the computer writes, the configuration record start-up writes, plans
// and shots from the fixture builders, and the texts users type.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "framework/link/hcHidCom.h"
#include "fuzz/answer_chunks.h"
#include "fuzz/make_seeds.h"
#include "fuzz/serial_answers.h"
#include "platform/hid/fake_hid.h"
#include "platform/settings/file_settings_store.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/doble/doble_pln_builder.h"
#include "testsupport/records/plan_builder.h"
#include "testsupport/records/shot_file_builder.h"
#include "testsupport/simulator/hid_instrument.h"
#include "testsupport/timer_simulator/timer_simulator.h"
#include "testsupport/timer_simulator/timer_transports.h"
#include "tickwell/app/retrieval/ShotRetrieval.h"
#include "tickwell/app/settings/DisplaySettings.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/protocol/twDevicePlan.h"
#include "tickwell/records/protocol/twLink.h"
#include "tickwell/records/protocol/twPlanTransfer.h"
#include "tickwell/records/protocol/twShotDownload.h"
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

// The timer's answers to each report the computer writes while exchanges
// run against it, separated as the link targets split them.
std::string RecordAnswers(TimerSimulator& timer, const std::function<void()>& exchanges) {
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
    exchanges();
    g_hidPort.Close();
    g_hidPort.SetBackend(nullptr);
    return answers;
}

// The timer's answers on the serial line while an exchange runs, after the
// exchange's byte.
std::string SerialAnswers(TimerSimulator& timer, char exchangeByte, const std::function<void()>& exchange) {
    platform::ScopedScriptedUi ui;
    g_abort = 0;
    std::string answers;
    {
        TimerPty far(timer);
        fuzz::RecordSerialAnswers(far, [&timer](std::string_view batch) { return timer.Receive(batch); }, answers);
        g_systemConfig.usbEnabled = 0;
        g_serialPort.SetDevicePath(far.DevicePath());
        exchange();
        CommClose();
        g_serialPort.SetDevicePath("");
    }
    return std::string(1, exchangeByte) + answers;
}

// The timer's answers while Tickwell identifies it, checks the ground, tests
// the contacts, reads the transducers once and lists its shots and plans.
std::string TimerAnswers(TimerSimulator& timer) {
    return RecordAnswers(timer, [] {
        if (!EnsureTimerAvailable()) std::fprintf(stderr, "make_seeds: the timer seed did not identify\n");
        CheckGroundFault();
        IgnoredLines lines;
        TestContacts(lines);
        IgnoredFields fields;
        TestTransducer(fields);
        static DeviceShotDirectory directory;
        ReadShotDirectory(directory);
        ReadPlanDirectory(lines, 1);
    });
}

// The timer's answers while the plan-slot target's steps run: the plan
// directory, the plan of the first line's slot, the directory of every slot
// and the upload to the slot of line `pick`; the pick byte first.
std::string PlanSlotAnswers(TimerSimulator& timer, std::uint8_t pick) {
    return std::string(1, static_cast<char>(pick)) + RecordAnswers(timer, [pick] {
        TestPlanRecord plan = g_testPlan;
        PlanDirectoryChoice retrieve(0, 1);
        const std::vector<std::string> listed = retrieve.Load();
        if (!listed.empty() && retrieve.Confirm({listed[pick % listed.size()]})) DownloadPlan(plan, retrieve.slots.front());
        PlanDirectoryChoice transfer(1, 0);
        const std::vector<std::string> slots = transfer.Load();
        if (!slots.empty() && transfer.Confirm({slots[pick % slots.size()]})) UploadPlan(plan, transfer.slots.front());
    });
}

// Small Tickwell shots: contacts, a voltage, a travel channel and a coil current.
ShotFileBuilder SmallTickwellShot(std::uint16_t type, int firstEdge, const PlanBuilder& plan) {
    ShotFileBuilder shot;
    shot.SetForm(ShotFileBuilder::Form::Tickwell).Type(type).DateTime("03/04/26", "11:12:13").Plan(plan);
    shot.Channel(1, ContactTrace(60, {firstEdge, firstEdge + 20}))
        .Channel(2, ContactTrace(60, {firstEdge + 2, firstEdge + 22}, 0, 0xFF))
        .Channel(25, AnalogWave(60, 128, 100, 9))
        .Channel(28, TravelRamp(60, firstEdge - 5, firstEdge + 30, 32768, 33068))
        .Channel(98, ContactTrace(60, {5}));
    return shot;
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
    ResetTestPlan();
    TimerSimulator slots;
    SimPlan listed = ListedSeedPlan();
    TestPlanRecord metric = g_testPlan;
    metric.unitSystem = kUnitsMetric;
    DevicePlanRecord device{};
    ConvertToDevicePlan(metric, device);
    listed.record.assign(reinterpret_cast<const std::uint8_t*>(&device),
                         reinterpret_cast<const std::uint8_t*>(&device) + sizeof device);
    slots.instrument.plans = {listed};
    seed("tw_plan_slots", "slot-3", PlanSlotAnswers(slots, 2));
    // Over the serial line: a stored shot downloaded, the plan of slot 1 read.
    TimerSimulator serial;
    serial.instrument.shots = {SmallShot(kOpenClose)};
    serial.instrument.shots[0].number = 1;
    listed.number = 1;
    serial.instrument.plans = {listed};
    std::strcpy(g_shotFolder, folder.string().c_str());
    seed("tw_serial_link", "shot", SerialAnswers(serial, '\0', [] {
        if (!DownloadShot(1, "SEED.DAT", 0)) std::fprintf(stderr, "make_seeds: the serial shot seed did not download\n");
    }));
    seed("tw_serial_link", "plan", SerialAnswers(serial, '\1', [] {
        TestPlanRecord plan = g_testPlan;
        if (!DownloadPlan(plan, 1)) std::fprintf(stderr, "make_seeds: the serial plan seed did not read\n");
    }));
    // A plan numbered past the timer's slots: its line names no slot.
    listed.number = 1234567890;
    slots.instrument.plans = {listed};
    seed("tw_plan_slots", "ten-figure-number", PlanSlotAnswers(slots, 0));

    ResetSystemConfig(folder.string());
    const std::string defaultSystemConfig = Bytes(&g_systemConfig, sizeof g_systemConfig);
    seed("tw_system_cnf", "defaults", defaultSystemConfig);
    std::strcpy(g_systemConfig.shotFolder, "C:\\TICKWELL\\SHOTS");
    std::strcpy(g_systemConfig.setupFolder, "setup");
    g_systemConfig.cycles = 1;
    g_systemConfig.usbEnabled = 1;
    g_systemConfig.comPort = 3;
    seed("tw_system_cnf", "windows-folders", Bytes(&g_systemConfig, sizeof g_systemConfig));

    ResetTestPlan();
    seed("tw_plan", "default.set", Bytes(&g_testPlan, kTickwellPlanSize));
    seed("tw_plan", "empty.set", "");
    TestPlanRecord notNumber = g_testPlan;
    notNumber.ctOpenLow = std::numeric_limits<double>::quiet_NaN();
    seed("tw_plan", "nan-contact-low.set", Bytes(&notNumber, kTickwellPlanSize));
    seed("tw_plan", "metric.set",
         PlanBuilder().Model("Model").Manufacturer("Maker").Comment1("c").Units(1).bytes().substr(0, PlanBuilder::kTickwellSize));
    DoblePlnBuilder pln(DoblePlnBuilder::Layout::Later);
    pln.Model("M-100").Station("North").Timing(0, 330).Stroke(100000, 5000, 5000).Velocity(DoblePlnBuilder::kOpen, 10, 20);
    seed("tw_plan", "later.pln", pln.bytes());

    const PlanBuilder plan = PlanBuilder().Model("M").ContactThreshold(190);
    const std::string twoContacts = SmallTickwellShot(kOpenClose, 10, plan).Build().bytes();
    const std::string other = SmallTickwellShot(kOpenClose, 20, PlanBuilder().Model("Second")).Build().bytes();
    const std::string separator(fuzz::kAnswerSeparator);
    seed("tw_shot_merge", "two-shots", std::string(1, '\0') + twoContacts + separator + other);
    seed("tw_shot_merge", "by-station-with-junk",
         std::string(1, '\2') + twoContacts + separator + "junk" + separator + other);
    seed("tw_plan_update", "own-plan", std::string(1, '\1') + twoContacts);
    seed("tw_plan_update", "metric-plan",
         std::string(1, '\0') + twoContacts + separator + PlanBuilder().Model("Metric").Units(1).bytes());
    seed("tw_plan_update", "raw-channels",
         std::string(1, '\0') + SmallTickwellShot(kOpen, 10, plan).Raw().Build().bytes() + separator +
             PlanBuilder().Units(1).bytes());
    for (std::uint16_t type : {kOpen, kOpenClose, kOpenCloseOpen}) {
        for (const char* target : {"tw_analysis", "tw_graph_pages"})
            seed(target, "type" + std::to_string(type), SmallTickwellShot(type, 10, plan).Build().bytes());
    }
    // Overlays of two shots: of two types and rates, and of a raw shot over a coded one.
    seed("tw_overlay_pages", "open-close-over-open", twoContacts + "#SECOND SHOT#" + SmallTickwellShot(kOpen, 20, plan).Build().bytes());
    seed("tw_overlay_pages", "raw-over-coded",
         SmallTickwellShot(kOpen, 10, plan).Raw().Build().bytes() + "#SECOND SHOT#" + other);
    // Plans that hold what no dialog stores: not-a-number limits, an
    // infinite encoder scale and velocity constant, analysis points far out.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const PlanBuilder oddNumbers = PlanBuilder(plan)
                                       .ContactLimit(0, nan)
                                       .IntervalLimit(0, -inf)
                                       .TravelPoint(0, 1, 1, nan, 0)
                                       .TravelPoint(0, 2, 5, 1e300, inf)
                                       .TravelLimits(0, nan, inf, -inf, nan, 0, 1e308, nan, nan)
                                       .ManualStroke(inf)
                                       .VelocityMode(1, nan)
                                       .Encoder(1, inf)
                                       .WipeOverride(1, nan);
    for (std::uint16_t type : {kOpen, kOpenClose}) {
        seed("tw_analysis_any_plan", "type" + std::to_string(type), SmallTickwellShot(type, 10, oddNumbers).Build().bytes());
    }

    // The numbers typed into the plan dialogs: the first byte picks the
    // dialog (its low half) and the unit system (its high half), then one
    // field a line; dialog 13 is the results panel.
    const auto typed = [](int dialog, const std::string& lines) {
        return std::string(1, static_cast<char>(dialog)) + lines;
    };
    seed("tw_field_values", "contact-analysis", typed(0x00, "10\n25.5\n5\n0\n1000\n2\nBay 4"));
    seed("tw_field_values", "contact-low-nan", typed(0x00, "nan\n25.5\n5\n0\n1000\n2\nBay 4"));
    seed("tw_field_values", "live-time-inf", typed(0x02, "inf\n-inf\n1e999\n0x10"));
    seed("tw_field_values", "thresholds", typed(0x04, "190\n200\n3\n15"));
    seed("tw_field_values", "travel-limits-metric", typed(0x15, "1.25\n2.5\ninf\n-0\n1e300\n3\n4\n5"));
    seed("tw_field_values", "encoder", typed(0x07, "0.0125"));
    seed("tw_field_values", "analysis-point", typed(0x08, "25\n0.5\n2"));
    seed("tw_field_values", "manual-override", typed(0x0a, "1.5\n2"));
    seed("tw_field_values", "graph-pages", typed(0x0b, "1\n2\n3\n4\n5\n6\n0\n0\n0\n0\n0\n0\n1\n0\n1\n0\n1"));
    seed("tw_field_values", "contact-override", typed(0x0c, "31.5\nnan\n60\n0.25"));
    seed("tw_field_values", "panel", typed(0x0d, "12.5\n-3\n 7.\n.25\n+1\n0"));
    seed("tw_field_values", "panel-not-numbers",
         typed(0x1d, "nan\ninf\n-inf\n1e5\n0x1p3\n" + std::string(400, '9') + "\n1." + std::string(400, '5')));

    // Keys in a masked field: the mask a line, the length limit, then steps
    // of four bytes: what happens (0 type, 1 Backspace, 2 Delete, 3 Insert,
    // 4 cut, 5 a value from outside, whose text follows the step), the
    // character less 0x20 (for a value, its length), and the selection.
    const auto step = [](int what, int character, int start, int end) {
        return std::string{static_cast<char>(what), static_cast<char>(character), static_cast<char>(start),
                           static_cast<char>(end)};
    };
    seed("tw_masked_input", "time-field",
         std::string("Time:#s\n\0", 9) + step(0, '1' - 0x20, 5, 0) + step(0, '2' - 0x20, 6, 0) + step(1, 0, 7, 0) +
             step(2, 0, 5, 0));
    seed("tw_masked_input", "limited-overwrite",
         "(#)\n\5" + step(5, 6, 0, 0) + "ab\r\ncd" + step(3, 0, 0, 0) + step(0, 'X' - 0x20, 2, 0) + step(4, 0, 1, 3) +
             step(1, 0, 4, 0));
    seed("tw_masked_input", "literal-hash",
         "##:# mm\n\14" + step(0, '7' - 0x20, 1, 0) + step(0, '.' - 0x20, 0, 4) + step(2, 0, 0, 0));
    // Display preferences: the defaults as Save writes them, and palette
    // indexes and numbers no dialog writes.
    {
        platform::FileSettingsStore store((folder / "settings.conf").string(), "");
        platform::ScopedSettings use(store);
        LoadDisplaySettings(0xD8D8D8, folder.string());
        ApplyAppSetupSave(CurrentAppSetupChoices());
        seed("tw_display_settings", "saved", store.Text());
        // Start-up into the pages: the saved preferences, the default SYSTEM.CNF, a shot.
        const std::string next(fuzz::kAnswerSeparator);
        seed("tw_settings_pages", "saved-defaults",
             store.Text() + next + defaultSystemConfig + next +
                 SmallTickwellShot(kOpenClose, 10, PlanBuilder().Model("M").ContactThreshold(190)).Build().bytes());
    }
    seed("tw_display_settings", "odd-numbers",
         "[AppInfo]\nTextForeGround=99\nTextBackGround=-7\nTraceColor1=2147483647\nTraceColor2=-1\n"
         "dwTraceColor2=4294967295\ndwTextBackGround=-1\nPrintInColor=5\nPrintGraphPage3=-2\nFontName=\n");
    fs::remove_all(folder);
}
