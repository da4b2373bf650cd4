// One answer for every travel cell of a shot in every form that shows it:
// the results page and its print, the text results file, the shot's own
// workbook, the chart's results box, the test object's XML, workbook and PDF
// report, and Ostaline's XML and workbook of the same file (Ostaline marks
// its travel cells only when its plan asks for the check). Each travel is scaled by its own manual-stroke factor, whether the
// shot was shown on a graph page first or exported alone, and the mark beside
// the stroke judges the stroke shown.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/uiservices/scripted_ui.h"
#include "platform/xlsx/testing/xlsx_reader.h"
#include "testsupport/common/report_names.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/records/plan_builder.h"
#include "testsupport/records/shot_file_builder.h"
#include "tickwell/graph/twChartPages.h"
#include "tickwell/graph/twGraphState.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/files/twShotFile.h"
#include "tickwell/records/testobject/CTimerTest.h"
#include "tickwell/records/tests/tw_fixture.h"
#include "tickwell/report/ResultsReport.h"
#include "tickwell/report/tests/ostaline_reports.h"
#include "tickwell/report/tests/recording_sink.h"
#include "tickwell/report/tests/report_forms.h"
#include "tickwell/report/tests/travel_forms.h"

using namespace tickwell;
using namespace travel_forms;

namespace {

constexpr int kSamples = 12000;


// A trace through the knots (sample, count), straight between them and level after the last.
std::vector<std::uint16_t> Knots(const std::vector<std::pair<int, int>>& knots) {
    std::vector<std::uint16_t> words(kSamples, static_cast<std::uint16_t>(knots.back().second));
    for (std::size_t k = 0; k + 1 < knots.size(); ++k) {
        const auto [i0, v0] = knots[k];
        const auto [i1, v1] = knots[k + 1];
        for (int i = i0; i < i1; ++i) words[i] = static_cast<std::uint16_t>(v0 + (v1 - v0) * (i - i0) / (i1 - i0));
    }
    for (int i = 0; i < knots[0].first; ++i) words[i] = static_cast<std::uint16_t>(knots[0].second);
    return words;
}

// 2.0 in. measured, 0.2 in. past the end and 0.1 in. back.
std::vector<std::uint16_t> ShortTravel() {
    return Knots({{2000, 1000}, {2400, 1400}, {2440, 1440}, {2480, 1380}, {2500, 1400}});
}
// 4.0 in. measured, 0.2 in. past the end and 0.2 in. back.
std::vector<std::uint16_t> LongTravel() {
    return Knots({{2000, 1000}, {2800, 1800}, {2840, 1840}, {2880, 1760}, {2920, 1800}});
}
// Falls 4.0 in., 0.2 in. past the end and 0.1 in. back.
std::vector<std::uint16_t> FallingTravel() {
    return Knots({{2000, 3000}, {2800, 2200}, {2840, 2160}, {2860, 2220}, {2880, 2200}});
}

// A CLOSE shot whose velocity is taken from 25 to 75 percent of the stroke;
// its first graph page lists the travels in the order given.
testsupport::ShotFileBuilder CloseShot(testsupport::PlanBuilder plan,
                                       const std::vector<std::vector<std::uint16_t>>& travels,
                                       const std::vector<int>& pageOrder) {
    plan.TravelPoint(1, 1, 1, 25.0, 0).TravelPoint(1, 2, 1, 75.0, 0);
    for (std::size_t s = 0; s < pageOrder.size(); ++s)
        plan.U16(1200 + 2 * (16 + static_cast<int>(s)), static_cast<std::uint16_t>(pageOrder[s]));
    testsupport::ShotFileBuilder shot;
    shot.SetForm(testsupport::ShotFileBuilder::Form::Tickwell).Type(1).Plan(plan);
    shot.Channel(1, testsupport::ContactTrace(kSamples, {2300}, 255, 0));
    for (std::size_t t = 0; t < travels.size(); ++t) shot.Channel(28 + static_cast<int>(t), travels[t]);
    return shot;
}

struct FixtureCase {
    const char* name;
    testsupport::ShotFileBuilder shot;
    int travels;
    std::vector<std::pair<int, Cells>> expected;  // travel, the cells it must show everywhere
};

std::vector<FixtureCase> Cases() {
    testsupport::PlanBuilder manual;
    // Stroke limits 2.5-3.5 in.: the manual 3.0 passes, the measured 2.0 and 4.0 fail.
    manual.ManualStroke(3.0).TravelLimits(1, 0, 100, 2.5, 3.5, 0, 0.5, 0, 0.5);
    testsupport::PlanBuilder manualFails;
    // The manual 3.0 below 3.5-5.0 fails while the measured 4.0 passes.
    manualFails.ManualStroke(3.0).TravelLimits(1, 0, 100, 3.5, 5.0, 0, 0.5, 0, 0.5);
    testsupport::PlanBuilder measured;
    measured.TravelLimits(1, 0, 100, 3.5, 4.5, 0, 0.5, 0, 0.5);
    return {
        {"a manual stroke over two travels, the page listing the second first",
         CloseShot(manual, {ShortTravel(), LongTravel()}, {2, 1}),
         2,
         {{1, {{"stroke", "3.00"}, {"stroke mark", "P"}, {"actual stroke", "2.00"}, {"actual stroke mark", "F"},
               {"overtravel", "0.30"}, {"overtravel mark", "P"}, {"bounce-back", "0.15"}, {"bounce-back mark", "P"}}},
          {2, {{"stroke", "3.00"}, {"stroke mark", "P"}, {"actual stroke", "4.00"}, {"actual stroke mark", "F"},
               {"overtravel", "0.15"}, {"bounce-back", "0.15"}}}}},
        {"a manual stroke that fails its limits where the measured one passes",
         CloseShot(manualFails, {LongTravel()}, {1}),
         1,
         {{1, {{"stroke", "3.00"}, {"stroke mark", "F"}, {"actual stroke", "4.00"}, {"actual stroke mark", "P"},
               {"overtravel", "0.15"}}}}},
        {"a CLOSE whose travel falls with an overshoot",
         CloseShot(measured, {FallingTravel()}, {1}),
         1,
         {{1, {{"stroke", "4.00"}, {"stroke mark", "P"}, {"overtravel", "0.20"}, {"overtravel mark", "P"},
               {"bounce-back", "0.10"}, {"bounce-back mark", "P"}}}}},
    };
}

class TravelCellsTest : public TickwellGlobalsTest {
protected:
    // Every form of the shot. With pageFirst the shot's first graph page is
    // built before the reports, as showing the shot does; else the reports
    // come from the file alone, as File Utilities makes them.
    std::vector<std::pair<std::string, Form>> Forms(const std::string& shotPath, int travels, bool pageFirst) {
        std::vector<std::pair<std::string, Form>> forms;
        CTimerTest test;
        EXPECT_EQ(test.Load(shotPath), 1);
        SetUnits();
        const DocumentInHand inHand(test.results);
        const GraphDocument& document = inHand.document;
        if (pageFirst) {
            GraphState graph{};
            GraphReset(graph, inHand.shot);
            platform::chart::ChartModel chart;
            BuildChartPage(graph, 0, document, false, chart);
            EXPECT_EQ(test.Analyze(), 1);
        }
        forms.emplace_back("chart's results box", ChartForm(BuildResultsTable(document)));

        ResultsReport report;
        for (const bool printing : {false, true}) {
            RecordingSink sink(printing);
            report.Attach(&sink, &test.results);
            report.DrawResultsPage(0, false);
            forms.emplace_back(printing ? "print" : "results page", PageForm(sink));
        }
        report.Attach(nullptr, &test.results);
        forms.emplace_back("text results file", TextForm(report.ShotTextReport()));

        EXPECT_EQ(test.ExportXml(dir / "SHOT1.xml", nullptr), 1);
        pugi::xml_document xml;
        EXPECT_TRUE(xml.load_file((dir / "SHOT1.xml").c_str(), pugi::parse_default | pugi::parse_ws_pcdata_single));
        forms.emplace_back("XML report", XmlForm(xml));
        EXPECT_EQ(test.ExportExcel(dir / "TEST1.xlsx", nullptr), 1);
        if (const auto book = xlsx_testing::ReadXlsx(dir / "TEST1.xlsx"))
            forms.emplace_back("test object's workbook", TestWorkbookForm(book->sheets[0]));
        EXPECT_EQ(testsupport::RunToExit(HC_REPORT_EXPORTER, {"hcReportExport", HC_INSTALL_DIR "/ostareport.mrt",
                                                              HC_INSTALL_DIR "/ostareport.xsd", dir / "SHOT1.xml",
                                                              dir / "SHOT1.pdf"}),
                  0);
        forms.emplace_back("PDF report", PdfForm(report_forms::PdfText(dir / "SHOT1.pdf")));

        // Tickwell's own workbook loads the shot afresh, as File Utilities does.
        EXPECT_EQ(report.ExportShotToExcel(shotPath, dir / "SHOT1.xlsx", true), 1);
        if (const auto book = xlsx_testing::ReadXlsx(dir / "SHOT1.xlsx"))
            forms.emplace_back("shot's workbook", WorkbookForm(book->sheets[0], travels));

        EXPECT_TRUE(WriteOstalineReports(shotPath, dir / "OSTA1.xml", dir / "OSTA1.xlsx"));
        pugi::xml_document ostalineXml;
        EXPECT_TRUE(ostalineXml.load_file((dir / "OSTA1.xml").c_str(), pugi::parse_default | pugi::parse_ws_pcdata_single));
        forms.emplace_back("Ostaline's XML report", Unmarked(XmlForm(ostalineXml)));
        if (const auto book = xlsx_testing::ReadXlsx(dir / "OSTA1.xlsx"))
            forms.emplace_back("Ostaline's workbook", Unmarked(TestWorkbookForm(book->sheets[0])));
        return forms;
    }

