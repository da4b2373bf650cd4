#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ostaline/app/planeditor/TestPlanForm.h"
#include "ostaline/records/reports/ostaTest.h"

namespace {

namespace ids = TestPlanFormIds;

// Ids of the fields the tests type into.
constexpr int kOpenStrokeLow = 4104;
constexpr int kOpenVelocityHigh = 4107;
constexpr int kOpenPoint2List = 4165;
constexpr int kOpenPoint2First = 4171;
constexpr int kOpenPoint2Second = 4206;
constexpr int kOpenPoint2SecondUnit = 4210;
constexpr int kOpenPoint1List = 4118;
constexpr int kOpenPoint1First = 4167;
constexpr int kCompany = 4049;

class TestPlanFormTest : public ::testing::Test {
protected:
    TestPlanFormTest() : test(std::make_unique<ostaTest>()) {
        test->InitDefaults("");
        test->fileName = "SHOT1.DAT";
    }
    TestPlanRecord& plan() { return test->plan; }

    // A plan with every field the form edits set to a value the form shows
    // exactly (English units, so distances are shown as stored).
    void FillEditedFields() {
        TestPlanRecord& p = plan();
        double value = 1.25;
        for (const PlanNumberField& field : PlanLimitFields()) {
            std::memcpy(reinterpret_cast<char*>(&p) + field.offset, &value, sizeof value);
            value += 1.5;
        }
        for (TravelAnalysis* travel : {&p.openTravel, &p.closeTravel}) {
            travel->strokeLow = 3.5, travel->strokeHigh = 4.25, travel->velocityLow = 10.5;
            travel->velocityHigh = 12.75, travel->overtravelLow = 0.5, travel->overtravelHigh = 0.75;
            travel->bounceBackLow = 0.25, travel->bounceBackHigh = 0.45;
        }
        // The value a kind does not use keeps its default.
        p.openTravel.point1 = {1, 30.0, 25.0};
        p.openTravel.point2 = {5, 12.0, 2.5};
        p.closeTravel.point1 = {2, 25.0, 1.75};
        p.closeTravel.point2 = {3, 50.0, 8.25};
        SetFieldText(p.company, "Halcyra Test Co");
        SetFieldText(p.comment2, "second comment");
        p.encoderMode = 128;
        p.encoderScale = 0.125;
        p.velocityMode = 3;
        p.velocityConstant = 42.0;
        p.velocityConstant2 = 2.5;
        p.passFailCheck = 0;
        p.rateFlags = 0x01 | 0x80 | 0x02;
    }

    std::unique_ptr<ostaTest> test;
    TestPlanForm form;
};

TEST(FieldNumbers, WrittenLikePrintfInTheCLocale) {
    for (double value : {0.0, 1.0, 25.4, -3.14159, 1.005, 2.675, 1e9 + 0.125, -0.004, 123456.789}) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.2lf", value);
        EXPECT_EQ(FormatFixed(value, 2), expected) << value;
    }
    EXPECT_EQ(FormatFixed(0.125, 3), "0.125");
    EXPECT_EQ(FormatTruncated(12.7), "12");
    EXPECT_EQ(FormatTruncated(-12.7), "-12");
    EXPECT_EQ(FormatTruncated(1e13), "2147483647") << "no undefined conversion";
    // A value that is no plan number is shown blank, as every form shows it.
    for (const double none : {1e300, 1e15, -1e15, HUGE_VAL, -HUGE_VAL, std::nan("")})
        EXPECT_EQ(FormatTruncated(none), "") << none;
}

TEST(FieldNumbers, OnlyAWholeDecimalNumberIsRead) {
    const struct {
        const char* text;
        double value;
    } numbers[] = {{"12.345", 12.345}, {"  -3.5 ", -3.5}, {"+2", 2.0}, {".5", 0.5}, {"1e3", 1000.0}};
    for (const auto& c : numbers) EXPECT_EQ(ParseFieldNumber(c.text), c.value) << '"' << c.text << '"';
    for (const char* text : {"12.34abc", "1,5", "abc", "", "  ", "-", "+-5", "inf", "nan", "1e999", "0x10"})
        EXPECT_EQ(ParseFieldNumber(text), std::nullopt) << '"' << text << '"';
}

