// The road a user waits on when Ostaline opens a shot whose reports are
// stale, without a display: the test loaded and analysed, the document's
// analysis, the first graph page built and drawn as on screen, the six page
// bitmaps, the XML report, the report exporter (the real program, started as
// the program starts it) with the workbook and the graph pages made beside
// it, the graph PDF, and the wait for the workbook. Each
// iteration runs the whole road; each step's mean time is a counter in ms.
//
// Beside the road, for the largest shot: each page bitmap on its own (built,
// drawn and written, one after another), and a cursor move on the opened page
// as the graph view makes it (the mouse position read against the page's
// layout, the read-out table filled for that time, and the page shown again:
// its static picture copied, the tables and the cursor drawn over it).
//
// Two shots: the largest (O-C-O, 24 contacts with resistors, 6 travels, coil
// currents, a voltage and the dynamic resistance, 20,000 samples each) and a
// typical one (C-O, 6 contacts with resistors, 3 travels, a current and a
// voltage, 20,000 samples each).

#include <benchmark/benchmark.h>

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
#include "framework/util/hcFiles.h"
#include "ostaline/app/graphview/ostaGraphViewLogic.h"
#include "ostaline/records/reports/ostaPdfReport.h"
#include "ostaline/records/reports/ostaTest.h"
#include "ostaline/graph/ostaChannelPalette.h"
#include "ostaline/graph/ostaPageBitmaps.h"
#include "platform/chart/chart_interaction.h"
#include "platform/chart/chart_output.h"
#include "platform/chart/chart_renderer.h"
#include "platform/image/image_file.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/records/shot_file_builder.h"

namespace {

constexpr int kSamples = 20000;

struct ShotShape {
    const char* name;
    std::uint16_t type;  // 3 C-O, 4 O-C-O
    int contacts;
    int travels;
    bool allAnalog;      // I1, I2, V1 and channel 251; else I1 and V1
};

// A contact with an insertion resistor: at every operation 40 samples at the
// resistor's level before the new state.
std::vector<std::uint16_t> ResistorContact(int shift, bool startsClosed, int operations) {
    std::vector<std::uint16_t> samples(kSamples, startsClosed ? 0 : 255);
    bool closed = startsClosed;
    for (int op = 0; op < operations; ++op) {
        const int edge = 2000 + 6000 * op + shift;
        for (int i = edge; i < kSamples; ++i) samples[i] = 200;
        for (int i = edge + 40; i < kSamples; ++i) samples[i] = closed ? 255 : 0;
        closed = !closed;
    }
    return samples;
}

// The plan's four graph pages filled as a user's plan fills them: each page
// up to twelve contacts, the voltages, the currents and up to three travels,
// every channel in a colour of its own.
void ShowOnGraphPages(testsupport::PlanBuilder& plan, const ShotShape& shape) {
    constexpr std::size_t kPageChannels = 1200, kSlots = 19;  // u16 [4][19]: contacts, voltages, currents, travels
    const int currents = shape.allAnalog ? 2 : 1;
    for (int page = 0; page < 4; ++page) {
        auto slot = [&](int index, int number) {
            plan.U16(kPageChannels + 2 * (page * kSlots + index), static_cast<std::uint16_t>(number));
        };
        const int firstContact = (page * 12) % shape.contacts;
        for (int i = 0; i < std::min(12, shape.contacts); ++i) slot(i, firstContact + i + 1);
        slot(12, 1);
        for (int i = 0; i < currents; ++i) slot(14 + i, i + 1);
        for (int i = 0; i < std::min(3, shape.travels); ++i) slot(16 + i, (3 * page + i) % shape.travels + 1);
    }
    for (int code = 1; code < 200; ++code) plan.U16(6 * code + 2, static_cast<std::uint16_t>(16 + code % 236));
}

std::string WriteShot(const std::string& path, const ShotShape& shape) {
    const bool startsClosed = shape.type == 4;
    const int operations = shape.type == 4 ? 3 : 2;
    testsupport::PlanBuilder plan;
    plan.TravelPoint(0, 1, 1, 10.0, 0).TravelPoint(0, 2, 1, 90.0, 0);
    plan.TravelPoint(1, 1, 1, 10.0, 0).TravelPoint(1, 2, 1, 90.0, 0);
    plan.ContactLimit(0, 15).ContactLimit(1, 40).ContactLimit(2, 5).ContactLimit(6, 15).ContactLimit(7, 40);
    plan.RateFlags(0x86).PassFailCheck(1).Manufacturer("Maker").Model("SB-145");
    ShowOnGraphPages(plan, shape);
    testsupport::ShotFileBuilder shot;
    shot.Type(shape.type).Resistor(1).Plan(plan).DateTime("03/14/26", "10:25:07");
    for (int contact = 1; contact <= shape.contacts; ++contact)
        shot.Channel(contact, ResistorContact(7 * contact, startsClosed, operations));
    for (int travel = 0; travel < shape.travels; ++travel) {
        std::vector<std::uint16_t> ramp = testsupport::TravelRamp(kSamples, 1900, 2900 + 20 * travel, 32768, 33568);
        for (int i = 8000; i < kSamples; ++i) ramp[i] = static_cast<std::uint16_t>(33568 - std::min(i - 8000, 1000) * 4 / 5);
        shot.Channel(28 + travel, std::move(ramp));
    }
    shot.Channel(25, testsupport::AnalogWave(kSamples, 180, 40, 900));
    shot.Channel(96, testsupport::AnalogWave(kSamples, 128, 90, 1200));
    if (shape.allAnalog) {
        shot.Channel(97, testsupport::AnalogWave(kSamples, 128, 70, 1500));
        shot.Channel(251, testsupport::AnalogWave(kSamples, 9000, 8000, 3000));
    }
    return shot.Write(path);
}

class BenchApp : public hcAppBase {
public:
    BenchApp() : hcAppBase("Ostaline") {
        InstallDir = HC_INSTALL_DIR;
        ExporterPath = HC_REPORT_EXPORTER;
        Version = "4.33";
        AppLogo = std::string(HC_INSTALL_DIR) + "report_logo.bmp";
        BuildChannelPalette();  // as the program does at start
    }
    std::string GetReportTemplateName() override { return "ostareport.mrt"; }
    std::string GetReportSchemaName() override { return "ostareport.xsd"; }
};

using bench::Clock;
using bench::StepTimes;

// The graph view's page writer: the pages built off screen in copies of the
// view's record refreshed from the document and drawn at once, their pictures
// kept for the graph PDF, as the view does.
class BenchPageWriter : public ostaGraphPageWriter {
public:
    BenchPageWriter(const ostaGlobals& viewRecord, const GraphViewSource& source, const OstaAppSettings& settings)
        : viewRecord_(viewRecord), source_(source), settings_(settings) {}

