// What a shot recorded decides what every form shows. A generated table of
// Tickwell shots over the shot types, the contact channels (none, one, three,
// twelve, three with resistors), the travel channels (none, T1, T2 only, T4
// only, T4-T6, all six), the coil and voltage channels (none, I1, I2 only, I1
// and I2, V1), the wipe override (off, on), a manual stroke (off, on) and
// SCR's channel 250 (both words, absent, one word) is read from Tickwell's
// text results file, results page and print, chart results box and
// test-object XML, from Ostaline's XML report and shot-header grid of the
// same file, and for a generated sample of the rows from both programs' test
// workbooks, both PDF reports and Tickwell's own workbook: a pole spread only
// where a contact has a time, a wipe only from a travel channel or the plan's
// override, SLOW-C touch and wipe only from a travel channel and for the
// contacts recorded (a wipe is a distance, never negative), the SCR readings
// only from channel 250, V1 from a recorded V1 channel and the initiator
// current from a recorded I1 channel whatever the type (0 without them), no
// Actual Stroke section in the chart box of a multi-operation shot, and the
// grid's travel groups for the recorded travels only.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/xlsx/testing/xlsx_reader.h"
#include "testsupport/records/times_not_found_shots.h"
#include "tickwell/report/tests/loaded_shot_fixture.h"
#include "tickwell/report/tests/ostaline_grid.h"
#include "tickwell/report/tests/ostaline_reports.h"
#include "tickwell/report/tests/report_forms.h"
#include "tickwell/report/tests/travel_forms.h"

using namespace tickwell;

namespace {

constexpr int kSamples = testsupport::kNotFoundShotSamples;
constexpr int kV1Low = 185, kV1High = 201;  // the V1 channel's sample range
constexpr int kI1Peak = 60, kI2Peak = 40;   // the currents' peaks, counts from zero (128)
constexpr double kAmperesPerCount = 0.164;
constexpr double kWipeOverride = 0.75;      // inches, contact 1
// The rows whose workbooks and PDF reports are read: every kSampleStride-th
// row of a type, a stride prime to every dimension's size.
constexpr int kSampleStride = 11;

// The contact channels: the first `count` contacts, 1 ms apart.
struct ContactSet {
    const char* name;
    int count;
    bool resistor;
};
constexpr ContactSet kContactSets[] = {
    {"no contacts", 0, false}, {"1 contact", 1, false},   {"3 contacts", 3, false},
    {"12 contacts", 12, false}, {"3 contacts with resistors", 3, true},
};

// The travel channels recorded, by travel number.
struct TravelSet {
    const char* name;
    std::vector<int> numbers;
};
const TravelSet kTravelSets[] = {
    {"no travel", {}}, {"T1", {1}}, {"T2 only", {2}}, {"T4 only", {4}}, {"T4-T6", {4, 5, 6}}, {"T1-T6", {1, 2, 3, 4, 5, 6}},
};

struct CoilSet {
    const char* name;
    bool i1;
    bool i2;
    bool v1;
};
constexpr CoilSet kCoilSets[] = {
    {"", false, false, false}, {", I1", true, false, false}, {", I2 only", false, true, false},
    {", I1 and I2", true, true, false}, {", V1", false, false, true},
};

// SCR's channel 250: both words (current 0x1234, resistance 0x5678 tenths),
// absent, or one word only.
enum class Scr { Words, Absent, Short };

struct ShotCase {
    std::uint16_t type;
    ContactSet contacts;
    const TravelSet* travel;
    CoilSet coil;
    bool wipeOverride;
    bool manual;
    Scr scr;
    bool sampled;  // its workbooks and PDF reports are read too