// A typed text that is no number is named and stores nothing; the fields
// typed well beside it are stored.
TEST_F(TestPlanFormTest, ATypedTextThatIsNoNumberIsNamedAndLeavesItsValue) {
    plan().ctOpenLow = 1.25;
    plan().openTravel.strokeLow = 3.5;
    plan().openTravel.point2 = {5, 12.0, 2.5};  // distance + time: both fields shown
    form.LoadFromRecord(*test, false);
    EXPECT_EQ(form.CheckTypedNumbers(*test), std::nullopt) << "nothing typed";

    const struct {
        int id;
        const char* message;
    } fields[] = {{4065, "Contact Low (Open): Please enter a number."},
                  {kOpenStrokeLow, "Stroke Low (Open): Please enter a number."},
                  {kOpenPoint2Second, "Open Analysis Point #2 (ms): Please enter a number."},
                  {ids::kEncoderScale, "Rotary Encoder: Please enter a number."}};
    for (const auto& field : fields) {
        for (const char* typed : {"1,5", "abc", ""}) {
            TestPlanForm typedForm = form;
            typedForm[field.id].text = typed;
            const auto refusal = typedForm.CheckTypedNumbers(*test);
            ASSERT_TRUE(refusal) << field.id << " \"" << typed << '"';
            EXPECT_EQ(refusal->id, field.id);
            EXPECT_EQ(refusal->message, field.message);
        }
    }

    form[4065].text = "1,5";
    form[kOpenStrokeLow].text = " 4.5 ";
    form.StoreToRecord(*test, false);
    EXPECT_EQ(+plan().ctOpenLow, 1.25);
    EXPECT_EQ(+plan().openTravel.strokeLow, 4.5);
}

TEST_F(TestPlanFormTest, EveryFieldRoundTripsBetweenTheRecordAndItsText) {
    FillEditedFields();
    form.LoadFromRecord(*test, false);
    EXPECT_EQ(form.Text(kOpenStrokeLow), "3.50");
    EXPECT_EQ(form.Text(4065), "1.25") << "contact open low";
    EXPECT_EQ(form.Text(kOpenPoint2Second), "12") << "time of a distance + time point";
    EXPECT_EQ(form.Text(ids::kEncoderScale), "0.125");
    EXPECT_EQ(form.Text(ids::kVelocityField2), "2.5");
    EXPECT_EQ(form.Text(kCompany), "Halcyra Test Co");
    EXPECT_EQ(form.Text(ids::kTypeDate).rfind("Type: ", 0), 0u);
    EXPECT_EQ(form.Text(ids::kFileName), "SHOT1.DAT");

    const TestPlanRecord loaded = plan();
    // Every text typed afresh into a form (one that filled nothing) stores
    // into a plan whose edited fields were cleared the plan back. The
    // velocity method is set by its list's handler, not by a store.
    test->InitDefaults("");
    test->plan.rateFlags = loaded.rateFlags;
    test->plan.velocityMode = loaded.velocityMode;
    TestPlanForm typed;
    typed.controls = form.controls;
    typed.StoreToRecord(*test, false);
    const auto* stored = reinterpret_cast<const unsigned char*>(&test->plan);
    const auto* expected = reinterpret_cast<const unsigned char*>(&loaded);
    for (std::size_t at = 0; at < sizeof loaded; ++at) ASSERT_EQ(stored[at], expected[at]) << "plan byte " << at;
}

// A store writes back only what was typed: values the form shows rounded,
// and a resistor range its list cannot show, stay bit for bit.
TEST_F(TestPlanFormTest, AStoreKeepsEveryValueTheUserDidNotChange) {
    plan().velocityMode = 1;
    plan().velocityConstant = 12.7;
    plan().openTravel.strokeLow = 0.125;
    plan().closeTravel.point2 = {5, 12.6, 0.3333};
    plan().encoderScale = 0.12345;
    plan().ctOpenLow = 1.005;
    plan().rateFlags = 0x80 | 0x02 | 0x04;  // the 20-200 ohm range
    std::memcpy(plan().company, "ACME\0leftover", 14);
    const TestPlanRecord before = plan();
    form.LoadFromRecord(*test, false);
    EXPECT_EQ(form.Text(ids::kVelocityField1), "12");
    form.StoreToRecord(*test, false);
    EXPECT_EQ(std::memcmp(&plan(), &before, sizeof before), 0) << "nothing typed, nothing changed";

    form[kOpenStrokeLow].text = "0.20";
    form.StoreToRecord(*test, false);
    EXPECT_EQ(+plan().openTravel.strokeLow, 0.2);
    EXPECT_EQ(+plan().velocityConstant, 12.7);
    EXPECT_EQ(+plan().rateFlags, 0x80 | 0x02 | 0x04);
}

