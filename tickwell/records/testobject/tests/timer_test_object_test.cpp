// Tickwell's test object over synthetic Tickwell shot files: loading and
// analysing, and its XML and Excel reports in Tickwell's form, the XML one
// checked against the report schema.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ostaline/records/reports/ostaTestHost.h"
#include "platform/text/cp1252.h"
#include "platform/uiservices/scripted_ui.h"
#include "platform/xlsx/testing/xlsx_reader.h"
#include "testsupport/common/outsized_inputs.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/records/shot_file_builder.h"
#include "tickwell/records/testobject/CTimerTest.h"
#include "tickwell/records/tests/tw_fixture.h"
#include "tools/hcReportExport/report_schema.h"

namespace {

using testsupport::PlanBuilder;
using testsupport::ShotFileBuilder;

// Every channel built below has this many samples, so each edge and its 40 transition samples must
// end before it.
constexpr int kShotSamples = 12000;  // a full-rate shot: sample i at i x 0.05 ms
const std::string kSchema = HC_INSTALL_DIR "/ostareport.xsd";

// These are the types the cases table below calls OPEN, OPEN-CLOSE and OPEN-CLOSE-OPEN. Types 1
// and 3 start open.
bool StartsClosed(std::uint16_t type) { return type == 0 || type == 2 || type == 4; }

// A contact through its operations, one every 4000 samples from sample 2000;
// a resistor contact passes 40 samples at the resistor level on each edge.
std::vector<std::uint16_t> Contact(std::uint16_t type, bool resistor) {
    // Type 4 has three operations and types 2 and 3 have two, so the edges fall at 2000, 6000 and,
    // for type 4, 10000, all inside the 12000 samples.
    const int operations = type == 4 ? 3 : (type == 2 || type == 3) ? 2 : 1;
    bool closed = StartsClosed(type);
    // A closed contact reads 0 and an open one reads 255.
    std::vector<std::uint16_t> samples(kShotSamples, closed ? 0 : 255);
    for (int k = 0; k < operations; ++k) {
        const int edge = 2000 + 4000 * k;
        // Type 0 without a resistor reads 100 from sample 2000 to 2039, then 255 from 2040 on.
        // Each later operation overwrites the tail that an earlier one wrote.
        for (int i = edge; i < kShotSamples; ++i) samples[i] = resistor ? 200 : (closed ? 100 : 50);
        // Starting at edge + 40 leaves exactly 40 samples at the intermediate level before the new
        // settled state.
        for (int i = edge + 40; i < kShotSamples; ++i) samples[i] = closed ? 255 : 0;
        closed = !closed;
    }
    return samples;
}

// A plan with texts, units and an open override on contact 3 (first operation, main contact).
PlanBuilder Plan() {
    PlanBuilder plan;
    // The & here and the < in the manufacturer must reach the XML report escaped: the test below
    // reads them back as the same text.
    plan.Text(1360, "Grid & Co", 30);
    plan.Manufacturer("Maker <HV>");
    plan.Model("M-400");
    plan.ContactLimit(0, 10.0);
    // The XML report prints this limit as ctopenhigh "200.00".
    plan.ContactLimit(1, 200.0);
    plan.TravelLimits(0, 0.0, 20.0, 0.0, 5.0, 0.0, 1.0, 0.0, 1.0);
    return plan;
}

// The shot has three channels: contacts 3 and 5 with the same samples, and travel channel 28. This
// is why loading gives channelCount 3, two contacts and one travel result.
ShotFileBuilder Shot(std::uint16_t type, bool resistor, const PlanBuilder& plan = Plan()) {
    ShotFileBuilder shot;
    shot.SetForm(ShotFileBuilder::Form::Tickwell)
        .Type(type)
        .Resistor(resistor ? 1 : 0)
        .DateTime("03/14/26", "10:25:07")
        .Plan(plan)
        .Channel(3, Contact(type, resistor))
        .Channel(5, Contact(type, resistor))
        .Channel(28, testsupport::TravelRamp(kShotSamples, 2000, 2400, 1000, 1400));
    return shot;
}

struct ParsedReport {
    pugi::xml_document doc;
    // For a path that matches nothing, pugixml gives an empty node whose text reads as "", so a
    // missing element compares as empty text.
    std::string Text(const char* xpath) const { return doc.select_node(xpath).node().text().as_string(); }
    std::size_t Count(const char* xpath) const { return doc.select_nodes(xpath).size(); }
};

std::unique_ptr<ParsedReport> ParseFile(const std::string& path) {
    auto parsed = std::make_unique<ParsedReport>();
    // parse_ws_pcdata_single keeps an element whose only text is whitespace. This is how a
    // passfail of " " reads back as a blank rather than as empty.
    EXPECT_TRUE(parsed->doc.load_file(path.c_str(), pugi::parse_default | pugi::parse_ws_pcdata_single));
    return parsed;
}

::testing::AssertionResult Conforms(const std::string& xmlPath) {
    std::string error;
    if (report::ValidateAgainstSchema(kSchema, xmlPath, error)) return ::testing::AssertionSuccess();
    // The validator's error text goes into the failure message, so a failing case shows why the
    // schema rejected the report.
    return ::testing::AssertionFailure() << error;
}

// Names the pages it is asked to draw; the drawing itself is the view's.
// Records each page asked for and leaves an (empty) picture file in its
// place, as a page writer does: a report names only pictures that exist.
struct RecordingPages : ostaGraphPageWriter {
    void SaveGraphPageBitmap(const std::string& imageName, int page) override {
        drawn[page] = imageName;
        // The temporary stream creates or truncates the file and closes it at once, leaving an
        // empty picture under the name that was asked for.
        std::ofstream(imageName, std::ios::binary);
    }
    std::map<int, std::string> drawn;
};

struct PagesHost : ostaTestHost {
    // Only pages 0 and 2 are marked for printing, so the page writer is asked for exactly two
    // pictures.
    bool PrintGraphPage(int page) override { return page == 0 || page == 2; }
};

class TimerTestObject : public TickwellGlobalsTest {
protected:
    testsupport::TempDir dir;
    platform::ScopedScriptedUi ui;
    // Each test gets a fresh test object. The base fixture clears Tickwell's globals before and
    // after it, and the scripted UI records the messages shown.
    std::unique_ptr<CTimerTest> test = std::make_unique<CTimerTest>();
};

TEST_F(TimerTestObject, AMissingShotIsRefusedAndLeavesTheResults) {
    // This sentinel count shows that a failed Load leaves the results as they were.
    test->results.contactCount = 7;
    EXPECT_EQ(test->Load(dir / "NOSHOT.DAT"), 0);
    // Unary + turns the field into a plain value, so EXPECT_EQ, which takes its arguments by
    // reference, can take it.
    EXPECT_EQ(+test->results.contactCount, 7u);
    // The file name is set by the base Load even though the shot itself could not be read.
    EXPECT_EQ(test->fileName, "NOSHOT.DAT");
    EXPECT_FALSE(ui->shown.empty());
}

TEST_F(TimerTestObject, LoadReadsTheShotIntoTheGlobalsAndAnalysesIt) {
    const std::string path = Shot(0, false).Write(dir / "SHOT1.DAT");
    ASSERT_EQ(test->Load(path), 1);
    EXPECT_EQ(test->path, path);
    EXPECT_EQ(FieldText(g_shotState.filePath), path);
    EXPECT_EQ(+g_shotState.channelCount, 3);
    EXPECT_EQ(+test->results.shotType, 0u);
    ASSERT_EQ(+test->results.contactCount, 2u);
    EXPECT_EQ(+test->results.contacts[0].code, 3u);
    // The first edge is at sample 2000, and 2000 × 0.05 ms = 100 ms.
    EXPECT_DOUBLE_EQ(+test->results.contacts[0].openMain, 100.0);
    EXPECT_EQ(+test->results.travelCount, 1u);
    EXPECT_EQ(FieldText(test->results.date), "03/14/26");
}

TEST_F(TimerTestObject, XmlReportOfEveryTestTypeConformsInTickwellsForm) {
    const struct {
        std::uint16_t type;
        bool resistor;
        const char* testType;
        std::size_t contactSections;
    } cases[] = {
        {0, false, "OPEN", 1},       {1, true, "CLOSE", 1},           {2, false, "OPEN-CLOSE", 2},
        {3, true, "CLOSE-OPEN", 2},  {4, true, "OPEN-CLOSE-OPEN", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.testType);
        // Each case writes over the same SHOT1.DAT and reloads it into the same object, so each
        // analysis replaces the previous case's results.
        ASSERT_EQ(test->Load(Shot(c.type, c.resistor).Write(dir / "SHOT1.DAT")), 1);
        const std::string xmlPath = dir / "SHOT1.xml";
        ASSERT_EQ(test->ExportXml(xmlPath, nullptr), 1);
        EXPECT_TRUE(Conforms(xmlPath));
        const auto report = ParseFile(xmlPath);
        EXPECT_EQ(report->Text("//testtype"), c.testType);
        EXPECT_EQ(report->Text("//resistor"), c.resistor ? "1" : "0");
        EXPECT_EQ(report->Text("//filename"), "SHOT1.DAT");
        EXPECT_EQ(report->Text("//testdatetime"), "03/14/26 10:25:07");
        // Each contact section has one data point per contact channel: 3 and 5.
        EXPECT_EQ(report->Count("//contact1/contact1datapoint"), 2u);
        // This matches element names of "contact" plus exactly one character, contact1 to
        // contact9. There is one such section per operation of the test type.
        EXPECT_EQ(report->Count("//*[starts-with(name(), 'contact') and string-length(name()) = 8]"),
                  c.contactSections);
        // Tickwell's omissions and its one delta text.
        for (const char* absent : {"//printtestplan", "//iskr3100g3", "//v2transition1", "//v3transition1"})
            EXPECT_EQ(report->Count(absent), 0u) << absent;
        // rfind at position 0 tests for a prefix.
        EXPECT_EQ(report->Text("//contact1/contactdelta").rfind("Delta Time(ms): ", 0), 0u);
        EXPECT_NE(report->Text("//contact1/contactdelta").find("  (P/F) = "), std::string::npos);
        // Without overrides the measured times are the times, slot by slot.
        ReportValues values;
        test->FillReportValues(values);
        ASSERT_EQ(values.contacts.size(), 2u);
        // The six slots are open, close and reopen, each main then resistor, in the order
        // ToReportContact fills them. With no override, measured and times match slot for slot.
        for (int slot = 0; slot < 6; ++slot)
            EXPECT_EQ(values.contacts[1].measured[slot], values.contacts[1].times[slot]) << slot;
    }
}

TEST_F(TimerTestObject, XmlReportCarriesTheAnalysisPlanAndUnitsUnmarked) {
    PlanBuilder plan = Plan();
    plan.U16(2036 + 2 * 2, 1);  // first-operation override of contact 3's main time
    plan.F64(2132 + 8 * 2, 42.5);
    ASSERT_EQ(test->Load(Shot(0, false, plan).Write(dir / "SHOT1.DAT")), 1);
    // The analysis applies the override, so the found time is 42.5 instead of the 100 ms the shot
    // shows.
    ASSERT_DOUBLE_EQ(+test->results.contacts[0].openMain, 42.5);
    const std::string xmlPath = dir / "SHOT1.xml";
    ASSERT_EQ(test->ExportXml(xmlPath, nullptr), 1);
    EXPECT_TRUE(Conforms(xmlPath));
    const auto report = ParseFile(xmlPath);
    EXPECT_EQ(report->Text("//company"), "Grid & Co");
    EXPECT_EQ(report->Text("//manufacturer"), "Maker <HV>");
    EXPECT_EQ(report->Text("//distanceunit"), "in.");
    EXPECT_EQ(report->Text("//contact1/contact1datapoint[1]/contactchannel"), "3");
    EXPECT_EQ(report->Text("//contact1/contact1datapoint[1]/contacttime"), "42.500");  // no "*"
    EXPECT_EQ(report->Text("//contact1/contact1datapoint[2]/contacttime"), "100.000");
    EXPECT_EQ(report->Text("//contact1/contact1datapoint[1]/passfail"), " ");  // the plan has no switch
    EXPECT_EQ(report->Text("//numtravel"), "1");
    EXPECT_EQ(report->Text("//ctopenhigh"), "200.00");
    EXPECT_EQ(report->Text("//openap1"), "CT");
    ReportValues values;
    test->FillReportValues(values);
    EXPECT_EQ(values.form, ReportForm::Tickwell);
    // measured comes from the analysis's raw times, so it keeps the 100 ms from before the
    // override, while times carries 42.5.
    EXPECT_DOUBLE_EQ(values.contacts[0].measured[0], 100.0);  // before the override
}

// A shot named with a byte that is not UTF-8, and a plan whose analysis
// points hold numbers as large as a file may: the report is UTF-8 and valid.
TEST_F(TimerTestObject, XmlReportOfAnOddFileNameOrOutsizedPointsConforms) {
    const double huge = testsupport::kOutsizedPointValue;
    PlanBuilder outsized = Plan();
    outsized.TravelPoint(0, 1, 3, 0, huge).TravelPoint(0, 2, 6, huge, huge).TravelPoint(1, 1, 1, huge, 0);
    const struct {
        const char* shotName;
        const char* shownName;
        PlanBuilder plan;
    } cases[] = {
        {testsupport::kLatin1ShotName, testsupport::kLatin1ShotNameUtf8, Plan()},
        {"SHOT1.DAT", "SHOT1.DAT", outsized},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shownName);
        // The Latin-1 byte in the file name must appear in //filename converted to UTF-8.
        ASSERT_EQ(test->Load(Shot(0, false, c.plan).Write(dir / c.shotName)), 1);
        const std::string xmlPath = dir / "report.xml";
        ASSERT_EQ(test->ExportXml(xmlPath, nullptr), 1);
        // The whole file's bytes are checked, not just the parsed text, so a stray byte anywhere
        // in the report fails the test.
        EXPECT_TRUE(platform::IsValidUtf8(testsupport::ReadFile(xmlPath)));
        EXPECT_TRUE(Conforms(xmlPath));
        EXPECT_EQ(ParseFile(xmlPath)->Text("//filename"), c.shownName);
    }
}

