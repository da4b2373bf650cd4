#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ostaline/records/record/ostaPlanUnits.h"
#include "tickwell/app/panel/ResultsPanel.h"
#include "tickwell/app/plansetup/ContactLimitModels.h"
#include "tickwell/app/plansetup/TravelLimitModels.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/record/twGlobals.h"

namespace {

PanelTexts AllFields() {
    PanelTexts texts;
    texts.descriptions.emplace();
    texts.values.emplace();
    return texts;
}

double PlanValue(const TestPlanRecord& plan, std::size_t offset) {
    double value;
    std::memcpy(&value, reinterpret_cast<const char*>(&plan) + offset, sizeof value);
    return value;
}

// The dialog that edits a panel field's limit, and the field there.
struct DialogField {
    std::function<std::unique_ptr<FieldDialogModel>(TestPlanRecord&)> open;
    int id;
};

// Panel fields in order: contact rows (open, close, live, dead; the spreads
// have no live or dead column), then travel rows (open, close).
std::vector<DialogField> DialogFieldsOfThePanel() {
    const auto contact = [](bool open) {
        return [open](TestPlanRecord& plan) -> std::unique_ptr<FieldDialogModel> {
            return std::make_unique<ContactAnalysisModel>(plan, open);
        };
    };
    const auto live = [](TestPlanRecord& plan) -> std::unique_ptr<FieldDialogModel> {
        return std::make_unique<LiveTimeModel>(plan);
    };
    const auto dead = [](TestPlanRecord& plan) -> std::unique_ptr<FieldDialogModel> {
        return std::make_unique<DeadTimeModel>(plan);
    };
    const auto travel = [](bool open) {
        return [open](TestPlanRecord& plan) -> std::unique_ptr<FieldDialogModel> {
            return std::make_unique<LimitSetupModel>(plan, open);
        };
    };
    std::vector<DialogField> fields;
    // Contact Low, High, Delta, Res On Low, High, Delta: the contact dialog's
    // field, and the live and dead dialogs' one (0: no column).
    const int contactRows[][2] = {{1000, 1000}, {1002, 1001}, {1003, 0}, {1004, 1002}, {1005, 1003}, {1006, 0}};
    for (const auto& row : contactRows) {
        fields.push_back({contact(true), row[0]});
        fields.push_back({contact(false), row[0]});
        if (row[1] == 0) continue;
        fields.push_back({live, row[1]});
        fields.push_back({dead, row[1]});
    }
    // Stroke Low, High, Velocity Low, High, Overtravel Low, High, Bounce Back Low, High.
    for (const int id : {1007, 1006, 1005, 1004, 1003, 1002, 1001, 1000}) {
        fields.push_back({travel(true), id});
        fields.push_back({travel(false), id});
    }
    return fields;
}

// Every value field takes what its plan dialog takes and refuses what it
// refuses, with the dialog's message after the field's name: a comma decimal,
// letters, a value outside a contact limit's 0-1000 ms, past what the forms
// print (14 integer digits). Exponents are read. A taken value is stored as typed (a distance
// divided by the display factor); a refused one leaves the plan's value.
TEST(ResultsPanelTest, EveryValueFieldTakesAndRefusesWhatItsDialogDoes) {
    g_testPlan.unitSystem = kUnitsMetric;
    SetUnits();
    const double displayFactor = g_displayFactor;
    ASSERT_EQ(displayFactor, 10.0);
    const std::vector<DialogField> dialogs = DialogFieldsOfThePanel();
    ASSERT_EQ(dialogs.size(), static_cast<std::size_t>(kValueFieldCount));
    const std::string number = "Please enter a number.";
    const std::string contactRange = "Please enter a number between 0 and 1000.";
    const std::string digits = "Please enter a number between -99999999999999.4 and 99999999999999.4.";
    const struct {
        const char* typed;
        double value;               // what a field that takes it stores, before the display factor
        std::string contactRefusal;  // empty: a contact field takes it
        std::string travelRefusal;   // empty: a travel field takes it
    } cases[] = {
        {"12,5", 0, number, number},
        {"abc", 0, number, number},
        {"12.5ms", 0, number, number},
        {"1e3", 1000.0, "", ""},
        {"2.5E-1", 0.25, "", ""},
        {"1e4", 10000.0, contactRange, ""},
        {" 1000 ", 1000.0, "", ""},
        {"1000.01", 1000.01, contactRange, ""},
        {"0", 0.0, "", ""},
        {"-0.5", -0.5, contactRange, ""},
        {"99999999999999.4", 99999999999999.4, contactRange, ""},
        {"99999999999999.5", 0, contactRange, digits},
        {"-99999999999999", -99999999999999.0, contactRange, ""},
        {"100000000000000", 0, contactRange, digits},
        {"-1e300", 0, contactRange, digits},
        {"inf", 0, number, number},
        {"", 0.0, "", ""},  // an emptied field clears its limit
    };
    for (int field = 0; field < kValueFieldCount; ++field) {
        const PanelValueField& valueField = ValueField(field);
        const bool travel = field >= 20;
        ASSERT_TRUE(valueField.name && *valueField.name);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(valueField.name) + " typed \"" + c.typed + "\"");
            const std::string& refusal = travel ? c.travelRefusal : c.contactRefusal;
            TestPlanRecord plan{};
            const double kept = 7.0;
            std::memcpy(reinterpret_cast<char*>(&plan) + valueField.offset, &kept, sizeof kept);
            TestPlanRecord dialogPlan = plan;

            PanelTexts texts = AllFields();
            (*texts.values)[static_cast<std::size_t>(field)] = c.typed;
            const std::optional<PanelRefusal> refused = StoreResultsPanel(texts, plan, displayFactor);
            const double shownValue = valueField.distance ? c.value / displayFactor : c.value;
            if (refusal.empty()) {
                EXPECT_FALSE(refused) << refused->message;
                EXPECT_DOUBLE_EQ(PlanValue(plan, valueField.offset), shownValue);
            } else {
                ASSERT_TRUE(refused);
                EXPECT_EQ(refused->field, field);
                EXPECT_EQ(refused->message, std::string(valueField.name) + ": " + refusal);
                EXPECT_EQ(PlanValue(plan, valueField.offset), kept);
            }

            // The field's dialog, given the same text (an empty field is the
            // panel's own: its dialog asks for a number).
            if (*c.typed == '\0') continue;
            const std::unique_ptr<FieldDialogModel> dialog = dialogs[static_cast<std::size_t>(field)].open(dialogPlan);
            dialog->Text(dialogs[static_cast<std::size_t>(field)].id) = c.typed;
            const std::optional<FieldRefusal> dialogRefusal = dialog->Confirm(false);
            if (refusal.empty()) {
                EXPECT_FALSE(dialogRefusal) << dialogRefusal->message;
                EXPECT_DOUBLE_EQ(PlanValue(dialogPlan, valueField.offset), shownValue);
            } else {
                ASSERT_TRUE(dialogRefusal);
                EXPECT_EQ(dialogRefusal->message, refusal);
            }
        }
    }
    g_testPlan.unitSystem = kUnitsEnglish;
    SetUnits();
}

