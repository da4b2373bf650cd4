// A shot's file name and its plan's texts in every form of Tickwell's
// results report: each shows the name as the file system gives it, converted
// once (stray bytes as Windows-1252, controls as visible marks), and the plan
// texts converted from Windows-1252; a file holds UTF-8 throughout.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/text/cp1252.h"
#include "platform/uiservices/scripted_ui.h"
#include "platform/xlsx/testing/xlsx_reader.h"
#include "testsupport/common/shown_names.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/records/plan_builder.h"
#include "testsupport/records/shot_file_builder.h"
#include "tickwell/graph/twChartPages.h"
#include "tickwell/graph/twGraphPdf.h"
#include "tickwell/records/testobject/CTimerTest.h"
#include "tickwell/records/tests/tw_fixture.h"
#include "tickwell/report/ResultsReport.h"
#include "tickwell/report/tests/recording_sink.h"

using namespace tickwell;

namespace {

// "Grüße €" in the plan's Windows-1252, and as every form shows it.
constexpr const char* kPlanText = "Gr\xFC\xDF" "e \x80";
constexpr const char* kPlanTextShown = "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC";

// Returns the first line that holds part, or an empty string when none does; the checks below read
// an empty result as not found.
std::string Contains(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& line : lines)
        if (line.find(part) != std::string::npos) return line;
    return {};
}

// Collects a chart table's cell texts in table order so that Contains can search them like drawn
// lines.
std::vector<std::string> TableTexts(const platform::chart::Table& table) {
    std::vector<std::string> texts;
    for (const platform::chart::TableCell& cell : table.cells) texts.push_back(cell.text);
    return texts;
}

class ShownNamesTest : public TickwellGlobalsTest {
protected:
    testsupport::TempDir dir;
    platform::ScopedScriptedUi ui;
};

TEST_F(ShownNamesTest, EveryFormOfTheResultsShowsTheNameAsTheFileSystemGivesIt) {
    testsupport::PlanBuilder plan;
    plan.Manufacturer(kPlanText).Comment1(kPlanText);
    testsupport::ShotFileBuilder shot;
    // The shot and its plan are built once, and only the file name changes from round to round, so
    // a failing round points to the name alone.
    shot.SetForm(testsupport::ShotFileBuilder::Form::Tickwell).Type(0).Plan(plan);
    shot.Channel(1, testsupport::ContactTrace(20000, {1000}, 0, 255));
    // Each ShownName pairs the raw bytes the file system gives with the text every form must show;
    // SCOPED_TRACE labels each failure with that shown text.
    for (const testsupport::ShownName& name : testsupport::ShownNames()) {
        SCOPED_TRACE(name.shown);
        const std::string path = shot.Write(dir / (name.bytes + ".DAT"));
        CTimerTest test;
        ASSERT_EQ(test.Load(path), 1);
        // The document names its shot by the file's name, as the file system gives it.
        std::snprintf(g_shotState.displayName, sizeof g_shotState.displayName, "%s", (name.bytes + ".DAT").c_str());
        ASSERT_EQ(test.Analyze(), 1);
        ResultsReport report;

        // The page is checked both on screen and in print, and each pass records into a fresh sink
        // so that the lines of one cannot satisfy the other.
        for (const bool printing : {false, true}) {
            RecordingSink sink(printing);
            report.Attach(&sink, &test.results);
            report.DrawResultsPage(0, false);
            // The space after the name checks that nothing follows it on the line; on failure, the
            // message prints whatever Filename line was drawn.
            EXPECT_NE(Contains(sink.lines, "Filename : " + name.shown + " "), "")
                << (printing ? "print: " : "screen: ") << Contains(sink.lines, "Filename");
            const std::string manufacturer = Contains(sink.lines, kPlanTextShown);
            EXPECT_NE(manufacturer, "") << (printing ? "print" : "screen");
            for (const std::string& line : sink.lines) EXPECT_TRUE(platform::IsValidUtf8(line)) << line;
        }

        // With the sink detached, the report builds the text report from the results alone.
        report.Attach(nullptr, &test.results);
        const std::string text = report.ShotTextReport();
        EXPECT_TRUE(platform::IsValidUtf8(text));
        EXPECT_NE(text.find("Filename: " + name.shown + "\n"), std::string::npos) << text;
        EXPECT_NE(text.find(std::string("MFR: ") + kPlanTextShown + "\n"), std::string::npos) << text;
        EXPECT_NE(text.find(std::string("Comment1: ") + kPlanTextShown + "\n"), std::string::npos) << text;
        // The file holds the same bytes.
        ASSERT_EQ(report.WriteShotTextReport(dir / "results.txt"), 1);
        // Comparing the written file with the returned text shows that writing adds no conversion
        // of its own.
        EXPECT_EQ(testsupport::ReadFile(dir / "results.txt"), text);

        ASSERT_EQ(report.ExportShotToExcel(path, dir / "book.xlsx", false), 1);
        const auto book = xlsx_testing::ReadXlsx(dir / "book.xlsx");
        ASSERT_TRUE(book);
        bool planTextFound = false;
        // Passes when any cell of the first sheet reads as the converted plan text; the key gives
        // the cell's position to Text.
        for (const auto& [at, cell] : book->sheets[0].cells) planTextFound |= book->sheets[0].Text(at.first, at.second) == kPlanTextShown;
        EXPECT_TRUE(planTextFound) << "workbook";

        // The chart's title off screen and its results box, alone and overlaid.
        GraphDocument document;
        // The title gets the raw bytes, and the chart must turn them into "File: " plus the shown
        // name, with no extension.
        document.title = name.bytes + ".DAT";
        document.plan = &g_testPlan;
        document.shot = &g_shotState;
        document.results = &test.results;
        platform::chart::ChartModel chart;
        CreateChart(chart, document, true);
        EXPECT_EQ(chart.title, "File: " + name.shown);
        EXPECT_NE(Contains(TableTexts(BuildResultsTable(document)), name.shown), "") << "results box";
        // The first overlaid shot carries the tested name, and the second carries a plain name, so
        // the overlay's box still has to show the converted one.
        const GraphOverlayShot overlay[] = {{&g_shotState, &test.results, name.bytes + ".DAT", &g_testPlan},
                                            {&g_shotState, &test.results, "B.DAT", &g_testPlan}};
        document.overlay = overlay;
        EXPECT_NE(Contains(TableTexts(BuildResultsTable(document)), name.shown), "") << "overlay's results box";

        // Unlike the chart title, the PDF header keeps the ".DAT" extension after the converted
        // name.
        EXPECT_EQ(TimerPdfPageHeader(test).fileName, name.shown + ".DAT");
    }
}

}  // namespace
