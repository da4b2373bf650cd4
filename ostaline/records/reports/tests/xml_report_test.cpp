// The XML test report: sections by test type, values and marks, escaping,
// Tickwell's form, page images; then the three fixture shots through the test
// object, checked against the schema and turned into PDFs by the exporter.

#include <gtest/gtest.h>
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-page.h>
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <memory>

#include "framework/app/hcAppBase.h"
#include "framework/doc/hcExportPaths.h"
#include "framework/doc/hcPDFViewer.h"
#include "framework/util/hcFiles.h"
#include "framework/util/hcPaths.h"
#include "ostaline/records/reports/ostaExcelReport.h"
#include "ostaline/records/reports/ostaPdfReport.h"
#include "ostaline/records/reports/ostaTest.h"
#include "ostaline/records/reports/ostaXmlReport.h"
#include "ostaline/records/reports/tests/report_fixture.h"
#include "platform/image/image_file.h"
#include "platform/process/process.h"
#include "platform/text/cp1252.h"
#include "platform/uiservices/scripted_ui.h"
#include "platform/xlsx/testing/picture_fixtures.h"
#include "platform/xlsx/testing/xlsx_reader.h"
#include "testsupport/common/full_folder.h"
#include "testsupport/common/outsized_inputs.h"
#include "testsupport/common/report_names.h"
#include "testsupport/common/temp_dir.h"
#include "tools/hcReportExport/report_schema.h"

