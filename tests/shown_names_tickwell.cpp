// Tickwell's places that show a shot's file name, for the table test over
// both programs (tests/shown_names_test.cpp).

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "framework/util/hcPaths.h"
#include "platform/xlsx/testing/xlsx_reader.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/records/plan_builder.h"
#include "testsupport/records/shot_file_builder.h"
#include "tests/shown_names.h"
#include "tickwell/app/shotfiles/FileListPrint.h"
#include "tickwell/app/shotfiles/ShotFileList.h"
#include "tickwell/app/shotfiles/ShotSelection.h"
#include "tickwell/graph/twChartPages.h"
#include "tickwell/graph/twGraphPdf.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/files/twShotFile.h"
#include "tickwell/records/testobject/CTimerTest.h"
#include "tickwell/records/tests/tw_fixture.h"
#include "tickwell/report/ResultsReport.h"
#include "tickwell/report/tests/recording_sink.h"

using namespace tickwell;

namespace shown_names {
namespace {

// Collects the cells' texts in the table's order, ready to be joined.
std::vector<std::string> TableTexts(const platform::chart::Table& table) {
    std::vector<std::string> texts;
    for (const platform::chart::TableCell& cell : table.cells) texts.push_back(cell.text);
    return texts;
}

// Tickwell's records in hand are global: cleared before and after.
struct TickwellGlobals : TickwellGlobalsTest {
    using TickwellGlobalsTest::Clear;
};

// The shot as Tickwell's commands take it: into the global records, analysed.
class TickwellShot {
public:
    explicit TickwellShot(platform::ScriptedUi& ui) : ui_(ui) {
        // The globals are cleared first, so that records left by an earlier test do not reach the
        // places. kPlanText goes into both Manufacturer and Comment1.
        TickwellGlobals::Clear();
        testsupport::PlanBuilder plan;
        plan.Manufacturer(kPlanText).Comment1(kPlanText);
        shot_.SetForm(testsupport::ShotFileBuilder::Form::Tickwell).Type(0).Plan(plan);
        shot_.Channel(1, testsupport::ContactTrace(20000, {1000}, 0, 255));
    }
    // Clears the globals again, so that the next test starts empty.
    ~TickwellShot() { TickwellGlobals::Clear(); }

    // The shot is written into this object's temporary folder; Write's result is the path the
    // places receive.
    std::string WriteShot(const std::string& fileName) { return shot_.Write(folder_ / fileName); }

