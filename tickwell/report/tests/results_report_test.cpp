// The results report over fixture shots analysed end to end: the text
// results file line by line, the results page's lines as a recording sink
// receives them, and the worksheet of the Excel export read back.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/uiservices/scripted_ui.h"
#include "platform/xlsx/testing/xlsx_reader.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/records/shot_file_builder.h"
#include "tickwell/records/tests/tw_fixture.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/analysis/twShotAnalysis.h"
#include "tickwell/records/files/twShotFile.h"
#include "tickwell/records/testobject/CTimerTest.h"
#include "tickwell/report/ResultsReport.h"
#include "tickwell/report/tests/recording_sink.h"

using namespace tickwell;
using testsupport::PlanBuilder;
using testsupport::ShotFileBuilder;

namespace {

// Every channel holds 12000 samples. The expectations below read 2000 samples as 100 ms, which is
// 20 samples to the millisecond.
constexpr int kShotSamples = 12000;

// A contact through its operations: each edge starts 40 samples at the
// resistor level (resistor contacts) or a mid level, then the new state.
std::vector<std::uint16_t> Contact(bool resistor, bool startsClosed, std::vector<int> edges) {
    // Level 0 is closed and 255 is open, so the starting level follows startsClosed. With no
    // edges, the contact keeps that state for the whole shot.
    std::vector<std::uint16_t> s(kShotSamples, startsClosed ? 0 : 255);
    bool closed = startsClosed;
    for (int edge : edges) {
        // The transition level is 200 for resistor contacts; otherwise it is 100 while opening and
        // 50 while closing.
        const std::uint16_t mid = resistor ? 200 : closed ? 100 : 50;
        // Each edge rewrites every sample up to the end, so edges must come in rising order, with
        // a later edge overwriting the tail of an earlier one. Example: Contact(false, true,
        // {2000}) gives 0 up to sample 1999, 100 for samples 2000 to 2039, and 255 from 2040 on.
        for (int i = edge; i < kShotSamples; ++i) s[i] = mid;
        for (int i = edge + 40; i < kShotSamples; ++i) s[i] = closed ? 255 : 0;
        closed = !closed;
    }
    return s;
}

// Splits at newlines with getline, which drops each newline. A final newline adds no empty
// element, while blank lines inside the text stay as empty strings.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

class ResultsReportTest : public TickwellGlobalsTest {
protected:
    // Writes the shot, loads its header, names it SHOT1.DAT, sets units and analyses, then
    // attaches the results with no sink so that text and export calls can run. A failed ASSERT
    // returns from this helper only, so the calling test goes on after it.
    void Analyze(const ShotFileBuilder& shot) {
        const std::string path = shot.Write(dir / "SHOT1.DAT");
        ASSERT_EQ(LoadShotHeader(path), 1);
        std::snprintf(g_shotState.displayName, sizeof g_shotState.displayName, "SHOT1.DAT");
        SetUnits();
        ASSERT_EQ(AnalyzeShot(*results), 1);
        report.Attach(nullptr, results.get());
    }
    static ShotFileBuilder Shot(std::uint16_t type, bool resistor, const PlanBuilder& plan) {
        ShotFileBuilder shot;
        // The resistor flag is written as 1 or 0.
        shot.SetForm(ShotFileBuilder::Form::Tickwell).Type(type).Resistor(resistor ? 1 : 0).Plan(plan);
        return shot;
    }