namespace {

using report_test::FixtureShot;
using report_test::SampleValues;
using testsupport::TempDir;
namespace fs = std::filesystem;

// The schema and the report template come from the install directory given at build time.
// Validation and every exporter run use the same two files.
const std::string kSchema = HC_INSTALL_DIR "/ostareport.xsd";
const std::string kTemplate = HC_INSTALL_DIR "/ostareport.mrt";

// Builds the report text in memory with no page writer. The "report.xml" name is passed only as
// the report's name, and the image list is dropped.
std::string ReportText(const ReportValues& values) {
    std::string text;
    std::vector<std::string> images;
    ostaXmlReport(values, text).Write("report.xml", nullptr, images);
    return text;
}

// Text returns the first match's text, or an empty string when the XPath selects nothing. A check
// for "" therefore passes whether the element is empty or absent.
struct ParsedReport {
    pugi::xml_document doc;
    pugi::xml_node Report() const { return doc.child("halcyrareport").child("ostareport"); }
    std::string Text(const char* xpath) const { return doc.select_node(xpath).node().text().as_string(); }
    // The names of the elements directly under ostareport, in document order; the section tests
    // compare the whole list.
    std::vector<std::string> Sections() const {
        std::vector<std::string> names;
        for (pugi::xml_node child : Report().children()) names.push_back(child.name());
        return names;
    }
};

std::unique_ptr<ParsedReport> Parse(const std::string& text) {
    auto parsed = std::make_unique<ParsedReport>();
    // parse_ws_pcdata_single keeps a text node made only of white space, so marks such as " "
    // survive and can be compared.
    EXPECT_TRUE(parsed->doc.load_string(text.c_str(), pugi::parse_default | pugi::parse_ws_pcdata_single));
    return parsed;
}

::testing::AssertionResult Conforms(const std::string& xmlPath) {
    std::string error;
    // On failure the validator's message becomes the assertion's message.
    if (report::ValidateAgainstSchema(kSchema, xmlPath, error)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << error;
}

// Each case lists the sections between the two head sections and travelinfo, and types 5 and 6
// have none. For type 4 without resistors, the resistor on-time sections still appear while
// resistor1 to resistor3 do not.
TEST(XmlReport, SectionsFollowTheTestTypeAndEveryReportConforms) {
    using Names = std::vector<std::string>;
    const Names head = {"reportdata", "testplandata"};
    const struct {
        int type;
        bool resistor;
        Names sections;
    } cases[] = {
        {0, false, {"ctanalysis", "contact1"}},
        {1, true, {"ctanalysis", "contact1", "resistor1", "resistorontime"}},
        {2, false, {"contact1", "contact2", "contactontime"}},
        {3, true, {"contact1", "contact2", "contactontime", "resistor1", "resistor2", "resistorontime"}},
        {4, false, {"contact1", "contact2", "contact3", "contactontime", "contactontime2", "resistorontime",
                    "resistorontime2"}},
        {4, true, {"contact1", "contact2", "contact3", "contactontime", "contactontime2", "resistor1", "resistor2",
                   "resistor3", "resistorontime", "resistorontime2"}},
        {5, false, {}},
        {6, true, {}},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " resistor " << c.resistor);
        // Both report forms must give the same section list and conform to the schema.
        for (ReportForm form : {ReportForm::Ostaline, ReportForm::Tickwell}) {
            ReportValues values = SampleValues(c.type, c.resistor);
            values.form = form;
            const std::string text = ReportText(values);
            Names expected = head;
            expected.insert(expected.end(), c.sections.begin(), c.sections.end());
            expected.push_back("travelinfo");
            EXPECT_EQ(Parse(text)->Sections(), expected);
            // Every case overwrites the same report.xml in one directory before it is validated.
            EXPECT_TRUE(Conforms(dir.WriteFile("report.xml", text)));
        }
    }
}

TEST(XmlReport, SingleCloseWithoutResistorsCarriesBounceWipeAndMarks) {
    // In this fixture contact 1 closes at 40.0 and contact 2 at 41.5. Their spread of 1.500 is
    // above ctCloseDelta 1.0.
    const auto report = Parse(ReportText(SampleValues(1, false)));
    EXPECT_EQ(report->Text("//testtype"), "CLOSE");
    EXPECT_EQ(report->Text("//numoperations"), "1");
    // probeTime 12.345 is written with three decimals and a " (ms)" suffix.
    EXPECT_EQ(report->Text("//ctanalysis/probetime"), "12.345 (ms)");
    EXPECT_EQ(report->Text("//contact1/contacttesttype"), "CONTACT (CLOSE)    ");
    EXPECT_EQ(report->Text("//contact1/wipe"), "1");
    EXPECT_EQ(report->Text("//contact1/open"), "0");
    const pugi::xpath_node_set points = report->doc.select_nodes("//contact1/contact1datapoint");
    ASSERT_EQ(points.size(), 2u);
    // Point 1 is contact 1: its close time 40.0 is times[2], its bounce 0.5 is bounce[1], and its
    // wipe is 0.25. Its P follows closePass 1, and point 2's F follows contact 2's closePass 0.
    EXPECT_EQ(std::string(points[0].node().child_value("contacttime")), "40.000");
    EXPECT_EQ(std::string(points[0].node().child_value("contactbounce")), "0.50");
    EXPECT_EQ(std::string(points[0].node().child_value("contactcycle")), "2.40");
    EXPECT_EQ(std::string(points[0].node().child_value("contactwipe")), "0.25");
    EXPECT_EQ(std::string(points[0].node().child_value("passfail")), "P");
    EXPECT_EQ(std::string(points[1].node().child_value("contacttime")), "41.500");
    EXPECT_EQ(std::string(points[1].node().child_value("passfail")), "F");
    // The spread's verdict is the analysis' own.
    EXPECT_EQ(report->Text("//contact1/contactdelta"), "Delta Time(ms): 1.500  (P/F) = F");
    EXPECT_EQ(report->Text("//insertionresistor"), "Insertion Resistor:  None");
    EXPECT_EQ(report->Text("//travelentry/travelpassfail"), "P");
    EXPECT_EQ(report->Text("//travelentry/velocitypassfail"), "F");
    EXPECT_EQ(report->Text("//AP2"), "CT+0.50 in.");
    EXPECT_EQ(report->Text("//v1nominal"), "125V");
    // v1Min 118.7 reads 118V, so the fraction is dropped rather than rounded.
    EXPECT_EQ(report->Text("//v1min"), "118V");
    EXPECT_EQ(report->Text("//iskr3100g3"), "0");
    EXPECT_EQ(report->Text("//v3transition2"), "N/A");
}

TEST(XmlReport, ATimeNotFoundReadsSoAndFails) {
    ReportValues values = SampleValues(1, false);
    // A time of 0.0, in both times and measured, is how a time not found is given.
    values.contacts[1].times[2] = values.contacts[1].measured[2] = 0.0;  // the pole never closed
    values.contacts[1].closePass = 0;
    const std::string xml = ReportText(values);
    const auto report = Parse(xml);
    EXPECT_EQ(report->Text("//contact1/contact1datapoint[2]/contacttime"), "not found");
    EXPECT_EQ(report->Text("//contact1/contact1datapoint[2]/passfail"), "F");
    EXPECT_EQ(report->Text("//contact1/contact1datapoint[2]/contactbounce"), "");  // no bounce of a close not found
    testsupport::TempDir dir;
    // The "not found" text still conforms to the schema.
    EXPECT_TRUE(Conforms(dir.WriteFile("r.xml", xml)));
}

TEST(XmlReport, OpenWithResistorsMarksOverridesAndShowsTheResistorOnTime) {
    const auto report = Parse(ReportText(SampleValues(0, true)));
    // Contact 1's open time 20.5 differs from its measured 20.0, so it gets an asterisk. Contact
    // 2's times match and get none.
    EXPECT_EQ(report->Text("//contact1/contact1datapoint/contacttime"), "*20.500");  // overridden
    EXPECT_EQ(report->Text("//contact1/contact1datapoint[2]/contacttime"), "21.000");
    EXPECT_TRUE(report->doc.select_nodes("//contactbounce").empty());  // no bounce with resistors
    EXPECT_EQ(report->Text("//resistor1/contacttesttype"), "RESISTOR (OPEN)    ");
    EXPECT_EQ(report->Text("//resistor1/resistor1datapoint/contacttime"), "25.000");
    EXPECT_EQ(report->Text("//resistorontime/ontimetitle"), "RESISTOR ON TIME (ms)");
    EXPECT_EQ(report->Text("//resistorontime/showpassfail"), "0");
    EXPECT_EQ(report->Text("//resistorontime/ontimedata/channel"), " 1");
    EXPECT_EQ(report->Text("//resistorontime/ontimedata/passorfail"), "");
    // Resistor on-time is resistor open minus contact open: 25.0 − 20.5 = 4.5 for contact 1, and
    // 26.0 − 21.0 = 5.0 for contact 2.
    EXPECT_EQ(report->Text("//resistorontime/ontimedata/time"), "4.500");
    EXPECT_EQ(report->Text("//resistorontime/ontimedata[2]/time"), "5.000");
    EXPECT_EQ(report->Text("//insertionresistor"), "Insertion Resistor: 20-200 OHMS");
    EXPECT_EQ(report->Text("//reportdata/resistorontime"), "1");
}

TEST(XmlReport, OcoOnTimesAreDeadThenLiveAndCheckedAgainstTheirLimits) {
    const auto report = Parse(ReportText(SampleValues(4, true)));
    EXPECT_EQ(report->Text("//contact3/contacttesttype"), "CONTACT (OPEN #2)    ");
    EXPECT_EQ(report->Text("//contact3/open"), "2");
    // In O-C-O the close section has blank marks, and its delta line carries no verdict.
    EXPECT_EQ(report->Text("//contact2/contact2datapoint/passfail"), " ");
    EXPECT_EQ(report->Text("//contact2/contactdelta"), "Delta Time(ms): 1.500");
    EXPECT_EQ(report->Text("//ostareport/contactontime/ontimetitle"), "CONTACT DEAD TIME (ms)");
    EXPECT_EQ(report->Text("//ostareport/contactontime/showpassfail"), "1");
    // Dead times 19.500 (in 15-19: F) and 20.500; live times 20.000 and 18.750 (in 15-25: P).
    EXPECT_EQ(report->Text("//ostareport/contactontime/ontimedata/time"), "19.500");
    EXPECT_EQ(report->Text("//ostareport/contactontime/ontimedata/passorfail"), "F");
    EXPECT_EQ(report->Text("//ostareport/contactontime2/ontimetitle"), "CONTACT LIVE TIME (ms)");
    EXPECT_EQ(report->Text("//ostareport/contactontime2/ontimedata[2]/time"), "18.750");
    EXPECT_EQ(report->Text("//ostareport/contactontime2/ontimedata[2]/passorfail"), "P");
    EXPECT_EQ(report->Text("//ostareport/resistorontime2/ontimetitle"), "RESISTOR LIVE TIME (ms)");
    EXPECT_EQ(report->Text("//numoperations"), "3");
    // O-C-O reports have no single analysis points, either plain or open.
    EXPECT_TRUE(report->doc.select_nodes("//AP1").empty());
    EXPECT_TRUE(report->doc.select_nodes("//openap1").empty());
    EXPECT_EQ(report->Text("//peakdata/tavelpeakdist"), "6.000");
}

TEST(XmlReport, APlanWithoutPassFailLeavesTheMarksBlank) {
    ReportValues values = SampleValues(1, false);
    values.plan.passFailCheck = 0;
    const auto report = Parse(ReportText(values));
    // With passFailCheck 0 every mark is a single space. The delta line drops its verdict but
    // keeps two trailing spaces.
    for (pugi::xpath_node node : report->doc.select_nodes("//passfail | //travelpassfail | //velocitypassfail"))
        EXPECT_EQ(std::string(node.node().text().as_string()), " ");
    EXPECT_EQ(report->Text("//contact1/contactdelta"), "Delta Time(ms): 1.500  ");
}

TEST(XmlReport, ValuesAreEscapedAndWrittenInUtf8) {
    ReportValues values = SampleValues(1, false);
    // The value holds each character that XML escapes, plus a byte above 0x7F, which must come out
    // as a two-byte UTF-8 sequence.
    values.planTexts[3] = "Maker & Sons <HV> \"A\" \xE9t\xE9";
    const std::string text = ReportText(values);
    EXPECT_NE(text.find("<manufacturer>Maker &amp; Sons &lt;HV&gt; &quot;A&quot; \xC3\xA9t\xC3\xA9</manufacturer>"),
              std::string::npos);
    EXPECT_EQ(Parse(text)->Text("//manufacturer"), "Maker & Sons <HV> \"A\" \xC3\xA9t\xC3\xA9");
    // The report has no XML declaration. Lines are indented with tabs and end in CR LF.
    EXPECT_EQ(text.find("<?xml"), std::string::npos);
    EXPECT_NE(text.find("\t\t<filename>SHOT1.DAT</filename>\r\n"), std::string::npos);
}

TEST(XmlReport, TickwellFormLeavesOutOstalinesElementsAndMarks) {
    ReportValues values = SampleValues(1, false);
    values.form = ReportForm::Tickwell;
    values.plan.passFailCheck = 0;  // Tickwell's plan has none
    // The time 39.0 now differs from the measured 40.0 yet gets no asterisk. The delta is 41.5 −
    // 39.0 = 2.5.
    values.contacts[0].times[2] = 39.0;  // an override Tickwell does not mark
    const auto report = Parse(ReportText(values));
    for (const char* absent : {"//printtestplan", "//iskr3100g3", "//v2transition1", "//v3transition3"})
        EXPECT_TRUE(report->doc.select_nodes(absent).empty()) << absent;
    EXPECT_EQ(report->Text("//contact1/contact1datapoint/contacttime"), "39.000");
    EXPECT_EQ(report->Text("//contact1/contactdelta"), "Delta Time(ms): 2.500  (P/F) = F");
}

// With deviceSeriesShot set, iskr3100g3 reads 1 and the voltage transitions appear. Array index i
// feeds the element numbered i + 1, and values are shown to two decimals, so 3.456 reads 3.46.
TEST(XmlReport, DeviceSeriesShotsCarryTheirVoltageTransitions) {
    ReportValues values = SampleValues(2, false);
    values.plan.deviceSeriesShot = 1;
    values.v2Transitions[1] = 12.5;
    values.v3Transitions[2] = 3.456;
    const auto report = Parse(ReportText(values));
    EXPECT_EQ(report->Text("//iskr3100g3"), "1");
    EXPECT_EQ(report->Text("//v2transition2"), "12.50 ms");
    EXPECT_EQ(report->Text("//v3transition3"), "3.46 ms");
}

TEST(XmlReport, TravelAndPlanTexts) {
    // v is shared by every row. Each row therefore sets all four fields the texts read here, and
    // delay1 is always 300, so any 300 in a text comes from delay1 and any 25 from delay2.
    ReportValues v = SampleValues(0, false);
    const struct {
        std::uint8_t rateFlags;
        int type;
        std::uint16_t delay2;
        const char* delay;
        const char* resistor;
        const char* length;
        const char* trigger;
    } cases[] = {
        {0x86, 2, 0, "Delay: None", "Insertion Resistor: 20-200 OHMS", "1 SEC", "External"},
        {0x06, 4, 25, "Delay: None", "Insertion Resistor:  None", "1 SEC", "External"},
        {0x90, 4, 25, "Delay (O-C): 300 (ms), Delay (C-O): 25 (ms)", "Insertion Resistor: 1000-2000 OHMS", "1 SEC",
         "External"},
        {0x12, 2, 25, "Delay: 300 (ms)", "Insertion Resistor:  None", "1 SEC", "External"},
        {0x82, 3, 0, "Delay: CONTACT #1", "Insertion Resistor: < 1000 OHMS", "1 SEC", "External"},
        {0x74, 3, 0, "Delay: 300 (ms)", "Insertion Resistor:  None", "10 SEC", "Internal"},
        {0x8D, 3, 0, "Delay: None", "Insertion Resistor: > 2000 OHMS", "20 SEC", "External"},
        {0x10, 0, 0, "Delay: None", "Insertion Resistor:  None", "1 SEC", "External"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.rateFlags));
        v.plan.rateFlags = c.rateFlags;
        v.shotType = c.type;
        v.plan.delay1 = 300;
        v.plan.delay2 = c.delay2;
        EXPECT_EQ(DelayText(v), c.delay);
        EXPECT_EQ(InsertionResistorText(v), c.resistor);
        EXPECT_EQ(ShotLengthText(v), c.length);
        EXPECT_EQ(TriggerText(v), c.trigger);
    }
    // Velocity mode 1 shows one constant. Mode 3 shows both, with different spacing in the two
    // texts, and mode 7 gives no stroke text.
    v.shotType = 0;
    v.plan.velocityMode = 1;
    v.plan.velocityConstant = 2.5;
    EXPECT_EQ(ManualStrokeText(v), "Manual Stroke Override: Disabled  Velocity = 2.50 / Time(AP1 to AP2)");
    EXPECT_EQ(TravelVelocityText(v), "Velocity = 2.50 / Time(AP1 to AP2)");
    v.plan.velocityMode = 3;
    v.plan.velocityConstant2 = 1.25;
    EXPECT_EQ(ManualStrokeText(v), "Manual Stroke Override: Disabled  Velocity = C / Delta T (2.50 / 1.25) ");
    EXPECT_EQ(TravelVelocityText(v), "Velocity = C / Delta T (2.50/1.25)");
    v.plan.velocityMode = 7;
    EXPECT_EQ(ManualStrokeText(v), "");
    // With a manual stroke, 4.5 times displayFactor 10 is shown as 45.00 in the distance unit, and
    // the velocity text becomes empty.
    v.plan.manualStroke = 1;
    v.plan.manualStrokeValue = 4.5;
    v.distanceUnit = "mm";
    v.displayFactor = 10.0;
    EXPECT_EQ(ManualStrokeText(v), "Manual Stroke Override: 45.00 mm  Velocity Calculation:  Normal");
    EXPECT_EQ(TravelVelocityText(v), "");
    v.plan.encoderMode = 128;
    v.plan.encoderScale = 0.0125;
    v.plan.unitSystem = kUnitsMetric;  // the encoder is shown in the plan's own units
    EXPECT_EQ(PlanEncoderText(v), "Rotary Encoder: 0.125 mm/DEG");
    EXPECT_EQ(TravelEncoderText(v), "0.125 mm/deg");
    // Until scrRecorded is set, both SCR texts are empty. Once set, word 0 reads in tenths (1005
    // is 100.5 AMPS), word 1 reads in tenths (1234 is 123.4 u-Ohms), and 25000 reads as Over
    // Range.
    v.shotType = 6;
    v.scrWords[0] = 1005;
    v.scrWords[1] = 25000;
    EXPECT_EQ(StaticResistanceText(v), "") << "channel 250 not recorded";
    EXPECT_EQ(TestCurrentText(v), "");
    v.scrRecorded = true;
    EXPECT_EQ(StaticResistanceText(v), "Over Range");
    EXPECT_EQ(TestCurrentText(v), "100.5 AMPS");
    v.scrWords[1] = 1234;
    EXPECT_EQ(StaticResistanceText(v), "123.4 u-Ohms");
}

