// The shot-header grid's groups and rows from a test's record, plan and
// analysis, and the column layout of its multi-column rows.

#include <gtest/gtest.h>

#include <cstring>
#include <algorithm>
#include <cmath>
#include <memory>
#include <pugixml.hpp>

#include "ostaline/app/graphview/ostaShotHeaderRows.h"
#include "ostaline/records/reports/ostaTest.h"
#include "platform/text/cp1252.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/records/times_not_found_shots.h"

namespace {

// Searches the groups in order and returns the first one whose name matches exactly, or nullptr
// when none does. The pointer points into the vector it was given, so it is only usable while that
// vector lives.
const ShotHeaderGroup* FindGroup(const std::vector<ShotHeaderGroup>& groups, const std::string& name) {
    for (const ShotHeaderGroup& group : groups) {
        if (group.name == name) return &group;
    }
    return nullptr;
}

// Returns the value of the first row with this exact name in the named group. When the group or
// the row is missing it returns a "<no group …>" or "<no row …>" marker instead, so a test can
// expect a row's absence as a plain string, as the Velocity and Rotary Encoder checks below do.
std::string RowValue(const std::vector<ShotHeaderGroup>& groups, const std::string& group, const std::string& row) {
    const ShotHeaderGroup* found = FindGroup(groups, group);
    if (!found) return "<no group " + group + ">";
    for (const ShotHeaderRow& r : found->rows) {
        if (r.name == row) return r.value;
    }
    return "<no row " + row + ">";
}

// Each test owns a fresh ostaTest and ShotResults on the heap and fills only the fields it checks.
// Build reads both of them, so a change made between two Build calls shows up in the second one.
class ShotHeaderRowsTest : public ::testing::Test {
protected:
    // Resets the plan to its defaults and then derives the units from it. A test that changes
    // plan.unitSystem must call SetUnits again, as the metric travel test does.
    ShotHeaderRowsTest() {
        test->plan = TestPlanRecord{};
        test->SetUnits();
    }
    // Keeps the shot record's type and the results' type in step. Only types 2 to 4 count as dual.
    void SetType(std::uint32_t type) {
        test->shot.shotType = type;
        results->shotType = static_cast<int>(type);
        results->isDual = type >= 2 && type <= 4;
    }
    // Takes the next free contact slot and raises contactCount. Each given time goes into both
    // times and measured, so by default no time differs from its measured value and none reads as
    // overridden. The reference it returns lets a test change measured afterwards to make an
    // override.
    ContactResult& AddContact(std::initializer_list<double> times) {
        ContactResult& c = results->contacts[results->contactCount++];
        int slot = 0;
        // The comma puts the two stores and the slot step into one loop statement. Slot k gets the
        // k-th time in the list.
        for (double t : times) c.times[slot] = c.measured[slot] = t, ++slot;
        return c;
    }
    // Passes the fixture's own results, not test->results, so the rows come from the values the
    // test set by hand.
    std::vector<ShotHeaderGroup> Build() { return BuildShotHeaderRows("SHOT1", *test, *results); }