TEST_F(TestPlanFormTest, HeaderTextsAreCutToThirtyCharacters) {
    form.LoadFromRecord(*test, false);
    form[kCompany].text = std::string(40, 'x');
    form.StoreToRecord(*test, false);
    EXPECT_EQ(FieldText(plan().company), std::string(30, 'x'));
}

TEST_F(TestPlanFormTest, UnitSwitchStoresTypedValuesConvertsAndRelabels) {
    form.LoadFromRecord(*test, false);
    EXPECT_EQ(form.Text(4093), "in.");
    form[kOpenStrokeLow].text = "1.00";
    form[kOpenVelocityHigh].text = "10";
    form[ids::kUnitList].selection = kUnitsMetric;
    form.OnUnitChanged(*test, false);

    EXPECT_EQ(+plan().unitSystem, kUnitsMetric);
    EXPECT_EQ(form.Text(kOpenStrokeLow), "25.40");
    EXPECT_EQ(form.Text(4093), "mm");
    EXPECT_EQ(form.Text(4103), "m/s");
    EXPECT_EQ(form.Text(kOpenVelocityHigh), "3.05");
    EXPECT_EQ(form.Text(ids::kEncoderUnit), "mm/deg");
    EXPECT_EQ(form[ids::kUnitList].selection, kUnitsMetric);

    form[ids::kUnitList].selection = kUnitsEnglish;
    form.OnUnitChanged(*test, false);
    EXPECT_EQ(form.Text(kOpenStrokeLow), "1.00");
}

TEST_F(TestPlanFormTest, PointKindDecidesWhichFieldsShowAndWhatIsStored) {
    plan().openTravel.point2 = {5, 15.0, 0.5};
    plan().openTravel.point1 = {0, 0.0, 0.0};
    form.LoadFromRecord(*test, false);
    EXPECT_FALSE(form[kOpenPoint1First].shown) << "Contact Point #1 has no field";
    EXPECT_TRUE(form[kOpenPoint2First].shown);
    EXPECT_TRUE(form[kOpenPoint2Second].shown);
    EXPECT_EQ(form.Text(kOpenPoint2SecondUnit), "ms");
    EXPECT_EQ(form.Text(4173), "in.");

    form[kOpenPoint2List].selection = 1;  // "% of Stroke"
    form[kOpenPoint2First].text = "30";
    form.OnPointKindChanged(*test, 1, false);
    EXPECT_FALSE(form[kOpenPoint2Second].shown);
    EXPECT_EQ(form.Text(kOpenPoint2SecondUnit), "");
    EXPECT_EQ(form.Text(4173), "%");
    EXPECT_EQ(form.Text(kOpenPoint2First), "30") << "the typed number stays";
    EXPECT_EQ(+plan().openTravel.point2.kind, 1);
    EXPECT_EQ(+plan().openTravel.point2.valueA, 30.0);

    form[kOpenPoint1List].selection = 2;  // "Distance from Close"
    form.OnPointKindChanged(*test, 0, false);
    EXPECT_TRUE(form[kOpenPoint1First].shown);
}