// Records the pages the report asks for and writes a small bitmap for each.
class FakeGraphView : public ostaGraphPageWriter {
public:
    // Each request is logged as (file name, zero-based page) and gets a real 8 by 4 bitmap, so
    // later steps find a file where the report names one.
    void SaveGraphPageBitmap(const std::string& imageName, int page) override {
        calls.emplace_back(imageName, page);
        const std::vector<std::uint8_t> bmp = xlsx_testing::MakeBmp(8, 4);
        std::ofstream(imageName, std::ios::binary)
            .write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
    }
    std::vector<std::pair<std::string, int>> calls;
};

// A disk with room for the report's text but not for its page images: the
// report is not made, no image of an earlier report stands for a page, and
// the failure names the page's file and the system's reason; a disk with
// room for neither names the report's file.
TEST(XmlReport, AFileThatCannotBeWrittenFailsTheReportAndSaysWhy) {
    // This folder has room for 64 KiB; the test is skipped where the system cannot provide such a
    // folder.
    testsupport::FullFolder full(64 * 1024);
    if (!full.ok()) GTEST_SKIP() << full.reason();
    class LargePages : public ostaGraphPageWriter {
    public:
        void SaveGraphPageBitmap(const std::string&, int) override {}
        // Only the batch call writes images, one 400 by 300 bitmap per requested page, and it
        // returns whatever failure text the saves left.
        std::string SaveGraphPageBitmaps(const std::vector<ostaPageImageRequest>& pages) override {
            std::string failure;
            for (const ostaPageImageRequest& request : pages)
                platform::image::SaveImageFile(platform::image::Image(400, 300), request.imageName,
                                               platform::image::FileFormat::Bmp, &failure);
            return failure;
        }
    } pages;
    ReportValues values = SampleValues(1, false);
    values.printGraphPage = {true, false, false, false, false, false};
    const std::string xml = full / "report.xml";
    // An older file sits where page 1's image will be named. The failed report must remove it
    // rather than let it stand for that page.
    std::ofstream(PageImageName(xml, 0)) << "an earlier page";
    std::vector<std::string> images;
    std::string failure;
    EXPECT_EQ(WriteXmlReport(values, xml, &pages, images, &failure), 0);
    EXPECT_FALSE(std::filesystem::exists(PageImageName(xml, 0)));
    EXPECT_FALSE(std::filesystem::exists(xml));
    EXPECT_NE(failure.find(PageImageName(xml, 0)), std::string::npos) << failure;
    EXPECT_NE(failure.find("No space left on device"), std::string::npos) << failure;

    values.printGraphPage = {};
    // With no printed pages only the text is written, and it fits.
    EXPECT_EQ(WriteXmlReport(values, xml, &pages, images), 1) << "the text alone has room";

    // A folder with no room at all: the failure then names the report's own file.
    testsupport::FullFolder fuller(0);
    if (!fuller.ok()) GTEST_SKIP() << fuller.reason();
    failure.clear();
    EXPECT_EQ(WriteXmlReport(values, fuller / "report.xml", &pages, images, &failure), 0);
    EXPECT_EQ(failure, "cannot write " + fuller / "report.xml" + ": No space left on device");
}

