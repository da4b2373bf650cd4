// Writes the seed corpora of the fuzz targets from the project's fixture
// builders: make_seeds <corpus folder> <source tree>. Each target's seeds go to a folder of
// its name. Seeds are kept small (few samples a channel) so that a run starts
// from inputs that reach every part of a format quickly.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/controls/tests/gif_builder.h"
#include "framework/link/hcHidCom.h"
#include "fuzz/make_seeds.h"
#include "platform/hid/fake_hid.h"
#include "platform/image/bmp.h"
#include "platform/image/cairo_image.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/doble/doble_pln_builder.h"
#include "testsupport/doble/tdrx_builder.h"
#include "testsupport/records/native_shot_builder.h"
#include "testsupport/records/plan_builder.h"
#include "testsupport/records/shot_file_builder.h"
#include "testsupport/simulator/frame_builder.h"
#include "testsupport/simulator/hid_instrument.h"
#include "testsupport/timer_simulator/timer_simulator.h"
#include "testsupport/timer_simulator/timer_transports.h"
#include "tickwell/records/protocol/twLink.h"
#include "tickwell/records/protocol/twShotDownload.h"
#include "tickwell/records/record/SystemConfig.h"
#include "tickwell/records/record/twGlobals.h"

namespace fs = std::filesystem;

using namespace testsupport;

SimShot SmallShot(std::uint8_t testType) {
    SimShot shot = MakeSampleShot(1, testType);
    for (SimChannel& channel : shot.channels)
        if (channel.samples.size() > 60) channel.samples.resize(60);
    return shot;
}

ShotFileBuilder SmallDat(ShotFileBuilder::Form form, bool raw) {
    ShotFileBuilder shot;
    shot.SetForm(form).Raw(raw).Type(2).Resistor(1).Plan(PlanBuilder().Model("M").ContactThreshold(190));
    shot.Channel(1, ContactTrace(40, {10, 20}))
        .Channel(25, AnalogWave(40, 128, 100, 9))
        .Channel(28, TravelRamp(40, 5, 30, 32768, 32868))
        .Channel(98, ContactTrace(40, {12}, 0, 0xFF));
    return shot;
}