// A typed analysis point out of what its kind measures is named with its
// range and stores nothing: a percent within 0-100, a distance within the
// transducer's whole range (327.675 in. at 200 counts an inch), a time within
// the longest shot. The ends are taken.
TEST_F(TestPlanFormTest, ATypedPointValueOutOfItsRangeIsRefusedWithTheRange) {
    plan().unitSystem = kUnitsEnglish;
    test->SetUnits();
    plan().openTravel.point1 = {1, 30.0, 0.0};
    plan().openTravel.point2 = {5, 12.0, 2.5};
    form.LoadFromRecord(*test, false);
    const struct {
        int id;
        const char* typed;
        const char* message;  // empty: taken
    } cases[] = {
        {kOpenPoint1First, "150", "Open Analysis Point #1: Please enter a number between 0 and 100."},
        {kOpenPoint1First, "-5", "Open Analysis Point #1: Please enter a number between 0 and 100."},
        {kOpenPoint2First, "1e300", "Open Analysis Point #2: Please enter a number between 0 and 327.67."},
        {kOpenPoint2Second, "-5", "Open Analysis Point #2 (ms): Please enter a number between 0 and 20000."},
        {kOpenPoint2Second, "20000.1", "Open Analysis Point #2 (ms): Please enter a number between 0 and 20000."},
        {kOpenPoint1First, "100", ""},
        {kOpenPoint2First, "327.67", ""},
        {kOpenPoint2Second, "0", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TestPlanForm typedForm = form;
        typedForm[c.id].text = c.typed;
        const auto refusal = typedForm.CheckTypedNumbers(*test);
        if (*c.message == '\0') {
            EXPECT_EQ(refusal, std::nullopt);
            continue;
        }
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->id, c.id);
        EXPECT_EQ(refusal->message, c.message);
    }
    // The kind the list shows decides: a time kind's field is a time.
    form[kOpenPoint1List].selection = 3;
    form[kOpenPoint1First].text = "150";
    EXPECT_EQ(form.CheckTypedNumbers(*test), std::nullopt);
}

// Every number field without a range of its own refuses a number no form
// prints back (past 14 integer digits, rounded to 15 significant digits),
// naming the field and the range; the ends are taken.
TEST_F(TestPlanFormTest, EveryNumberFieldRefusesANumberPastFourteenIntegerDigits) {
    plan().velocityMode = 3;  // both velocity fields shown
    plan().encoderMode = 128;
    form.LoadFromRecord(*test, false);
    std::vector<std::pair<int, std::string>> fields;
    for (const PlanNumberField& field : PlanLimitFields()) fields.emplace_back(field.id, field.name);
    for (const TravelLimitRow& row : TravelLimitRows()) {
        const std::string name(row.label, std::strlen(row.label) - 1);
        fields.emplace_back(row.openId, name + " (Open)");
        fields.emplace_back(row.closeId, name + " (Close)");
    }
    fields.emplace_back(ids::kVelocityField1, "Constant");
    fields.emplace_back(ids::kVelocityField2, "Delta T");
    fields.emplace_back(ids::kEncoderScale, "Rotary Encoder");
    for (const auto& [id, name] : fields) {
        const struct {
            const char* typed;
            bool taken;
        } cases[] = {{"100000000000000", false}, {"-1e300", false}, {"99999999999999.5", false},
                     {"99999999999999.4", true}, {"-99999999999999", true}};
        for (const auto& [typed, taken] : cases) {
            SCOPED_TRACE(name + " typed " + typed);
            TestPlanForm typedForm = form;
            typedForm[id].text = typed;
            const auto refusal = typedForm.CheckTypedNumbers(*test);
            if (taken) {
                EXPECT_EQ(refusal, std::nullopt);
                continue;
            }
            ASSERT_TRUE(refusal);
            EXPECT_EQ(refusal->id, id);
            EXPECT_EQ(refusal->message,
                      name + ": Please enter a number between -99999999999999.4 and 99999999999999.4.");
        }
    }
}

// A manual stroke is refused where it is typed past the bound within which
// every form takes it for the measured stroke, or below 0, in the unit shown
// and in every unit system; the ends are taken and stored.
TEST_F(TestPlanFormTest, AManualStrokeIsRefusedPastTheBoundTheFormsUse) {
    const std::string range = "Stroke: Please enter a number between 0 and 68665.59.";
    const struct {
        const char* typed;
        std::string message;  // empty: taken
    } cases[] = {{"68665.59", ""}, {"0", ""},         {"2.5", ""},         {"68665.6", range},
                 {"68666", range}, {"1e300", range}, {"-0.01", range}, {"nan", "Stroke: Please enter a number."}};
    for (const std::uint16_t units : {kUnitsEnglish, kUnitsMetric, kUnitsDegrees}) {
        plan().unitSystem = units;
        test->SetUnits();
        plan().manualStroke = 1;
        plan().manualStrokeValue = 1.0;
        form.LoadFromRecord(*test, false);
        ASSERT_EQ(form.Text(ids::kVelocityLabel1), "Stroke:");
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(units) + " typed " + c.typed);
            TestPlanForm typedForm = form;
            typedForm[ids::kVelocityField1].text = c.typed;
            const auto refusal = typedForm.CheckTypedNumbers(*test);
            if (!c.message.empty()) {
                ASSERT_TRUE(refusal);
                EXPECT_EQ(refusal->id, ids::kVelocityField1);
                EXPECT_EQ(refusal->message, c.message);
                continue;
            }
            EXPECT_EQ(refusal, std::nullopt);
            typedForm.StoreToRecord(*test, false);
            EXPECT_TRUE(plan().ManualStrokeOn(test->displayFactor));
            EXPECT_DOUBLE_EQ(plan().manualStrokeValue * test->displayFactor, std::strtod(c.typed, nullptr));
            plan().manualStrokeValue = 1.0;
        }
    }
}