    testsupport::TempDir dir;
    std::unique_ptr<AnalysisResults> results = std::make_unique<AnalysisResults>();
    platform::ScopedScriptedUi ui;
    ResultsReport report;
};

TEST_F(ResultsReportTest, OpenShotWithoutResistorsTextFile) {
    PlanBuilder plan;
    // Comment1 is a full 30 characters, and the delta limit (index 2) is 6 ms. The contacts get no
    // limits of their own.
    plan.Manufacturer("ACME").Comment1("012345678901234567890123456789").ContactLimit(2, 6.0);
    // Contacts 1 and 2 open at samples 2000 and 2100. They are reported as 100.000 and 105.000 ms,
    // with cycles 6.00 and 6.30 (ms × 0.06), and a delta of 5.000 under the 6 ms limit, hence P.
    Analyze(Shot(0, false, plan).Channel(1, Contact(false, true, {2000})).Channel(2, Contact(false, true, {2100})));
    const std::string path = dir / "RESULTS.TXT";
    ASSERT_EQ(report.WriteShotTextReport(path), 1);
    const std::vector<std::string> expected = {
        "BREAKER TIMING RESULTS",
        "",
        "CIRCUIT BREAKER ANALYZER, VERSION 3.5",
        "Filename: SHOT1",
        "Date: 01/02/26",
        "Time: 10:20:30",
        "",
        "Company: ",
        "Station: ",
        "Circuit: ",
        "Operator: ",
        "Comment1: 012345678901234567890123456789",
        "MFR: ACME",
        "Model: ",
        "Serial: ",
        "Test: OPEN",
        "Comment2: ",
        "",
        "",
        "Stroke .... \t(        )\t(        )\t(        )\tin.    ",
        "Velocity .. \t(        )\t(        )\t(        )\tft/s   ",
        "Overtravel. \t(        )\t(        )\t(        )\tin.    ",
        "Bounce Back \t(        )\t(        )\t(        )\tin.    ",
        "AP1 (CT) AP2 (CT+0.00 in.)",
        "Shot Length: 1 SEC",
        "Trigger: External Insertion Resistor:  NoneDelay: None",
        "V1 Nominal: 0V",
        "V1 Min: 0V",
        "Initiator Current: 0.000 AMPS",
        "",
        "",
        "",
        "",
        "CONTACT (OPEN)    ",
        "",
        "\tCHA\tP/F\tTIME(ms)\tCYCLE\tBOUNCE(ms)\tWIPE(in.)",
        // No travel channel, no wipe: the cells stay blank.
        "\t 1\tF\t100.000\t 6.00\t 2.05\t      ",
        "\t 2\tF\t105.000\t 6.30\t 2.05\t      ",
        "Delta Time: 5.000  P",
        "",
        "",
    };
    // The whole file is compared line by line, including its blank lines and tab-separated cells.
    EXPECT_EQ(SplitLines(testsupport::ReadFile(path)), expected);
}

TEST_F(ResultsReportTest, UnwritableTextFileWritesNothing) {
    Analyze(Shot(0, false, PlanBuilder()).Channel(1, Contact(false, true, {2000})));
    // The parent directory does not exist, so the write fails and returns 0.
    EXPECT_EQ(report.WriteShotTextReport(dir / "missing/RESULTS.TXT"), 0);
}

TEST_F(ResultsReportTest, CloseShotWithResistorsOnScreen) {
    PlanBuilder plan;
    plan.ContactLimit(6, 99.0).ContactLimit(7, 200.0).ContactLimit(11, 1.0);  // close main 99-200, res delta 1
    plan.ContactLimit(9, 1.0).ContactLimit(10, 2.0);                          // close resistor on-time 1-2
    plan.RateFlags(0x84);
    // Resistor contacts close at samples 2000 and 2100 and hold the resistor level for 40 samples
    // before closing fully. So the resistors touch at 100 and 105 ms, and the mains at 102 and 107
    // ms, inside the 99 to 200 limits.
    Analyze(Shot(1, true, plan).Channel(1, Contact(true, false, {2000})).Channel(2, Contact(true, false, {2100})));
    RecordingSink sink(false);
    report.Attach(&sink, results.get());
    report.DrawResultsPage(0, false);
    // No BOUNCE column with resistors; the resistor table has no P/F; its on-time table has.
    const std::vector<std::string> tables = {
        "T r13 c4: CONTACT (CLOSE)    ",
        "tab r14: [4L]CHA [10L]P/F [19L]TIME(ms) [32L]CYCLE [49L]WIPE(in.)",
        "fill r15 c4: 56,17",
        "tab r15: [6R] 1 [12R]P [27R]102.000 [37R] 6.12 [53R]     ",
        "tab r16: [6R] 2 [12R]P [27R]107.000 [37R] 6.42 [53R]     ",
        "T r18 c4: Delta Time(ms): 5.000  (P/F) = F",
        "rule r19 c0: ",
        "T r20 c4: CT CHANNEL ANALYSIS: 0.000 (ms)",
        "rule r21 c0: ",
        "T r22 c4: RESISTOR (CLOSE)    ",
        "tab r23: [4L]CHA [13L]TIME(ms) [26L]CYCLE",
        "fill r24 c4: 34,26",
        "tab r24: [6R] 1 [21R]100.000 [31R] 6.00",
        "tab r25: [6R] 2 [21R]105.000 [31R] 6.30",
        "T r27 c4: Delta Time(ms): 5.000  (P/F) = F",
        "font r2 c1: ",
        "T r22 c58: RESISTOR ON TIME (ms)",
        "font r0 c1: ",
        "tab r23: [58L]CHA [64L]P/F [70L]TIME(ms) [83L]CYCLE",
        "fill r24 c58: 90,26",
        "cell r24 c60: 1",
        "cell r24 c66: P",
        "cell r24 c77: 2.000",
        "cell r24 c88: 0.12",
    };
    // The block is located by its first line and compared as one contiguous slice. The resistor
    // on-time of 2.000 ms (40 samples) sits on the upper limit of 2 and passes; its cycle is 2 ×
    // 0.06 = 0.12.
    auto at = std::find(sink.lines.begin(), sink.lines.end(), tables[0]);
    ASSERT_NE(at, sink.lines.end());
    EXPECT_EQ(std::vector<std::string>(at, at + tables.size()), tables);
    // The screen page fills nine value fields.
    EXPECT_EQ(sink.With("field").size(), 9u);
    // Rate flags 0x84 give the > 2000 OHMS range and an external trigger, matching the delay cases
    // further down.
    EXPECT_EQ(sink.With("T r42 c4"), std::vector<std::string>{"T r42 c4: Insertion Resistor: > 2000 OHMS"});
    EXPECT_EQ(sink.With("T r44 c4"), std::vector<std::string>{"T r44 c4: Trigger: External"});
}

TEST_F(ResultsReportTest, OpenCloseOpenWithTravelTextFile) {
    PlanBuilder plan;
    // The two words written here turn up as the 40 ms O-C and 60 ms C-O delays in the trigger
    // line.
    plan.RateFlags(0x10).U16(2516, 40).U16(2520, 60);
    ShotFileBuilder shot = Shot(4, true, plan);
    // One resistor contact, starting closed, opens, closes and opens again at samples 2000, 6000
    // and 10000. Channel 28 carries a travel ramp.
    shot.Channel(1, Contact(true, true, {2000, 6000, 10000}));
    shot.Channel(28, testsupport::TravelRamp(kShotSamples, 2000, 3000, 1000, 1400));
    Analyze(shot);
    const std::string text = report.ShotTextReport();
    const std::vector<std::string> lines = SplitLines(text);
    auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    EXPECT_TRUE(has("Test: OPEN-CLOSE-OPEN"));
    EXPECT_TRUE(has("Travel Analysis"));
    EXPECT_TRUE(has("Peak To Peak (in.)\tT1\tT2\tT3"));
    EXPECT_TRUE(has("Trigger: External Insertion Resistor:  NoneDelay (O-C): 40 (ms), Delay (C-O): 60 (ms)"));
    // Six contact tables: open, close and second open, contacts and resistors; multi-operation headings.
    const char* titles[] = {"CONTACT (OPEN)    ", "RESISTOR (OPEN)    ", "CONTACT (CLOSE)    ",
                            "RESISTOR (CLOSE)    ", "CONTACT (OPEN #2)    ", "RESISTOR (OPEN #2)    "};
    // Each search starts at the previous match, so the six titles must appear in this order. Each
    // is followed by a blank line and a header with no P/F column.
    std::size_t from = 0;
    for (const char* title : titles) {
        SCOPED_TRACE(title);
        from = text.find(std::string(title) + "\n\n\tCHA\tTIME(ms)\tCYCLE\t", from);
        ASSERT_NE(from, std::string::npos);
    }
    // The text ends with the delta line: "Delta Time: 0.000  F" is 20 characters, and the newline
    // makes 21.
    EXPECT_EQ(text.substr(text.size() - 21), "Delta Time: 0.000  F\n");
}

TEST_F(ResultsReportTest, VelocityFormulaDividesTheConstantByTheTime) {
    ShotFileBuilder shot = Shot(0, false, PlanBuilder());
    shot.Channel(1, Contact(false, true, {2000}));
    shot.Channel(28, testsupport::TravelRamp(kShotSamples, 2000, 3000, 1000, 1400));
    Analyze(shot);
    // Velocity mode and constant are set after the analysis and still change the text, so the
    // report reads them from the global plan each time it builds.
    g_testPlan.velocityMode = 1;
    g_testPlan.velocityConstant = 2.5;
    // The formula stands on a line of its own, with newlines on both sides.
    EXPECT_NE(report.ShotTextReport().find("\nVelocity = 2.50 / Time(AP1 to AP2)\n"), std::string::npos);
}

// The printed plan path keeps at most 259 bytes and is cut at a whole
// character: "é" (two bytes) placed on, inside and past the limit.
TEST_F(ResultsReportTest, PlanPrintoutPathIsCutAtAWholeCharacter) {
    const std::string prefix = "centre r5 c80: Test Plan File: ";
    // Lengths 258 to 262 place the two-byte é wholly inside, on, or past the 259-byte limit.
    for (std::size_t length = 258; length <= 262; ++length) {
        const std::size_t letters = length - 4;  // "/", the letters, "é", "b"
        g_planPath = "/" + std::string(letters, 'a') + "\xC3\xA9" "b";
        ASSERT_EQ(g_planPath.size(), length);
        // The expected path is upper-cased, but the é bytes stay as they are. Traced: at 260
        // bytes, é fills bytes 257 and 258, so only the b is cut. At 261 bytes, é fills bytes 258
        // and 259, so cutting at 259 would split it, and it is dropped whole.
        const std::string upper = "/" + std::string(letters, 'A');
        // "é" takes bytes length-3 and length-2; the first 259 bytes are kept.
        const std::string expected = length <= 259 ? upper + "\xC3\xA9" "B" : length == 260 ? upper + "\xC3\xA9" : upper;
        RecordingSink sink(true);
        // The plan printout needs no results, so none are attached.
        report.Attach(&sink, nullptr);
        report.PrintTestPlan(true, true);
        const auto line = std::find_if(sink.lines.begin(), sink.lines.end(),
                                       [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
        ASSERT_NE(line, sink.lines.end()) << length;
        // Only the path after the label is compared.
        EXPECT_EQ(line->substr(prefix.size()), expected) << length;
    }
}

TEST_F(ResultsReportTest, PlanPrintoutOfTheMainFrame) {
    PlanBuilder plan;
    // The 32-character manufacturer is cut to 25 characters in the MFR line, trailing space
    // included.
    plan.Manufacturer("MANUFACTURER NAME LONGER THAN 25").Units(0);
    plan.ContactLimit(0, 20.25).ContactLimit(2, 1.5).IntervalLimit(0, 30.0);
    plan.TravelLimits(0, 5.0, 6.0, 1.0, 2.0, 0.0, 0.5, 0.25, 0.75);
    plan.ManualStroke(3.0).VelocityMode(2, 1.5).Encoder(0x80, 0.5);
    // The builder's bytes are copied straight into the global plan, with no file involved.
    // SetUnits runs afterwards so that the units follow that plan.
    g_testPlan = TestPlanRecord{};
    std::memcpy(&g_testPlan, plan.bytes().data(), kTickwellPlanSize);
    SetUnits();
    g_planPath = "/plans/breaker1.set";
    RecordingSink sink(true);
    report.Attach(&sink, nullptr);
    report.PrintTestPlan(true, true);
    const auto& l = sink.lines;
    auto has = [&](const std::string& line) { return std::find(l.begin(), l.end(), line) != l.end(); };
    EXPECT_TRUE(has("centre r5 c80: Test Plan File: /PLANS/BREAKER1.SET"));
    EXPECT_TRUE(has("T r7 c54: MFR: MANUFACTURER NAME LONGER "));
    EXPECT_TRUE(has("T r14 c4: Breaker Test Parameters "));
    // The limit 20.25 shows as 20.2 at one decimal, and unset limits show 0.0.
    EXPECT_TRUE(has("tab r19: [34R] 20.2 ms [51R]  0.0 ms [69R] 30.0 ms [86R]  0.0 ms"));
    EXPECT_TRUE(has("tab r21: [34R]  1.5 ms [51R]  0.0 ms"));
    EXPECT_TRUE(has("tab r29: [35R]1.00 [36L]in. [49R]0.00 [50L]in."));
    EXPECT_TRUE(has("tab r31: [35R]5.00 [36L]ft/s [49R]0.00 [50L]ft/s"));
    // The override on: normal calculation whatever the plan's method.
    EXPECT_TRUE(has("T r42 c4: Manual Stroke Override: 3.00 in.  Velocity Calculation:  Normal"));
    EXPECT_TRUE(has("T r44 c4: Rotary Encoder: 0.500 in./DEG"));
    // The printed plan page carries no title or logo lines.
    EXPECT_TRUE(sink.With("title").empty());
    EXPECT_TRUE(sink.With("logo").empty());
}

TEST_F(ResultsReportTest, PlanPageOnScreenFillsTheValueFields) {
    g_testPlan.velocityMode = 7;  // no text for this method
    SetUnits();
    RecordingSink sink(false);
    report.Attach(&sink, nullptr);
    report.PrintTestPlan(false, false);
    // The screen plan page fills 36 value fields and 3 buttons, and has no centred path line,
    // unlike the printed one.
    EXPECT_EQ(sink.With("value r").size(), 36u);
    EXPECT_EQ(sink.With("button").size(), 3u);
    EXPECT_TRUE(sink.With("centre").empty());
    // No line may contain the velocity-calculation label when the mode is 7.
    for (const std::string& line : sink.lines) EXPECT_EQ(line.find("Velocity C"), std::string::npos) << line;
}

struct DelayCase {
    // Each case sets its shot type and flags directly on the results and the global plan, without
    // analysing a shot.
    std::uint32_t shotType;
    std::uint8_t flags;
    std::uint16_t delay2;
    const char* trigger;  // the text file's trigger line: trigger word, resistor and delay texts
};

TEST_F(ResultsReportTest, DelayAndResistorTextsByShotTypeAndRateFlags) {
    const DelayCase cases[] = {
        {3, 0x00, 0, "Trigger: External Insertion Resistor:  NoneDelay: CONTACT #1"},
        {3, 0x10, 0, "Trigger: External Insertion Resistor:  NoneDelay: 40 (ms)"},
        {3, 0x18, 0, "Trigger: External Insertion Resistor:  NoneDelay: None"},
        {2, 0x00, 0, "Trigger: External Insertion Resistor:  NoneDelay: None"},
        {4, 0x10, 0, "Trigger: External Insertion Resistor:  NoneDelay: 40 (ms)"},
        {4, 0x10, 60, "Trigger: External Insertion Resistor:  NoneDelay (O-C): 40 (ms), Delay (C-O): 60 (ms)"},
        {0, 0xA2, 0, "Trigger: Internal Insertion Resistor: < 1000 OHMSDelay: None"},
        // Both range bits name one range, as every report of the shot does.
        {0, 0xA6, 0, "Trigger: Internal Insertion Resistor: 20-200 OHMSDelay: None"},
        {0, 0x84, 0, "Trigger: External Insertion Resistor: > 2000 OHMSDelay: None"},
        {0, 0x80, 0, "Trigger: External Insertion Resistor: 1000-2000 OHMSDelay: None"},
    };
    for (const DelayCase& c : cases) {
        SCOPED_TRACE(c.trigger);
        // delay1 stays 40 in every case, so a "40 (ms)" text shows which flag settings print the
        // delay.
        g_testPlan.rateFlags = c.flags;
        g_testPlan.delay1 = 40;
        g_testPlan.delay2 = c.delay2;
        *results = AnalysisResults{};
        results->shotType = c.shotType;
        results->multiOperation = c.shotType >= 2;
        report.Attach(nullptr, results.get());
        // The trigger line must appear as a whole line of the text report.
        const std::vector<std::string> lines = SplitLines(report.ShotTextReport());
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.trigger), lines.end());
    }
}

TEST_F(ResultsReportTest, StaticResistanceHeaderShowsCurrentAndResistanceOnly) {
    // Test current and resistance are read from scrWords in tenths: 125 is 12.5 A, 20000 is 2000.0
    // micro-ohms, and 20001 reads as over range.
    for (const auto& [word, text] : {std::pair<std::uint16_t, const char*>{20000, "Static Resistance: 2000.0 u-Ohms"},
                                     {20001, "Static Resistance: Over Range"}}) {
        // Shot type 6 is set on both the global shot state and the results.
        g_shotState.shotType = 6;
        *results = AnalysisResults{};
        results->shotType = 6;
        results->scrWords[0] = 125;
        results->scrWords[1] = word;
        results->scrRecorded = 1;
        RecordingSink sink(false);
        report.Attach(&sink, results.get());
        report.DrawResultsPage(0, false);
        EXPECT_EQ(sink.With("T r14"), std::vector<std::string>{"T r14 c4: Test Current: 12.5 AMPS"});
        EXPECT_EQ(sink.With("T r15"), std::vector<std::string>{std::string("T r15 c4: ") + text});
        // The rule under the header is the last line drawn.
        EXPECT_EQ(sink.lines.back(), "rule r16 c0: ");  // nothing follows the header
    }
}

// Fifteen contacts, contact i opening at 100 + i ms.
TEST_F(ResultsReportTest, ScreenTablesShowTwelveRowsAndTheDeltaOfAll) {
    // Contact i opens at sample 2000 + 20i, which is i ms after the first. The spread of the 15
    // contacts is 114 − 100 = 14 ms, exactly the delta limit.
    ShotFileBuilder shot = Shot(0, false, PlanBuilder().ContactLimit(2, 14.0));
    for (int i = 0; i < 15; ++i) shot.Channel(i + 1, Contact(false, true, {2000 + 20 * i}));
    Analyze(shot);
    for (const bool printing : {false, true}) {
        SCOPED_TRACE(printing ? "printed" : "screen");
        RecordingSink sink(printing);
        report.Attach(&sink, results.get());
        report.DrawResultsPage(0, false);
        int rows = 0;
        for (const std::string& line : sink.With("tab r"))
            if (line.find(": [6R]") != std::string::npos) ++rows;
        EXPECT_EQ(rows, printing ? 15 : 12);
        // A delta equal to its limit fails.
        EXPECT_EQ(sink.With(printing ? "T r36 c4: Delta" : "T r28 c4: Delta"),
                  std::vector<std::string>{std::string("T r") + (printing ? "36" : "28") +
                                           " c4: Delta Time(ms): 14.000  (P/F) = F"});
    }
}

// O-C: the dead time is close - open = 200 ms.
TEST_F(ResultsReportTest, LiveDeadMarksHoldTheLimitsWithTolerance) {
    const struct {
        double low, high;
        const char* mark;
    } cases[] = {{200.0, 200.0, "P"}, {200.0000001, 201.0, "P"}, {200.001, 201.0, "F"}, {0.0, 199.999, "F"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.low);
        PlanBuilder plan;
        plan.IntervalLimit(4, c.low).IntervalLimit(5, c.high);
        // One contact on an O-C shot of type 2, opening at sample 2000 (100 ms) and closing at
        // sample 6000 (300 ms).
        Analyze(Shot(2, false, plan).Channel(1, Contact(false, true, {2000, 6000})));
        RecordingSink sink(false);
        report.Attach(&sink, results.get());
        report.DrawResultsPage(0, false);
        EXPECT_TRUE(std::find(sink.lines.begin(), sink.lines.end(), "T r13 c113: CONTACT DEAD TIME (ms)") !=
                    sink.lines.end());
        // Two rows below the title, the mark sits at column 121 and the time at column 132.
        EXPECT_EQ(sink.With("cell r15 c121"), std::vector<std::string>{std::string("cell r15 c121: ") + c.mark});
        EXPECT_EQ(sink.With("cell r15 c132"), std::vector<std::string>{"cell r15 c132: 200.000"});
    }
}

// The texts of a worksheet row, columns 1 to 8, without the blank cells at its end.
std::vector<std::string> RowTexts(const xlsx_testing::SavedSheet& sheet, int row) {
    std::vector<std::string> texts;
    for (int column = 1; column <= 8; ++column) texts.push_back(sheet.Text(row, column));
    while (!texts.empty() && texts.back().empty()) texts.pop_back();
    return texts;
}

// An OPEN shot: every row of the worksheet, header texts as typed.
TEST_F(ResultsReportTest, ExcelExportOfAnOpenShotRowByRow) {
    PlanBuilder plan;
    // The two 30-character texts become the Company and Station cells. The % signs must come
    // through as plain text.
    plan.ContactLimit(2, 6.0).Text(1360, "Grid Company Full Thirty Chars", 30).Text(1390, "50% load %s", 30);
    const std::string shot =
        Shot(0, false, plan).Channel(1, Contact(false, true, {2000})).Channel(2, Contact(false, true, {2100})).Write(
            dir / "SHOT1.DAT");
    // The export returns 1 and leaves no CSV file beside the workbook.
    ASSERT_EQ(report.ExportShotToExcel(shot, dir / "SHOT1.xlsx", true), 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "SHOT1.csv"));
    const auto book = xlsx_testing::ReadXlsx(dir / "SHOT1.xlsx");
    ASSERT_TRUE(book);
    ASSERT_EQ(book->sheets.size(), 1u);
    const xlsx_testing::SavedSheet& sheet = book->sheets[0];
    const std::vector<std::vector<std::string>> expected = {
        {"Filename:", shot},
        {"Company:", "Grid Company Full Thirty Chars"},
        {"Station:", "50% load %s"},
        {"Circuit:"}, {"Operator:"}, {"Comment1:"}, {"Comment2:"}, {"Mfr:"}, {"Model:"}, {"Serial:"},
        {"Test:", "OPEN"},
        {"Delay:"},
        {"Stroke:", "", "", "", "", "", "", "in."},
        {"Velocity:", "", "", "", "", "", "", "ft/s"},
        {"Overtravel:", "", "", "", "", "", "", "in."},
        {"Bounce Back:", "", "", "", "", "", "", "in."},
        {"Rotary Encoder:"},
        {"AP1:", "CT", "", "AP2:", "CT+0.00", " in."},
        {"Shot Length:", "1 SEC"},
        {"Trigger:", "External"},
        {"Resistor:"},
        {"V1 Nominal:", "0.000", "V"},
        {"V1 Min:", "0.000", "V"},
        {"Initiator Current:", "0.000", "A"},
        {"CT Time:", "0.000", "ms"},
        {},
        {"CONTACT:", "OPEN"},
        {"CHA", "P/F", "MS", "CYCLE", "BOUNCE", "WIPE"},
        {"1", "F", "100.000", "6.00", "2.05"},  // no travel channel: no wipe
        {"2", "F", "105.000", "6.30", "2.05"},
        {},
        {"Delta:", "5.000", "P"},
        {},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Rows are numbered from 1, so expected[i] is row i + 1.
        EXPECT_EQ(RowTexts(sheet, static_cast<int>(i) + 1), expected[i]) << "row " << i + 1;
    }
    // Every cell is text.
    EXPECT_EQ(sheet.Find(29, 3)->numberFormat, "@");
}

