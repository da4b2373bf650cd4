// The road a user waits on when Tickwell exports the reports of its largest
// shot (Test Export), without a display: the shot opened into the document's
// records, made current and analysed again, the first graph page built and
// drawn as on screen, the six page bitmaps drawn through the results view's
// page writer, the XML report, the report exporter (the real program) with
// the workbook and the report's graph pages made beside it, the graph pages
// appended to the report PDF, and the wait for the workbook. Each iteration
// runs the whole road; each step's mean time is a counter in ms.
//
// Beside the road: each of the six page bitmaps on its own (built, drawn and
// written, one after another).
//
// The shot: O-C-O, 24 contacts with resistors, 6 travels, three voltages, two
// currents and the coil current, 20,000 samples each; the plan's four graph
// pages filled as a user's plan fills them.
//
// REPORT_ROAD_OUTPUT names a folder that keeps the shot and its reports, to
// compare them between builds.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/report_folders.h"
#include "bench/common/step_times.h"
#include "framework/app/hcAppBase.h"
#include "framework/doc/hcExportPaths.h"
#include "framework/doc/hcPDFViewer.h"
#include "ostaline/graph/ostaPageBitmaps.h"
#include "ostaline/records/reports/ostaXmlReport.h"
#include "platform/chart/chart_output.h"
#include "platform/image/image_file.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/records/shot_file_builder.h"
#include "tickwell/app/document/TimerDocRecords.h"
#include "tickwell/app/document/TimerTestHost.h"
#include "tickwell/graph/twChartPages.h"
#include "tickwell/graph/twGraphPalette.h"
#include "tickwell/graph/twGraphPdf.h"
#include "tickwell/graph/twPageBitmap.h"
#include "tickwell/records/testobject/CTimerTest.h"

namespace {

using bench::Clock;
using bench::StepTimes;

constexpr int kSamples = 20000;
constexpr int kContacts = 24;
constexpr int kTravels = 6;

// A contact with an insertion resistor: at every operation 40 samples at the
// resistor's level before the new state.
std::vector<std::uint16_t> ResistorContact(int shift) {
    std::vector<std::uint16_t> samples(kSamples, 0);
    bool closed = true;
    for (int op = 0; op < 3; ++op) {
        const int edge = 2000 + 6000 * op + shift;
        for (int i = edge; i < kSamples; ++i) samples[i] = 200;
        for (int i = edge + 40; i < kSamples; ++i) samples[i] = closed ? 255 : 0;
        closed = !closed;
    }
    return samples;
}

std::string WriteLargestShot(const std::string& path) {
    testsupport::PlanBuilder plan;
    plan.TravelPoint(0, 1, 1, 10.0, 0).TravelPoint(0, 2, 1, 90.0, 0);
    plan.TravelPoint(1, 1, 1, 10.0, 0).TravelPoint(1, 2, 1, 90.0, 0);
    plan.ContactLimit(0, 15).ContactLimit(1, 40).ContactLimit(2, 5).ContactLimit(6, 15).ContactLimit(7, 40);
    plan.Manufacturer("Maker").Model("SB-145");
    // Each of the four graph pages: up to twelve contacts, a voltage, the
    // currents and three travels (u16 [4][19] slots).
    constexpr std::size_t kPageChannels = 1200, kSlots = 19;
    for (int page = 0; page < 4; ++page) {
        auto slot = [&](int index, int number) {
            plan.U16(kPageChannels + 2 * (page * kSlots + index), static_cast<std::uint16_t>(number));
        };
        for (int i = 0; i < 12; ++i) slot(i, (page * 12) % kContacts + i + 1);
        slot(12, 1);
        for (int i = 0; i < 2; ++i) slot(14 + i, i + 1);
        for (int i = 0; i < 3; ++i) slot(16 + i, (3 * page + i) % kTravels + 1);
    }
    testsupport::ShotFileBuilder shot;
    shot.SetForm(testsupport::ShotFileBuilder::Form::Tickwell).Type(4).Resistor(1).Plan(plan).DateTime("03/14/26",
                                                                                                        "10:25:07");
    for (int contact = 1; contact <= kContacts; ++contact) shot.Channel(contact, ResistorContact(7 * contact));
    for (int travel = 0; travel < kTravels; ++travel) {
        std::vector<std::uint16_t> ramp = testsupport::TravelRamp(kSamples, 1900, 2900 + 20 * travel, 32768, 33568);
        for (int i = 8000; i < kSamples; ++i)
            ramp[i] = static_cast<std::uint16_t>(33568 - std::min(i - 8000, 1000) * 4 / 5);
        shot.Channel(28 + travel, std::move(ramp));
    }
    for (int voltage = 25; voltage <= 27; ++voltage) shot.Channel(voltage, testsupport::AnalogWave(kSamples, 180, 40, 900));
    shot.Channel(96, testsupport::AnalogWave(kSamples, 128, 90, 1200));
    shot.Channel(97, testsupport::AnalogWave(kSamples, 128, 70, 1500));
    shot.Channel(98, testsupport::TravelRamp(kSamples, 1000, 1400, 0, 200));
    return shot.Write(path);
}

class BenchApp : public hcAppBase {
public:
    BenchApp() : hcAppBase("Tickwell") {
        InstallDir = HC_INSTALL_DIR;
        ExporterPath = HC_REPORT_EXPORTER;
        AppLogo = std::string(HC_INSTALL_DIR) + "report_logo.bmp";
    }
    std::string GetReportTemplateName() override { return "ostareport.mrt"; }
    std::string GetReportSchemaName() override { return "ostareport.xsd"; }
};

// The document with its results view: the records, the test object, the
// view's graph state and its chart on screen.
struct OpenedDocument {
    tickwell::TimerDocRecords records;
    CTimerTest test;
    GraphState graph;
    platform::chart::ChartModel onScreen;
    GraphDocument graphDocument;

