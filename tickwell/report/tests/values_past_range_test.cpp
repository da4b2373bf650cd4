// No form of either program shows "inf" or "nan", or a value of more integer
// digits than two decimals print exactly: a plan's manual stroke past what
// every form can scale and print is no override, and a limit that is not a
// number is shown blank. Every form of a shot, in both programs, for plans
// with such strokes (and the largest that is an override) and limits in each
// unit system.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "platform/chart/chart_model.h"
#include "platform/uiservices/scripted_ui.h"
#include "platform/xlsx/testing/xlsx_reader.h"
#include "testsupport/common/non_finite_words.h"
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
#include "tickwell/report/PrintedSheets.h"
#include "tickwell/report/ResultsReport.h"
#include "tickwell/report/tests/ostaline_reports.h"
#include "tickwell/report/tests/recording_sink.h"
#include "tickwell/report/tests/form_texts.h"
#include "tickwell/report/tests/report_forms.h"

using namespace tickwell;

namespace {

constexpr int kSamples = 12000;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// A travel that overshoots its whole range for one sample and ends one
// count from its start: a stroke of one count, an overtravel of 65534, the
// most a manual stroke's scale multiplies a distance by.
constexpr int kOvershoot = -1;

// A CLOSE shot of one contact and one travel that moves the counts given (or overshoots).
testsupport::ShotFileBuilder Shot(const testsupport::PlanBuilder& plan, int travelCounts) {
    std::vector<std::uint16_t> travel(kSamples, static_cast<std::uint16_t>(1000 + travelCounts));
    for (int i = 0; i < 2000; ++i) travel[i] = 1000;
    for (int i = 2000; i < 2000 + travelCounts && i < kSamples; ++i) travel[i] = static_cast<std::uint16_t>(1000 + (i - 2000));
    if (travelCounts == kOvershoot) {
        std::fill(travel.begin(), travel.end(), std::uint16_t{1});
        std::fill(travel.begin(), travel.begin() + 2000, std::uint16_t{0});
        travel[2000] = 65535;
    }
    testsupport::ShotFileBuilder shot;
    shot.SetForm(testsupport::ShotFileBuilder::Form::Tickwell).Type(1).Plan(plan);
    shot.Channel(1, testsupport::ContactTrace(kSamples, {2300}, 255, 0));
    shot.Channel(28, travel);
    return shot;
}

// A form's text shows no "inf" or "nan" and no number of more than 14
// integer digits (a value with two decimals prints exactly up to 14).
void ExpectNoValuePastRange(const std::string& form, const std::string& text) {
    const auto words = testsupport::NonFiniteWords(text);
    EXPECT_TRUE(words.empty()) << form << " shows \"" << words[0] << "\"";
    const auto overlong = testsupport::OverlongNumbers(text, 14);
    EXPECT_TRUE(overlong.empty()) << form << " shows a value of " << overlong[0].size() << " integer digits";
}

class ValuesPastRangeTest : public TickwellGlobalsTest {
protected:
    // Every form of the shot as text: (form, text).
    std::vector<std::pair<std::string, std::string>> Forms(const std::string& shotPath) {
        CTimerTest test;
        EXPECT_EQ(test.Load(shotPath), 1);
        SetUnits();
        return report_forms::AllFormTexts(test, shotPath, dir / "");
    }

