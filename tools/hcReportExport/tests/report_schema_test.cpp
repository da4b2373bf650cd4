/*
 * Tests that report XML files pass or fail a schema as the report writer's output should. Fixture
 * reports are validated as they are, with CR LF line ends, and after one text substitution or the
 * removal of whole sections, each of which the test expects to be accepted or refused. Most checks
 * go through Validates, which writes the text to a temporary file and validates that path. The
 * last tests cover an unreadable schema, a truncated document, and one compiled Schema reused
 * across many reports.
 */
#include "tools/hcReportExport/report_schema.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tools/hcReportExport/tests/report_fixtures.h"

namespace {

using report_fixtures::LoadReport;
using report_fixtures::ReplaceOnce;

// One edit of a fixture: the report to load, a label printed when the case fails, and the text
// `from` that is replaced once by `to`.
struct Variant {
    const char* report;
    const char* what;
    const char* from;
    const char* to;
};

// The directory lives only for this call, so the file r.xml exists just while
// ValidateAgainstSchema reads it. Every call gets its own directory, so cases cannot see each
// other's files.
bool Validates(const std::string& xml, std::string& error) {
    testsupport::TempDir dir;
    return report::ValidateAgainstSchema(report_fixtures::SchemaPath(), dir.WriteFile("r.xml", xml), error);
}

// Each fixture, and the same with the writer's CR LF line ends.
TEST(ReportSchema, AcceptsEachTestTypeFamily) {
    // Each fixture is checked twice: first from its data path on disk, then as text rewritten with
    // CR LF line ends and written to a temporary file.
    for (const char* name : report_fixtures::kReports) {
        std::string error;
        EXPECT_TRUE(
            report::ValidateAgainstSchema(report_fixtures::SchemaPath(), report_fixtures::DataPath(name), error))
            << name << ":\n"
            << error;
        std::string crlf;
        // Turns every LF into CR LF, so "a\nb" becomes "a\r\nb", while all other characters are
        // copied unchanged.
        for (char c : LoadReport(name)) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        EXPECT_TRUE(Validates(crlf, error)) << name << " with CR LF:\n" << error;
    }
}

// Texts the writer produces in other cases than the fixtures show.
TEST(ReportSchema, AcceptsEveryFormOfTheFormattedTexts) {
    // Each `from` must match the fixture text exactly, including tabs, double spaces and entity
    // escapes such as &lt;. The replacement is another form the writer can produce, so the schema
    // must accept it.
    const Variant cases[] = {
        {"close_noresistors.xml", "delay O-C", "<delay>Delay: None", "<delay>Delay: 300 (ms)"},
        {"close_noresistors.xml", "delay C-O", "<delay>Delay: None", "<delay>Delay: CONTACT #1"},
        {"oco_resistors.xml", "delay O-C-O with delay2", "Delay (O-C): 300 (ms), Delay (C-O): 25 (ms)",
         "Delay (O-C): 0 (ms), Delay (C-O): 12 (ms)"},
        {"close_noresistors.xml", "insertion resistor < 1000", "Insertion Resistor:  None",
         "Insertion Resistor: &lt; 1000 OHMS"},
        {"close_noresistors.xml", "insertion resistor > 2000", "Insertion Resistor:  None",
         "Insertion Resistor: &gt; 2000 OHMS"},
        {"close_noresistors.xml", "velocity mode 2", "<velocity>Velocity = 12.00 / Time(AP1 to AP2)",
         "<velocity>Velocity = 3.50 * Dist(AP1 to AP2)/Stroke"},
        {"close_noresistors.xml", "velocity mode 3", "<velocity>Velocity = 12.00 / Time(AP1 to AP2)",
         "<velocity>Velocity = C / Delta T (1.50/2.25)"},
        {"close_noresistors.xml", "manual stroke mode 0",
         "Manual Stroke Override: Disabled  Velocity = 12.00 / Time(AP1 to AP2)",
         "Manual Stroke Override: Disabled  Velocity Calculation:  Normal"},
        {"close_noresistors.xml", "manual stroke unknown mode",
         "<manualstroke>Manual Stroke Override: Disabled  Velocity = 12.00 / Time(AP1 to AP2)</manualstroke>",
         "<manualstroke></manualstroke>"},
        {"close_noresistors.xml", "reference kind 5", "<openap1>CT</openap1>",
         "<openap1>1.25 in. + 3.000 ms</openap1>"},
        {"close_noresistors.xml", "reference kind 6", "<openap1>CT</openap1>",
         "<openap1>12.70 mm - 0.500 ms</openap1>"},
        {"close_noresistors.xml", "reference kind 3", "<AP2>CT-2.000 ms</AP2>", "<AP2>CT+1.500 ms</AP2>"},
        {"close_noresistors.xml", "reference kind 2", "<AP2>CT-2.000 ms</AP2>", "<AP2>0.75 deg</AP2>"},
        {"close_noresistors.xml", "SCR current", "<testcurrent></testcurrent>",
         "<testcurrent>100.0 AMPS</testcurrent>"},
        {"close_noresistors.xml", "SCR over range", "<teststaticresistance></teststaticresistance>",
         "<teststaticresistance>Over Range</teststaticresistance>"},
        {"close_noresistors.xml", "SCR resistance", "<teststaticresistance></teststaticresistance>",
         "<teststaticresistance>35.2 u-Ohms</teststaticresistance>"},
        {"close_noresistors.xml", "slow close", "<slowclosetouch1></slowclosetouch1>",
         "<slowclosetouch1>-0.25</slowclosetouch1>"},
        {"close_noresistors.xml", "a value printf made of no number", "<contacttime>61.775</contacttime>",
         "<contacttime>-nan</contacttime>"},
        {"close_noresistors.xml", "single-digit %2d channel", "<contactchannel>3</contactchannel>",
         "<contactchannel>24</contactchannel>"},
        {"close_noresistors.xml", "a 30-character plan text", "<station>Riverside Substation</station>",
         "<station>ÄÖÜ Riverside Substation 12345</station>"},
        {"close_noresistors.xml", "delta without the check", "Delta Time(ms): 13.425  (P/F) = F",
         "Delta Time(ms): 13.425  "},
        {"close_noresistors.xml", "report time PM", "Dec 14, 2026 09:08 AM", "Jan 01, 2027 12:59 PM"},
        {"open_resistors.xml", "on-time marks",
         "<showpassfail>0</showpassfail>\n\t\t\t<ontimedata>\n\t\t\t\t<channel> "
         "1</channel>\n\t\t\t\t<passorfail></passorfail>",
         "<showpassfail>1</showpassfail>\n\t\t\t<ontimedata>\n\t\t\t\t<channel> "
         "1</channel>\n\t\t\t\t<passorfail>F</passorfail>"},
    };
    // error is declared inside the loop, so a failure message shows only the text from its own
    // case.
    for (const Variant& c : cases) {
        std::string error;
        EXPECT_TRUE(Validates(ReplaceOnce(LoadReport(c.report), c.from, c.to), error)) << c.what << ":\n" << error;
    }
}

TEST(ReportSchema, AcceptsTestTypesWithoutContactSections) {
    std::string xml = LoadReport("close_noresistors.xml");
    // The erase removes everything from the ctanalysis block up to the travelinfo line. This
    // relies on both markers being present and on ctanalysis coming first.
    const std::size_t from = xml.find("\t\t<ctanalysis>");
    const std::size_t to = xml.find("\t\t<travelinfo>");
    xml.erase(from, to - from);
    // With the contact sections removed, the test type is also changed, because a CLOSE report
    // without them is not a form the writer produces.
    xml = ReplaceOnce(xml, "<testtype>CLOSE</testtype>", "<testtype>SLOW CLOSE</testtype>");
    std::string error;
    EXPECT_TRUE(Validates(xml, error)) << error;
}

// What the writer never produces.
TEST(ReportSchema, RefusesWhatTheWriterNeverWrites) {
    // Each case makes one change the writer never makes. Validation must fail, and the message
    // must name a line so the fault can be found in the file.
    const Variant cases[] = {
        {"close_noresistors.xml", "another root", "<halcyrareport>", "<report>"},
        {"close_noresistors.xml", "missing element", "\t\t<station>Riverside Substation</station>\n", ""},
        {"close_noresistors.xml", "swapped elements", "<testtype>CLOSE</testtype>\n\t\t\t<testtypeint>1</testtypeint>",
         "<testtypeint>1</testtypeint>\n\t\t\t<testtype>CLOSE</testtype>"},
        {"close_noresistors.xml", "unknown element", "<comment2></comment2>", "<comment2></comment2><comment3/>"},
        {"close_noresistors.xml", "an attribute", "<ctanalysis>", "<ctanalysis kind=\"1\">"},
        {"close_noresistors.xml", "unknown test type", "<testtype>CLOSE</testtype>", "<testtype>TRIP</testtype>"},
        {"close_noresistors.xml", "test type number 7", "<testtypeint>1</testtypeint>", "<testtypeint>7</testtypeint>"},
        {"close_noresistors.xml", "two decimals for %3.3lf", "<contacttime>48.350</contacttime>",
         "<contacttime>48.35</contacttime>"},
        {"close_noresistors.xml", "a mark that is no P or F", "<passfail>F</passfail>", "<passfail>X</passfail>"},
        {"close_noresistors.xml", "a 31-character plan text", "<station>Riverside Substation</station>",
         "<station>Riverside Substation 1234567890</station>"},
        {"close_noresistors.xml", "a flag of 2", "<resistor>0</resistor>\n\t\t\t<testdual>",
         "<resistor>2</resistor>\n\t\t\t<testdual>"},
        {"close_noresistors.xml", "velocity mode 1 with the old '*'", "<velocity>Velocity = 12.00 / Time(AP1 to AP2)",
         "<velocity>Velocity = 12.00 * Time(AP1 to AP2)"},
        {"close_noresistors.xml", "only half of the analysis points", "\t\t\t<closeap1>10.00 Percent</closeap1>\n", ""},
        {"close_noresistors.xml", "contact section without ctanalysis",
         "\t\t<ctanalysis>\n\t\t\t<probetime>1.250 (ms)</probetime>\n\t\t</ctanalysis>\n", ""},
        {"open_resistors.xml", "resistor title in a contact section",
         "<contacttesttype>CONTACT (OPEN)    </contacttesttype>",
         "<contacttesttype>RESISTOR (OPEN)    </contacttesttype>"},
        {"open_resistors.xml", "a trimmed section title", "<contacttesttype>CONTACT (OPEN)    </contacttesttype>",
         "<contacttesttype>CONTACT (OPEN)</contacttesttype>"},
        {"oco_resistors.xml", "bounce in a dual-operation section", "<contacttime>345.100</contacttime>",
         "<contacttime>345.100</contacttime><contactbounce>1.00</contactbounce>"},
        {"oco_resistors.xml", "a wipe in a second section",
         "<contacttime>345.100</contacttime>\n\t\t\t\t<contactcycle>20.71</contactcycle>\n\t\t\t\t<contactwipe></"
         "contactwipe>",
         "<contacttime>345.100</contacttime>\n\t\t\t\t<contactcycle>20.71</contactcycle>\n\t\t\t\t<contactwipe>0.40</"
         "contactwipe>"},
        {"oco_resistors.xml", "analysis points in a dual-operation report... the travel part of it",
         "<rotaryencoder>0.010 in./deg</rotaryencoder>", "<rotaryencoder>0.010 in./deg</rotaryencoder><AP1>CT</AP1>"},
        {"tickwell_co.xml", "transitions without their G3 flag", "<slowclosewipe3></slowclosewipe3>",
         "<slowclosewipe3></slowclosewipe3><v2transition1>N/A</v2transition1>"},
        {"tickwell_co.xml", "an unknown distance unit", "<distanceunit>deg</distanceunit>",
         "<distanceunit>ft</distanceunit>"},
    };
    for (const Variant& c : cases) {
        std::string error;
        EXPECT_FALSE(Validates(ReplaceOnce(LoadReport(c.report), c.from, c.to), error)) << c.what;
        // Checking for "line " shows that the refusal came from a located schema error and not
        // from a failure to read the file.
        EXPECT_NE(error.find("line "), std::string::npos) << c.what << ": " << error;
    }
}

// The report without the named sections (each "<tag>" .. "</tag>" block).
std::string WithoutSections(std::string xml, const std::vector<const char*>& tags) {
    // For tag "resistor1", the opening pattern is "\t\t<resistor1>\n" and the closing pattern is
    // "</resistor1>\n". The erase runs from the opening line's tabs through the closing newline,
    // so the block goes with its own line end. The indentation and the closing ">" keep
    // "resistor1" from matching "resistorontime". The search for the close starts at the open, so
    // a same-named close earlier in the file is never used.
    for (const char* tag : tags) {
        const std::string open = std::string("\t\t<") + tag + ">\n", close = std::string("</") + tag + ">\n";
        const std::size_t from = xml.find(open), to = xml.find(close, from);
        // If the opening tag is absent, from is npos and the search for the close also gives npos.
        // The test then fails with the tag name, and xml is left as it was.
        EXPECT_NE(to, std::string::npos) << tag;
        if (to != std::string::npos) xml.erase(from, to + close.size() - from);
    }
    return xml;
}

TEST(ReportSchema, KnowsWhichSectionsGoTogether) {
    struct Case {
        const char* report;
        std::vector<const char*> removed;
        bool valid;
    };
    // Some sections are valid only together. Dropping resistorontime while resistor1 stays is
    // refused, but dropping both is accepted. The same holds for the contact, resistor and on-time
    // sections in the other fixtures.
    const Case cases[] = {
        {"open_resistors.xml", {"resistor1", "resistorontime"}, true},         // the same shot without resistors
        {"oco_resistors.xml", {"resistor1", "resistor2", "resistor3"}, true},  // on-times 1 and 3 stay
        {"open_resistors.xml", {"resistorontime"}, false},
        {"oco_resistors.xml", {"resistorontime2"}, false},
        {"oco_resistors.xml", {"contact3"}, false},
        {"oco_resistors.xml", {"resistor3"}, false},
        {"tickwell_co.xml", {"contactontime"}, false},
        {"close_noresistors.xml", {"contact1"}, false},
    };
    for (const Case& c : cases) {
        std::string error;
        // The failure message names only the first removed tag, even when the case removes
        // several.
        EXPECT_EQ(Validates(WithoutSections(LoadReport(c.report), c.removed), error), c.valid)
            << c.report << " without " << c.removed.front() << ": " << error;
    }
}

TEST(ReportSchema, ReportsAnUnusableSchemaOrDocument) {
    testsupport::TempDir dir;
    std::string error;
    // A schema file cut off inside its root tag cannot be compiled, and the error must say so by
    // mentioning "schema".
    EXPECT_FALSE(report::ValidateAgainstSchema(dir.WriteFile("bad.xsd", "<xs:schema"),
                                               report_fixtures::DataPath(report_fixtures::kReports[0]), error));
    EXPECT_NE(error.find("schema"), std::string::npos);
    // A good schema with a truncated report must be refused as not well-formed, which is a
    // different message from a schema error.
    EXPECT_FALSE(report::ValidateAgainstSchema(report_fixtures::SchemaPath(),
                                               dir.WriteFile("r.xml", "<halcyrareport><reportinfo>"), error));
    EXPECT_NE(error.find("not well-formed"), std::string::npos) << error;
}

// One compiled schema checks report after report, a refused one between them
// changing nothing for the next.
TEST(ReportSchema, ACompiledSchemaChecksManyReports) {
    std::string error;
    // The schema is compiled once here, and ASSERT stops the test if that fails, because every
    // later line uses schema.
    const std::unique_ptr<report::Schema> schema = report::Schema::Load(report_fixtures::SchemaPath(), error);
    ASSERT_TRUE(schema) << error;
    // Two rounds show that the refused cut.xml in the first round leaves the compiled schema able
    // to accept every fixture in the second.
    for (int round = 0; round < 2; ++round) {
        for (const char* name : report_fixtures::kReports) {
            EXPECT_TRUE(schema->Validate(LoadReport(name), name, error)) << name << ":\n" << error;
        }
        EXPECT_FALSE(schema->Validate("<halcyrareport><reportinfo>", "cut.xml", error));
        // The name passed to Validate appears in the error message, so a caller can tell which
        // report failed.
        EXPECT_NE(error.find("cut.xml is not well-formed"), std::string::npos) << error;
    }
    // Loading from a path that does not exist gives a null pointer, with an error containing
    // "cannot be used".
    EXPECT_FALSE(report::Schema::Load("/nonexistent/ostareport.xsd", error));
    EXPECT_NE(error.find("cannot be used"), std::string::npos) << error;
}

}  // namespace