// The encoder's distance per degree is shown in the unit the live download
// reads it in: inches in an English plan, else millimetres (stored as
// centimetres, Degrees too); a unit switch converts it with the lengths.
TEST_F(TestPlanFormTest, TheEncoderScaleIsALengthInEveryUnitSystem) {
    plan().encoderMode = 128;
    plan().encoderScale = 0.125;  // inches per degree
    form.LoadFromRecord(*test, false);
    EXPECT_EQ(form.Text(ids::kEncoderScale), "0.125");
    EXPECT_EQ(form.Text(ids::kEncoderUnit), "in./deg");
    for (const std::uint16_t units : {kUnitsDegrees, kUnitsMetric, kUnitsDegrees}) {
        form[ids::kUnitList].selection = units;
        form.OnUnitChanged(*test, false);
        SCOPED_TRACE(units);
        EXPECT_DOUBLE_EQ(+plan().encoderScale, 0.3175);  // centimetres per degree
        EXPECT_EQ(form.Text(ids::kEncoderScale), "3.175");
        EXPECT_EQ(form.Text(ids::kEncoderUnit), "mm/deg");
    }
    form[ids::kEncoderScale].text = "2.5";
    form.StoreToRecord(*test, false);
    EXPECT_DOUBLE_EQ(+plan().encoderScale, 0.25);
    form.LoadFromRecord(*test, false);
    form[ids::kUnitList].selection = kUnitsEnglish;
    form.OnUnitChanged(*test, false);
    EXPECT_NEAR(+plan().encoderScale, 0.25 * 0.393700787, 1e-12);
    EXPECT_EQ(form.Text(ids::kEncoderUnit), "in./deg");
}

// A kind the list does not offer, no point (an instrument plan's unknown
// code) among them, shows as none: no kind chosen, no number, no unit. The
// point is left as it is.
TEST_F(TestPlanFormTest, AKindTheListDoesNotOfferShowsNoneAndLeavesThePointAsItIs) {
    plan().closeTravel.point1 = {9, 1.0, 2.0};
    plan().closeTravel.point2 = {kNoTravelPoint, 3.0, 4.0};
    form.LoadFromRecord(*test, false);
    for (const int list : {4177, 4180}) EXPECT_EQ(form[list].selection, -1) << list;
    for (const int field : {4183, 4189, 4212}) EXPECT_FALSE(form[field].shown) << field;
    for (const int unit : {4186, 4192, 4225}) EXPECT_EQ(form.Text(unit), "") << unit;
    form.StoreToRecord(*test, false);
    EXPECT_EQ(+plan().closeTravel.point1.kind, 9);
    EXPECT_EQ(+plan().closeTravel.point1.valueB, 2.0);
    EXPECT_EQ(+plan().closeTravel.point2.kind, kNoTravelPoint);
    EXPECT_EQ(+plan().closeTravel.point2.valueB, 4.0);
}

