// No form shows a value, a mark or a section for what a shot did not
// measure. A generated table of Tickwell shots over the shot types, resistors,
// travel channels (none, one, three, six), manual stroke (off, inside and
// outside the stroke limits) and coil and voltage channels is written into
// every form of both programs a person reads: the results page and its print,
// the text results file, the shot's own workbook, the chart's results box,
// the test object's XML report, workbook and PDF report, and Ostaline's XML
// report, workbook and PDF report of the same file. Each shot's contact 3
// records nothing, and contact 4 records nothing beside a time override.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/xlsx/testing/xlsx_reader.h"
#include "testsupport/records/times_not_found_shots.h"
#include "tickwell/graph/twChartPages.h"
#include "tickwell/graph/twGraphState.h"
#include "tickwell/report/tests/loaded_shot_fixture.h"
#include "tickwell/report/tests/ostaline_reports.h"
#include "tickwell/report/tests/report_forms.h"
#include "tickwell/report/tests/travel_forms.h"

using namespace tickwell;

namespace {

constexpr int kSamples = testsupport::kNotFoundShotSamples;
constexpr double kStrokeLow = 3.5, kStrokeHigh = 4.5;  // inches, both operations

enum class Manual { Off, Inside, Outside };

struct ShotCase {
    std::uint16_t type;
    bool resistor;
    int travels;
    Manual manual;
    bool coil;