TEST_F(TimerTestObject, XmlReportDrawsTheMarkedPagesForTheExcelReport) {
    PagesHost host;
    RecordingPages pages;
    SetTestHost(&host);
    ASSERT_EQ(test->Load(Shot(0, false).Write(dir / "SHOT1.DAT")), 1);
    const std::string xmlPath = dir / "SHOT1.xml";
    // Exporting with a page writer draws each page the host marks and lists the pictures in
    // pageImages.
    EXPECT_EQ(test->ExportXmlWith(xmlPath, &pages), 1);
    SetTestHost(nullptr);
    // Going by these names, page 0 is drawn to SHOT11.bmp and page 2 to SHOT13.bmp: the shot's
    // stem followed by page + 1.
    const std::vector<std::string> expected = {dir / "SHOT11.bmp", dir / "SHOT13.bmp"};
    EXPECT_EQ(test->pageImages, expected);
    EXPECT_EQ(pages.drawn.size(), 2u);
    EXPECT_EQ(pages.drawn[2], dir / "SHOT13.bmp");
    // The XML names page 2's picture as its third image file.
    EXPECT_EQ(ParseFile(xmlPath)->Text("//imagefilespec3"), dir / "SHOT13.bmp");
}

TEST_F(TimerTestObject, ExcelReportHasTickwellsTables) {
    // Type 3 is CLOSE-OPEN with a resistor, which is why the expected tables below run CLOSE then
    // OPEN, for contacts and then for resistors.
    ASSERT_EQ(test->Load(Shot(3, true).Write(dir / "SHOT1.DAT")), 1);
    const std::string path = dir / "SHOT1.xlsx";
    ASSERT_EQ(test->ExportExcel(path, nullptr), 1);
    const auto workbook = xlsx_testing::ReadXlsx(path);
    ASSERT_TRUE(workbook.has_value());
    ASSERT_EQ(workbook->sheets.size(), 1u);
    const xlsx_testing::SavedSheet& sheet = workbook->sheets[0];
    // emplace keeps the first row seen for a label that appears more than once.
    std::map<std::string, int> rowOf;  // column 1 labels
    std::vector<std::string> tables;
    // Cells are keyed by (row, column), so cell.second is the column and cell.first is the row.
    for (const auto& [cell, saved] : sheet.cells) {
        if (cell.second != 1 || !saved.hasValue) continue;
        rowOf.emplace(saved.text, cell.first);
        // Table titles are recognised by their prefix or by the " TIME (ms)" in a live-time title.
        if (saved.text.rfind("CONTACT (", 0) == 0 || saved.text.rfind("RESISTOR (", 0) == 0 ||
            saved.text.find(" TIME (ms)") != std::string::npos)
            tables.push_back(saved.text);
    }
    EXPECT_EQ(sheet.Text(1, 2), "SHOT1.DAT");
    // Row 26 holding the plan's first label shows that no V2/V3 table was placed ahead of it.
    EXPECT_EQ(sheet.Text(26, 1), "ctopenlow");  // no V2/V3 table before the plan
    EXPECT_EQ(rowOf.count("Manual Override"), 1u);
    EXPECT_EQ(rowOf.count("manualstroke"), 0u);
    // The trailing blanks are part of the titles as written to the sheet.
    const std::vector<std::string> expected = {"CONTACT (CLOSE)    ",  "CONTACT (OPEN)    ",
                                               "CONTACT LIVE TIME (ms)", "RESISTOR (CLOSE)    ",
                                               "RESISTOR (OPEN)    ",  "RESISTOR LIVE TIME (ms)"};
    EXPECT_EQ(tables, expected);
    // The contact rows of the first table: channels 3 and 5.
    const int firstContact = rowOf["CONTACT (CLOSE)    "] + 3;
    EXPECT_EQ(sheet.Text(firstContact, 1), "3");
    EXPECT_EQ(sheet.Text(firstContact + 1, 1), "5");
}

}  // namespace