TEST_F(TestPlanFormTest, VelocityMethodChangeStoresTheOldMethodFirst) {
    plan().velocityMode = 1;
    plan().velocityConstant = 12.7;
    plan().manualStrokeValue = 2.0;
    form.LoadFromRecord(*test, false);
    EXPECT_EQ(form.Text(ids::kVelocityField1), "12") << "a constant is shown truncated";
    EXPECT_EQ(form.Text(ids::kVelocityLabel1), "Constant:");
    EXPECT_FALSE(form[ids::kVelocityField2].shown);

    form[ids::kVelocityField1].text = "33";
    form[ids::kVelocityList].selection = 0;  // "Manual Stroke"
    form.OnVelocityModeChanged(*test);
    EXPECT_EQ(+plan().velocityConstant, 33.0);
    EXPECT_EQ(+plan().manualStroke, 1);
    EXPECT_EQ(+plan().velocityMode, 0);
    EXPECT_EQ(form.Text(ids::kVelocityLabel1), "Stroke:");
    EXPECT_EQ(form.Text(ids::kVelocityField1), "2.00");
    EXPECT_EQ(form.Text(ids::kVelocityUnit1), "in.");

    form[ids::kVelocityList].selection = 3;  // "V = C / Delta T"
    form.OnVelocityModeChanged(*test);
    EXPECT_EQ(form.Text(ids::kVelocityLabel2), "Delta T:");
    EXPECT_TRUE(form[ids::kVelocityField2].shown);

    form[ids::kVelocityList].selection = 4;  // "Disabled"
    form.OnVelocityModeChanged(*test);
    EXPECT_FALSE(form[ids::kVelocityField1].shown);
    EXPECT_EQ(form.Text(ids::kVelocityLabel1), "");
    EXPECT_EQ(+plan().manualStroke, 0);
    EXPECT_EQ(+plan().velocityMode, 0);
}

TEST_F(TestPlanFormTest, ResistorListOfAShotKeepsTheOtherRateBits) {
    plan().rateFlags = 0x01 | 0x20 | 0x80 | 0x04;  // 20-second window, internal trigger, > 2000 ohms
    test->shot.resistorFlag = 1;
    form.LoadFromRecord(*test, false);
    EXPECT_EQ(form[ids::kResistorList].selection, 0);

    const std::uint8_t expected[] = {0x01 | 0x20 | 0x84, 0x01 | 0x20 | 0x80, 0x01 | 0x20 | 0x82, 0x01 | 0x20};
    for (int item = 0; item < 4; ++item) {
        form[ids::kResistorList].selection = item;
        form.StoreToRecord(*test, false);
        EXPECT_EQ(+plan().rateFlags, expected[item]) << kResistorItems[item];
        EXPECT_EQ(+test->shot.resistorFlag, item == 3 ? 0u : 1u);
    }
}

TEST_F(TestPlanFormTest, APlanDocumentHasNoResistorListAndSaves) {
    plan().rateFlags = 0x80;
    form.LoadFromRecord(*test, true);
    EXPECT_FALSE(form[ids::kResistorList].shown);
    EXPECT_FALSE(form[ids::kResistorHeading].shown);
    EXPECT_EQ(form.Text(ids::kApply), "Save Changes");
    EXPECT_EQ(form.Text(ids::kTypeDate), "");
    form[ids::kResistorList].selection = 3;
    form.StoreToRecord(*test, true);
    EXPECT_EQ(+plan().rateFlags, 0x80);
}