    std::string Name() const {
        static const char* const kTypes[] = {"OPEN", "CLOSE", "O-C", "C-O", "O-C-O", "SLOW-C", "SCR"};
        static const char* const kManual[] = {"", ", manual stroke inside", ", manual stroke outside"};
        return std::string(kTypes[type]) + (resistor ? " with resistors" : "") + ", " + std::to_string(travels) +
               " travel" + kManual[static_cast<int>(manual)] + (coil ? ", coil and voltage" : "");
    }
    bool Single() const { return type <= 1; }
    bool Dual() const { return type >= 2 && type <= 4; }
    bool Timed() const { return type <= 4; }
    double ManualStroke() const { return manual == Manual::Inside ? 4.0 : 3.25; }
    const char* ManualText() const { return manual == Manual::Inside ? "4.00" : "3.25"; }
    const char* ManualMark() const { return manual == Manual::Inside ? "P" : "F"; }
    // The travel channels Tickwell's analysis measures (SLOW-C reads its own distances).
    int Measured() const { return type == 5 ? 0 : travels; }
};

// Every combination of the table's dimensions.
std::vector<ShotCase> Cases() {
    std::vector<ShotCase> cases;
    for (std::uint16_t type = 0; type < 7; ++type)
        for (const bool resistor : {false, true})
            for (const int travels : {0, 1, 3, 6})
                for (const Manual manual : {Manual::Off, Manual::Inside, Manual::Outside})
                    for (const bool coil : {false, true}) cases.push_back({type, resistor, travels, manual, coil});
    return cases;
}

std::string WriteShot(const ShotCase& c, const std::string& path) {
    testsupport::PlanBuilder plan;
    for (const int operation : {0, 1}) plan.TravelLimits(operation, 0, 1000, kStrokeLow, kStrokeHigh, 0, 100, 0, 100);
    if (c.manual != Manual::Off) plan.ManualStroke(c.ManualStroke());
    // Contact 4 recorded nothing; its first operation's time is set by hand.
    plan.ContactOverride(0, 4, 70.0);
    testsupport::ShotFileBuilder shot = testsupport::OperatingShot(c.type, c.resistor, plan, 2);
    const bool startsClosed = c.type == 0 || c.type == 2 || c.type == 4;
    const std::vector<std::uint16_t> flat(kSamples, startsClosed ? 0 : 255);
    shot.Channel(3, flat).Channel(4, flat);
    for (int t = 0; t < c.travels; ++t)
        shot.Channel(28 + t, testsupport::TravelRamp(kSamples, 40 * 20, 60 * 20, 1000, 1800 + 50 * t));
    if (c.coil) {
        shot.Channel(25, testsupport::AnalogWave(kSamples, 2048, 400, 200));
        shot.Channel(96, testsupport::AnalogWave(kSamples, 2048, 300, 100));
    }
    return shot.Write(path);
}

bool Blank(const travel_forms::Cells& cells) {
    return std::all_of(cells.begin(), cells.end(), [](const auto& cell) { return cell.second.empty(); });
}

// Tickwell's limits table in one form: a recorded channel's column shows its
// stroke (and with a manual stroke, that stroke judged); a column without a
// channel shows nothing, but for a manual stroke with no channel at all,
// shown once in the first column and judged against the stroke limits.
void ExpectLimitColumns(const ShotCase& c, const travel_forms::Form& form, int columns) {
    const int measured = c.Timed() ? c.Measured() : 0;
    for (int k = 1; k <= columns; ++k) {
        SCOPED_TRACE("T" + std::to_string(k));
        if (!form.count(k)) continue;  // a form that leaves the column out
        const travel_forms::Cells& cells = form.at(k);
        if (k <= measured) {
            EXPECT_FALSE(cells.at("stroke").empty());
            if (c.manual != Manual::Off) {
                EXPECT_EQ(cells.at("stroke"), c.ManualText());
                EXPECT_EQ(cells.at("stroke mark"), c.ManualMark());
            }
        } else if (k == 1 && measured == 0 && c.Timed() && c.manual != Manual::Off) {
            for (const auto& [name, text] : cells) {
                const std::string expected =
                    name == "stroke" ? c.ManualText() : name == "stroke mark" ? c.ManualMark() : "";
                EXPECT_EQ(text, expected) << name;
            }
        } else {
            EXPECT_TRUE(Blank(cells)) << "a column without a channel shows " << cells.begin()->second;
        }
    }
}

// A form's travel rows are those of recorded channels only.
void ExpectOnlyRecorded(const travel_forms::Form& form, int recorded) {
    for (const auto& [k, cells] : form) EXPECT_LE(k, recorded) << "a row for T" << k;
}

// The peak-to-peak cells of a dual shot's form, T1-T3.
void ExpectPeaks(const ShotCase& c, const std::vector<std::string>& cells) {
    ASSERT_EQ(cells.size(), 3u);
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(travel_forms::Trim(cells[k - 1]).empty(), k > c.Measured()) << "peak-to-peak T" << k;
}

// A contact row that recorded nothing: no bounce and no wipe beside it.
void ExpectNothingMeasured(const report_forms::Form& form, bool singleTable) {
    for (const auto& [key, shown] : form) {
        if (key.second != 3 && key.second != 4) continue;
        SCOPED_TRACE(key.first + " C" + std::to_string(key.second));
        if (shown.bounce) { EXPECT_EQ(*shown.bounce, ""); }
        if (shown.wipe) { EXPECT_FALSE(key.second == 3 || !singleTable) << "wipe " << *shown.wipe; }
    }
}

class UnmeasuredCellsTest : public LoadedShotTest {
protected:
    static void CheckTickwellPage(const ShotCase& c, CTimerTest& test) {
        ForPageAndPrint(test, [&](const RecordingSink& sink) {
            if (c.Single()) {
                ExpectLimitColumns(c, travel_forms::PageForm(sink), 3);
                ExpectLimitColumns(c, travel_forms::SixTableForm(TextsAt(sink, " c4: ")), 6);
            }
            if (c.Dual()) {
                const auto heading = TextsAt(sink, " c4: Peak To Peak");
                ASSERT_EQ(heading.size(), 1u);
                int row = 0;
                for (const std::string& line : sink.With("T r"))
                    if (line.find("c4: Peak To Peak") != std::string::npos) row = std::stoi(line.substr(3));
                const auto values = sink.With("tab r" + std::to_string(row + 1) + ":");
                ASSERT_EQ(values.size(), 1u);
                std::vector<std::string> cells;
                for (const auto& piece : report_forms::TabPieces(values[0])) cells.push_back(piece.second);
                ExpectPeaks(c, cells);
            }
            const int rows = static_cast<int>(test.results.contactCount);
            const report_forms::Form contacts = report_forms::PageForm(sink, rows);
            ExpectNothingMeasured(contacts, c.Single());
        });
    }