    std::string Name() const {
        static const char* const kTypes[] = {"OPEN", "CLOSE", "O-C", "C-O", "O-C-O", "SLOW-C", "SCR"};
        return std::string(kTypes[type]) + ", " + contacts.name + ", " + travel->name + coil.name +
               (wipeOverride ? ", wipe override" : "") + (manual ? ", manual stroke" : "") +
               (scr == Scr::Absent ? ", no channel 250" : scr == Scr::Short ? ", channel 250 of one word" : "");
    }
    bool Single() const { return type <= 1; }
    bool Timed() const { return type <= 4; }
    bool HasTravel() const { return !travel->numbers.empty(); }
    int Travels() const { return static_cast<int>(travel->numbers.size()); }
    // The spread of the contacts' times: they operate 1 ms apart.
    std::string Spread() const { return std::to_string(contacts.count - 1) + ".000"; }
    std::string V1Nominal() const { return coil.v1 ? std::to_string(kV1High) : "0"; }
    std::string V1Min() const { return coil.v1 ? std::to_string(kV1Low) : "0"; }
    // The initiator current is I1's peak; I2 is never read as it.
    std::string InitiatorCurrent() const {
        char text[32];
        std::snprintf(text, sizeof text, "%.3f", coil.i1 ? kI1Peak * kAmperesPerCount : 0.0);
        return text;
    }
    bool ScrReadings() const { return type == 6 && scr == Scr::Words; }
    // SLOW-C touch and wipe of contact k.
    bool SlowCloseShown(int k) const { return type == 5 && HasTravel() && k <= contacts.count; }
};

// Every combination of the dimensions for one shot type.
std::vector<ShotCase> Cases(std::uint16_t type) {
    std::vector<ShotCase> cases;
    for (const ContactSet& contacts : kContactSets)
        for (const TravelSet& travel : kTravelSets)
            for (const CoilSet& coil : kCoilSets)
                for (const bool wipe : {false, true})
                    for (const bool manual : {false, true})
                        for (const Scr scr : {Scr::Words, Scr::Absent, Scr::Short})
                            if (type == 6 || scr == Scr::Words) {
                                const bool sampled = cases.size() % kSampleStride == 0;
                                cases.push_back({type, contacts, &travel, coil, wipe, manual, scr, sampled});
                            }
    return cases;
}

// The travel counts down as the breaker closes (from 1800 to 1000 counts).
// A SLOW-C travel holds the touch positions of contacts 1-3 and then the
// final position, counting down too: a wipe taken as final less touch would
// read negative.
std::string WriteShot(const ShotCase& c, const std::string& path) {
    testsupport::PlanBuilder plan;
    if (c.wipeOverride) plan.WipeOverride(1, kWipeOverride);
    if (c.manual) plan.ManualStroke(4.0);
    // An SCR shot is built as a SLOW-C one (the same contact changes) when
    // channel 250 is not to hold both words.
    const bool ownScr = c.type == 6 && c.scr != Scr::Words;
    testsupport::ShotFileBuilder shot =
        testsupport::OperatingShot(ownScr ? 5 : c.type, c.contacts.resistor, plan, c.contacts.count);
    if (ownScr) shot.Type(6);
    if (c.scr == Scr::Short) shot.Channel(250, {0x34, 0x12});
    for (const int number : c.travel->numbers) {
        const int code = 27 + number;
        if (c.type == 5) shot.Channel(code, {1800, 1790, 1780, 1000});
        else shot.Channel(code, testsupport::TravelRamp(kSamples, 40 * 20, 60 * 20, 1800, 1000));
    }
    if (c.coil.i1) shot.Channel(96, testsupport::AnalogWave(kSamples, 128, kI1Peak, 200));
    if (c.coil.i2) shot.Channel(97, testsupport::AnalogWave(kSamples, 128, kI2Peak, 200));
    if (c.coil.v1) shot.Channel(25, testsupport::AnalogWave(kSamples, (kV1Low + kV1High) / 2, 8, 200));
    return shot.Write(path);
}

std::string Between(const std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at == std::string::npos) return "<absent>";
    const std::size_t begin = at + from.size();
    return text.substr(begin, text.find(to, begin) - begin);
}

using report_forms::Trim;

// Every spread a form shows reads a value only where a contact has a time,
// and a mark only beside a value.
void ExpectDeltas(const ShotCase& c, const std::vector<report_forms::Shown>& deltas) {
    if (c.Timed()) { EXPECT_FALSE(deltas.empty()) << "no delta line"; }
    for (const report_forms::Shown& delta : deltas) {
        const std::string mark = delta.mark.value_or("");
        if (c.Timed() && c.contacts.count > 0) {
            EXPECT_EQ(delta.time, c.Spread()) << delta.time << " " << mark;
        } else {
            EXPECT_EQ(delta.time, "") << "a spread without contacts, marked " << mark;
            EXPECT_EQ(mark, "") << "a mark beside no spread";
        }
    }
}

