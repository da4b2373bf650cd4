#include "ostaline/graph/ostaContactBars.h"

namespace {

enum : int { kOpen = 0, kOpenRes = 1, kClose = 2, kCloseRes = 3, kOpen2 = 4, kOpen2Res = 5 };

// The contact's state from 0 to the end of the shot, changed at each time
// the analysis found. A main contact time not found (0) ends the chain: the
// contact never made that change, so the state reached holds to the end. A
// resistor time not found draws no resistor stretch, and neither does a
// shot taken without insertion resistors.
class BarChain {
public:
    BarChain(BarState initial, bool resistor, const double measured[6])
        : state_(initial), resistor_(resistor), measured_(measured) {}

    // The main contact parts, then the resistor parts.
    void Opening(int mainSlot, int resistorSlot) {
        if (!MainFound(mainSlot)) return;
        const bool viaResistor = ResistorFound(resistorSlot);
        Change(viaResistor ? BarState::Resistor : BarState::Open, measured_[mainSlot]);
        if (viaResistor) Change(BarState::Open, measured_[resistorSlot]);
    }
    // The resistor makes, then the main contact makes.
    void Closing() {
        if (ended_) return;
        if (ResistorFound(kCloseRes)) Change(BarState::Resistor, measured_[kCloseRes]);
        if (MainFound(kClose)) Change(BarState::Closed, measured_[kClose]);
    }
    std::vector<ContactBar> Finish(double endTime) {
        bars_.push_back({previousEnd_, endTime, state_});
        return std::move(bars_);
    }

private:
    bool MainFound(int slot) {
        ended_ = ended_ || measured_[slot] == 0.0;
        return !ended_;
    }
    bool ResistorFound(int slot) const { return resistor_ && measured_[slot] != 0.0; }
    void Change(BarState next, double time) {
        bars_.push_back({previousEnd_, time, state_});
        previousEnd_ = time;
        state_ = next;
    }

    BarState state_;
    const bool resistor_;
    const double* measured_;
    bool ended_ = false;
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
    if (shotType < 0 || shotType > 4) return {};  // SLOW-C, SCR
    const bool noTimeFound = shotType == 0   ? measured[kOpen] == 0.0
                             : shotType == 1 ? measured[kClose] == 0.0
                                             : measured[kOpen] == 0.0 && measured[kClose] == 0.0;
    if (unmeasured == UnmeasuredContact::OneOpenBar && noTimeFound) return {{0.0, endTime, BarState::Open}};

    const bool startsClosed = shotType == 0 || shotType == 2 || shotType == 4;
    BarChain chain(startsClosed ? BarState::Closed : BarState::Open, resistor, measured);
    switch (shotType) {
        case 0:  // OPEN
            chain.Opening(kOpen, kOpenRes);
            break;
        case 1:  // CLOSE
            chain.Closing();
            break;
        case 2:  // O-C
            chain.Opening(kOpen, kOpenRes);
            chain.Closing();
            break;
        case 3:  // C-O
            chain.Closing();
            chain.Opening(kOpen, kOpenRes);
            break;
        case 4:  // O-C-O
            chain.Opening(kOpen, kOpenRes);
            chain.Closing();
            chain.Opening(kOpen2, kOpen2Res);
            break;
    }
    return chain.Finish(endTime);
}