    void CheckTickwellTextFile(const ShotCase& c, CTimerTest& test) {
        SCOPED_TRACE("text results file");
        ResultsReport report;
        report.Attach(nullptr, &test.results);
        const std::string text = report.ShotTextReport();
        if (!c.Dual()) ExpectLimitColumns(c, travel_forms::TextForm(text), 3);
        if (c.Dual()) {
            const std::size_t at = text.find("Peak To Peak");
            ASSERT_NE(at, std::string::npos);
            const std::size_t line = text.find('\n', at) + 1;
            const auto cells = report_forms::Split(text.substr(line, text.find('\n', line) - line), '\t');
            ExpectPeaks(c, std::vector<std::string>(cells.begin() + 1, cells.end()));
        }
        EXPECT_EQ(text.find("Test Current: ") != std::string::npos, c.type == 6) << text;
        EXPECT_EQ(text.find("Static Resistance: ") != std::string::npos, c.type == 6) << text;
        EXPECT_EQ(text.find("CHAN\tCT TOUCH\tCT WIPE") != std::string::npos, c.type == 5) << text;
        const report_forms::Form contacts = report_forms::TextForm(text);
        for (const auto& [key, shown] : contacts) {
            SCOPED_TRACE(key.first + " C" + std::to_string(key.second));
            if (c.resistor && shown.bounce) { EXPECT_EQ(*shown.bounce, "") << "a bounce for a resistor shot"; }
            if (c.Dual() && shown.wipe) { ADD_FAILURE() << "a wipe in a multi-operation row: " << *shown.wipe; }
        }
        ExpectNothingMeasured(contacts, c.Single());
    }

    void CheckTickwellWorkbook(const ShotCase& c, const std::string& shotPath, CTimerTest& test) {
        SCOPED_TRACE("shot's workbook");
        const auto book = ShotWorkbook(shotPath, test);
        ASSERT_TRUE(book);
        const xlsx_testing::SavedSheet& sheet = book->sheets[0];
        if (!c.Dual()) {
            // The limits rows keep their place for every single-operation type, SCR and SLOW-C.
            const travel_forms::Form cells = travel_forms::WorkbookForm(sheet, 3);
            if (c.Measured() <= 3 || !c.Timed()) {
                EXPECT_EQ(cells.size(), 3u) << "the limits rows";
                ExpectLimitColumns(c, cells, 3);
            }
            std::vector<std::string> lines;
            for (int row = 1; row <= 200; ++row) lines.push_back(sheet.Text(row, 1));
            ExpectLimitColumns(c, travel_forms::SixTableForm(lines), 6);
        }
        for (int row = 1; row <= 200 && c.Dual(); ++row) {
            if (sheet.Text(row, 1) != "Peak To Peak:") continue;
            ExpectPeaks(c, {sheet.Text(row + 1, 3), sheet.Text(row + 1, 4), sheet.Text(row + 1, 5)});
        }
        const int rows = static_cast<int>(test.results.contactCount);
        const report_forms::Form contacts = report_forms::WorkbookForm(sheet, rows);
        for (const auto& [key, shown] : contacts)
            if (c.Dual() && shown.wipe) { ADD_FAILURE() << key.first << " C" << key.second << " wipe " << *shown.wipe; }
        ExpectNothingMeasured(contacts, c.Single());
    }