namespace {

fs::path g_root;

void Seed(const std::string& target, const std::string& name, const std::string& bytes) {
    fs::create_directories(g_root / target);
    std::ofstream(g_root / target / name, std::ios::binary) << bytes;
}

std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

void ImageSeeds() {
    platform::image::Image picture(3, 2);
    picture.At(0, 0) = 0xFF0000;
    picture.At(2, 1) = 0x00FF00;
    Seed("image_bmp", "rgb3x2.bmp", Text(platform::image::EncodeBmp(picture)));
    Seed("image_png", "rgb3x2.png", Text(*platform::image::EncodePng(picture)));
    platform::image::Image wide(17, 1, 0x123456);
    Seed("image_bmp", "row17.bmp", Text(platform::image::EncodeBmp(wide)));
    Seed("image_png", "row17.png", Text(*platform::image::EncodePng(wide)));
}

void ShotSeeds() {
    for (bool raw : {false, true}) {
        const std::string suffix = raw ? "-raw.dat" : ".dat";
        for (const char* target : {"osta_shot", "osta_graph_pages"}) {
            Seed(target, "ostaline" + suffix, SmallDat(ShotFileBuilder::Form::Ostaline, raw).Build().bytes());
            Seed(target, "tickwell" + suffix, SmallDat(ShotFileBuilder::Form::Tickwell, raw).Build().bytes());
        }
        Seed("tw_shot", "tickwell" + suffix, SmallDat(ShotFileBuilder::Form::Tickwell, raw).Build().bytes());
        Seed("tw_shot", "ostaline" + suffix, SmallDat(ShotFileBuilder::Form::Ostaline, raw).Build().bytes());
    }
    NativeShotBuilder native;
    native.Shot(SmallShot(kOpenClose));
    Seed("osta_shot", "native.dat", native.Build().bytes());
    Seed("osta_graph_pages", "native.dat", native.Build().bytes());
    // Overlays of two shots: of both .dat forms, and of a native shot over a
    // raw .dat one.
    const std::string separator = "#SECOND SHOT#";
    Seed("osta_overlay_pages", "ostaline-tickwell",
         SmallDat(ShotFileBuilder::Form::Ostaline, false).Build().bytes() + separator +
             SmallDat(ShotFileBuilder::Form::Tickwell, false).Build().bytes());
    Seed("osta_overlay_pages", "native-raw",
         native.Build().bytes() + separator + SmallDat(ShotFileBuilder::Form::Ostaline, true).Build().bytes());
    native.Model("KR-3100 G3").AppendedPlan(PlanBuilder().Model("Appended"));
    Seed("osta_shot", "native-plan.dat", native.Build().bytes());

    // The report road: the file's name, a newline, then the shot. A name
    // with a Latin-1 byte (copied from older media) and an OPEN shot (whose
    // report lists the plan's analysis points) of a plan whose analysis
    // points hold 1e300 ms.
    for (auto form : {ShotFileBuilder::Form::Ostaline, ShotFileBuilder::Form::Tickwell}) {
        const std::string kind = form == ShotFileBuilder::Form::Ostaline ? "ostaline" : "tickwell";
        Seed("shot_report", kind, "SHOT\n" + SmallDat(form, false).Build().bytes());
        Seed("shot_report", kind + "-latin1-name", "Pr\xFC" "fung\n" + SmallDat(form, true).Build().bytes());
        const PlanBuilder farPoint =
            PlanBuilder().Model("M").ContactThreshold(190).TravelPoint(0, 2, 5, 1e300, 2).TravelPoint(1, 2, 5, 1e300, 2);
        Seed("shot_report", kind + "-point-1e300", "SHOT\n" + SmallDat(form, false).Type(0).Plan(farPoint).Build().bytes());
    }
    Seed("shot_report", "native", "NATIVE\n" + native.Build().bytes());

    // The workbook road, named as shot_report's inputs: texts that look like
    // a spreadsheet's escapes in the name and a plan comment, and a Latin-1 name.
    for (auto form : {ShotFileBuilder::Form::Ostaline, ShotFileBuilder::Form::Tickwell}) {
        const std::string kind = form == ShotFileBuilder::Form::Ostaline ? "ostaline" : "tickwell";
        const PlanBuilder escapes = PlanBuilder().Model("_x0041_").Comment1("_x0041_ _x00e9_");
        Seed("shot_workbook", kind, "Test_x0041_\n" + SmallDat(form, false).Plan(escapes).Build().bytes());
        Seed("shot_workbook", kind + "-latin1-name", "Pr\xFC" "fung\n" + SmallDat(form, true).Type(0).Build().bytes());
    }
    Seed("shot_workbook", "native", "NATIVE\n" + native.Build().bytes());

    // Tickwell's results workbook, named as the workbook road's inputs: a
    // plain name, a Latin-1 one and one in UTF-8.
    const auto tickwellShot = [] { return SmallDat(ShotFileBuilder::Form::Tickwell, false); };
    Seed("tw_results_workbook", "open", "SHOT1\n" + tickwellShot().Type(0).Build().bytes());
    Seed("tw_results_workbook", "latin1-name", "Pr\xFC" "fung\n" + SmallDat(ShotFileBuilder::Form::Tickwell, true).Build().bytes());
    Seed("tw_results_workbook", "utf8-name", "J\xC3\xBC" "rgen\n" + tickwellShot().Build().bytes());

    // Plans past range through every road of the forms: manual strokes of
    // 1e303 and 1e306 (no override: no form can scale and print them) and
    // limits that are not a number (shown blank). OPEN shots, whose reports
    // carry the travel limits table and the manual stroke.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto pastRange = [nan](double stroke) {
        PlanBuilder plan = PlanBuilder().Model("M").ContactThreshold(190).ManualStroke(stroke);
        for (int operation : {0, 1}) plan.TravelLimits(operation, nan, nan, nan, nan, nan, nan, nan, nan);
        for (int i = 0; i < 12; ++i) plan.ContactLimit(i, nan);
        for (int i = 0; i < 8; ++i) plan.IntervalLimit(i, nan);
        return plan;
    };
    for (const auto& [stroke, name] : {std::pair{1e303, "manual-stroke-1e303-nan-limits"},
                                       std::pair{1e306, "manual-stroke-1e306-nan-limits"}}) {
        for (auto form : {ShotFileBuilder::Form::Ostaline, ShotFileBuilder::Form::Tickwell}) {
            const std::string kind = form == ShotFileBuilder::Form::Ostaline ? "ostaline-" : "tickwell-";
            const std::string shot = SmallDat(form, false).Type(0).Plan(pastRange(stroke)).Build().bytes();
            Seed("shot_report", kind + name, "SHOT\n" + shot);
            Seed("shot_workbook", kind + name, "SHOT\n" + shot);
            Seed("osta_graph_pages", kind + name, shot);
        }
        const std::string shot = tickwellShot().Type(0).Plan(pastRange(stroke)).Build().bytes();
        Seed("tw_results_workbook", name, "SHOT1\n" + shot);
        Seed("tw_graph_pages", name, shot);
    }