    bool Open(const std::string& path) {
        if (!tickwell::OpenShotRecords(records, path)) return false;
        test.Load(path);
        graphDocument.title = std::filesystem::path(path).filename().string();
        graphDocument.plan = &records.plan;
        graphDocument.shot = &records.shotState;
        graphDocument.results = &records.results;
        GraphReset(graph, records.shotState);
        return true;
    }
    // What the view does before it exports: its records into the globals, and
    // the analysis again with the document's plan.
    void MakeCurrentAndAnalyse() {
        tickwell::TakeIntoGlobals(records);
        test.Analyze();
    }
    // The view's first paint of graph page 1 in a 1200 x 900 window.
    void ShowFirstPage() {
        RebuildChart(graph, 0, graphDocument, onScreen);
        benchmark::DoNotOptimize(platform::chart::RenderToImage(onScreen, 1200, 900));
    }
};

// The results view's page writer: the pages built off screen on copies of
// the view's graph state, drawn and written at once, their pictures kept for
// the report's graph pages, as the view does.
class BenchPageWriter : public ostaGraphPageWriter {
public:
    explicit BenchPageWriter(OpenedDocument& document) : document_(document) {}

    void SaveGraphPageBitmap(const std::string& path, int page) override { SaveGraphPageBitmaps({{path, page}}); }
    std::string SaveGraphPageBitmaps(const std::vector<ostaPageImageRequest>& pages) override {
        const Clock::time_point start = Clock::now();
        const GraphPageSource source{document_.graph, document_.graph.page, &document_.onScreen};
        const auto pictures = ::SaveGraphPageBitmaps(source, document_.graphDocument, pages);
        for (std::size_t i = 0; i < pages.size(); ++i) drawn.push_back({pages[i].imageName, pictures[i]});
        spent += Clock::now() - start;
        return {};
    }

