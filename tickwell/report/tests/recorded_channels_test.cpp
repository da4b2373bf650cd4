// What a shot recorded decides what every form shows. A generated table of
// Tickwell shots over the shot types, the contact channels (none, one,
// three), the travel channels (none, T1, T4 only), the coil and voltage
// channels (none, I1, V1), the wipe override (off, on) and a manual stroke
// (off, on) is read from Tickwell's text results file, results page, chart
// results box and test-object XML, and from Ostaline's XML report of the same
// file: a pole spread only where a contact has a time, a wipe only from a
// travel channel or the plan's override, SLOW-C touch and wipe only from a
// travel channel and for the contacts recorded (a wipe is a distance, never
// negative), the SCR readings only from channel 250, V1 from a recorded V1
// channel whatever the type, and no Actual Stroke section in the chart box of
// a multi-operation shot.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <vector>

#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/records/times_not_found_shots.h"
#include "tickwell/graph/twChartPages.h"
#include "tickwell/graph/twGraphState.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/testobject/CTimerTest.h"
#include "tickwell/records/tests/tw_fixture.h"
#include "tickwell/report/ResultsReport.h"
#include "tickwell/report/tests/ostaline_reports.h"
#include "tickwell/report/tests/recording_sink.h"
#include "tickwell/report/tests/travel_forms.h"

using namespace tickwell;

namespace {

constexpr int kSamples = testsupport::kNotFoundShotSamples;
constexpr int kV1Low = 185, kV1High = 201;  // the V1 channel's sample range
constexpr double kWipeOverride = 0.75;      // inches, contact 1

enum class Travel { None, T1, T4Only };
enum class Coil { None, I1, V1 };
// SCR's channel 250: both words (current 0x1234, resistance 0x5678 tenths),
// absent, or one word only.
enum class Scr { Words, Absent, Short };

struct ShotCase {
    std::uint16_t type;
    int contacts;
    Travel travel;
    Coil coil;
    bool wipeOverride;
    bool manual;
    Scr scr = Scr::Words;

    std::string Name() const {
        static const char* const kTypes[] = {"OPEN", "CLOSE", "O-C", "C-O", "O-C-O", "SLOW-C", "SCR"};
        static const char* const kTravels[] = {"no travel", "T1", "T4 only"};
        static const char* const kCoils[] = {"", ", I1", ", V1"};
        return std::string(kTypes[type]) + ", " + std::to_string(contacts) + " contacts, " +
               kTravels[static_cast<int>(travel)] + kCoils[static_cast<int>(coil)] +
               (wipeOverride ? ", wipe override" : "") + (manual ? ", manual stroke" : "") +
               (scr == Scr::Absent ? ", no channel 250" : scr == Scr::Short ? ", channel 250 of one word" : "");
    }
    bool Single() const { return type <= 1; }
    bool Timed() const { return type <= 4; }
    bool HasTravel() const { return travel != Travel::None; }
};

std::vector<ShotCase> Cases() {
    std::vector<ShotCase> cases;
    for (std::uint16_t type = 0; type < 7; ++type)
        for (const int contacts : {0, 1, 3})
            for (const Travel travel : {Travel::None, Travel::T1, Travel::T4Only})
                for (const Coil coil : {Coil::None, Coil::I1, Coil::V1})
                    for (const bool wipe : {false, true})
                        for (const bool manual : {false, true})
                            for (const Scr scr : {Scr::Words, Scr::Absent, Scr::Short})
                                if (type == 6 || scr == Scr::Words)
                                    cases.push_back({type, contacts, travel, coil, wipe, manual, scr});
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
    testsupport::ShotFileBuilder shot = testsupport::OperatingShot(ownScr ? 5 : c.type, false, plan, c.contacts);
    if (ownScr) shot.Type(6);
    if (c.scr == Scr::Short) shot.Channel(250, {0x34, 0x12});
    const int travelCode = c.travel == Travel::T4Only ? 31 : 28;
    if (c.HasTravel() && c.type == 5) shot.Channel(travelCode, {1800, 1790, 1780, 1000});
    else if (c.HasTravel()) shot.Channel(travelCode, testsupport::TravelRamp(kSamples, 40 * 20, 60 * 20, 1800, 1000));
    if (c.coil == Coil::I1) shot.Channel(96, testsupport::AnalogWave(kSamples, 128, 60, 200));
    if (c.coil == Coil::V1) shot.Channel(25, testsupport::AnalogWave(kSamples, (kV1Low + kV1High) / 2, 8, 200));
    return shot.Write(path);
}

std::string Between(const std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at == std::string::npos) return "<absent>";
    const std::size_t begin = at + from.size();
    return text.substr(begin, text.find(to, begin) - begin);
}

