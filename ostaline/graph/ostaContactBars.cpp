#include "ostaline/graph/ostaContactBars.h"

namespace {

enum : int { kOpen = 0, kOpenRes = 1, kClose = 2, kCloseRes = 3, kOpen2 = 4, kOpen2Res = 5 };

// Bars laid end to end from 0: each starts where the one before ended.
class BarChain {
public:
    void Add(BarState state, double end) {
        bars_.push_back({previousEnd_, end, state});
        previousEnd_ = end;
    }
    std::vector<ContactBar> Take() { return std::move(bars_); }

private:
    double previousEnd_ = 0.0;
    std::vector<ContactBar> bars_;
};

}  // namespace

double ContactBarHalfHeight(BarState state) {
    switch (state) {
        case BarState::Closed: return 8.0;
        case BarState::Resistor: return 4.0;
        case BarState::Open: break;
    }
    return 2.0;
}

std::vector<ContactBar> ContactBars(int shotType, bool resistor, const double measured[6], double endTime,
                                    UnmeasuredContact unmeasured) {
    BarChain chain;
    const bool chainAnyway = unmeasured == UnmeasuredContact::ChainAsMeasured;
    // On Ostaline's pages a resistor time of 0 was not found: that operation
    // draws no resistor bar, rather than one running back to the start of the axis.
    const auto resistorFound = [&](int slot) { return resistor && (chainAnyway || measured[slot] != 0.0); };
    // Closed until the main contact parts, then the resistor until it parts.
    const auto opening = [&](int mainSlot, int resistorSlot) {
        chain.Add(BarState::Closed, measured[mainSlot]);
        if (resistorFound(resistorSlot)) chain.Add(BarState::Resistor, measured[resistorSlot]);
    };
    // Open until the resistor makes (the main contact without resistors),
    // then the resistor until the main contact makes.
    const auto closing = [&]() {
        const bool viaResistor = resistorFound(kCloseRes);
        chain.Add(BarState::Open, viaResistor ? measured[kCloseRes] : measured[kClose]);
        if (viaResistor) chain.Add(BarState::Resistor, measured[kClose]);
    };
    const bool opened = chainAnyway || measured[kOpen] != 0.0;
    const bool closed = chainAnyway || measured[kClose] != 0.0;
    switch (shotType) {
        case 0:  // OPEN
            if (!opened) break;
            opening(kOpen, kOpenRes);
            chain.Add(BarState::Open, endTime);
            return chain.Take();
        case 1:  // CLOSE
            if (!closed) break;
            closing();
            chain.Add(BarState::Closed, endTime);
            return chain.Take();
        case 2:  // O-C
            if (!opened && !closed) break;
            opening(kOpen, kOpenRes);
            closing();
            chain.Add(BarState::Closed, endTime);
            return chain.Take();
        case 3:  // C-O
            if (!opened && !closed) break;
            closing();
            opening(kOpen, kOpenRes);
            chain.Add(BarState::Open, endTime);
            return chain.Take();
        case 4:  // O-C-O
            if (!opened && !closed) break;
            opening(kOpen, kOpenRes);
            closing();
            opening(kOpen2, kOpen2Res);
            chain.Add(BarState::Open, endTime);
            return chain.Take();
        default:  // SLOW-C, SCR
            return {};
    }
    return {{0.0, endTime, BarState::Open}};
}
