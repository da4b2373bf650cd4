// The bars of on/off contacts by test type.

#include <gtest/gtest.h>

#include "ostaline/graph/ostaContactBars.h"

namespace {

constexpr auto C = BarState::Closed, R = BarState::Resistor, O = BarState::Open;

struct BarCase {
    const char* name;
    int type;
    bool resistor;
    double measured[6];
    std::vector<ContactBar> bars;
};

TEST(ContactBars, ByTestType) {
    const BarCase cases[] = {
        {"OPEN", 0, false, {10, 0, 0, 0, 0, 0}, {{0, 10, C}, {10, 1000, O}}},
        {"OPEN, resistor", 0, true, {10, 12, 0, 0, 0, 0}, {{0, 10, C}, {10, 12, R}, {12, 1000, O}}},
        {"OPEN, resistor time not found", 0, true, {10, 0, 0, 0, 0, 0}, {{0, 10, C}, {10, 1000, O}}},
        {"CLOSE, resistor time not found", 1, true, {0, 0, 30, 0, 0, 0}, {{0, 30, O}, {30, 1000, C}}},
        {"O-C-O, second resistor time not found", 4, true, {10, 12, 30, 28, 60, 0},
         {{0, 10, C}, {10, 12, R}, {12, 28, O}, {28, 30, R}, {30, 60, C}, {60, 1000, O}}},
        {"OPEN, no open time", 0, true, {0, 12, 0, 0, 0, 0}, {{0, 1000, O}}},
        {"CLOSE", 1, false, {0, 0, 30, 28, 0, 0}, {{0, 30, O}, {30, 1000, C}}},
        {"CLOSE, resistor", 1, true, {0, 0, 30, 28, 0, 0}, {{0, 28, O}, {28, 30, R}, {30, 1000, C}}},
        {"O-C, resistor", 2, true, {10, 12, 30, 28, 0, 0},
         {{0, 10, C}, {10, 12, R}, {12, 28, O}, {28, 30, R}, {30, 1000, C}}},
        {"C-O, resistor", 3, true, {50, 52, 20, 18, 0, 0},
         {{0, 18, O}, {18, 20, R}, {20, 50, C}, {50, 52, R}, {52, 1000, O}}},
        {"O-C-O", 4, false, {10, 0, 30, 0, 60, 0}, {{0, 10, C}, {10, 30, O}, {30, 60, C}, {60, 1000, O}}},
        {"O-C-O, no times", 4, false, {0, 0, 0, 0, 60, 0}, {{0, 1000, O}}},
        {"SLOW-C", 5, false, {10, 0, 30, 0, 0, 0}, {}},
        {"SCR", 6, false, {10, 0, 30, 0, 0, 0}, {}},
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ContactBar> bars = ContactBars(c.type, c.resistor, c.measured, 1000, UnmeasuredContact::OneOpenBar);
        ASSERT_EQ(bars.size(), c.bars.size());
        for (std::size_t i = 0; i < bars.size(); ++i) {
            EXPECT_EQ(bars[i].start, c.bars[i].start) << i;
            EXPECT_EQ(bars[i].end, c.bars[i].end) << i;
            EXPECT_EQ(bars[i].state, c.bars[i].state) << i;
        }
    }
    EXPECT_EQ(ContactBarHalfHeight(C), 8.0);
    EXPECT_EQ(ContactBarHalfHeight(R), 4.0);
    EXPECT_EQ(ContactBarHalfHeight(O), 2.0);
}

// Chained as measured, a contact with no times found keeps its chain at the
// zero times: an O-C contact that never parted shows closed throughout.
TEST(ContactBars, ChainedAsMeasuredWithoutTimes) {
    const double none[6] = {};
    const std::vector<ContactBar> bars = ContactBars(2, false, none, 10000, UnmeasuredContact::ChainAsMeasured);
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_EQ(bars[2].start, 0.0);
    EXPECT_EQ(bars[2].end, 10000.0);
    EXPECT_EQ(bars[2].state, C);
}

}  // namespace