    std::unique_ptr<ostaTest> test = std::make_unique<ostaTest>();
    std::unique_ptr<ShotResults> results = std::make_unique<ShotResults>();
};

TEST_F(ShotHeaderRowsTest, HeaderTextsAreCutAtThirtyAndModelComesBeforeManufacturer) {
    SetType(kTestOpen);
    // Copies 9 bytes: 8 characters and the terminating NUL.
    std::memcpy(results->shotDate, "01/02/26", 9);
    std::memcpy(results->shotTime, "10:20:30", 9);
    // With no terminator, the expected 30 'A's show that the header text is cut at 30 characters
    // and never read past its field.
    std::memset(results->planTexts[0], 'A', kPlanTextSize);  // no NUL
    std::strcpy(results->planTexts[3], "MAKER");
    std::strcpy(results->planTexts[4], "MODEL");
    const auto groups = Build();
    // The header is the first group. Model (planTexts[4]) is at row 6, before Manufacturer
    // (planTexts[3]) at row 7, even though the two texts sit the other way round in planTexts.
    const ShotHeaderGroup& header = groups.at(0);
    EXPECT_EQ(header.name, "Shot Header");
    ASSERT_EQ(header.rows.size(), 12u);
    EXPECT_EQ(header.rows[0].value, "SHOT1");
    EXPECT_EQ(header.rows[1].value, "01/02/26 10:20:30");
    EXPECT_EQ(header.rows[2].value, "OPEN");
    EXPECT_EQ(header.rows[3].value, std::string(30, 'A'));
    EXPECT_EQ(header.rows[6].name, "Model");
    EXPECT_EQ(header.rows[6].value, "MODEL");
    EXPECT_EQ(header.rows[7].value, "MAKER");
}

// C-O of three contacts with a resistor; contact 2's open time overridden.
TEST_F(ShotHeaderRowsTest, CloseOpenContactsAndResistorRowsWithTheOverrideMark) {
    SetType(kTestCloseOpen);
    results->hasResistor = 1;
    // The time order is main open, resistor open, main close, resistor close. C1 reads close
    // 100.050, open 300.050 and live 300.05 − 100.05 = 200.000. R1 reads 101.500, 302.000 and
    // 200.500.
    AddContact({300.05, 302.0, 100.05, 101.5});
    // Contact 2's measured open (305) now differs from its times value (310). The grid shows the
    // times value with a "*", and live still comes from it: 310 − 110 = 200.000.
    AddContact({310.0, 312.0, 110.0, 111.0}).measured[kOpenTime] = 305.0;
    AddContact({320.0, 322.0, 120.0, 121.0});
    const auto groups = Build();

    const ShotHeaderGroup* contacts = FindGroup(groups, "Contacts");
    ASSERT_NE(contacts, nullptr);
    ASSERT_EQ(contacts->rows.size(), 4u);
    EXPECT_TRUE(contacts->rows[0].shaded);
    EXPECT_EQ(contacts->rows[0].name, "Channel");
    EXPECT_EQ(contacts->rows[0].value, "Close\tOpen\tLive");
    // Three right-aligned columns, each 30 % of the cell wide, starting at 0 %, 33 % and 66 %.
    EXPECT_EQ(contacts->rows[0].columnLayout, "0,30,R;33,30,R;66,30,R");
    EXPECT_EQ(contacts->rows[1].name, "   C1");
    EXPECT_FALSE(contacts->rows[1].shaded);
    EXPECT_EQ(contacts->rows[1].value, "100.050\t300.050\t200.000");
    EXPECT_EQ(contacts->rows[2].value, "110.000\t*310.000\t200.000");

    const ShotHeaderGroup* resistor = FindGroup(groups, "Resistor");
    ASSERT_NE(resistor, nullptr);
    EXPECT_EQ(resistor->rows[0].value, "Close\tOpen\tLive");
    EXPECT_EQ(resistor->rows[1].name, "   R1");
    EXPECT_EQ(resistor->rows[1].value, "101.500\t302.000\t200.500");
    // Only the main open time was overridden, so R2 keeps no mark.
    EXPECT_EQ(resistor->rows[2].value, "111.000\t312.000\t201.000");  // never marked
    // C-O is a dual operation, and this grid has no Online Test group.
    EXPECT_EQ(FindGroup(groups, "Online Test"), nullptr);
}

TEST_F(ShotHeaderRowsTest, HeadingsAndContactTextsOfEachTestType) {
    struct Case {
        std::uint32_t type;
        const char* heading;
        const char* resistorHeading;
        const char* contact;
        const char* resistor;
    };
    const Case cases[] = {
        {kTestOpen, "Open", "Open\tOn Time", "1.000", "2.000\t1.000"},
        {kTestClose, "Close", "Close\tOn Time", "3.000", "4.000\t1.000"},
        {kTestOpenClose, "Open\tClose\tDead", "Open\tClose\tDead", "1.000\t3.000\t2.000", "2.000\t4.000\t2.000"},
        {kTestOpenCloseOpen, "Open\tClose\tOpen", "Open\tClose\tOpen", "1.000\t3.000\t5.000", "2.000\t4.000\t6.000"},
        {kTestSlowClose, "", "", "", ""},
        {kTestScr, "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // A fresh ShotResults restarts contactCount at 0, so each case has exactly one contact.
        results = std::make_unique<ShotResults>();
        SetType(c.type);
        results->hasResistor = 1;
        // The derived columns come from differences: OPEN on time = 2 − 1, CLOSE on time = 4 − 3,
        // O-C dead = 3 − 1. O-C-O reads times[4] = 5 and times[5] = 6 as its second opens. Slow
        // close and SCR still have both groups, but their heading and rows are empty.
        AddContact({1, 2, 3, 4, 5, 6});
        const auto groups = Build();
        EXPECT_EQ(FindGroup(groups, "Contacts")->rows[0].value, c.heading);
        EXPECT_EQ(RowValue(groups, "Contacts", "   C1"), c.contact);
        EXPECT_EQ(FindGroup(groups, "Resistor")->rows[0].value, c.resistorHeading);
        EXPECT_EQ(RowValue(groups, "Resistor", "   R1"), c.resistor);
    }
}

// A time of 0 that no override replaced was not found: it reads "not found",
// and so does a dead, live or on time taken from it, as in the reports. An override keeps
// its mark and value, whether it replaced a time found or one not found.
TEST_F(ShotHeaderRowsTest, TimesNotFoundReadNotFoundAndOverridesKeepTheirValue) {
    struct Case {
        const char* name;
        std::uint32_t type;
        double open, openResistor;            // times[0], times[1]
        double measuredOpen, measuredOpenResistor;
        const char* contact;
        const char* resistor;
    };
    // Close times 3 (main) and 4 (resistor), found, in every case.
    const Case cases[] = {
        {"found", kTestOpenClose, 1, 2, 1, 2, "1.000\t3.000\t2.000", "2.000\t4.000\t2.000"},
        {"not found", kTestOpenClose, 0, 0, 0, 0, "not found\t3.000\tnot found", "not found\t4.000\tnot found"},
        {"overridden to a value", kTestOpenClose, 1.5, 2, 1, 2, "*1.500\t3.000\t1.500", "2.000\t4.000\t2.000"},
        {"overridden from 0", kTestOpenClose, 1.5, 0, 0, 0, "*1.500\t3.000\t1.500", "not found\t4.000\tnot found"},
        {"overridden to 0", kTestOpenClose, 0, 2, 1, 2, "*0.000\t3.000\t3.000", "2.000\t4.000\t2.000"},
        {"OPEN, open not found", kTestOpen, 0, 2, 0, 2, "not found", "2.000\tnot found"},
        {"OPEN, resistor not found", kTestOpen, 1, 0, 1, 0, "1.000", "not found\tnot found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        results = std::make_unique<ShotResults>();
        SetType(c.type);
        results->hasResistor = 1;
        // Close times are 3 and 4 throughout. An override is a times value that differs from
        // measured: "overridden to 0" has times 0 and measured 1, which reads "*0.000", and its
        // dead time is 3 − 0 = 3.000. A plain 0 with measured 0 reads "not found", and so does
        // every derived time taken from it.
        ContactResult& contact = AddContact({c.open, c.openResistor, 3, 4});
        contact.measured[kOpenTime] = c.measuredOpen;
        contact.measured[kOpenResTime] = c.measuredOpenResistor;
        const auto groups = Build();
        EXPECT_EQ(RowValue(groups, "Contacts", "   C1"), c.contact);
        EXPECT_EQ(RowValue(groups, "Resistor", "   R1"), c.resistor);
    }
}

TEST_F(ShotHeaderRowsTest, OnlineTestOnlyForSingleOperationsThatAreNoLiveTest) {
    // For a single CLOSE, probeTime shows as the CT Channel row with three decimals.
    SetType(kTestClose);
    results->probeTime = 12.5;
    EXPECT_EQ(RowValue(Build(), "Online Test", "CT Channel"), "12.500");
    // With headerFlags 0x02 the Online Test group is dropped, and Shot Parameters reads Live Test
    // "Yes".
    test->plan.headerFlags = 0x02;
    EXPECT_EQ(FindGroup(Build(), "Online Test"), nullptr);
    EXPECT_EQ(RowValue(Build(), "Shot Parameters", "Live Test"), "Yes");
}

// Metric with manual stroke: distances x 10 in mm, velocities as stored in m/s.
TEST_F(ShotHeaderRowsTest, TravelGroupsOfASingleOperationWithManualStrokeInMetric) {
    // Metric units are set on the plan and then applied. Actual Stroke 45.00 mm and Overtravel
    // 5.00 mm are the stored 4.5 and 0.5 times 10, while Velocity shows the stored 3.25 m/s
    // unchanged.
    test->plan.unitSystem = 1;
    test->SetUnits();
    test->plan.manualStroke = 1;
    test->plan.manualStrokeValue = 5.0;
    test->plan.velocityMode = 1;
    SetType(kTestOpen);
    results->startsClosed = 1;
    results->travelCount = 2;
    results->travels[0] = TravelResult{4.5, 3.25, 0.5, 0.25};
    results->travels[1] = TravelResult{4.0, 3.0, 0.0, 0.0};
    const auto groups = Build();

    const ShotHeaderGroup* first = FindGroup(groups, "Travel T1");
    ASSERT_NE(first, nullptr);
    // Only the first travel's group opens expanded; later travels start collapsed.
    EXPECT_FALSE(first->collapsed);
    EXPECT_TRUE(FindGroup(groups, "Travel T2")->collapsed);
    EXPECT_EQ(RowValue(groups, "Travel T1", "Stroke"), "50.00\tmm");
    EXPECT_EQ(RowValue(groups, "Travel T1", "Velocity"), "3.25\tm/s");
    EXPECT_EQ(RowValue(groups, "Travel T1", "Overtravel"), "5.00\tmm");
    EXPECT_EQ(RowValue(groups, "Travel T1", "Actual Stroke"), "45.00\tmm");
    // The number sits right-aligned in the first 20 % of the cell and its unit left-aligned from
    // 25 % to 75 %.
    EXPECT_EQ(first->rows[0].columnLayout, "0,20,R;25,50,L");
    ASSERT_NE(FindGroup(groups, "Speed Analysis"), nullptr);
    // With a manual stroke, Shot Parameters has no Velocity row.
    EXPECT_EQ(RowValue(groups, "Shot Parameters", "Velocity"), "<no row Velocity>");

    // encoderMode 128 brings in the Rotary Encoder row. The metric scale reads 0.25 × 10 = 2.500
    // mm/deg.
    test->plan.encoderMode = 128;
    test->plan.encoderScale = 0.25;
    EXPECT_EQ(RowValue(Build(), "Shot Parameters", "Rotary Encoder"), "2.500 mm/deg");
    // Without a manual stroke, the velocity constant shows as a formula over the time between the
    // two analysis points.
    test->plan.manualStroke = 0;
    test->plan.velocityConstant = 10.0;
    EXPECT_EQ(RowValue(Build(), "Shot Parameters", "Velocity"), "10.00 / Time(AP1 to AP2)");
}

// A velocity constant no form prints (not finite, or more than 14 integer
// digits) is none and not applied: no Velocity row, as for a normal
// calculation; one that prints is shown in every method.
TEST_F(ShotHeaderRowsTest, AVelocityConstantNoFormPrintsIsNoneInEveryMethod) {
    SetType(kTestOpen);
    // Each mode is tried with each constant. 1e14 has 15 integer digits and so counts as none,
    // just like NaN, infinity and 1e306. Only 5.0 prints. Mode 3 also takes velocityConstant2.
    for (const std::uint16_t mode : {1, 2, 3}) {
        for (const double constant : {std::nan(""), HUGE_VAL, 1e306, 1e14, 5.0}) {
            SCOPED_TRACE(std::to_string(mode) + " " + std::to_string(constant));
            test->plan.velocityMode = mode;
            test->plan.velocityConstant = constant;
            test->plan.velocityConstant2 = mode == 3 ? 2.0 : 0.0;
            const std::string row = RowValue(Build(), "Shot Parameters", "Velocity");
            if (constant == 5.0) {
                EXPECT_NE(row.find("5.00"), std::string::npos) << row;
            } else {
                EXPECT_EQ(row, "<no row Velocity>");
            }
        }
    }
    // In mode 3, a NaN second constant also removes the row, even though the first constant (5.0)
    // prints.
    test->plan.velocityMode = 3;
    test->plan.velocityConstant = 5.0;
    test->plan.velocityConstant2 = std::nan("");
    EXPECT_EQ(RowValue(Build(), "Shot Parameters", "Velocity"), "<no row Velocity>") << "delta T is none";
}

// The grid's analysis points and encoder scale follow the plan-number rule:
// a value past 14 integer digits or not finite is no point (blank) and no
// encoder (no row); an ordinary one shows as the plan holds it.
TEST_F(ShotHeaderRowsTest, AnalysisPointsAndEncoderScaleThatAreNoPlanNumberAreBlank) {
    SetType(kTestOpen);
    results->startsClosed = 1;
    results->travelCount = 1;
    results->travels[0] = TravelResult{4.5, 3.25, 0.5, 0.25};
    test->plan.encoderMode = 128;
    // Every value except 0.75 breaks the plan-number rule. AP1 (kind 1) shows its second field as
    // "Percent". AP2 (kind 5) shows its third field in the shot's English units, plus its second
    // field as 2.000 ms. The encoder scale is shown unscaled in in./deg.
    for (const double value : {1e15, 1e306, HUGE_VAL, -HUGE_VAL, std::nan(""), 0.75}) {
        SCOPED_TRACE(value);
        const bool number = value == 0.75;
        results->travelSetup[0].point1 = TravelPoint{1, value, 0.0};
        results->travelSetup[0].point2 = TravelPoint{5, 2.0, value};
        test->plan.encoderScale = value;
        const auto groups = Build();
        EXPECT_EQ(RowValue(groups, "Speed Analysis", "AP1"), number ? "0.75 Percent" : "");
        EXPECT_EQ(RowValue(groups, "Speed Analysis", "AP2"), number ? "0.75 in. + 2.000 ms" : "");
        EXPECT_EQ(RowValue(groups, "Shot Parameters", "Rotary Encoder"),
                  number ? "0.750 in./deg" : "<no row Rotary Encoder>");
    }
}

// For an O-C shot, each travel gives only its range on a Peak to Peak row (2.5 reads "2.50\tin.").
// There are no per-travel or Speed Analysis groups.
TEST_F(ShotHeaderRowsTest, DualOperationsShowPeakToPeakOnly) {
    SetType(kTestOpenClose);
    results->travelCount = 1;
    results->travels[0].travelRange = 2.5;
    const auto groups = Build();
    EXPECT_EQ(RowValue(groups, "Travel Analysis", "Channel"), "Peak to Peak");
    EXPECT_EQ(RowValue(groups, "Travel Analysis", "   T1"), "2.50\tin.");
    EXPECT_EQ(FindGroup(groups, "Travel T1"), nullptr);
    EXPECT_EQ(FindGroup(groups, "Speed Analysis"), nullptr);
}

TEST_F(ShotHeaderRowsTest, ShotParameterTexts) {
    struct Case {
        std::uint32_t type;
        std::uint8_t rateFlags;
        std::uint16_t delay2;
        const char* row;
        const char* value;
    };
    // One rateFlags byte feeds several rows, and each case checks just one of them. For example,
    // 0x86 reads "20-200 OHMS" while 0x06, which lacks 0x80, reads "None". delay1 is 45 in every
    // case, and O-C-O shows both delays only when delay2 is not 0.
    const Case cases[] = {
        {kTestOpenCloseOpen, 0x10, 0, "Delay", "Delay: 45 (ms)"},
        {kTestOpenCloseOpen, 0x10, 300, "Delay", "Delay (O-C): 45 (ms), Delay (C-O): 300 (ms)"},
        {kTestOpenClose, 0x00, 300, "Delay", "Delay: None"},
        {kTestCloseOpen, 0x00, 0, "Delay", "Delay: CONTACT #1"},
        {kTestCloseOpen, 0x10, 0, "Delay", "Delay: 45 (ms)"},
        {kTestCloseOpen, 0x18, 0, "Delay", "Delay: None"},
        {kTestOpen, 0x10, 0, "Delay", "None"},
        {kTestOpen, 0x86, 0, "Insertion Resistor", "20-200 OHMS"},
        {kTestOpen, 0x82, 0, "Insertion Resistor", "< 1000 OHMS"},
        {kTestOpen, 0x84, 0, "Insertion Resistor", "> 2000 OHMS"},
        {kTestOpen, 0x80, 0, "Insertion Resistor", "1000-2000 OHMS"},
        {kTestOpen, 0x06, 0, "Insertion Resistor", "None"},
        {kTestOpen, 0x41, 0, "Shot Length", "10 SEC"},
        {kTestOpen, 0x01, 0, "Shot Length", "20 SEC"},
        {kTestOpen, 0x00, 0, "Shot Length", "1 SEC"},
        {kTestOpen, 0x20, 0, "Trigger", "Internal"},
        {kTestOpen, 0x00, 0, "Trigger", "External"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " " + c.value);
        SetType(c.type);
        test->plan.rateFlags = c.rateFlags;
        test->plan.delay1 = 45;
        test->plan.delay2 = c.delay2;
        EXPECT_EQ(RowValue(Build(), "Shot Parameters", c.row), c.value);
    }
    // V1 values are cut toward zero: 125.9 reads 125 and −3.7 reads −3, not −4. The initiator
    // current keeps three decimals. With encoderMode left at its default there is no Rotary
    // Encoder row.
    results->v1Max = 125.9;
    results->v1Min = -3.7;
    results->initiatorCurrent = 4.25;
    const auto groups = Build();
    EXPECT_EQ(RowValue(groups, "Shot Parameters", "V1 Nominal"), "125 V");
    EXPECT_EQ(RowValue(groups, "Shot Parameters", "V1 Min"), "-3 V");
    EXPECT_EQ(RowValue(groups, "Shot Parameters", "Initiator Current"), "4.250 A");
    EXPECT_EQ(RowValue(groups, "Shot Parameters", "Rotary Encoder"), "<no row Rotary Encoder>");
}

TEST_F(ShotHeaderRowsTest, TransitionTimesOfSeriesShots) {
    SetType(kTestOpen);
    // The transition group appears only once the plan marks a series shot.
    EXPECT_EQ(FindGroup(Build(), "V2/V3 Transition Times"), nullptr);
    test->plan.deviceSeriesShot = 1;
    // Slot 1 of each transition array feeds the "T2:" row, with V2 and V3 side by side in
    // milliseconds.
    results->v2Transitions[1] = 12.5;
    results->v3Transitions[1] = 7.25;
    const auto groups = Build();
    EXPECT_EQ(RowValue(groups, "V2/V3 Transition Times", "Transition"), "V2\tV3");
    EXPECT_EQ(RowValue(groups, "V2/V3 Transition Times", "   T2:"), "12.50 ms\t7.25 ms");
}

TEST(PropColumnsTest, LayoutsParseAndPlaceTextsByPercentOfTheCell) {
    // A layout is a list of "start,width,alignment" entries separated by ';'. A trailing ';' adds
    // no column.
    const auto three = ParseColumnLayout("0,30,R;33,30,R;66,30,R");
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[1].startPercent, 33);
    EXPECT_EQ(three[1].widthPercent, 30);
    EXPECT_EQ(three[1].alignment, kAlignRight);
    const auto mixed = ParseColumnLayout("0,20,C;25,50,L");
    EXPECT_EQ(mixed[0].alignment, kAlignCentre);
    EXPECT_EQ(mixed[1].alignment, kAlignLeft);
    EXPECT_EQ(ParseColumnLayout("0,100,L;").size(), 1u);

    // Cell 100..300: columns 100-160, 166-226, 232-292; a fourth text is not placed.
    const auto placed = PlaceColumnTexts("a\tb\tc\td", three, 100, 300);
    // In a 200-wide cell from 100, the second column starts at 100 + 33 % × 200 = 166 and ends 60
    // later at 226. The text past the last column is dropped, and a single text yields a single
    // placement.
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[0].left, 100);
    EXPECT_EQ(placed[0].right, 160);
    EXPECT_EQ(placed[2].text, "c");
    EXPECT_EQ(placed[2].left, 232);
    EXPECT_EQ(placed[2].right, 292);
    // A text may show over the gap before its column, never over another column.
    EXPECT_EQ(placed[0].visibleLeft, 100);
    EXPECT_EQ(placed[1].visibleLeft, 160);
    EXPECT_EQ(placed[2].visibleLeft, 226);
    EXPECT_EQ(PlaceColumnTexts("only", three, 0, 100).size(), 1u);
}

// The cell is wide enough when every text fits its column once placed: "not
// found" (9 characters of 7 pixels) in a 30 % column needs a cell of 210.
TEST(PropColumnsTest, TheCellWidthToFitGivesEachTextItsColumnsRoom) {
    // Every character counts as 7 pixels. "not found" is 63 px and needs a cell with 0.3 × W ≥ 63,
    // so W = 210. "12.000" needs only 140. The widest need wins.
    const auto textWidth = [](const std::string& text) { return 7 * static_cast<int>(platform::Utf8Length(text)); };
    const auto three = ParseColumnLayout("0,30,R;33,30,R;66,30,R");
    EXPECT_EQ(CellWidthToFit("not found\t12.000\t", three, textWidth), 210);
    // A 7 px text in a 30 % column needs 7 / 0.3 ≈ 23.3, rounded up to 24. The fourth text has no
    // column and adds nothing.
    EXPECT_EQ(CellWidthToFit("1\t2\t3\tthis text is not placed", three, textWidth), 24);
    // "20.00" needs 35 / 0.2 = 175, which beats the 42 that "in." needs in its 50 % column.
    EXPECT_EQ(CellWidthToFit("20.00\tin.", ParseColumnLayout("0,20,R;25,50,L"), textWidth), 175);
    EXPECT_EQ(CellWidthToFit("", three, textWidth), 0);
    for (const PlacedColumnText& placed : PlaceColumnTexts("not found\t20.00", three, 0, 210)) {
        EXPECT_GE(placed.right - placed.left, textWidth(placed.text)) << placed.text;
    }
}

// In a cell narrower than its texts need (a grid squeezed beside a wide
// chart), a text that does not fit ends in an ellipsis within its room, a
// space clear of the text before it, so that no cut number reads as
// another ("31.000000.000" for 31.000 and a cut 12000.000).
TEST(PropColumnsTest, TextsTooWideForTheirColumnsEndInAnEllipsis) {
    const auto textWidth = [](const std::string& text) { return 7 * static_cast<int>(platform::Utf8Length(text)); };
    const auto three = ParseColumnLayout("0,30,R;33,30,R;66,30,R");
    // In a 200-wide cell the columns are 0–60, 66–126 and 132–192. The first text has room 60 − 0
    // = 60, so the 63 px "12000.000" is cut to 8 characters with the ellipsis, 56 px. The third
    // text has room 192 − 126 − 7 = 59 and is cut the same way. "31.000" (42 px) fits whole.
    const auto placed = PlaceColumnTexts("12000.000\t31.000\t12000.000", three, 0, 200, textWidth);
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[0].text, "12000.0\u2026");
    EXPECT_EQ(placed[1].text, "31.000");
    EXPECT_EQ(placed[2].text, "12000.0\u2026");
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const int room = placed[i].right - placed[i].visibleLeft - (i > 0 ? textWidth(" ") : 0);
        EXPECT_LE(textWidth(placed[i].text), room) << i;
    }
    // An empty text stays empty however narrow the cell.
    for (const PlacedColumnText& empty : PlaceColumnTexts("\t\t", three, 0, 5, textWidth)) EXPECT_EQ(empty.text, "");
    // Wide enough, every text stays whole.
    const auto whole = PlaceColumnTexts("12000.000\t31.000\t12000.000", three, 0, 300, textWidth);
    // In a 300-wide cell each column is 90 px, enough for 63.
    EXPECT_EQ(whole[0].text, "12000.000");
    EXPECT_EQ(whole[2].text, "12000.000");
}

