#pragma once
// A low and high limit as the Doble plan imports read them, and the places of
// such a pair in a travel analysis.

#include "ostaline/records/record/TestPlanRecord.h"

struct LimitWindow {
    double low;
    double high;
};

inline void SetVelocityLimits(TravelAnalysis& travel, LimitWindow window) {
    travel.velocityLow = window.low;
    travel.velocityHigh = window.high;
}
inline void SetStrokeLimits(TravelAnalysis& travel, LimitWindow window) {
    travel.strokeLow = window.low;
    travel.strokeHigh = window.high;
}
inline void SetOvertravelLimits(TravelAnalysis& travel, LimitWindow window) {
    travel.overtravelLow = window.low;
    travel.overtravelHigh = window.high;
}
inline void SetBounceBackLimits(TravelAnalysis& travel, LimitWindow window) {
    travel.bounceBackLow = window.low;
    travel.bounceBackHigh = window.high;
}