TEST(XmlReport, PrintedGraphPagesAreDrawnNamedAndListed) {
    TempDir dir;
    ReportValues values = SampleValues(1, false);
    // Pages 1 and 3 are printed (indexes 0 and 2). Images are named after the XML file without its
    // extension plus the one-based page number, while the view is called with the zero-based
    // index.
    values.printGraphPage = {true, false, true, false, false, false};
    FakeGraphView view;
    // The stale entry must be replaced, not appended to.
    std::vector<std::string> images = {"stale.bmp"};
    const std::string xml = dir / "Report.XML";
    ASSERT_EQ(WriteXmlReport(values, xml, &view, images), 1);
    const std::vector<std::string> expected = {dir / "Report1.bmp", dir / "Report3.bmp"};
    EXPECT_EQ(images, expected);
    ASSERT_EQ(view.calls.size(), 2u);
    EXPECT_EQ(view.calls[1], std::make_pair(dir / "Report3.bmp", 2));
    const auto report = Parse(testsupport::ReadFile(xml));
    EXPECT_EQ(report->Text("//imagefilespec"), dir / "Report1.bmp");
    EXPECT_EQ(report->Text("//imagefilespec2"), "");
    EXPECT_EQ(report->Text("//imagefilespec3"), dir / "Report3.bmp");

    // Without a view no page is drawn or named.
    ASSERT_EQ(WriteXmlReport(values, xml, nullptr, images), 1);
    // Without a view the image list is emptied as well.
    EXPECT_TRUE(images.empty());
    // A report that cannot be written.
    EXPECT_EQ(WriteXmlReport(values, dir / "absent/r.xml", nullptr, images), 0);

    // Zero-based page 5 becomes r6.bmp. The .xml extension is dropped only from the file name,
    // never from the folder "a.xml.d". A name with no extension simply gets the number and .bmp.
    EXPECT_EQ(PageImageName("/t/Xml/r.xml", 5), "/t/Xml/r6.bmp");
    EXPECT_EQ(PageImageName("/t/a.xml.d/Shot.xml", 0), "/t/a.xml.d/Shot1.bmp");
    EXPECT_EQ(PageImageName("/t/report", 1), "/t/report2.bmp");
}

// ---- The fixture shots through the test object, the schema and the exporter.

struct FixtureCase {
    const char* name;
    std::uint16_t type;
    bool resistor;
    std::vector<std::string> sections;
    std::vector<std::string> pdfTexts;
};

// Each fixture gives a test type, a resistor flag, the expected sections, and texts the PDF must
// show. FixtureShot's manufacturer holds & and angle brackets, so the first fixture shows escaped
// text reaching the PDF intact.
const FixtureCase kFixtures[] = {
    {"close_noresistors", 1, false, {"ctanalysis", "contact1"}, {"CLOSE", "CONTACT (CLOSE)", "Maker & Sons <HV>"}},
    {"open_resistors",
     0,
     true,
     {"ctanalysis", "contact1", "resistor1", "resistorontime"},
     {"OPEN", "RESISTOR (OPEN)", "RESISTOR ON TIME (ms)"}},
    {"oco_resistors",
     4,
     true,
     {"contact1", "contact2", "contact3", "contactontime", "contactontime2", "resistor1", "resistor2", "resistor3",
      "resistorontime", "resistorontime2"},
     {"OPEN-CLOSE-OPEN", "CONTACT (OPEN #2)", "RESISTOR DEAD TIME (ms)"}},
};

// A file that fails to load gives zero pages and empty text rather than a null dereference.
// Otherwise the UTF-8 text of every page is joined in page order.
std::string PdfText(const std::string& path, int& pages) {
    std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(path));
    pages = doc ? doc->pages() : 0;
    std::string all;
    for (int i = 0; i < pages; ++i) {
        std::unique_ptr<poppler::page> page(doc->create_page(i));
        const poppler::byte_array text = page->text().to_utf8();
        all.append(text.begin(), text.end());
    }
    return all;
}

