#include <gtest/gtest.h>

#include <cstring>

#include "tickwell/app/panel/ResultsPanel.h"

namespace {

PanelTexts AllFields() {
    PanelTexts texts;
    texts.descriptions.emplace();
    texts.values.emplace();
    return texts;
}

TEST(ResultsPanelTest, ValueFieldsMapToThePlanAndDistancesLeaveTheDisplayUnit) {
    struct Case {
        int field;
        const char* typed;
        std::size_t offset;
        double stored;
    };
    for (const Case& c : {Case{20, "2.5", 1778, 0.25}, Case{24, "2.5", 1762, 2.5}, Case{0, "  12.5ms", 1630, 12.5},
                          Case{35, "1e1", 1902, 0.1}, Case{19, "", 1718, 0.0}, Case{3, "abc", 2803, 0.0},
                          // Only plain decimals: no exponent, hexadecimal, infinity or NaN.
                          Case{1, "nan", 1678, 0.0}, Case{1, "-inf", 1678, 0.0}, Case{1, "0x1A", 1678, 0.0},
                          Case{1, "-3.5", 1678, -3.5}, Case{1, "+.5", 1678, 0.5}, Case{1, "7.", 1678, 7.0},
                          Case{1, "-.", 1678, 0.0}}) {
        SCOPED_TRACE(c.field);
        TestPlanRecord plan{};
        PanelTexts texts = AllFields();
        (*texts.values)[c.field] = c.typed;
        StoreResultsPanel(texts, plan, 10.0);
        double stored;
        std::memcpy(&stored, reinterpret_cast<const char*>(&plan) + c.offset, sizeof stored);
        EXPECT_DOUBLE_EQ(stored, c.stored);
        EXPECT_EQ(ValueField(c.field).offset, c.offset);
    }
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