    Clock::duration spent{};
    std::vector<ostaGraphPageImage> drawn;

private:
    OpenedDocument& document_;
};

void ExportLargestShot(benchmark::State& state) {
    platform::ScopedScriptedUi ui;
    BenchApp app;
    InitPalette();
    TimerTestHost host;  // every graph page printed, as the display settings say by default
    SetTestHost(&host);
    testsupport::TempDir dir;
    const char* keep = std::getenv("REPORT_ROAD_OUTPUT");
    const std::string folder = keep ? std::string(keep) + "/tickwell" : dir.path();
    std::filesystem::create_directories(folder);
    const std::string shotPath = WriteLargestShot(folder + "/SHOT1.DAT");
    const hcExportPaths paths = MakeExportPaths(shotPath);
    CreateReportFolders(paths);
    hcPDFViewer viewer;
    StepTimes steps;

    for (auto _ : state) {
        const Clock::time_point roadStart = Clock::now();
        auto document = std::make_unique<OpenedDocument>();
        BenchPageWriter pages(*document);

        steps.Time("1 open", [&] {
            if (!document->Open(shotPath)) state.SkipWithError("the shot did not load");
        });
        steps.Time("2 analyse", [&] { document->MakeCurrentAndAnalyse(); });
        steps.Time("3 page on screen", [&] { document->ShowFirstPage(); });

        const Clock::time_point xmlStart = Clock::now();
        if (!document->test.ExportXmlWith(paths.xml, &pages)) state.SkipWithError("no XML report");
        steps.Add("4 page bitmaps", pages.spent);
        steps.Add("5 xml", Clock::now() - xmlStart - pages.spent);

        // As the view does: the workbook and the graph pages are made while
        // the exporter runs, the pages appended to the report PDF once it is made.
        std::function<int()> finishExcel;
        std::function<int()> finishGraphPages;
        steps.Time("6 exporter", [&] {
            finishExcel = document->test.StartExcelExport(paths.excel, nullptr);
            finishGraphPages = StartGraphPdf(document->test, paths.reportPdf, app.AppLogo, viewer, pages.drawn);
            if (!app.RunReportExporter(paths.xml, paths.reportPdf)) state.SkipWithError("no report PDF");
        });
        steps.Time("7 graph pages", [&] { finishGraphPages(); });
        steps.Time("8 excel", [&] {
            if (!finishExcel()) state.SkipWithError("no workbook");
        });
        steps.Add("total", Clock::now() - roadStart);
        steps.Add("export", Clock::now() - xmlStart);
    }
    steps.Report(state);
    SetTestHost(nullptr);
}

// Each of the six page bitmaps alone: the page built off screen, drawn and
// turned, and written as a BMP; "page N" is the three together.
void EachPageBitmap(benchmark::State& state) {
    platform::ScopedScriptedUi ui;
    BenchApp app;
    InitPalette();
    testsupport::TempDir dir;
    auto document = std::make_unique<OpenedDocument>();
    if (!document->Open(WriteLargestShot(dir / "SHOT1.DAT"))) return state.SkipWithError("the shot did not load");
    document->MakeCurrentAndAnalyse();
    StepTimes steps;
    for (auto _ : state) {
        for (int page = 0; page < 6; ++page) {
            const Clock::time_point start = Clock::now();
            GraphState graph = document->graph;
            platform::chart::ChartModel chart;
            steps.Time("build", [&] { BuildChartPage(graph, page, document->graphDocument, true, chart); });
            platform::image::Image picture;
            steps.Time("draw", [&] { picture = DrawGraphPageBitmap(chart); });
            steps.Time("write", [&] {
                const std::string path = dir / ("page" + std::to_string(page + 1) + ".bmp");
                if (!platform::image::SaveImageFile(picture, path, platform::image::FileFormat::Bmp))
                    state.SkipWithError("no bitmap");
            });
            steps.Add("page " + std::to_string(page + 1), Clock::now() - start);
        }
    }
    steps.Report(state);
    // build, draw and write are sums over the six pages: show them per page.
    for (const char* step : {"build", "draw", "write"}) state.counters[step].value /= 6;
}

void BM_TestExportOfTheLargestShot(benchmark::State& state) { ExportLargestShot(state); }
void BM_LargestShotEachPageBitmap(benchmark::State& state) { EachPageBitmap(state); }

BENCHMARK(BM_TestExportOfTheLargestShot)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_LargestShotEachPageBitmap)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