// The tables of two-operation shots with resistors, in the worksheet's order.
TEST_F(ResultsReportTest, ExcelExportTablesOfMultiOperationShots) {
    const struct {
        std::uint16_t type;
        std::vector<int> edges;
        std::vector<std::string> tables;  // column 1 of the table titles, with their operation
        bool ctTime;
    } cases[] = {
        {2, {2000, 6000},
         {"CONTACT: OPEN", "RESISTOR: OPEN", "CONTACT DEAD TIME (ms)", "CONTACT: CLOSE", "RESISTOR: CLOSE",
          "RESISTOR DEAD TIME (ms)"},
         true},
        {4, {2000, 6000, 10000},
         {"CONTACT: OPEN", "RESISTOR: OPEN", "CONTACT: CLOSE", "RESISTOR: CLOSE", "CONTACT: OPEN #2",
          "RESISTOR: OPEN #2"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        PlanBuilder plan;
        // Flags 0x90, with the two delay words of 40 and 60.
        plan.RateFlags(0x90).U16(2516, 40).U16(2520, 60);
        Analyze(Shot(c.type, true, plan).Channel(1, Contact(true, true, c.edges)));
        const std::string out = dir / ("SHOT" + std::to_string(c.type) + ".xlsx");
        // The export reads back the shot file that Analyze wrote.
        ASSERT_EQ(report.ExportShotToExcel(dir / "SHOT1.DAT", out, false), 1);
        const auto book = xlsx_testing::ReadXlsx(out);
        ASSERT_TRUE(book);
        const xlsx_testing::SavedSheet& sheet = book->sheets[0];
        std::vector<std::string> tables;
        bool ctTime = false;
        std::vector<std::string> delay;
        // The first 80 rows are scanned. A table title is either CONTACT: or RESISTOR: with the
        // operation in column 2, or a single cell ending in " TIME (ms)".
        for (int row = 1; row <= 80; ++row) {
            const std::string first = sheet.Text(row, 1);
            if (first == "CONTACT:" || first == "RESISTOR:") tables.push_back(first + " " + sheet.Text(row, 2));
            if (first.find(" TIME (ms)") != std::string::npos) tables.push_back(first);
            if (first == "CT Time:") ctTime = true;
            if (first == "Delay:") delay = RowTexts(sheet, row);
        }
        EXPECT_EQ(tables, c.tables);
        EXPECT_EQ(ctTime, c.ctTime);
        // An O-C-O lists both delays with their labels; an O-C shot lists the single 40.
        const std::vector<std::string> expectedDelay =
            c.type == 4 ? std::vector<std::string>{"Delay:", "O-C:", "40", "C-O:", "60"}
                        : std::vector<std::string>{"Delay:", "40"};
        EXPECT_EQ(delay, expectedDelay);
    }
}

TEST_F(ResultsReportTest, ExcelExportOfAShotThatDoesNotLoadWritesNothing) {
    // A shot that fails to load gives 0 and leaves no workbook.
    EXPECT_EQ(report.ExportShotToExcel(dir / "MISSING.DAT", dir / "MISSING.xlsx", true), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "MISSING.xlsx"));
}

// A contact time the analysis did not find has no on-time: the results page,
// its print, the shot's workbook and the test object's reports all read "not
// found", with an "F" whether the table has limits or none (a found on-time
// fails unset limits too).
TEST_F(ResultsReportTest, TimesNotFoundReadTheSameInEveryReport) {
    const struct {
        const char* name;
        std::uint16_t type;
        bool resistor;
        bool closedThroughout;  // else open throughout
        PlanBuilder plan;
        int onTimeTable;         // 0 contacts, 1 resistors, 2 the contacts' second interval
        const char* title;       // of the on-time table
        const char* contactTable;  // the operation whose contact time is not found
        const char* mark;
    } cases[] = {
        {"O-C that never opens and closes, no limits", 2, false, false, PlanBuilder(), 0, "CONTACT DEAD TIME (ms)",
         "OPEN", "F"},
        {"O-C that never opens and closes, dead limits", 2, false, false,
         PlanBuilder().IntervalLimit(4, 10.0).IntervalLimit(5, 300.0), 0, "CONTACT DEAD TIME (ms)", "OPEN", "F"},
        {"O-C-O that never closes", 4, false, true, PlanBuilder().IntervalLimit(0, 10.0).IntervalLimit(1, 300.0), 2,
         "CONTACT LIVE TIME (ms)", "CLOSE", "F"},
        {"CLOSE with resistors that never touches", 1, true, false,
         PlanBuilder().ContactLimit(9, 1.0).ContactLimit(10, 30.0), 1, "RESISTOR ON TIME (ms)", "CLOSE", "F"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh test object per case loads the shot itself, apart from the fixture's results.
        CTimerTest test;
        const std::string shot =
            Shot(c.type, c.resistor, c.plan).Channel(1, Contact(c.resistor, c.closedThroughout, {})).Write(dir / "SHOT1.DAT");
        ASSERT_EQ(test.Load(shot), 1);
        SetUnits();

        // The test object's XML report: the on-time and the contact time.
        const std::string xmlPath = dir / "SHOT1.xml";
        ASSERT_EQ(test.ExportXml(xmlPath, nullptr), 1);
        pugi::xml_document xml;
        // parse_ws_pcdata_single keeps an element's text even when whitespace is its only content.
        ASSERT_TRUE(xml.load_file(xmlPath.c_str(), pugi::parse_default | pugi::parse_ws_pcdata_single));
        static const char* const kOnTimeTags[] = {"contactontime", "resistorontime", "contactontime2"};
        // The on-time element is chosen by its tag and must have a title child.
        const pugi::xml_node onTime = xml.select_node(("//" + std::string(kOnTimeTags[c.onTimeTable]) + "[ontimetitle]").c_str()).node();
        EXPECT_EQ(std::string(onTime.child_value("ontimetitle")), c.title);
        EXPECT_EQ(std::string(onTime.child("ontimedata").child_value("time")), "not found");
        // A time that was not found leaves the cycle empty.
        EXPECT_EQ(std::string(onTime.child("ontimedata").child_value("cycle")), "");

        // Both workbooks: the on-time row and the contact row that was not found.
        ASSERT_EQ(test.ExportExcel(dir / "TEST1.xlsx", nullptr), 1);
        ASSERT_EQ(report.ExportShotToExcel(shot, dir / "SHOT1.xlsx", false), 1);
        for (const char* book : {"TEST1.xlsx", "SHOT1.xlsx"}) {
            SCOPED_TRACE(book);
            const auto saved = xlsx_testing::ReadXlsx(dir / book);
            ASSERT_TRUE(saved);
            const xlsx_testing::SavedSheet& sheet = saved->sheets[0];
            const bool own = std::string(book) == "SHOT1.xlsx";
            // Rows from a table's title to its first contact.
            const int firstRow = own ? 2 : 3;
            std::vector<std::vector<std::string>> onTimeRows;
            std::vector<std::string> contactTimes;
            for (int row = 1; row <= 200; ++row) {
                if (sheet.Text(row, 1) == c.title) onTimeRows.push_back(RowTexts(sheet, row + firstRow));
                // The own workbook's tables: "CONTACT:" and the operation; the
                // test object's: "CONTACT (CLOSE)    ".
                const bool contactTable =
                    own ? sheet.Text(row, 1) == "CONTACT:" && sheet.Text(row, 2) == c.contactTable
                        : sheet.Text(row, 1) == "CONTACT (" + std::string(c.contactTable) + ")    ";
                if (!contactTable) continue;
                for (int column = 1; column <= 6; ++column) {
                    const std::string text = sheet.Text(row + firstRow, column);
                    // Cells holding "not found" or any decimal point count as contact times, and
                    // the first of them must be the time that was not found.
                    if (text == "not found" || text.find('.') != std::string::npos) contactTimes.push_back(text);
                }
            }
            // The shot's own workbook has no on-time tables for an O-C-O.
            const bool hasOnTimes = !(own && c.type == 4);
            ASSERT_EQ(onTimeRows.size(), hasOnTimes ? 1u : 0u);
            if (hasOnTimes) {
                // The test object pads the channel number to " 1"; the own workbook writes "1".
                EXPECT_EQ(onTimeRows[0], (std::vector<std::string>{own ? "1" : " 1", c.mark, "not found"}));
            }
            ASSERT_FALSE(contactTimes.empty());
            EXPECT_EQ(contactTimes[0], "not found");
        }

        // The results page and its print.
        for (const bool printing : {false, true}) {
            SCOPED_TRACE(printing ? "printed" : "screen");
            RecordingSink sink(printing);
            // The report draws from the test object's results, not from the fixture's.
            report.Attach(&sink, &test.results);
            report.DrawResultsPage(0, false);
            int titleRow = -1;
            int titleColumn = -1;
            for (const std::string& line : sink.With("T r"))
                if (line.size() > std::strlen(c.title) && line.substr(line.size() - std::strlen(c.title)) == c.title)
                    std::sscanf(line.c_str(), "T r%d c%d", &titleRow, &titleColumn);
            ASSERT_GE(titleRow, 0);
            // The on-time's first row sits two rows under its title, with the mark 8 columns and
            // the time 19 columns to the right of the title.
            const std::string at = "cell r" + std::to_string(titleRow + 2) + " c";
            EXPECT_EQ(sink.With(at + std::to_string(titleColumn + 8) + ":"),
                      std::vector<std::string>{at + std::to_string(titleColumn + 8) + ": " + c.mark});
            EXPECT_EQ(sink.With(at + std::to_string(titleColumn + 19) + ":"),
                      std::vector<std::string>{at + std::to_string(titleColumn + 19) + ": not found"});
            bool contactNotFound = false;
            for (const std::string& line : sink.With("tab r"))
                if (line.find("]not found") != std::string::npos) contactNotFound = true;
            EXPECT_TRUE(contactNotFound);
        }
    }
}

}  // namespace