// The spreads of a form read by its reader.
std::vector<report_forms::Shown> DeltasOf(const report_forms::Form& form) {
    std::vector<report_forms::Shown> deltas;
    for (const auto& [key, shown] : form)
        if (key.second == report_forms::kDeltaRow) deltas.push_back(shown);
    return deltas;
}

// The wipe cell of contact 1 of a single operation, blank as "".
void ExpectWipe(const ShotCase& c, const std::string& wipe) {
    if (c.wipeOverride) {
        EXPECT_EQ(wipe, "0.75");
    } else if (c.HasTravel()) {
        EXPECT_FALSE(wipe.empty());
        EXPECT_NE(wipe, "0.00") << "the contacts move with the travel";
    } else {
        EXPECT_EQ(wipe, "") << "a wipe without a travel channel";
    }
}

// Contact 1's wipe in a form's contact table of a single operation.
void ExpectFirstWipe(const ShotCase& c, const report_forms::Form& form) {
    if (!c.Single() || c.contacts.count == 0) return;
    const auto row = form.find({c.type == 0 ? "CONTACT (OPEN)" : "CONTACT (CLOSE)", 1});
    ASSERT_NE(row, form.end()) << "contact 1's row";
    ExpectWipe(c, row->second.wipe.value_or(""));
}

// A label's value in a test object's workbook: the label in the first
// column, its value beside it.
std::string LabelValue(const xlsx_testing::SavedSheet& sheet, const std::string& label) {
    for (int row = 1; row <= 400; ++row)
        if (sheet.Text(row, 1) == label) return sheet.Text(row, 2);
    return "<absent>";
}

class RecordedChannelsTest : public LoadedShotTest, public ::testing::WithParamInterface<std::uint16_t> {
protected:
    static void CheckText(const ShotCase& c, CTimerTest& test) {
        SCOPED_TRACE("text results file");
        ResultsReport report;
        report.Attach(nullptr, &test.results);
        const std::string text = report.ShotTextReport();
        const report_forms::Form form = report_forms::TextForm(text);
        std::vector<report_forms::Shown> deltas;
        for (std::size_t at = text.find("Delta Time: "); at != std::string::npos;
             at = text.find("Delta Time: ", at + 1))
            deltas.push_back(report_forms::DeltaOf(text.substr(at, text.find('\n', at) - at)));
        ExpectDeltas(c, deltas);
        ExpectFirstWipe(c, form);
        if (c.type == 5) {
            for (int k = 1; k <= 3; ++k) {
                SCOPED_TRACE("touch row " + std::to_string(k));
                const std::string row = "  " + std::to_string(k) + "\t";
                const std::size_t at = text.find(row);
                EXPECT_EQ(at != std::string::npos, k <= c.contacts.count) << text;
                if (at == std::string::npos) continue;
                const std::string line = text.substr(at + row.size(), text.find('\n', at) - at - row.size());
                if (c.HasTravel()) {
                    EXPECT_EQ(line.find('-'), std::string::npos) << line;
                    EXPECT_GT(std::stod(line.substr(line.find('\t') + 1)), 0.0) << line;
                } else {
                    EXPECT_EQ(Trim(line), "") << line;
                }
            }
        }
        if (c.type == 6) {
            EXPECT_EQ(Trim(Between(text, "Test Current:", "\n")), c.ScrReadings() ? "466.0 AMPS" : "");
            EXPECT_EQ(Trim(Between(text, "Static Resistance:", "\n")), c.ScrReadings() ? "Over Range" : "");
        }
        if (c.Timed() || c.type == 6) {
            EXPECT_EQ(Between(text, "V1 Nominal: ", "\n"), c.V1Nominal() + "V");
            EXPECT_EQ(Between(text, "V1 Min: ", "\n"), c.V1Min() + "V");
            EXPECT_EQ(Between(text, "Initiator Current: ", "\n"), c.InitiatorCurrent() + " AMPS");
        }
    }