// argv[0] is the tool's name and the caller's arguments follow. The return value is the exporter's
// exit code, where 0 is success.
int RunExporter(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {"hcReportExport"};
    argv.insert(argv.end(), args.begin(), args.end());
    return testsupport::RunToExit(HC_REPORT_EXPORTER, argv);
}

TEST(XmlReportOfShots, FixtureShotsConformAndBecomePdfReports) {
    platform::ScopedScriptedUi ui;
    for (const FixtureCase& c : kFixtures) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        auto test = std::make_unique<ostaTest>();
        ASSERT_EQ(test->Load(FixtureShot(c.type, c.resistor).Write(dir / "SHOT1.DAT")), 1);
        // FixtureShot records two contacts, on channels 1 and 2.
        ASSERT_EQ(test->results.contactCount, 2);
        const std::string xml = dir / (std::string(c.name) + ".xml");
        ASSERT_EQ(test->ExportXmlWith(xml, nullptr), 1);
        const auto report = Parse(testsupport::ReadFile(xml));
        std::vector<std::string> expected = {"reportdata", "testplandata"};
        expected.insert(expected.end(), c.sections.begin(), c.sections.end());
        expected.push_back("travelinfo");
        EXPECT_EQ(report->Sections(), expected);
        EXPECT_EQ(report->Text("//filename"), "SHOT1.DAT");
        // The date and time from FixtureShot are joined with one space.
        EXPECT_EQ(report->Text("//testdatetime"), "03/14/26 10:25:07");
        EXPECT_EQ(report->Text("//numtravel"), "1");
        EXPECT_TRUE(Conforms(xml));

        const std::string pdf = dir / "report.pdf";
        // Arguments are the template, the schema, the XML and the PDF to write, in that order.
        ASSERT_EQ(RunExporter({kTemplate, kSchema, xml, pdf}), 0);
        int pages = 0;
        const std::string text = PdfText(pdf, pages);
        EXPECT_EQ(pages, 2);  // the results, then the test plan
        for (const std::string& key : c.pdfTexts) EXPECT_NE(text.find(key), std::string::npos) << key;
        EXPECT_NE(text.find("SHOT1.DAT"), std::string::npos);
        EXPECT_NE(text.find("Test Plan"), std::string::npos);
    }
}

// The host prints only zero-based page 1, and no test plan. It hands out its writer only for the
// one view pointer it was given, so a mismatched view would draw nothing.
TEST(XmlReportOfShots, TheProgramsSettingsReachTheReport) {
    platform::ScopedScriptedUi ui;
    struct Host : ostaTestHost {
        bool PrintGraphPage(int page) override { return page == 1; }
        bool PrintTestPlan() override { return false; }
        ostaGraphPageWriter* GraphPageWriter(hcView* view) override { return view == graphView ? &pages : nullptr; }
        hcView* graphView = nullptr;
        FakeGraphView pages;
    } host;
    // A view as the record layer sees it: a pointer it only hands to the host.
    host.graphView = reinterpret_cast<hcView*>(&host.pages);
    SetTestHost(&host);
    TempDir dir;
    auto test = std::make_unique<ostaTest>();
    ASSERT_EQ(test->Load(FixtureShot(1, false).Write(dir / "SHOT1.DAT")), 1);
    const std::string xml = dir / "SHOT1.xml";
    ASSERT_EQ(test->ExportXml(xml, host.graphView), 1);
    SetTestHost(nullptr);
    // Page index 1 of "SHOT1.xml" is named "SHOT1" plus "2", giving SHOT12.bmp.
    EXPECT_EQ(test->pageImages, std::vector<std::string>{dir / "SHOT12.bmp"});
    ASSERT_EQ(host.pages.calls.size(), 1u);
    const auto report = Parse(testsupport::ReadFile(xml));
    EXPECT_EQ(report->Text("//printtestplan"), "0");
    EXPECT_EQ(report->Text("//imagefilespec2"), dir / "SHOT12.bmp");

    const std::string pdf = dir / "SHOT1.pdf";
    ASSERT_EQ(RunExporter({kTemplate, kSchema, xml, pdf}), 0);
    int pages = 0;
    const std::string text = PdfText(pdf, pages);
    EXPECT_EQ(pages, 2);  // the results and the graph page's image
    EXPECT_EQ(text.find("Test Plan"), std::string::npos);
}

// Shot names whose reports' names reach and pass the system's limit of 255
// bytes, a folder named with a Latin-1 byte, a name holding U+FFFF, a TAB or
// a CR, and a logo in an install folder named with a Latin-1 byte: every
// report is made, its XML conforms, the report PDF and the "with Graph" PDF
// show the graph page's picture, and the workbook opens.
TEST(XmlReportOfShots, EveryShotNameAndFolderGetsItsReports) {
    platform::ScopedScriptedUi ui;
    struct SolidPages : ostaGraphPageWriter {
        void SaveGraphPageBitmap(const std::string& imageName, int) override { testsupport::WriteGraphPicture(imageName); }
    };
    struct Host : ostaTestHost {
        bool PrintGraphPage(int page) override { return page == 1; }
        ostaGraphPageWriter* GraphPageWriter(hcView*) override { return &pages; }
        SolidPages pages;
    } host;
    SetTestHost(&host);
    for (const testsupport::ReportNameCase& c : testsupport::ReportNameCases()) {
        // Names can be long or invalid UTF-8, so the trace shows a valid-UTF-8 prefix of 40
        // characters and the shot name's byte count.
        SCOPED_TRACE(platform::ToValidUtf8(c.folder + "/" + c.shot).substr(0, 40) + " (" +
                     std::to_string(c.shot.size()) + " bytes)");
        TempDir root;
        const std::string folder = c.folder.empty() ? root.path() : root / c.folder;
        fs::create_directories(folder);
        const std::string shot = folder + "/" + c.shot;
        // MakeExportPaths derives all five output paths from the shot's path, and each file name
        // must fit within kMaxFileNameBytes.
        const hcExportPaths paths = MakeExportPaths(shot);
        fs::create_directories(root / c.installFolder);
        // The logo is placed in this case's oddly named install folder, and the global app logo
        // points at it for this case.
        hcGetApp().AppLogo = testsupport::WriteReportLogo(root / c.installFolder);
        for (const std::string* path : {&paths.reportPdf, &paths.tempReportPdf, &paths.graphPdf, &paths.xml,
                                        &paths.excel}) {
            EXPECT_LE(GetFileNameOfPath(*path).size(), kMaxFileNameBytes) << *path;
            CreateFolderOfFile(*path);  // as the document does before each report is written
        }
        auto test = std::make_unique<ostaTest>();
        ASSERT_EQ(test->Load(FixtureShot(1, false).Write(shot)), 1);
        ASSERT_EQ(test->ExportXml(paths.xml, reinterpret_cast<hcView*>(&host.pages)), 1);
        ASSERT_EQ(test->pageImages.size(), 1u);
        EXPECT_LE(GetFileNameOfPath(test->pageImages[0]).size(), kMaxFileNameBytes);
        EXPECT_TRUE(Conforms(paths.xml));

        // The temporary report is written as the saved one is.
        for (const std::string* pdf : {&paths.tempReportPdf, &paths.reportPdf}) {
            ASSERT_EQ(RunExporter({kTemplate, kSchema, paths.xml, *pdf}), 0);
        }
        EXPECT_EQ(testsupport::PdfPagesShowing(paths.reportPdf, testsupport::kGraphPictureColour), 1);
        EXPECT_GE(testsupport::PdfPagesShowing(paths.reportPdf, testsupport::kReportLogoColour), 1);

        // The graph PDF starts as a copy of the report PDF and then gets the graph pages appended.
        // The graph picture then shows on two pages: the report's own page and the appended one.
        ASSERT_TRUE(ShellCopyFile(paths.reportPdf, paths.graphPdf));
        hcPDFViewer viewer;
        const ostaGraphPages graphPages = MakeGraphPages(MakePdfPageHeader(*test, *test), "1.0",
                                                         HC_INSTALL_DIR "/report_logo.bmp",
                                                         WithDrawnPictures(test->pageImages, {}));
        EXPECT_EQ(AppendGraphPagesTold(paths.graphPdf, graphPages, test->pageImages.size(), viewer), 1);
        EXPECT_EQ(testsupport::PdfPagesShowing(paths.graphPdf, testsupport::kGraphPictureColour), 2);

        ASSERT_EQ(test->ExportExcel(paths.excel, nullptr), 1);
        const auto workbook = xlsx_testing::ReadXlsx(paths.excel);
        ASSERT_TRUE(workbook && workbook->sheets.size() == 1);
        // Cell (1, 2) holds the shot name converted to XML-safe UTF-8, since names may hold
        // U+FFFF, a TAB or a CR.
        EXPECT_EQ(workbook->sheets[0].Text(1, 2), platform::ToXmlSafeUtf8(c.shot));
    }
    SetTestHost(nullptr);
    // The message expression runs only when the expectation fails, which is when shown[0] exists.
    EXPECT_TRUE(ui->shown.empty()) << ui->shown[0].text;
}