// The names take 30 % of the grid, or what they need; a grid too narrow
// for names and values narrows the names, never the values.
TEST(PropColumnsTest, TheNameColumnNarrowsBeforeAValueIsCut) {
    // The expected width is the larger of 30 % of the client and the labels' need, capped at
    // client − values and never below 0. For example, 400, 300, 150 gives min(300, 250) = 250, and
    // 400, 100, 500 gives max(−100, 0) = 0.
    const struct {
        int client, labels, values, nameColumn;
    } cases[] = {{400, 100, 150, 120}, {400, 180, 150, 180}, {400, 300, 150, 250}, {400, 100, 350, 50},
                 {400, 100, 500, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(NameColumnWidth(c.client, c.labels, c.values), c.nameColumn)
            << c.client << " " << c.labels << " " << c.values;
    }
}



// The grid beside the graph shows each contact time as Ostaline's reports
// read it (the XML report's text, "*" of an overridden main time and "not
// found" alike)
// for every fixture shot that holds a verdict at stake and for each shot
// type, with and without resistors, limits and overrides.
TEST(ShotHeaderRowsFormsTest, ContactTimesReadAsInTheXmlReport) {
    testsupport::TempDir dir;
    platform::ScopedScriptedUi ui;
    // One list of operation names per shot type, with types 5 and up (clamped to 6) listing none.
    // The report titles each contact table "CONTACT (op)" or "RESISTOR (op)" followed by four
    // spaces.
    static const std::vector<std::string> kOperations[] = {
        {"OPEN"}, {"CLOSE"}, {"OPEN", "CLOSE"}, {"CLOSE", "OPEN"}, {"OPEN", "CLOSE", "OPEN #2"}, {}, {}};
    std::vector<testsupport::NamedShot> shots = testsupport::TimesNotFoundShots();
    // Adds the verdict shots and both kinds of sweep shots to the times-not-found shots.
    for (auto& more : {testsupport::VerdictShots(), testsupport::SweepShots(), testsupport::SweepShots(true)})
        for (const testsupport::NamedShot& shot : more) shots.push_back(shot);
    for (const testsupport::NamedShot& fixture : shots) {
        SCOPED_TRACE(fixture.name);
        auto test = std::make_unique<ostaTest>();
        ASSERT_EQ(test->Load(fixture.shot.Write(dir / "SHOT1.DAT")), 1);
        ASSERT_EQ(test->ExportXmlWith(dir / "SHOT1.xml", nullptr), 1);
        pugi::xml_document xml;
        ASSERT_TRUE(xml.load_file((dir / "SHOT1.xml").c_str(), pugi::parse_default | pugi::parse_ws_pcdata_single));
        const std::vector<ShotHeaderGroup> groups = BuildShotHeaderRows("SHOT1", *test, test->results);
        const std::vector<std::string>& operations = kOperations[std::min<std::uint32_t>(test->shot.shotType, 6)];
        for (const bool resistor : {false, true}) {
            // A shot without resistors has no Resistor group to compare.
            if (resistor && !test->results.hasResistor) continue;
            for (int n = 1; n <= test->results.contactCount; ++n) {
                const std::string row = RowValue(groups, resistor ? "Resistor" : "Contacts",
                                                 (resistor ? "   R" : "   C") + std::to_string(n));
                // Splits the row at each tab. A trailing tab leaves a last empty cell.
                std::vector<std::string> cells;
                std::size_t from = 0;
                for (std::size_t tab; (tab = row.find('\t', from)) != std::string::npos; from = tab + 1)
                    cells.push_back(row.substr(from, tab - from));
                cells.push_back(row.substr(from));
                // Only the first cells, one per operation, are compared; derived dead, live and
                // on-time cells have no contacttime in this lookup.
                for (std::size_t k = 0; k < operations.size(); ++k) {
                    const std::string title = (resistor ? "RESISTOR (" : "CONTACT (") + operations[k] + ")    ";
                    const std::string path = "//*[contacttesttype='" + title + "']/*[contactchannel='" +
                                             std::to_string(n) + "']/contacttime";
                    const pugi::xpath_node time = xml.select_node(path.c_str());
                    ASSERT_TRUE(time) << path;
                    ASSERT_LT(k, cells.size()) << row;
                    // The grid marks no resistor time as overridden.
                    std::string shown = time.node().child_value();
                    // The report may mark a resistor time with "*", but the grid never does, so
                    // the mark is removed before comparing.
                    if (resistor && !shown.empty() && shown[0] == '*') shown.erase(0, 1);
                    EXPECT_EQ(cells[k], shown) << title << " C" << n;
                    // An override that is not a number is none.
                    EXPECT_TRUE(cells[k].find("nan") == std::string::npos && cells[k].find("inf") == std::string::npos)
                        << cells[k];
                }
            }
        }
    }
}

}  // namespace