    void SaveGraphPageBitmap(const std::string& path, int page) override { SaveGraphPageBitmaps({{path, page}}); }
    std::string SaveGraphPageBitmaps(const std::vector<ostaPageImageRequest>& pages) override {
        const Clock::time_point start = Clock::now();
        const auto pictures = ::SaveGraphPageBitmaps(viewRecord_, source_, settings_, pages, 0, nullptr);
        for (std::size_t i = 0; i < pages.size(); ++i) drawn.push_back({pages[i].imageName, pictures[i]});
        spent += Clock::now() - start;
        return {};
    }

    Clock::duration spent{};
    std::vector<ostaGraphPageImage> drawn;

private:
    const ostaGlobals& viewRecord_;
    const GraphViewSource& source_;
    const OstaAppSettings& settings_;
};

void OpenWithReports(benchmark::State& state, const ShotShape& shape) {
    platform::ScopedScriptedUi ui;
    BenchApp app;
    // REPORT_ROAD_OUTPUT names a folder that keeps the shots and their
    // reports, to compare them between builds.
    testsupport::TempDir dir;
    const char* keep = std::getenv("REPORT_ROAD_OUTPUT");
    const std::string folder = keep ? std::string(keep) + "/" + shape.name : dir.path();
    std::filesystem::create_directories(folder);
    const std::string shotPath = WriteShot(folder + "/SHOT1.DAT", shape);
    const hcExportPaths paths = MakeExportPaths(shotPath);
    CreateReportFolders(paths);
    OstaAppSettings settings;  // every graph page printed
    hcPDFViewer viewer;
    StepTimes steps;

    for (auto _ : state) {
        const Clock::time_point roadStart = Clock::now();
        auto test = std::make_unique<ostaTest>();
        auto results = std::make_unique<ShotResults>();
        auto viewRecord = std::make_unique<ostaGlobals>();
        platform::chart::ChartModel onScreen;
        GraphViewSource source;

        steps.Time("1 open", [&] {
            if (!test->Load(shotPath)) state.SkipWithError("the shot did not load");
        });
        steps.Time("2 analyse", [&] { test->AnalyzeShot(*results); });
        steps.Time("3 page on screen", [&] {
            source.title = "SHOT1.DAT";
            source.record = test.get();
            source.results = &test->results;
            SyncRecordFromDocument(*viewRecord, *test);
            SetupGraphPage(*viewRecord, source, settings, 0, false, onScreen);
            benchmark::DoNotOptimize(platform::chart::RenderToImage(onScreen, 1200, 900));
        });

        BenchPageWriter pages(*viewRecord, source, settings);
        const Clock::time_point xmlStart = Clock::now();
        if (!test->ExportXmlWith(paths.xml, &pages)) state.SkipWithError("no XML report");
        steps.Add("4 page bitmaps", pages.spent);
        steps.Add("5 xml", Clock::now() - xmlStart - pages.spent);

        // As the view does: the workbook and the graph pages are made while
        // the exporter runs; the pages are appended to a copy of the report
        // PDF once it is made.
        std::function<ostaGraphPages()> graphPages;
        std::function<int()> finishExcel;
        steps.Time("6 exporter", [&] {
            finishExcel = test->StartExcelExport(paths.excel, nullptr);
            graphPages = StartMakingGraphPages(MakePdfPageHeader(*test, *test), app.Version, app.AppLogo,
                                               WithDrawnPictures(test->pageImages, pages.drawn));
            if (!app.RunReportExporter(paths.xml, paths.reportPdf)) state.SkipWithError("no report PDF");
        });
        steps.Time("7 graph pdf", [&] {
            ShellCopyFile(paths.reportPdf, paths.graphPdf);
            AppendGraphPages(paths.graphPdf, graphPages(), viewer);
        });
        steps.Time("8 excel", [&] {
            if (!finishExcel()) state.SkipWithError("no workbook");
        });
        steps.Add("total", Clock::now() - roadStart);
    }
    steps.Report(state);
}

constexpr ShotShape kLargest{"largest", 4, 24, 6, true};
constexpr ShotShape kTypical{"typical", 3, 6, 3, false};

void BM_OpenLargestShotWithReports(benchmark::State& state) { OpenWithReports(state, kLargest); }
void BM_OpenTypicalShotWithReports(benchmark::State& state) { OpenWithReports(state, kTypical); }

// The largest shot loaded and analysed, as the graph view reads it.
struct OpenedShot {
    testsupport::TempDir dir;
    ostaTest test;
    ShotResults results;
    ostaGlobals viewRecord;
    GraphViewSource source;
    OstaAppSettings settings;  // every graph page printed