    testsupport::TempDir dir;
    platform::ScopedScriptedUi ui;
};

TEST_F(TravelCellsTest, EveryFormShowsTheSameTravelCellsHoweverTheShotWasReached) {
    for (const FixtureCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const std::string shotPath = c.shot.Write(dir / "SHOT1.DAT");
        const auto fromFile = Forms(shotPath, c.travels, false);
        const auto shownFirst = Forms(shotPath, c.travels, true);
        // The XML report shows every cell: the reference of the other forms.
        const Form reference = fromFile[4].second;
        ASSERT_EQ(fromFile[4].first, "XML report");
        ASSERT_EQ(static_cast<int>(reference.size()), c.travels);
        for (const auto& [travel, cells] : c.expected) {
            for (const auto& [cell, text] : cells)
                EXPECT_EQ(reference.at(travel).at(cell), text) << "T" << travel << " " << cell;
        }
        for (const auto* forms : {&fromFile, &shownFirst}) {
            SCOPED_TRACE(forms == &fromFile ? "from the file" : "after its graph page");
            ASSERT_EQ(forms->size(), 10u) << "a form was not written";
            for (const auto& [formName, form] : *forms) {
                SCOPED_TRACE(formName);
                for (int travel = 1; travel <= c.travels; ++travel) {
                    ASSERT_TRUE(form.count(travel)) << "T" << travel << " missing";
                    for (const auto& [cell, text] : form.at(travel))
                        EXPECT_EQ(text, reference.at(travel).at(cell)) << "T" << travel << " " << cell;
                }
            }
        }
    }
    EXPECT_TRUE(ui->shown.empty()) << ui->shown[0].text;
}

}  // namespace