    static void CheckPage(const ShotCase& c, CTimerTest& test) {
        ForPageAndPrint(test, [&](const RecordingSink& sink) {
            std::vector<report_forms::Shown> deltas;
            for (const std::string& text : TextsAt(sink, ": Delta Time(ms): "))
                deltas.push_back(report_forms::DeltaOf(": " + text));
            ExpectDeltas(c, deltas);
            ExpectFirstWipe(c, report_forms::PageForm(sink, static_cast<int>(test.results.contactCount)));
        });
    }

    static void CheckChartBox(const ShotCase& c, CTimerTest& test) {
        SCOPED_TRACE("chart's results box");
        const platform::chart::Table table = travel_forms::ResultsBoxInHand(test.results);
        bool actualStroke = false;
        for (int r = 0; r < table.rows; ++r)
            for (int col = 0; col < table.columns; ++col)
                if (table.Cell(r, col).text.find("Actual Stroke") != std::string::npos) actualStroke = true;
        EXPECT_EQ(actualStroke, c.Single() && c.manual && c.HasTravel());
    }

    static void CheckXml(const ShotCase& c, const pugi::xml_document& xml) {
        const auto element = [&xml](const std::string& name) { return xml.select_node(("//" + name).c_str()).node(); };
        const report_forms::Form form = report_forms::XmlForm(xml);
        ExpectDeltas(c, DeltasOf(form));
        ExpectFirstWipe(c, form);
        for (int k = 1; k <= 3; ++k) {
            // Every entry stays; a value only where a travel channel and contact k recorded it.
            const auto touch = element("slowclosetouch" + std::to_string(k));
            const auto wipe = element("slowclosewipe" + std::to_string(k));
            ASSERT_TRUE(touch && wipe) << "slow-close entry " << k;
            const bool shown = c.SlowCloseShown(k);
            EXPECT_EQ(std::string(touch.text().get()).empty(), !shown) << touch.text().get();
            EXPECT_EQ(std::string(wipe.text().get()).empty(), !shown) << wipe.text().get();
            // Contact k touched (800 - 10 (k - 1)) counts before the final position.
            if (shown) { EXPECT_GT(std::stod(wipe.text().get()), 0.0) << wipe.text().get(); }
            if (shown && k > 1) {
                const double before = std::stod(element("slowclosewipe" + std::to_string(k - 1)).text().get());
                EXPECT_GT(before, std::stod(wipe.text().get())) << "contact " << k - 1 << " touched first";
            }
        }
        ASSERT_TRUE(element("testcurrent") && element("teststaticresistance"));
        EXPECT_EQ(std::string(element("testcurrent").text().get()), c.ScrReadings() ? "466.0 AMPS" : "");
        EXPECT_EQ(std::string(element("teststaticresistance").text().get()), c.ScrReadings() ? "Over Range" : "");
        if (const auto v1 = element("v1nominal")) { EXPECT_EQ(std::string(v1.text().get()), c.V1Nominal() + "V"); }
        if (const auto current = element("initiatorcurrent")) {
            EXPECT_EQ(std::string(current.text().get()), c.InitiatorCurrent() + " A");
        }
    }