    bool Open(const ShotShape& shape) {
        if (!test.Load(WriteShot(dir / "SHOT1.DAT", shape))) return false;
        test.AnalyzeShot(results);
        source.title = "SHOT1.DAT";
        source.record = &test;
        source.results = &test.results;
        SyncRecordFromDocument(viewRecord, test);
        return true;
    }
};

// Each of the six page bitmaps alone: the page built off screen, drawn and
// turned, and written as a BMP; "page N" is the three together.
void BM_LargestShotEachPageBitmap(benchmark::State& state) {
    platform::ScopedScriptedUi ui;
    BenchApp app;
    OpenedShot shot;
    if (!shot.Open(kLargest)) return state.SkipWithError("the shot did not load");
    StepTimes steps;
    for (auto _ : state) {
        for (int page = 0; page < 6; ++page) {
            const Clock::time_point start = Clock::now();
            ostaGlobals record = shot.viewRecord;
            platform::chart::ChartModel chart;
            steps.Time("build", [&] { SetupGraphPage(record, shot.source, shot.settings, page, true, chart); });
            platform::image::Image picture;
            steps.Time("draw", [&] { picture = DrawGraphPageBitmap(chart); });
            steps.Time("write", [&] {
                const std::string path = shot.dir / ("page" + std::to_string(page + 1) + ".bmp");
                if (!platform::image::SaveImageFile(picture, path, platform::image::FileFormat::Bmp))
                    state.SkipWithError("no bitmap");
            });
            steps.Add(("page " + std::to_string(page + 1)).c_str(), Clock::now() - start);
        }
    }
    steps.Report(state);
    // build, draw and write are sums over the six pages: show them per page.
    for (const char* step : {"build", "draw", "write"}) state.counters[step].value /= 6;
}

// One cursor move on the first page of the opened shot in a 1200 x 900 view.
void BM_LargestShotCursorMove(benchmark::State& state) {
    platform::ScopedScriptedUi ui;
    BenchApp app;
    OpenedShot shot;
    if (!shot.Open(kLargest)) return state.SkipWithError("the shot did not load");
    platform::chart::ChartModel chart;
    SetupGraphPage(shot.viewRecord, shot.source, shot.settings, 0, false, chart);
    constexpr int kViewWidth = 1200, kViewHeight = 900;
    cairo_surface_t* staticLayer = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kViewWidth, kViewHeight);
    cairo_t* staticCr = cairo_create(staticLayer);
    platform::chart::RenderOptions staticOnly;
    staticOnly.drawOverlay = false;
    const platform::chart::ChartLayout layout = platform::chart::Render(staticCr, chart, {kViewWidth, kViewHeight}, staticOnly);
    cairo_destroy(staticCr);
    cairo_surface_t* screen = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kViewWidth, kViewHeight);
    cairo_t* cr = cairo_create(screen);
    platform::chart::ChartInteraction interaction;
    CursorReadoutState readout;
    int step = 0;
    for (auto _ : state) {
        const double x = layout.plot.x + 1 + (step++ % 997) * (layout.plot.w - 2) / 997;
        const platform::chart::InteractionResult moved =
            interaction.MouseMove(x, layout.plot.y + layout.plot.h / 2, layout);
        const double t = moved.cursor ? moved.cursor->x : -1.0;
        UpdateCursorReadout(shot.viewRecord, shot.source, t, false, false, false, readout, chart.tables[0]);
        cairo_set_source_surface(cr, staticLayer, 0, 0);
        cairo_paint(cr);
        platform::chart::RenderOptions overlay;
        overlay.cursorX = interaction.CursorPixelX();
        platform::chart::RenderOverlay(cr, chart, layout, overlay);
        cairo_surface_flush(screen);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(screen);
    cairo_surface_destroy(staticLayer);
}

BENCHMARK(BM_OpenLargestShotWithReports)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_OpenTypicalShotWithReports)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_LargestShotEachPageBitmap)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_LargestShotCursorMove)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