TEST(ResultsPanelTest, ValueFieldsLieAtTheirPlanOffsets) {
    const std::size_t offsets[kValueFieldCount] = {
        1630, 1678, 2771, 2803, 1638, 1686, 2779, 2811, 1646, 1694, 1654, 1702,
        2787, 2819, 1662, 1710, 2795, 2827, 1670, 1718, 1778, 1878, 1786, 1886,
        1762, 1862, 1770, 1870, 1810, 1910, 1818, 1918, 1794, 1894, 1802, 1902};
    for (int field = 0; field < kValueFieldCount; ++field) EXPECT_EQ(ValueField(field).offset, offsets[field]) << field;
}

TEST(ResultsPanelTest, DescriptionsFillThirtyCharactersAndValuesStayWithoutTheirFields) {
    TestPlanRecord plan{};
    plan.ctOpenLow = 4.0;
    std::memset(plan.operatorName, 'x', sizeof plan.operatorName);
    PanelTexts texts;
    texts.descriptions.emplace();
    (*texts.descriptions)[0] = std::string(30, 'C');
    (*texts.descriptions)[3] = "Al";
    (*texts.descriptions)[8] = std::string(40, 'z');
    StoreResultsPanel(texts, plan, 1.0);
    EXPECT_EQ(std::string(plan.company, 30), std::string(30, 'C'));
    EXPECT_EQ(std::string(plan.operatorName, 30), std::string("Al") + std::string(28, '\0'));
    EXPECT_EQ(std::string(plan.comment2, 30), std::string(30, 'z'));
    EXPECT_EQ(+plan.ctOpenLow, 4.0) << "no value fields: the limits stay";

    TestPlanRecord untouched{};
    untouched.ctOpenLow = 4.0;
    PanelTexts none;
    StoreResultsPanel(none, untouched, 1.0);
    EXPECT_EQ(+untouched.ctOpenLow, 4.0);
}

TEST(ResultsPanelTest, FieldsStillShowingWhatTheyWereFilledWithKeepThePlansValues) {
    TestPlanRecord plan{};
    plan.ctOpenLow = 30.25;
    std::memcpy(plan.company, "ACME\0kept", 9);
    PanelTexts texts = AllFields();
    (*texts.descriptions)[0] = "ACME";
    (*texts.values)[0] = "30.2";  // the rounded text shown
    (*texts.values)[1] = "7.5";   // typed
    texts.descriptionUnchanged[0] = true;
    texts.valueUnchanged[0] = true;
    StoreResultsPanel(texts, plan, 1.0);
    EXPECT_EQ(+plan.ctOpenLow, 30.25);
    EXPECT_EQ(std::string(plan.company, 9), std::string("ACME\0kept", 9));
    double typed;
    std::memcpy(&typed, reinterpret_cast<const char*>(&plan) + ValueField(1).offset, sizeof typed);
    EXPECT_EQ(typed, 7.5);
}

TEST(ResultsPanelTest, TabGoesRoundTheFieldsInCreationOrder) {
    EXPECT_EQ(NextPanelField(44, 45, false), 0);
    EXPECT_EQ(NextPanelField(0, 45, true), 44);
    EXPECT_EQ(NextPanelField(3, 45, false), 4);
    EXPECT_EQ(NextPanelField(-1, 45, false), 1) << "an unknown field counts as the first";
    EXPECT_EQ(NextPanelField(0, 0, false), -1);
}

}  // namespace
