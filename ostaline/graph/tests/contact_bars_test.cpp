// The bars of on/off contacts by test type.

#include <gtest/gtest.h>

#include "ostaline/graph/ostaContactBars.h"

namespace {

// Short names for the three bar states, used in the tables of expected bars and in the half-height
// checks.
constexpr auto C = BarState::Closed, R = BarState::Resistor, O = BarState::Open;

// One call to ContactBars with the bars it must return, in order from time 0.
struct BarCase {
    const char* name;
    int type;
    bool resistor;
    // Six times; the cases use indexes 0 and 1 for the opening, 2 and 3 for the closing and 4 for
    // the re-opening, where 0 means no time was found.
    double measured[6];
    // Empty for types 5 and 6, which get no bars even with times given.
    std::vector<ContactBar> bars;
};

TEST(ContactBars, ByTestType) {
    // For example, "OPEN, resistor" (type 0, times 10 and 12) gives closed over 0–10, resistor
    // over 10–12 and open over 12–1000. The last bar of each case runs to the 1000 passed as the
    // end. With index 0 at zero, "OPEN, no open time" is a single open bar.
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
        // Every case uses an end of 1000 and the OneOpenBar form.
        const std::vector<ContactBar> bars = ContactBars(c.type, c.resistor, c.measured, 1000, UnmeasuredContact::OneOpenBar);
        // Asserting the size first stops the case before the loop below can index past the shorter
        // vector.
        ASSERT_EQ(bars.size(), c.bars.size());
        for (std::size_t i = 0; i < bars.size(); ++i) {
            EXPECT_EQ(bars[i].start, c.bars[i].start) << i;
            EXPECT_EQ(bars[i].end, c.bars[i].end) << i;
            EXPECT_EQ(bars[i].state, c.bars[i].state) << i;
        }
    }
    // The half-heights rank the states: closed is drawn tallest and open thinnest.
    EXPECT_EQ(ContactBarHalfHeight(C), 8.0);
    EXPECT_EQ(ContactBarHalfHeight(R), 4.0);
    EXPECT_EQ(ContactBarHalfHeight(O), 2.0);
}

// The state a contact's bars show at time t (the first bar that holds t).
BarState StateAt(const std::vector<ContactBar>& bars, double t) {
    // Bars are half-open, so a time on a boundary falls in the later bar: at 10 in "OPEN", the
    // open bar, not the closed one.
    for (const ContactBar& bar : bars)
        if (bar.start <= t && t < bar.end) return bar.state;
    // The failure is recorded, but O is still returned so the caller's comparison runs.
    ADD_FAILURE() << "no bar at " << t;
    return O;
}

// Times not found end a contact's chain: the state it reached holds to the
// end of the shot, in both programs' forms. A contact with no time found at
// all shows one open bar on Ostaline's pages and the state it started in on
// Tickwell's.
TEST(ContactBars, TimesNotFoundHoldTheLastStateReached) {
    struct StateCase {
        const char* name;
        int type;
        bool resistor;
        double measured[6];
        // Times to probe, each with the state the bars must show there; 900 checks the state still
        // holding near the end.
        std::vector<std::pair<double, BarState>> states;  // at a time
        // When set, the case runs only in the StartingState form.
        bool tickwellOnly = false;  // Ostaline shows one open bar without the operation's main time
    };
    // For example, "O-C-O that never re-opens" (type 4, times 10 and 30, no index 4) stays closed
    // from 30 until 1000.
    const StateCase cases[] = {
        {"O-C that opens and never closes", 2, false, {10, 0, 0, 0, 0, 0}, {{5, C}, {20, O}, {900, O}}},
        {"O-C-O that never re-opens", 4, false, {10, 0, 30, 0, 0, 0}, {{5, C}, {20, O}, {40, C}, {900, C}}},
        {"O-C-O with resistors that never re-opens", 4, true, {10, 12, 30, 28, 0, 0},
         {{5, C}, {11, R}, {20, O}, {29, R}, {40, C}, {900, C}}},
        {"CLOSE whose resistor touches but main contact never does", 1, true, {0, 0, 0, 28, 0, 0},
         {{5, O}, {30, R}, {900, R}}, true},
        {"C-O that closes and never opens", 3, false, {0, 0, 20, 0, 0, 0}, {{5, O}, {30, C}, {900, C}}},
    };
    for (const StateCase& c : cases) {
        for (const UnmeasuredContact form : {UnmeasuredContact::OneOpenBar, UnmeasuredContact::StartingState}) {
            if (c.tickwellOnly && form == UnmeasuredContact::OneOpenBar) continue;
            // The trace names both the case and the form, so a failure shows which of the two
            // forms broke.
            SCOPED_TRACE(testing::Message() << c.name << (form == UnmeasuredContact::OneOpenBar ? ", Ostaline" : ", Tickwell"));
            const std::vector<ContactBar> bars = ContactBars(c.type, c.resistor, c.measured, 1000, form);
            ASSERT_FALSE(bars.empty());
            EXPECT_EQ(bars.back().end, 1000.0);
            // No bar may run backward, even when a later time is missing.
            for (std::size_t i = 0; i < bars.size(); ++i) EXPECT_LE(bars[i].start, bars[i].end) << i;
            for (const auto& [t, state] : c.states) EXPECT_EQ(StateAt(bars, t), state) << "at " << t;
        }
    }

    // All six times are zero, so no time was found for any operation.
    const double none[6] = {};
    const struct {
        int type;
        BarState tickwell;
    } untouched[] = {{0, C}, {1, O}, {2, C}, {3, O}, {4, C}};
    for (const auto& u : untouched) {
        SCOPED_TRACE(u.type);
        const std::vector<ContactBar> ostaline = ContactBars(u.type, true, none, 1000, UnmeasuredContact::OneOpenBar);
        ASSERT_EQ(ostaline.size(), 1u);
        EXPECT_EQ(ostaline[0].state, O);
        // In this form the single bar covers 0 to 1000 in the starting state rather than open.
        const std::vector<ContactBar> tickwell = ContactBars(u.type, true, none, 1000, UnmeasuredContact::StartingState);
        ASSERT_EQ(tickwell.size(), 1u);
        EXPECT_EQ(tickwell[0].start, 0.0);
        EXPECT_EQ(tickwell[0].end, 1000.0);
        EXPECT_EQ(tickwell[0].state, u.tickwell);
    }
}

}  // namespace