    // Velocity constants that are plan numbers whose quotient no form prints:
    // method 1's constant over a drag of a few samples, method 3's constant
    // over constant 2; and, overlaid on an English shot, a metric shot whose
    // method 3 velocity prints in its own unit but not in the coarser one.
    const auto velocityPlan = [](std::uint16_t units, std::uint16_t method, double constant2) {
        PlanBuilder plan = PlanBuilder().Model("M").ContactThreshold(190).Units(units).VelocityMode(method, 9.9e13);
        plan.F64(2028, constant2);
        return plan;
    };
    // A CLOSE shot of 20 ms whose travel moves all along it: the read-out's
    // drags fall inside the record.
    const auto rampShot = [](ShotFileBuilder::Form form, const PlanBuilder& plan) {
        ShotFileBuilder shot;
        shot.SetForm(form).Type(1).Plan(plan);
        shot.Channel(1, ContactTrace(400, {200})).Channel(28, TravelRamp(400, 0, 399, 32768, 40000));
        return shot.Build().bytes();
    };
    for (const auto& [method, constant2, name] : {std::tuple{1, 0.0, "velocity-constant-over-drag"},
                                                  std::tuple{3, 1e-13, "velocity-constants-quotient"}}) {
        const PlanBuilder plan = velocityPlan(kUnitsEnglish, method, constant2);
        Seed("osta_graph_pages", std::string("ostaline-") + name, rampShot(ShotFileBuilder::Form::Ostaline, plan));
        Seed("osta_graph_pages", std::string("tickwell-") + name, rampShot(ShotFileBuilder::Form::Tickwell, plan));
        Seed("tw_graph_pages", name, rampShot(ShotFileBuilder::Form::Tickwell, plan));
    }
    for (auto form : {ShotFileBuilder::Form::Ostaline, ShotFileBuilder::Form::Tickwell}) {
        const std::string target = form == ShotFileBuilder::Form::Ostaline ? "osta_overlay_pages" : "tw_overlay_pages";
        Seed(target, "velocity-past-digits-in-document-units",
             SmallDat(form, false).Type(1).Build().bytes() + separator +
                 SmallDat(form, false).Type(1).Plan(velocityPlan(kUnitsMetric, 3, 1.0)).Build().bytes());
    }
}

void PlanSeeds() {
    const PlanBuilder plan = PlanBuilder().Model("Model").Manufacturer("Maker").Comment1("c").Units(1);
    Seed("osta_plan", "plan.set", plan.bytes().substr(0, PlanBuilder::kSize));
    Seed("osta_plan", "tickwell.set", plan.bytes().substr(0, PlanBuilder::kTickwellSize));
    Seed("osta_plan", "device.set",
         DevicePlanBuilder().Model("M").Manufacturer("Maker").Metric().bytes().substr(0, DevicePlanBuilder::kSize));
}

void FrameSeeds() {
    const auto frames = BuildShotFrames(SmallShot(kOpenCloseOpen));
    int n = 0;
    for (const FrameBytes& frame : *frames) {
        // Code, shot type and a smaller buffer's room first, as the target reads them.
        Seed("osta_frame", "frame" + std::to_string(n++), std::string("\x1c\x04\x40", 3) + Text(frame));
    }
    const std::vector<std::uint8_t> header = BuildHeaderPayload(SmallShot(kOpenClose).header);
    Seed("osta_frame", "header", std::string("\xfe\x02\x40", 3) + Text(BuildDataFrame(header)));
}

// What the timer simulator answers to a download of one shot, captured on the
// fake USB bus while Tickwell's download runs against it.
void DownloadSeeds() {
    platform::ScopedScriptedUi ui;
    const fs::path folder = fs::temp_directory_path() / "hc-make-seeds";
    fs::create_directories(folder);
    std::strcpy(g_shotFolder, folder.c_str());
    for (std::uint8_t testType : {kOpen, kOpenClose}) {
        TimerSimulator timer;
        timer.instrument.shots = {SmallShot(testType)};
        platform::FakeHidBackend bus;
        platform::FakeHidDevice& device = PlugTimerHid(timer, bus);
        std::string answers;
        device.onWrite = [&](const std::vector<std::uint8_t>& report) {
            const std::string answer = timer.Receive(platform::HidReportData(report));
            answers += answer;
            device.QueueInput(answer, kSimInputReportData);
        };
        g_systemConfig.usbEnabled = 1;
        g_hidPort.SetBackend(&bus);
        g_hidPort.Open();
        const int done = DownloadShot(1, "SEED.DAT", 0);
        g_hidPort.Close();
        g_hidPort.SetBackend(nullptr);
        if (!done) std::fprintf(stderr, "make_seeds: the download seed did not download\n");
        Seed("tw_download", "shot-type" + std::to_string(testType), std::string(1, '\0') + answers);
        // The same frames after an operation: the reply brought the first byte.
        Seed("tw_download", "live-shot-type" + std::to_string(testType), std::string(1, '\1') + answers.substr(2));
    }
    fs::remove_all(folder);
}