TEST(XmlReportOfShots, PathsWithLettersBeyondAsciiReachTheExporterAndTheWorkbookUnchanged) {
    platform::ScopedScriptedUi ui;
    struct Host : ostaTestHost {
        // Pages with index 0 and 1 are printed, so the PDF has the results, two page images and
        // the test plan.
        bool PrintGraphPage(int page) override { return page <= 1; }
        ostaGraphPageWriter* GraphPageWriter(hcView*) override { return &pages; }
        FakeGraphView pages;
    } host;
    SetTestHost(&host);
    TempDir root;
    const std::string dir = root / "w\xC3\xB6rk";  // "wörk"
    fs::create_directories(dir);
    auto test = std::make_unique<ostaTest>();
    // The literal is split because \xBC followed by f would extend the hex escape: f is a hex
    // digit.
    ASSERT_EQ(test->Load(FixtureShot(1, false).Write(dir + "/Pr\xC3\xBC" "fung.DAT")), 1);
    const std::string xml = dir + "/Pr\xC3\xBC" "fung.xml";
    ASSERT_EQ(test->ExportXml(xml, reinterpret_cast<hcView*>(&host.pages)), 1);
    ASSERT_EQ(test->ExportExcel(dir + "/Pr\xC3\xBC" "fung.xlsx", nullptr), 1);
    SetTestHost(nullptr);
    const auto report = Parse(testsupport::ReadFile(xml));
    EXPECT_EQ(report->Text("//filename"), "Pr\xC3\xBC" "fung.DAT");
    EXPECT_EQ(report->Text("//imagefilespec2"), dir + "/Pr\xC3\xBC" "fung2.bmp");

    const std::string pdf = dir + "/report.pdf";
    ASSERT_EQ(RunExporter({kTemplate, kSchema, xml, pdf}), 0);
    int pages = 0;
    const std::string text = PdfText(pdf, pages);
    EXPECT_EQ(pages, 4);  // the results, both graph pages' images, the test plan
    EXPECT_NE(text.find("Pr\xC3\xBC" "fung.DAT"), std::string::npos);
    const auto workbook = xlsx_testing::ReadXlsx(dir + "/Pr\xC3\xBC" "fung.xlsx");
    ASSERT_TRUE(workbook && workbook->sheets.size() == 1);
    EXPECT_EQ(workbook->sheets[0].Text(1, 2), "Pr\xC3\xBC" "fung.DAT");
}

// Every kept file of a shot whose name is as long as the file system allows
// is saved in place, and nothing is left beside it: the plan, the shot's plan
// update, the XML report, the workbook and the exporter's PDF.
TEST(XmlReportOfShots, FilesOfTheLongestNamesAreSavedAndLeaveNothingBeside) {
    platform::ScopedScriptedUi ui;
    // named() builds a file name of exactly length bytes, extension included, so 255 reaches the
    // common file-name limit.
    for (const std::size_t length : {200u, 240u, 250u, 255u}) {
        SCOPED_TRACE(length);
        TempDir dir;
        const auto named = [&](const std::string& extension) {
            return dir / (std::string(length - extension.size(), 'n') + extension);
        };
        const std::string shot = FixtureShot(1, false).Write(named(".DAT"));
        auto test = std::make_unique<ostaTest>();
        ASSERT_EQ(test->Load(shot), 1);
        SetFieldText(test->plan.station, "Edited");
        EXPECT_EQ(test->Save(shot, false), 1);
        EXPECT_EQ(test->SavePlan(named(".SET")), 1);
        EXPECT_EQ(test->ExportXmlWith(named(".xml"), nullptr), 1);
        EXPECT_EQ(test->ExportExcel(named(".xlsx"), nullptr), 1);
        EXPECT_EQ(RunExporter({kTemplate, kSchema, named(".xml"), named(".pdf")}), 0);

        EXPECT_TRUE(ui->shown.empty()) << ui->shown.front().text;
        // Exactly the five kept files remain: the shot, the .SET, the XML, the workbook and the
        // PDF. No temporary or backup file is left beside them.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 5);
        auto reloaded = std::make_unique<ostaTest>();
        ASSERT_EQ(reloaded->Load(shot), 1);
        EXPECT_EQ(FieldText(reloaded->plan.station), "Edited");
        // SavePlan writes one whole TestPlanRecord.
        EXPECT_EQ(testsupport::ReadFile(named(".SET")).size(), sizeof(TestPlanRecord));
        EXPECT_TRUE(Conforms(named(".xml")));
        EXPECT_TRUE(xlsx_testing::ReadXlsx(named(".xlsx")));
        int pages = 0;
        EXPECT_NE(PdfText(named(".pdf"), pages).find("Edited"), std::string::npos);
    }
}

// The first row whose column 1 holds the text; 0 when none.
int RowOf(const xlsx_testing::SavedSheet& sheet, const std::string& text) {
    // Cells are keyed by (row, column), and only column 1 is searched.
    for (const auto& [cell, saved] : sheet.cells)
        if (cell.second == 1 && saved.text == text) return cell.first;
    return 0;
}