    testsupport::TempDir dir;
    platform::ScopedScriptedUi ui;
};

TEST_F(ValuesPastRangeTest, NoFormShowsInfOrNanForHugeManualStrokesOrLimitsThatAreNoNumber) {
    for (const std::uint16_t units : {0, 1}) {
        for (const double stroke : {0.0, 3.0, TestPlanRecord::kMaxManualStroke, 1e303, 1e306, -1e306, kNaN}) {
            for (const bool nanLimits : {false, true}) {
                for (const int travelCounts : {1, 800, kOvershoot}) {
                    SCOPED_TRACE("units " + std::to_string(units) + ", manual stroke " + std::to_string(stroke) +
                                 (nanLimits ? ", limits not a number" : "") + ", travel of " +
                                 std::to_string(travelCounts) + " counts");
                    testsupport::PlanBuilder plan;
                    plan.Units(units).TravelPoint(1, 1, 1, 25.0, 0).TravelPoint(1, 2, 1, 75.0, 0);
                    if (stroke != 0.0) plan.ManualStroke(stroke);
                    if (nanLimits) {
                        plan.TravelLimits(1, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN);
                        for (int i = 0; i < 12; ++i) plan.ContactLimit(i, kNaN);
                        for (int i = 0; i < 8; ++i) plan.IntervalLimit(i, kNaN);
                    } else {
                        plan.TravelLimits(1, 0, 100, 2.5, 3.5, 0, 0.5, 0, 0.5);
                    }
                    const std::string shotPath = Shot(plan, travelCounts).Write(dir / "SHOT1.DAT");
                    const auto forms = Forms(shotPath);
                    EXPECT_EQ(forms.size(), 14u);
                    for (const auto& [form, text] : forms) {
                        ExpectNoValuePastRange(form, text);
                    }
                }
            }
        }
    }
}

// Finite limits no form prints (more than 14 integer digits) and infinite
// ones, and velocity constants that are no number or too long, in every
// velocity method: each form shows them blank, as it shows a limit that is
// not a number, and a constant that is none is not applied.
TEST_F(ValuesPastRangeTest, NoFormShowsLimitsOrVelocityConstantsPastFourteenIntegerDigits) {
    const double inf = std::numeric_limits<double>::infinity();
    struct PlanCase {
        const char* name;
        double limit;           // every contact, interval and travel limit; 0 for none set
        std::uint16_t mode;     // velocity method
        double constant;
    };
    std::vector<PlanCase> cases;
    for (const double limit : {1e303, 1e306, inf, -inf}) cases.push_back({"limits", limit, 0, 0.0});
    for (const std::uint16_t mode : {1, 2, 3})
        for (const double constant : {kNaN, 1e306, 1e14, 5.0}) cases.push_back({"velocity constant", 0.0, mode, constant});
    for (const std::uint16_t units : {0, 1}) {
        for (const PlanCase& c : cases) {
            SCOPED_TRACE("units " + std::to_string(units) + ", " + c.name + " " + std::to_string(c.limit) +
                         ", method " + std::to_string(c.mode) + " constant " + std::to_string(c.constant));
            testsupport::PlanBuilder plan;
            plan.Units(units).TravelPoint(1, 1, 1, 25.0, 0).TravelPoint(1, 2, 1, 75.0, 0);
            if (c.limit != 0.0) {
                const double l = c.limit;
                plan.TravelLimits(1, l, l, l, l, l, l, l, l);
                for (int i = 0; i < 12; ++i) plan.ContactLimit(i, l);
                for (int i = 0; i < 8; ++i) plan.IntervalLimit(i, l);
            }
            if (c.mode != 0) plan.VelocityMode(c.mode, c.constant);
            if (c.mode == 3) plan.F64(2028, c.constant);  // the method's delta T
            const std::string shotPath = Shot(plan, 800).Write(dir / "SHOT1.DAT");
            for (const auto& [form, text] : Forms(shotPath)) {
                ExpectNoValuePastRange(form, text);
                // A constant that prints is applied and shown where the method's formula is.
                if (c.mode != 0 && c.constant == 5.0 && form == "text results file") {
                    EXPECT_NE(text.find("5.00"), std::string::npos) << text;
                }
            }
        }
    }
}

// A plan file may hold negative numbers no editor takes. A negative manual
// stroke is no override, and a point at a negative distance is not found: no
// form of either program shows a negative stroke, velocity or overtravel.
// The only negative numbers shown are the plan's own values as the plan page
// and the analysis-point and encoder texts print them.
TEST_F(ValuesPastRangeTest, NegativePlanValuesGiveNoNegativeResultInAnyForm) {
    struct Case {
        const char* name;
        std::function<void(testsupport::PlanBuilder&)> set;
        std::vector<double> shownPlanValues;  // in shown units of an English plan (x10 mm otherwise)
    };
    const Case cases[] = {
        {"manual stroke -6",
         [](testsupport::PlanBuilder& p) {
             p.TravelPoint(1, 1, 1, 25.0, 0).TravelPoint(1, 2, 1, 75.0, 0).ManualStroke(-6.0);
         },
         {}},
        {"manual stroke -0",
         [](testsupport::PlanBuilder& p) {
             p.TravelPoint(1, 1, 1, 25.0, 0).TravelPoint(1, 2, 1, 75.0, 0).ManualStroke(-0.0);
         },
         {}},
        {"distances from close -0.5 and -1",
         [](testsupport::PlanBuilder& p) { p.TravelPoint(1, 1, 2, 0, -0.5).TravelPoint(1, 2, 2, 0, -1.0); },
         {-0.5, -1.0}},
        {"contact point and -0.5 beyond it",
         [](testsupport::PlanBuilder& p) { p.TravelPoint(1, 1, 0, 0, 0).TravelPoint(1, 2, 0, 0, -0.5); },
         {-0.5}},
        {"distance from close -0.5 + 2 ms",
         [](testsupport::PlanBuilder& p) { p.TravelPoint(1, 1, 1, 25.0, 0).TravelPoint(1, 2, 5, 2.0, -0.5); },
         {-0.5}},
        {"encoder scale -0.125",
         [](testsupport::PlanBuilder& p) {
             p.TravelPoint(1, 1, 1, 25.0, 0).TravelPoint(1, 2, 1, 75.0, 0).Encoder(128, -0.125);
         },
         {-0.125}},
    };
    const std::regex negative(R"((^|[^\w.])(-\d+(\.\d+)?))");
    for (const std::uint16_t units : {kUnitsEnglish, kUnitsMetric, kUnitsDegrees}) {
        const double shownFactor = units == kUnitsEnglish ? 1.0 : 10.0;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", units " + std::to_string(units));
            testsupport::PlanBuilder plan;
            plan.Units(units).TravelLimits(1, 0, 100, 2.5, 5.0, 0, 0.5, 0, 0.5);
            c.set(plan);
            const std::string shotPath = Shot(plan, 800).Write(dir / "SHOT1.DAT");
            for (const auto& [form, text] : Forms(shotPath)) {
                for (std::sregex_iterator at(text.begin(), text.end(), negative), end; at != end; ++at) {
                    const double value = std::stod((*at)[2].str());
                    const bool planValue = std::any_of(c.shownPlanValues.begin(), c.shownPlanValues.end(),
                                                       [&](double v) {
                                                           const double shown = v * shownFactor;
                                                           return std::fabs(value - shown) < 0.006 ||
                                                                  std::fabs(value - v) < 0.006;
                                                       });
                    EXPECT_TRUE(planValue) << form << " shows " << (*at)[2].str();
                }
            }
        }
    }
}

}  // namespace