    std::vector<Place> Places() {
        return {
            {"Tickwell results page", [&](const std::string& path) { return ResultsPage(path, false); }, true},
            {"Tickwell Print Tabulated", [&](const std::string& path) { return ResultsPage(path, true); }, true},
            {"Tickwell Export Text",
             [&](const std::string& path) {
                 ResultsReport report;
                 report.Attach(nullptr, &Loaded(path).results);
                 const std::string text = report.ShotTextReport();
                 // A result of 1 means the write worked. Comparing the file with the text shows
                 // that the written bytes and the returned text are the same.
                 EXPECT_EQ(report.WriteShotTextReport(folder_ / "results.txt"), 1);
                 EXPECT_EQ(testsupport::ReadFile(folder_ / "results.txt"), text) << "the file holds the text's bytes";
                 return text;
             },
             true},
            {"Tickwell results workbook",
             [&](const std::string& path) {
                 ResultsReport report;
                 report.Attach(nullptr, &Loaded(path).results);
                 EXPECT_EQ(report.ExportShotToExcel(path, folder_ / "book.xlsx", false), 1);
                 // Reads the workbook back and returns every cell of its first sheet, one per
                 // line. If it cannot be read, the text is empty and the name check fails.
                 const auto book = xlsx_testing::ReadXlsx(folder_ / "book.xlsx");
                 std::string texts;
                 if (book)
                     for (const auto& [at, cell] : book->sheets[0].cells)
                         texts += book->sheets[0].Text(at.first, at.second) + "\n";
                 return texts;
             },
             true, true},
            {"Tickwell chart title off screen (report and workbook pictures)",
             [&](const std::string& path) {
                 platform::chart::ChartModel model;
                 // The chart is built into a model rather than onto a screen, and its title is
                 // what the check reads.
                 CreateChart(model, Graph(path), true);
                 return model.title;
             }},
            {"Tickwell results box",
             [&](const std::string& path) { return Joined(TableTexts(BuildResultsTable(Graph(path)))); }},
            {"Tickwell overlay's results box",
             [&](const std::string& path) {
                 GraphDocument document = Graph(path);
                 // The overlay puts the tested shot next to a second one named "B.DAT". Both rows
                 // share the same state and plan. The array lives on this lambda's stack, which is
                 // enough because the table is built before the lambda returns.
                 const GraphOverlayShot overlay[] = {
                     {&g_shotState, document.results, GetFileNameOfPath(path), &g_testPlan},
                     {&g_shotState, document.results, "B.DAT", &g_testPlan}};
                 document.overlay = overlay;
                 return Joined(TableTexts(BuildResultsTable(document)));
             }},
            {"Tickwell PDF page header",
             [&](const std::string& path) { return TimerPdfPageHeader(Loaded(path)).fileName; }},
            {"Tickwell Recall and shot list row",
             [&](const std::string& path) {
                 std::string line;
                 // A result of 1 means the info line was built. The first cell of the parsed row
                 // is the one holding the name.
                 EXPECT_EQ(GetShotInfoLine(GetFileNameOfPath(path), GetFolderOfPath(path), line), 1);
                 const std::vector<std::string> cells = ShotSelection::RowCells(line);
                 return cells.empty() ? std::string("<no row>") : cells[0];
             }},
            {"Tickwell Print Directory row",
             [&](const std::string& path) {
                 std::string line;
                 EXPECT_EQ(GetShotInfoLine(GetFileNameOfPath(path), GetFolderOfPath(path), line), 1);
                 const std::vector<FileListPage> pages =
                     FileListPages({line}, "Shot Directory " + GetFolderOfPath(path), 0);
                 return pages[0].lines.size() > 4 ? pages[0].lines[4] : std::string("<no row>");
             }},
            {"Tickwell message: a shot that cannot be opened",
             [&](const std::string& path) { return Message(ui_, [&] { LoadShotHeader(path + ".gone"); }); }},
            {"Tickwell message: a shot's line that cannot be read",
             [&](const std::string& path) {
                 std::string line;
                 // Asking for a shot that was never written makes the read fail, and the message
                 // box text is captured.
                 return Message(
                     ui_, [&] { GetShotInfoLine(GetFileNameOfPath(path) + ".gone", GetFolderOfPath(path), line); });
             }},
            {"Tickwell message: a plan's line that cannot be read",
             [&](const std::string& path) {
                 std::string line;
                 return Message(ui_,
                                [&] { GetPlanInfo(GetFileNameOfPath(path) + ".gone", GetFolderOfPath(path), line); });
             }},
        };
    }

private:
    // The shot loaded into the global records and analysed, its document
    // naming it by the file's name as the file system gives it.
    CTimerTest& Loaded(const std::string& path) {
        // Each call replaces test_, so a reference returned earlier stops being valid at the next
        // call, and so do documents built from it by Graph.
        test_ = std::make_unique<CTimerTest>();
        EXPECT_EQ(test_->Load(path), 1);
        // snprintf cuts the name to the fixed displayName buffer, ending it with a terminator. The
        // name is set before the analysis runs.
        std::snprintf(g_shotState.displayName, sizeof g_shotState.displayName, "%s", GetFileNameOfPath(path).c_str());
        EXPECT_EQ(test_->Analyze(), 1);
        return *test_;
    }
    GraphDocument Graph(const std::string& path) {
        // The document points at the globals and at this load's results, so it stays usable only
        // until the next Loaded call.
        CTimerTest& test = Loaded(path);
        GraphDocument document;
        document.title = GetFileNameOfPath(path);
        document.plan = &g_testPlan;
        document.shot = &g_shotState;
        document.results = &test.results;
        return document;
    }
    std::string ResultsPage(const std::string& path, bool printing) {
        ResultsReport report;
        // The sink's printing flag decides whether the page is the one shown on screen or the one
        // printed by Print Tabulated. The two matching lines are returned, joined by a newline.
        RecordingSink sink(printing);
        report.Attach(&sink, &Loaded(path).results);
        report.DrawResultsPage(0, false);
        return Containing(sink.lines, "Filename : ") + "\n" + Containing(sink.lines, kPlanTextShown);
    }

    platform::ScriptedUi& ui_;
    testsupport::TempDir folder_;
    testsupport::ShotFileBuilder shot_;
    std::unique_ptr<CTimerTest> test_;
};

}  // namespace

Program Tickwell(platform::ScriptedUi& ui) {
    // The places capture the shot by reference, while the writeShot lambda shares its ownership,
    // so the globals are cleared only when the Program is dropped.
    auto shot = std::make_shared<TickwellShot>(ui);
    return {[shot](const std::string& fileName) { return shot->WriteShot(fileName); }, shot->Places()};
}

}  // namespace shown_names