// Runs of white space as one space, so that a table row of the PDF reads as one line.
std::string OneSpaced(const std::string& text) {
    // Leading white space is dropped and each run becomes one space; a trailing space can remain.
    // "\n a\t\tb " becomes "a b ".
    std::string out;
    for (char c : text) {
        const bool space = c == ' ' || c == '\n' || c == '\r' || c == '\t';
        if (!space) out += c;
        else if (!out.empty() && out.back() != ' ') out += ' ';
    }
    return out;
}

// The three outputs of one report: the XML, the workbook and the exporter's
// PDF (its text with runs of white space as one space).
struct ReportOutputs {
    std::unique_ptr<ParsedReport> xml;
    xlsx_testing::SavedSheet sheet;
    std::string pdfText;
};

// Failures here are EXPECTs, so the remaining outputs are still produced and compared. A missing
// workbook leaves the sheet default-constructed, and the PDF is always written to report.pdf in
// dir.
ReportOutputs ProduceOutputs(const TempDir& dir, const std::string& xml, const std::string& workbookPath) {
    ReportOutputs out;
    out.xml = Parse(testsupport::ReadFile(xml));
    EXPECT_TRUE(Conforms(xml));
    const auto workbook = xlsx_testing::ReadXlsx(workbookPath);
    EXPECT_TRUE(workbook && workbook->sheets.size() == 1);
    if (workbook && !workbook->sheets.empty()) out.sheet = workbook->sheets[0];
    const std::string pdf = dir / "report.pdf";
    EXPECT_EQ(RunExporter({kTemplate, kSchema, xml, pdf}), 0);
    int pages = 0;
    out.pdfText = OneSpaced(PdfText(pdf, pages));
    return out;
}