// Every plan value a form prints, placed in a plan as numbers past 14
// integer digits, infinite, not a number, negative and ordinary: analysis
// points (each value each kind reads), contact, resistor and wipe overrides,
// and the encoder scale. No form shows "inf", "nan" or a number of more than
// 14 integer digits (such a value is blank, or no point); the ordinary value
// reads as it was placed in every form that shows the field.
TEST_F(ValuesPastRangeTest, EveryPrintedPlanValueFollowsThePlanNumberRule) {
    using Set = std::function<void(testsupport::PlanBuilder&, double)>;
    struct Field {
        const char* name;
        Set set;
        double ordinary;
        std::function<std::string(std::uint16_t units)> ordinaryText;  // as the forms print the ordinary value
        std::vector<std::string> shownIn;                              // forms that show the field
    };
    const auto distance = [](double inches, const char* format) {
        return [inches, format](std::uint16_t units) {
            const bool english = units == kUnitsEnglish;
            char text[64];
            std::snprintf(text, sizeof text, format, english ? inches : inches * 10.0, english ? "in." : "mm");
            return std::string(text);
        };
    };
    const auto fixed = [](const char* text) { return [text](std::uint16_t) { return std::string(text); }; };
    const auto point2 = [](std::uint16_t kind, bool inA, double other) {
        return [=](testsupport::PlanBuilder& p, double v) {
            p.TravelPoint(1, 1, 1, 25.0, 0).TravelPoint(1, 2, kind, inA ? v : other, inA ? other : v);
        };
    };
    const std::vector<std::string> pointForms = {"plan page", "printed plan page", "results page", "print",
                                                 "text results file", "XML report", "test object's workbook",
                                                 "PDF report", "shot's workbook", "Ostaline's XML report",
                                                 "Ostaline's workbook", "Ostaline's PDF report"};
    const std::vector<std::string> contactForms = {"graph page's tables", "chart's results box", "results page",
                                                   "print", "text results file", "XML report",
                                                   "test object's workbook", "PDF report", "shot's workbook",
                                                   "Ostaline's XML report", "Ostaline's workbook",
                                                   "Ostaline's PDF report"};
    const std::vector<std::string> wipeForms(contactForms.begin() + 2, contactForms.end());
    const std::vector<std::string> encoderForms = {"plan page", "printed plan page", "text results file",
                                                   "XML report", "test object's workbook", "PDF report",
                                                   "shot's workbook", "Ostaline's XML report",
                                                   "Ostaline's workbook", "Ostaline's PDF report"};
    const Field fields[] = {
        {"AP1 percent of stroke",
         [](testsupport::PlanBuilder& p, double v) { p.TravelPoint(1, 1, 1, v, 0).TravelPoint(1, 2, 1, 75.0, 0); },
         30.5, fixed("30.50 Percent"), pointForms},
        {"AP2 CT + distance", point2(0, false, 0), 0.25, distance(0.25, "CT+%.2f %s"), pointForms},
        {"AP2 distance from close", point2(2, false, 0), 0.75, distance(0.75, "%.2f %s"), pointForms},
        {"AP2 CT + time", point2(3, false, 0), 2.5, fixed("CT+2.500 ms"), pointForms},
        {"AP2 CT - time", point2(4, false, 0), 2.5, fixed("CT-2.500 ms"), pointForms},
        {"AP2 distance + time: the time", point2(5, true, 0.5), 2.5, distance(0.5, "%.2f %s + 2.500 ms"),
         pointForms},
        {"AP2 distance - time: the distance", point2(6, false, 2.0), 0.75, distance(0.75, "%.2f %s - 2.000 ms"),
         pointForms},
        {"contact time override",
         [](testsupport::PlanBuilder& p, double v) { p.ContactOverride(0, 1, v); },
         123.45, fixed("123.45"), contactForms},
        {"resistor time override",
         [](testsupport::PlanBuilder& p, double v) { p.ContactOverride(0, 1, v, true); },
         123.45, fixed("123.45"), {}},
        {"wipe override",
         [](testsupport::PlanBuilder& p, double v) { p.WipeOverride(1, v); },
         0.37, fixed("0.37"), wipeForms},
        {"encoder scale",
         [](testsupport::PlanBuilder& p, double v) { p.Encoder(128, v); },
         0.125, distance(0.125, "%.3f %s"), encoderForms},
    };
    const double inf = std::numeric_limits<double>::infinity();
    for (const Field& field : fields) {
        for (const std::uint16_t units : {kUnitsEnglish, kUnitsMetric}) {
            for (const double value : {1e15, -1e15, 1e306, inf, -inf, kNaN, -field.ordinary, field.ordinary}) {
                SCOPED_TRACE(std::string(field.name) + ", units " + std::to_string(units) + ", value " +
                             std::to_string(value));
                testsupport::PlanBuilder plan;
                plan.Units(units).TravelLimits(1, 0, 100, 2.5, 5.0, 0, 0.5, 0, 0.5);
                if (std::string(field.name).rfind("AP", 0) != 0) {
                    plan.TravelPoint(1, 1, 1, 25.0, 0).TravelPoint(1, 2, 1, 75.0, 0);
                }
                field.set(plan, value);
                const std::string shotPath = Shot(plan, 800).Write(dir / "SHOT1.DAT");
                const std::string typed = field.ordinaryText(units);
                for (const auto& [form, text] : Forms(shotPath)) {
                    ExpectNoValuePastRange(form, text);
                    if (value != field.ordinary ||
                        std::find(field.shownIn.begin(), field.shownIn.end(), form) == field.shownIn.end()) {
                        continue;
                    }
                    // Read without blanks: a workbook splits a text over its cells, one to a line.
                    const auto bare = [](std::string t) {
                        std::erase_if(t, [](char c) { return c == ' ' || c == '\n'; });
                        return t;
                    };
                    EXPECT_NE(bare(text).find(bare(typed)), std::string::npos)
                        << form << " does not show \"" << typed << "\"";
                }
            }
        }
    }
}