    // An XML report and the PDF laid out from it: the XML keeps its travel
    // entries and on-time tables; the PDF shows a travel row only for a
    // single operation's recorded channel, no section the XML flags absent
    // and the probe time once where it is measured.
    void CheckXmlAndPdf(const ShotCase& c, const std::string& who, const std::string& xmlPath, int recorded) {
        SCOPED_TRACE(who);
        pugi::xml_document xml;
        ASSERT_TRUE(xml.load_file(xmlPath.c_str(), pugi::parse_default | pugi::parse_ws_pcdata_single));
        const travel_forms::Form entries = travel_forms::XmlForm(xml);
        EXPECT_EQ(static_cast<int>(entries.size()), c.Timed() ? recorded : 0) << "the XML's travel entries";
        const auto report = xml.child("halcyrareport").child("ostareport");
        EXPECT_EQ(static_cast<bool>(report.child("resistorontime")), (c.Timed() && c.resistor) || c.type == 4);
        EXPECT_EQ(static_cast<bool>(report.child("resistorontime2")), c.type == 4);

        const std::string pdfPath = dir / "REPORT.pdf";
        const std::string text = report_forms::PdfReportText(xmlPath, pdfPath);
        const travel_forms::Form rows = travel_forms::PdfForm(text);
        ExpectOnlyRecorded(rows, c.Single() ? recorded : 0);
        const bool travelShown = c.Timed() && recorded > 0;
        EXPECT_EQ(text.find("Travel Analysis") != std::string::npos, travelShown) << text;
        const bool resistorTimes = c.resistor && c.Timed();
        // O-C and O-C-O start closed (a dead time first), C-O open (a live time).
        EXPECT_EQ(text.find("RESISTOR DEAD TIME") != std::string::npos, resistorTimes && (c.type == 2 || c.type == 4))
            << text;
        EXPECT_EQ(text.find("RESISTOR LIVE TIME") != std::string::npos, resistorTimes && (c.type == 3 || c.type == 4))
            << text;
        EXPECT_EQ(text.find("Current Probe"), std::string::npos) << text;
        std::size_t probes = 0;
        for (std::size_t at = text.find("Probe Time:"); at != std::string::npos; at = text.find("Probe Time:", at + 1))
            ++probes;
        EXPECT_EQ(probes, c.Single() ? 1u : 0u) << text;
        ExpectNothingMeasured(report_forms::XmlForm(xml), c.Single());
        ExpectNothingMeasured(report_forms::PdfForm(pdfPath, report_forms::XmlSectionTitles(xml)), c.Single());
    }

    void CheckTestWorkbook(const ShotCase& c, const std::string& who, const std::string& path, int recorded) {
        SCOPED_TRACE(who);
        const auto book = xlsx_testing::ReadXlsx(path);
        ASSERT_TRUE(book);
        ExpectOnlyRecorded(travel_forms::TestWorkbookForm(book->sheets[0]), c.Single() ? recorded : 0);
        ExpectNothingMeasured(report_forms::TestWorkbookForm(book->sheets[0], 4), c.Single());
    }
};

TEST_F(UnmeasuredCellsTest, NoFormShowsAValueOrMarkForWhatTheShotDidNotMeasure) {
    for (const ShotCase& c : Cases()) {
        SCOPED_TRACE(c.Name());
        const std::string shotPath = WriteShot(c, dir / "SHOT1.DAT");
        CTimerTest test;
        ASSERT_TRUE(LoadShot(shotPath, test));
        const int recorded = static_cast<int>(test.results.travelCount);
        if (c.type != 5 && c.type != 6) { EXPECT_EQ(recorded, c.travels); }

        CheckTickwellPage(c, test);
        CheckTickwellTextFile(c, test);
        {
            SCOPED_TRACE("chart's results box");
            ExpectOnlyRecorded(travel_forms::ChartForm(travel_forms::ResultsBoxInHand(test.results)),
                               c.Timed() ? recorded : 0);
        }
        ASSERT_EQ(test.ExportXml(dir / "SHOT1.xml", nullptr), 1);
        CheckXmlAndPdf(c, "test object's", dir / "SHOT1.xml", recorded);
        ASSERT_EQ(test.ExportExcel(dir / "TEST1.xlsx", nullptr), 1);
        CheckTestWorkbook(c, "test object's workbook", dir / "TEST1.xlsx", recorded);
        CheckTickwellWorkbook(c, shotPath, test);

        ASSERT_TRUE(WriteOstalineReports(shotPath, dir / "OSTA1.xml", dir / "OSTA1.xlsx"));
        CheckXmlAndPdf(c, "Ostaline's", dir / "OSTA1.xml", c.Measured());
        CheckTestWorkbook(c, "Ostaline's workbook", dir / "OSTA1.xlsx", c.Measured());
        if (HasFailure()) break;  // one shot's failures tell the story
    }
    EXPECT_TRUE(ui->shown.empty()) << ui->shown[0].text;
}

}  // namespace