    // The PDF report laid out from an XML report, read as its text.
    void CheckPdf(const ShotCase& c, const pugi::xml_document& xml, const std::string& xmlPath) {
        SCOPED_TRACE("PDF report");
        const std::string pdfPath = dir / "REPORT.pdf";
        const std::string text = report_forms::PdfReportText(xmlPath, pdfPath);
        // "Delta Time(ms): 2.000 (P/F) = P", its label kept beside a blank spread.
        std::vector<report_forms::Shown> deltas;
        static const std::regex delta(R"(Delta Time\(ms\):[^\n]*)");
        for (std::sregex_iterator it(text.begin(), text.end(), delta), end; it != end; ++it)
            deltas.push_back(report_forms::DeltaOf(std::regex_replace(it->str(), std::regex(" (P)ASS$| (F)AIL$"), "  $1$2")));
        EXPECT_EQ(deltas.size(), report_forms::XmlSectionTitles(xml).size()) << "a spread line a contact section";
        ExpectDeltas(c, deltas);
        for (int k = 1; k <= 3; ++k) {
            const std::string touch = "Touch " + std::to_string(k);
            EXPECT_EQ(text.find(touch) != std::string::npos, c.SlowCloseShown(k)) << touch << "\n" << text;
        }
        EXPECT_EQ(text.find("Test Current") != std::string::npos, c.ScrReadings()) << text;
        EXPECT_EQ(text.find("Static Resistance") != std::string::npos, c.ScrReadings()) << text;
        if (c.Timed() || c.type == 6) {
            std::smatch v1, current;
            ASSERT_TRUE(std::regex_search(text, v1, std::regex(R"(V1 Nominal\s+(\S+))"))) << text;
            EXPECT_EQ(v1[1], c.V1Nominal() + "V");
            ASSERT_TRUE(std::regex_search(text, current, std::regex(R"(Initiator Current\s+(\S+))"))) << text;
            EXPECT_EQ(current[1], c.InitiatorCurrent());
        }
        if (c.Single() && c.contacts.count > 0) {
            // The contact table's heading and contact 1's row; the wipe is the
            // last column (no marks: the plan sets no limits), blank when the
            // row has fewer cells than the heading names.
            std::smatch table;
            ASSERT_TRUE(std::regex_search(text, table, std::regex(R"(\n[ \t]*(Channel[^\n]*)\n[ \t]*C1[ \t]+([^\n]*))")))
                << text;
            const std::vector<std::string> headings =
                report_forms::Split(std::regex_replace(Trim(table[1]), std::regex("  +"), "|"), '|');
            ASSERT_EQ(headings.back(), "Wipe (in.)");
            std::istringstream cells("C1 " + table[2].str());
            std::vector<std::string> words;
            for (std::string word; cells >> word;) words.push_back(word);
            ExpectWipe(c, words.size() == headings.size() ? words.back() : "");
        }
    }

    static void CheckTestWorkbook(const ShotCase& c, const std::string& path) {
        SCOPED_TRACE("test object's workbook");
        const auto book = xlsx_testing::ReadXlsx(path);
        ASSERT_TRUE(book);
        const xlsx_testing::SavedSheet& sheet = book->sheets[0];
        ExpectDeltas(c, DeltasOf(report_forms::TestWorkbookForm(sheet, c.contacts.count)));
        if (c.Single() && c.contacts.count > 0) {
            // The contact table's "WIPE" column (a column apart from the
            // others where a resistor shot has no bounce) on contact 1's row.
            std::string wipe = "<absent>";
            for (int row = 1; row <= 400 && wipe == "<absent>"; ++row)
                for (int column = 2; column <= 8; ++column)
                    if (sheet.Text(row, 1) == "CHANNEL" && sheet.Text(row, column) == "WIPE" &&
                        sheet.Text(row + 1, 1) == "1")
                        wipe = Trim(sheet.Text(row + 1, column));
            ExpectWipe(c, wipe);
        }
        for (int k = 1; k <= 3; ++k) {
            const bool shown = c.SlowCloseShown(k);
            const std::string touch = LabelValue(sheet, "SLOW CLOSE TOUCH" + std::to_string(k));
            const std::string wipe = LabelValue(sheet, "SLOW CLOSE WIPE1" + std::to_string(k));
            EXPECT_EQ(touch.empty(), !shown) << "touch " << k << ": " << touch;
            EXPECT_EQ(wipe.empty(), !shown) << "wipe " << k << ": " << wipe;
            if (shown) { EXPECT_GT(std::stod(wipe), 0.0) << wipe; }
        }
        EXPECT_EQ(LabelValue(sheet, "TEST CURRENT"), c.ScrReadings() ? "466.0 AMPS" : "");
        EXPECT_EQ(LabelValue(sheet, "STATIC RESISTANCE"), c.ScrReadings() ? "Over Range" : "");
        EXPECT_EQ(LabelValue(sheet, "V1 NOMINAL"), c.V1Nominal() + "V");
        EXPECT_EQ(LabelValue(sheet, "INITIATOR CURRENT"), c.InitiatorCurrent() + " A");
    }

    void CheckShotWorkbook(const ShotCase& c, const std::string& shotPath, CTimerTest& test) {
        SCOPED_TRACE("shot's workbook");
        const auto book = ShotWorkbook(shotPath, test);
        if (!book) return;
        const report_forms::Form form = report_forms::WorkbookForm(book->sheets[0], c.contacts.count);
        ExpectDeltas(c, DeltasOf(form));
        ExpectFirstWipe(c, form);
    }