// A compact plan document: the fields its file has no place for are not
// editable, the closing stroke follows the opening one, and list items the
// file cannot keep are refused with what it holds. A full plan and a shot
// keep every field and item.
TEST_F(TestPlanFormTest, ACompactPlanTakesOnlyWhatItsFileHolds) {
    const int noPlace[] = {kCompany, 4052, 4056, 4058, 4059, 4060, 4138, 4141, ids::kPassFail, ids::kVelocityField2};
    const int kept[] = {4054, 4057, 4061, 4065, 4104, 4106, ids::kUnitList, ids::kVelocityList, ids::kEncoderScale};
    for (const auto& [planDocument, compact] :
         std::initializer_list<std::pair<bool, bool>>{{true, true}, {true, false}, {false, true}}) {
        SCOPED_TRACE(std::string(planDocument ? "plan" : "shot") + (compact ? ", compact" : ", full"));
        test->devicePlanMode = compact;
        TestPlanForm fresh;
        fresh.LoadFromRecord(*test, planDocument);
        const bool limited = planDocument && compact;
        for (int id : noPlace) EXPECT_EQ(fresh[id].enabled, !limited) << id;
        for (int id : kept) EXPECT_TRUE(fresh[id].enabled) << id;
    }

    struct Choice {
        int list, item;
        const char* refusal;  // null: kept
    };
    const Choice choices[] = {
        {ids::kUnitList, 2, "Measure Unit: Degrees cannot be kept in a compact plan file (it holds English or Metric)."},
        {ids::kUnitList, 1, nullptr},
        {ids::kVelocityList, 3,
         "Manual Override: V = C / Delta T cannot be kept in a compact plan file (it holds Manual Stroke, V = C "
         "/ Time(AP1 to AP2), V = C * Distance(AP1 to AP2) / Stroke or Disabled)."},
        {ids::kVelocityList, 0, nullptr},
        {kOpenPoint2List, 5,
         "Open Analysis Point #2: Distance from close + Time 50.00 in. cannot be kept in a compact plan file (it "
         "holds Distance from Close without a time)."},
        {kOpenPoint2List, 2, nullptr},
    };
    for (const Choice& c : choices) {
        const auto refusal = TestPlanForm::RefuseCompactChoice(*test, c.list, c.item);
        if (c.refusal) {
            ASSERT_TRUE(refusal) << c.list << " " << c.item;
            EXPECT_EQ(*refusal, c.refusal);
        } else {
            EXPECT_FALSE(refusal) << c.list << " " << c.item;
        }
    }

    // A closing stroke is stored as the opening one, and shown so.
    test->devicePlanMode = 1;
    plan().closeTravel.strokeLow = 9.0;
    form.LoadFromRecord(*test, true);
    form[kOpenStrokeLow].text = "3.50";
    form.StoreToRecord(*test, true);
    EXPECT_EQ(+plan().closeTravel.strokeLow, 3.5);
    EXPECT_EQ(form.Text(4138), "3.50");
    EXPECT_EQ(TestPlanForm::ControlOfPlanField(offsetof(TestPlanRecord, ctOpenLow)), 4065);
    EXPECT_EQ(TestPlanForm::ControlOfPlanField(offsetof(TestPlanRecord, openTravel) +
                                               offsetof(TravelAnalysis, point2) + offsetof(TravelPoint, valueA)),
              kOpenPoint2Second);
}

// A plan number the form cannot print (not finite, or more than 14 integer
// digits) shows blank in its field, and a store leaves it as the file holds
// it; the velocity list shows the manual stroke override only where the
// reports apply it.
TEST_F(TestPlanFormTest, PlanNumbersNoFormPrintsShowBlankAndTheListFollowsTheReportsOverride) {
    const double nan = std::nan("");
    const double inf = HUGE_VAL;
    for (const double odd : {nan, inf, -inf, 1e303, 1e306, 1e14}) {
        SCOPED_TRACE(odd);
        test->InitDefaults("");
        for (const PlanNumberField& field : PlanLimitFields())
            std::memcpy(reinterpret_cast<char*>(&plan()) + field.offset, &odd, sizeof odd);
        plan().openTravel.strokeLow = odd;
        plan().velocityMode = 3;
        plan().velocityConstant = odd;
        plan().velocityConstant2 = odd;
        const TestPlanRecord before = plan();
        form.LoadFromRecord(*test, false);
        for (const PlanNumberField& field : PlanLimitFields()) EXPECT_EQ(form.Text(field.id), "") << field.id;
        EXPECT_EQ(form.Text(kOpenStrokeLow), "");
        EXPECT_EQ(form[ids::kVelocityList].selection, 3);
        EXPECT_EQ(form.Text(ids::kVelocityField1), "");
        EXPECT_EQ(form.Text(ids::kVelocityField2), "");
        form.StoreToRecord(*test, false);
        EXPECT_EQ(std::memcmp(&plan(), &before, sizeof before), 0) << "nothing typed, nothing changed";

        // A manual stroke switched on at a value the reports do not apply is no override.
        plan().manualStroke = 1;
        plan().manualStrokeValue = odd;
        plan().velocityMode = 0;
        form.LoadFromRecord(*test, false);
        EXPECT_EQ(form[ids::kVelocityList].selection, 4) << "Disabled";
        EXPECT_FALSE(form[ids::kVelocityField1].shown);
        // Choosing the override starts it from 0, which stands.
        form[ids::kVelocityList].selection = 0;
        form.OnVelocityModeChanged(*test);
        EXPECT_EQ(form.Text(ids::kVelocityLabel1), "Stroke:");
        EXPECT_EQ(form.Text(ids::kVelocityField1), "0.00");
        EXPECT_TRUE(plan().ManualStrokeOn(1.0));
    }
}

}  // namespace