void ListingSeeds() {
    TimerSimulator timer;
    timer.instrument.shots = {SmallShot(kOpen), SmallShot(kOpenClose)};
    timer.instrument.shots[1].number = 2;
    timer.instrument.plans = {ListedSeedPlan()};
    Seed("tw_listing", "dir", timer.Receive("DIR\r"));
    Seed("tw_listing", "tpd", timer.Receive("TPD\r"));
}

void DobleSeeds() {
    for (auto layout : {DoblePlnBuilder::Layout::Earlier, DoblePlnBuilder::Layout::Later}) {
        DoblePlnBuilder pln(layout);
        pln.Model("M-100").Station("North").Timing(0, 330).Stroke(100000, 5000, 5000).Velocity(DoblePlnBuilder::kOpen, 10, 20);
        Seed("doble_pln", layout == DoblePlnBuilder::Layout::Earlier ? "earlier.pln" : "later.pln", pln.bytes());
    }
    TdrxBuilder tdrx;
    tdrx.Nameplate("Manufacturer", "Maker")
        .Nameplate("SerialNumber", "<![CDATA[S<1>]]>")
        .TimingLimit("main-contact-open-tolerance-microseconds",
                     {{"minimum", "25999"}, {"maximum", "33000"}, {"synchronization-first-to-last-in-breaker", "2500"}})
        .Motion("total-travel-micro-travel-units", {{"expected", "100000"}, {"minus", "5000"}, {"plus", "5000"}});
    Seed("doble_tdrx", "breaker.tdrx", tdrx.Build());
}

void GifSeeds() {
    const std::vector<std::uint32_t> palette = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00};
    Seed("gif_frames", "two-frames.gif",
         Text(giftest::BuildGif(4, 3, palette, {giftest::SolidFrame(0, 0, 4, 3, 1, 10), giftest::SolidFrame(1, 1, 2, 2, 2, 3, 2)})));
}

// The exporter's own files and test reports, as they stand in the tree.
void ReportSeeds(const fs::path& tree) {
    auto copy = [&](const std::string& target, const fs::path& file) {
        std::ifstream in(tree / file, std::ios::binary);
        Seed(target, file.filename().string(), std::string(std::istreambuf_iterator<char>(in), {}));
    };
    copy("report_template", "install/ostareport.mrt");
    copy("report_xml", "tools/hcReportExport/tests/data/open_resistors.xml");
    copy("report_xml", "tools/hcReportExport/tests/data/tickwell_co.xml");
}

void OstalineListingSeeds() {
    InstrumentSimulator instrument;
    instrument.shots = {SmallShot(kOpen)};
    SimPlan plan;
    plan.SetTexts("O-C", "Maker", "");
    instrument.plans = {plan};
    Seed("osta_listing", "dir", instrument.Receive("DIR\r"));
    Seed("osta_listing", "tpd", instrument.Receive("TPD\r"));
    Seed("osta_listing", "d", "#1\r\n03/14/26\r\nTESTS=2\r\nCOMPANY=Utility\r\nSTATION=North\r\n#2\r\nDONE\r\n");
}

// The shot dump's "Go To" texts, in Ostaline (byte 0) and Tickwell (byte 1)
// and a low-rate Tickwell shot (byte 3): indexes inside, at the ends and past
// the shot, one that wraps in 32 bits to an index inside, and times; and
// Tickwell's channel dump IDs (byte 5): one in range, one past it, one that
// wraps in 32 bits to a code, a negative one and texts that are no number.
void DumpSeeds() {
    const std::vector<std::pair<std::string, std::string>> typed = {
        {"index", "15"},       {"last", "19999"},    {"past-end", "20000"},
        {"wraps", "4294967306"}, {"time", "12.5"},  {"time-m", " 3m"}, {"signed", "+7x"}};
    for (const char program : {'\0', '\1', '\3'})
        for (const auto& [name, text] : typed)
            Seed("shot_dump", name + "-" + std::to_string(static_cast<int>(program)), std::string(1, program) + text);
    const std::vector<std::pair<std::string, std::string>> ids = {
        {"in-range", "28"}, {"past-range", "32768"}, {"wraps", "4294967306"}, {"negative", "-1"}, {"empty", ""},
        {"letters", "abc"}};
    for (const auto& [name, text] : ids) Seed("shot_dump", "channel-id-" + name, "\5" + text);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_seeds <corpus folder> <source tree>\n");
        return 2;
    }
    g_root = argv[1];
    ImageSeeds();
    ShotSeeds();
    PlanSeeds();
    FrameSeeds();
    DownloadSeeds();
    ListingSeeds();
    OstalineListingSeeds();
    DobleSeeds();
    GifSeeds();
    ReportSeeds(argv[2]);
    DumpSeeds();
    FrameworkSeeds(Seed);
    OstalineLinkSeeds(Seed);
    OstalineSeeds(Seed);
    TickwellSeeds(Seed);
    return 0;
}