    // Ostaline's grid beside the graph: a row a recorded contact, a travel
    // group a recorded travel (numbered by entry order), V1 and the
    // initiator current from their channels.
    static void CheckGrid(const ShotCase& c, const std::string& shotPath) {
        SCOPED_TRACE("Ostaline's shot-header grid");
        const std::vector<OstalineGridRow> rows = OstalineGridRows(shotPath);
        ASSERT_FALSE(rows.empty());
        int contacts = 0;
        std::vector<std::string> travelGroups;
        std::vector<std::string> readings;  // in the grid's order
        for (const OstalineGridRow& row : rows) {
            if (row.group == "Contacts" && row.name != "Channel") ++contacts;
            if (row.group.rfind("Travel T", 0) == 0 && row.name == "Stroke") {
                travelGroups.push_back(row.group);
                EXPECT_NE(row.value.rfind("0.00\t", 0), 0u) << row.group << " stroke " << row.value;
            }
            if (row.group == "Travel Analysis" && row.name != "Channel") travelGroups.push_back(row.name);
            if (row.name == "V1 Nominal") { readings.push_back(row.value); }
            if (row.name == "Initiator Current") { readings.push_back(row.value); }
        }
        EXPECT_EQ(readings, (std::vector<std::string>{c.InitiatorCurrent() + " A", c.V1Nominal() + " V"}));
        EXPECT_EQ(contacts, c.type == 6 ? 0 : c.contacts.count) << "SCR times no contact";
        const int travels = c.Timed() ? c.Travels() : 0;
        ASSERT_EQ(static_cast<int>(travelGroups.size()), travels);
        for (int n = 1; n <= travels; ++n)
            EXPECT_EQ(travelGroups[n - 1], (c.Single() ? "Travel T" : "   T") + std::to_string(n));
    }
};

TEST_P(RecordedChannelsTest, EveryFormShowsOnlyWhatTheShotRecorded) {
    for (const ShotCase& c : Cases(GetParam())) {
        SCOPED_TRACE(c.Name());
        const std::string shotPath = WriteShot(c, dir / "SHOT1.DAT");
        CTimerTest test;
        ASSERT_TRUE(LoadShot(shotPath, test));
        CheckText(c, test);
        CheckPage(c, test);
        CheckChartBox(c, test);
        CheckGrid(c, shotPath);
        ASSERT_EQ(test.ExportXml(dir / "SHOT1.xml", nullptr), 1);
        ASSERT_TRUE(WriteOstalineReports(shotPath, dir / "OSTA1.xml", dir / "OSTA1.xlsx"));
        for (const auto& [who, xmlPath] : {std::pair<std::string, std::string>{"test object's", dir / "SHOT1.xml"},
                                           {"Ostaline's", dir / "OSTA1.xml"}}) {
            SCOPED_TRACE(who + " XML report");
            pugi::xml_document xml;
            ASSERT_TRUE(xml.load_file(xmlPath.c_str(), pugi::parse_default | pugi::parse_ws_pcdata_single));
            CheckXml(c, xml);
            if (c.sampled) CheckPdf(c, xml, xmlPath);
        }
        if (c.sampled) {
            ASSERT_EQ(test.ExportExcel(dir / "TEST1.xlsx", nullptr), 1);
            CheckTestWorkbook(c, dir / "TEST1.xlsx");
            {
                SCOPED_TRACE("Ostaline's");
                CheckTestWorkbook(c, dir / "OSTA1.xlsx");
            }
            CheckShotWorkbook(c, shotPath, test);
        }
        if (HasFailure()) break;  // one shot's failures tell the story
    }
}

std::string TypeName(const ::testing::TestParamInfo<std::uint16_t>& info) {
    static const char* const kTypes[] = {"Open", "Close", "OpenClose", "CloseOpen", "OpenCloseOpen", "SlowClose", "Scr"};
    return kTypes[info.param];
}

INSTANTIATE_TEST_SUITE_P(EveryShotType, RecordedChannelsTest, ::testing::Range<std::uint16_t>(0, 7), TypeName);

}  // namespace