// No on-time is taken from a time that was not found: it reads "not found"
// with empty cycles and fails, whether its table has limits or none (a found
// on-time fails unset limits too); a contact time not found has empty
// cycles. The same in the XML report, the workbook and the exporter's PDF.
TEST(XmlReportOfShots, AnOnTimeFromATimeNotFoundReadsSoAndFailsItsLimits) {
    platform::ScopedScriptedUi ui;
    struct Case {
        const char* name;
        int shotType;
        // Slots index times in order: 0 is the open, 2 the close and 4 the second open.
        std::vector<int> lostSlots;  // contact 2's times that were not found
        bool limits;                 // the on-time table's limits are set
        const char* onTimeTag;       // XML section of the on-time table
        const char* onTimeTitle;     // its title in the workbook
        const char* contactTag;      // a contact section holding one of the lost times
        const char* mark;            // contact 2's on-time mark
    };
    const Case cases[] = {
        {"O-C, contact 2 never closes", 2, {2}, true, "contactontime", "CONTACT DEAD TIME (ms)", "contact2", "F"},
        {"O-C, contact 2 never closes, no dead-time limits", 2, {2}, false, "contactontime",
         "CONTACT DEAD TIME (ms)", "contact2", "F"},
        {"O-C, contact 2 never operates", 2, {0, 2}, true, "contactontime", "CONTACT DEAD TIME (ms)", "contact1", "F"},
        {"O-C-O, contact 2 never opens again", 4, {4}, true, "contactontime2", "CONTACT LIVE TIME (ms)", "contact3",
         "F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ReportValues values = SampleValues(c.shotType, false);
        for (int slot : c.lostSlots) values.contacts[1].times[slot] = values.contacts[1].measured[slot] = 0.0;
        // Limits of 1 to 1000 are set, or both are 0 for unset.
        values.plan.ctDeadLow = values.plan.ctLiveLow = c.limits ? 1.0 : 0.0;
        values.plan.ctDeadHigh = values.plan.ctLiveHigh = c.limits ? 1000.0 : 0.0;
        const std::string xml = dir.WriteFile("report.xml", ReportText(values));
        ASSERT_EQ(WriteExcelReport(values, dir / "report.xlsx", {}), 1);
        const ReportOutputs out = ProduceOutputs(dir, xml, dir / "report.xlsx");

        const std::string point = std::string("//") + c.contactTag + "/" + c.contactTag + "datapoint[2]/";
        EXPECT_EQ(out.xml->Text((point + "contacttime").c_str()), "not found");
        EXPECT_EQ(out.xml->Text((point + "contactcycle").c_str()), "");
        const std::string table = std::string("//ostareport/") + c.onTimeTag + "/ontimedata";
        // Contact 1's on-time is found and lies within 1 to 1000. For example, the O-C dead time
        // 40.0 − 20.5 = 19.5 passes.
        EXPECT_NE(out.xml->Text((table + "[1]/time").c_str()), "not found");
        if (c.limits) {
            EXPECT_EQ(out.xml->Text((table + "[1]/passorfail").c_str()), "P");
        }
        EXPECT_EQ(out.xml->Text((table + "[2]/time").c_str()), "not found");
        EXPECT_EQ(out.xml->Text((table + "[2]/cycle").c_str()), "");
        EXPECT_EQ(out.xml->Text((table + "[2]/passorfail").c_str()), c.mark);

        const int title = RowOf(out.sheet, c.onTimeTitle);
        ASSERT_NE(title, 0);
        const int second = title + 4;  // the title, an empty row, the headings, contact 1
        EXPECT_EQ(out.sheet.Text(second, 1), " 2");
        EXPECT_EQ(out.sheet.Text(second, 2), c.mark);
        EXPECT_EQ(out.sheet.Text(second, 3), "not found");
        EXPECT_EQ(out.sheet.Text(second, 4), "");

        // In the PDF the row reads as the channel label, "not found", and the mark spelled out as
        // a word.
        const std::string pdfRow = std::string("C2 not found ") + (c.mark[0] == 'F' ? "FAIL" : "PASS");
        EXPECT_NE(out.pdfText.find(pdfRow), std::string::npos) << out.pdfText;
    }
}

// A breaker whose travel never moved fails the velocity check that only
// velocity limits ask for, and passes the checks without limits, in the XML
// report, the workbook and the exporter's PDF.
TEST(XmlReportOfShots, AStillBreakerFailsItsVelocityLimits) {
    platform::ScopedScriptedUi ui;
    TempDir dir;
    auto test = std::make_unique<ostaTest>();
    // The faults keep contact 2's full operations (−1) but hold the travel channel still.
    ASSERT_EQ(test->Load(FixtureShot(1, false, {-1, true}).Write(dir / "SHOT1.DAT")), 1);
    for (TravelAnalysis* travel : {&test->plan.openTravel, &test->plan.closeTravel}) {
        // Velocity limits are set on the loaded plan after Load, so they take effect at export.
        travel->velocityLow = 1.0;
        travel->velocityHigh = 20.0;
    }
    const std::string xml = dir / "SHOT1.xml";
    ASSERT_EQ(test->ExportXmlWith(xml, nullptr), 1);
    ASSERT_EQ(test->ExportExcel(dir / "SHOT1.xlsx", nullptr), 1);
    const ReportOutputs out = ProduceOutputs(dir, xml, dir / "SHOT1.xlsx");
    EXPECT_EQ(out.xml->Text("//travelentry/actualstroke"), "0.00");
    EXPECT_EQ(out.xml->Text("//travelentry/velocitypassfail"), "F");
    EXPECT_EQ(out.xml->Text("//travelentry/travelpassfail"), "P");
    EXPECT_EQ(out.xml->Text("//travelentry/overtravelpassfail"), "P");
    // The travel row lies five rows below the "NUM TRAVEL" label. Column 3 holds its travel mark
    // and column 5 its velocity mark.
    const int travelRow = RowOf(out.sheet, "NUM TRAVEL") + 5;
    EXPECT_EQ(out.sheet.Text(travelRow, 3), "P");
    EXPECT_EQ(out.sheet.Text(travelRow, 5), "F");
    // In the collapsed PDF text the travel's three values and marks read as one row.
    EXPECT_NE(out.pdfText.find("T1 0.00 PASS 0.00 FAIL 0.00 PASS"), std::string::npos) << out.pdfText;
}

// An instrument plan's reference code outside its table gives no analysis
// point: the point reads as none (empty), and the velocity between the points
// is not measured: 0, failing the velocity limits. In the XML report, the
// workbook and the exporter's PDF.
TEST(XmlReportOfShots, AnUnknownReferenceCodeReadsAsNoPoint) {
    platform::ScopedScriptedUi ui;
    for (const std::uint8_t code : {0, 3, 255}) {
        SCOPED_TRACE(+code);
        TempDir dir;
        auto test = std::make_unique<ostaTest>();
        ASSERT_EQ(test->Load(FixtureShot(1, false).Write(dir / "SHOT1.DAT")), 1);
        for (TravelAnalysis* travel : {&test->plan.openTravel, &test->plan.closeTravel}) {
            // Both points of the open and of the close analysis are decoded from the same
            // out-of-range code, with no table behind it.
            ostaGlobals::DecodeTravelReference(0, 0, code, 500, travel->point1);
            ostaGlobals::DecodeTravelReference(0, 1, code, 500, travel->point2);
            travel->velocityLow = 1.0;
            travel->velocityHigh = 20.0;
        }
        const std::string xml = dir / "SHOT1.xml";
        ASSERT_EQ(test->ExportXmlWith(xml, nullptr), 1);
        ASSERT_EQ(test->ExportExcel(dir / "SHOT1.xlsx", nullptr), 1);
        const ReportOutputs out = ProduceOutputs(dir, xml, dir / "SHOT1.xlsx");
        for (const char* point : {"//AP1", "//AP2", "//openap1", "//openap2", "//closeap1", "//closeap2"}) {
            EXPECT_EQ(out.xml->Text(point), "") << point;
        }
        EXPECT_EQ(out.xml->Text("//travelentry/velocity"), "0.00");
        EXPECT_EQ(out.xml->Text("//travelentry/velocitypassfail"), "F");
        for (const char* label : {"AP1", "AP2", "openap1", "closeap2"}) {
            const int row = RowOf(out.sheet, label);
            ASSERT_NE(row, 0) << label;
            EXPECT_EQ(out.sheet.Text(row, 2), "") << label;
        }
        const int travelRow = RowOf(out.sheet, "NUM TRAVEL") + 5;
        EXPECT_EQ(out.sheet.Text(travelRow, 5), "F");
        // No "CT-" text appears anywhere, so no point text was built from the unknown code.
        EXPECT_EQ(out.pdfText.find("CT-"), std::string::npos) << out.pdfText;
        EXPECT_NE(out.pdfText.find("0.00 FAIL"), std::string::npos) << out.pdfText;
    }
}

// A shot named with a byte that is not UTF-8 (copied from older media), and a
// plan whose analysis points hold numbers as large as a file may: the report
// is still UTF-8, whole and valid, and the exporter makes its PDF.
TEST(XmlReportOfShots, OddFileNamesAndOutsizedPlanValuesStillMakeAValidReport) {
    platform::ScopedScriptedUi ui;
    const double huge = testsupport::kOutsizedPointValue;
    const struct {
        const char* name;
        const char* shotName;
        const char* shownName;
        TravelPoint point1;
        TravelPoint point2;
    } cases[] = {
        {"a Latin-1 name", testsupport::kLatin1ShotName, testsupport::kLatin1ShotNameUtf8, {0, 0, 0}, {2, 0, 0.5}},
        {"huge distances and times", "SHOT1.DAT", "SHOT1.DAT", {3, 0, huge}, {6, huge, huge}},
        {"huge percent and distance", "SHOT1.DAT", "SHOT1.DAT", {1, huge, 0}, {0, 0, -huge}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        auto test = std::make_unique<ostaTest>();
        ASSERT_EQ(test->Load(FixtureShot(1, false).Write(dir / c.shotName)), 1);
        for (TravelAnalysis* travel : {&test->plan.openTravel, &test->plan.closeTravel}) {
            travel->point1 = c.point1;
            travel->point2 = c.point2;
        }
        const std::string xml = dir / "report.xml";
        ASSERT_EQ(test->ExportXmlWith(xml, nullptr), 1);
        const std::string text = testsupport::ReadFile(xml);
        // The whole file must be valid UTF-8, even when the shot's name was not.
        EXPECT_TRUE(platform::IsValidUtf8(text));
        EXPECT_TRUE(Conforms(xml));
        const auto report = Parse(text);
        EXPECT_EQ(report->Text("//filename"), c.shownName);
        const std::string pdf = dir / "report.pdf";
        ASSERT_EQ(RunExporter({kTemplate, kSchema, xml, pdf}), 0);
        int pages = 0;
        EXPECT_NE(PdfText(pdf, pages).find(c.shownName), std::string::npos);
    }
}

TEST(XmlReportOfShots, TheExporterRefusesABrokenReportAndAMissingTemplate) {
    platform::ScopedScriptedUi ui;
    TempDir dir;
    auto test = std::make_unique<ostaTest>();
    ASSERT_EQ(test->Load(FixtureShot(1, false).Write(dir / "SHOT1.DAT")), 1);
    const std::string xml = dir / "report.xml";
    ASSERT_EQ(test->ExportXmlWith(xml, nullptr), 1);
    EXPECT_NE(RunExporter({dir / "absent.mrt", kSchema, xml, dir / "a.pdf"}), 0);
    std::string broken = testsupport::ReadFile(xml);
    // "<testtypeint>1</testtypeint>" is 13 + 1 + 14 = 28 characters, so only the digit changes. If
    // the element were absent, find would return npos and replace would throw std::out_of_range.
    broken.replace(broken.find("<testtypeint>1</testtypeint>"), 28, "<testtypeint>9</testtypeint>");
    EXPECT_NE(RunExporter({kTemplate, kSchema, dir.WriteFile("broken.xml", broken), dir / "b.pdf"}), 0);
    // Type 9 breaks the schema, and the exporter refuses that report as well.
    EXPECT_FALSE(Conforms(dir / "broken.xml"));
}

}  // namespace