std::string Trim(std::string s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

class RecordedChannelsTest : public TickwellGlobalsTest {
protected:
    testsupport::TempDir dir;
    platform::ScopedScriptedUi ui;

    // Every delta line of a form reads a spread only where a contact has a time.
    static void ExpectDeltas(const ShotCase& c, const std::vector<std::string>& deltas) {
        if (c.Timed()) { EXPECT_FALSE(deltas.empty()) << "no delta line"; }
        // The contacts operate 1 ms apart: one contact has no spread, three 2 ms.
        const std::string spread = c.contacts == 3 ? "2.000" : "0.000";
        for (std::string delta : deltas) {
            // The label of the mark column stays; only a value or a mark counts.
            if (const std::size_t label = delta.find("(P/F) ="); label != std::string::npos) delta.erase(label, 7);
            if (c.Timed() && c.contacts > 0) {
                EXPECT_EQ(delta.find(spread), 0u) << delta;
            } else {
                EXPECT_EQ(delta.find_first_of("0123456789"), std::string::npos) << delta;
                EXPECT_EQ(delta.find('P'), std::string::npos) << delta;
                EXPECT_EQ(delta.find('F'), std::string::npos) << delta;
            }
        }
    }

    // The wipe cell of contact 1 of a single operation.
    static void ExpectWipe(const ShotCase& c, const std::string& wipe) {
        if (c.wipeOverride) {
            EXPECT_EQ(wipe, "0.75");
        } else if (c.HasTravel()) {
            EXPECT_FALSE(wipe.empty());
        } else {
            EXPECT_EQ(wipe, "") << "a wipe without a travel channel";
        }
    }

    void CheckText(const ShotCase& c, CTimerTest& test) {
        SCOPED_TRACE("text results file");
        ResultsReport report;
        report.Attach(nullptr, &test.results);
        const std::string text = report.ShotTextReport();
        std::vector<std::string> deltas;
        for (std::size_t at = text.find("Delta Time: "); at != std::string::npos;
             at = text.find("Delta Time: ", at + 1))
            deltas.push_back(text.substr(at + 12, text.find('\n', at) - at - 12));
        ExpectDeltas(c, deltas);
        if (c.Single() && c.contacts > 0) {
            // "\t 1\tP\t 50.000\t ..." : the wipe is the row's last cell.
            const std::size_t row = text.find("\t 1\t");
            ASSERT_NE(row, std::string::npos) << text;
            const std::string line = text.substr(row, text.find('\n', row) - row);
            ExpectWipe(c, Trim(line.substr(line.rfind('\t') + 1)));
        }
        if (c.type == 5) {
            for (int k = 1; k <= 3; ++k) {
                SCOPED_TRACE("touch row " + std::to_string(k));
                const std::string row = "  " + std::to_string(k) + "\t";
                const std::size_t at = text.find(row);
                EXPECT_EQ(at != std::string::npos, k <= c.contacts) << text;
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
            const bool words = c.scr == Scr::Words;
            EXPECT_EQ(Trim(Between(text, "Test Current:", "\n")), words ? "466.0 AMPS" : "");
            EXPECT_EQ(Trim(Between(text, "Static Resistance:", "\n")), words ? "Over Range" : "");
        }
        const std::string v1 = Between(text, "V1 Nominal: ", "\n");
        if (c.Timed() || c.type == 6) {
            EXPECT_EQ(v1, c.coil == Coil::V1 ? std::to_string(kV1High) + "V" : "0V");
            EXPECT_EQ(Between(text, "V1 Min: ", "\n"), c.coil == Coil::V1 ? std::to_string(kV1Low) + "V" : "0V");
            const std::string current = Between(text, "Initiator Current: ", "\n");
            EXPECT_EQ(current == "0.000 AMPS", c.coil != Coil::I1) << current;
        }
    }

    void CheckPage(const ShotCase& c, CTimerTest& test) {
        ResultsReport report;
        for (const bool printing : {false, true}) {
            SCOPED_TRACE(printing ? "print" : "results page");
            RecordingSink sink(printing);
            report.Attach(&sink, &test.results);
            report.DrawResultsPage(0, false);
            std::vector<std::string> deltas;
            for (const std::string& line : sink.With("T r"))
                if (const std::size_t at = line.find("Delta Time(ms): "); at != std::string::npos)
                    deltas.push_back(line.substr(at + 16));
            ExpectDeltas(c, deltas);
        }
    }

    void CheckChartBox(const ShotCase& c, CTimerTest& test) {
        SCOPED_TRACE("chart's results box");
        const platform::chart::Table table = travel_forms::ResultsBoxInHand(test.results);
        bool actualStroke = false;
        for (int r = 0; r < table.rows; ++r)
            for (int col = 0; col < table.columns; ++col)
                if (table.Cell(r, col).text.find("Actual Stroke") != std::string::npos) actualStroke = true;
        EXPECT_EQ(actualStroke, c.Single() && c.manual && c.HasTravel());
    }

    void CheckXml(const ShotCase& c, const std::string& who, const std::string& path) {
        SCOPED_TRACE(who);
        pugi::xml_document xml;
        ASSERT_TRUE(xml.load_file(path.c_str(), pugi::parse_default | pugi::parse_ws_pcdata_single));
        const auto element = [&xml](const std::string& name) { return xml.select_node(("//" + name).c_str()).node(); };
        std::vector<std::string> deltas;
        for (const auto& node : xml.select_nodes("//contactdelta")) {
            const std::string text = node.node().text().get();
            deltas.push_back(text.substr(std::string("Delta Time(ms): ").size()));
        }
        ExpectDeltas(c, deltas);
        if (c.Single() && c.contacts > 0) {
            const auto first = xml.select_node("(//*[contactchannel='1'])[1]/contactwipe");
            ASSERT_TRUE(first) << "contact 1's entry";
            ExpectWipe(c, first.node().text().get());
        }
        for (int k = 1; k <= 3; ++k) {
            // Every entry stays; a value only where a travel channel and contact k recorded it.
            const auto touch = element("slowclosetouch" + std::to_string(k));
            const auto wipe = element("slowclosewipe" + std::to_string(k));
            ASSERT_TRUE(touch && wipe) << "slow-close entry " << k;
            const bool shown = c.type == 5 && c.HasTravel() && k <= c.contacts;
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
        const bool scr = c.type == 6 && c.scr == Scr::Words;
        EXPECT_EQ(std::string(element("testcurrent").text().get()), scr ? "466.0 AMPS" : "");
        EXPECT_EQ(std::string(element("teststaticresistance").text().get()), scr ? "Over Range" : "");
        const auto v1 = element("v1nominal");
        if (v1) { EXPECT_EQ(std::string(v1.text().get()), c.coil == Coil::V1 ? std::to_string(kV1High) + "V" : "0V"); }
    }
};

TEST_F(RecordedChannelsTest, EveryFormShowsOnlyWhatTheShotRecorded) {
    for (const ShotCase& c : Cases()) {
        SCOPED_TRACE(c.Name());
        const std::string shotPath = WriteShot(c, dir / "SHOT1.DAT");
        CTimerTest test;
        ASSERT_EQ(test.Load(shotPath), 1);
        std::snprintf(g_shotState.displayName, sizeof g_shotState.displayName, "SHOT1.DAT");
        SetUnits();
        CheckText(c, test);
        CheckPage(c, test);
        CheckChartBox(c, test);
        ASSERT_EQ(test.ExportXml(dir / "SHOT1.xml", nullptr), 1);
        CheckXml(c, "test object's XML", dir / "SHOT1.xml");
        ASSERT_TRUE(WriteOstalineReports(shotPath, dir / "OSTA1.xml", dir / "OSTA1.xlsx"));
        CheckXml(c, "Ostaline's XML", dir / "OSTA1.xml");
        if (HasFailure()) break;  // one shot's failures tell the story
    }
}

}  // namespace
