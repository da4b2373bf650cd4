#pragma once
// Plans holding one value of a class the instruments' 256-byte plan changes
// (a text past 20 characters, a closing stroke limit, a time past 6553.4 ms
// or below 0, a fractional percent point, velocity method 3, a degrees plan)
// or keeps, for the commands that write that form.

#include <functional>
#include <vector>

#include "testsupport/records/plan_builder.h"

namespace testsupport {

struct CompactValueRow {
    const char* name;
    std::function<void(PlanBuilder&)> set;
    bool changed;  // the compact form holds another value
};

inline std::vector<CompactValueRow> CompactValueRows() {
    using B = PlanBuilder;
    return {
        {"a Model of 25 characters", [](B& p) { p.Model("ABCDEFGHIJKLMNOPQRSTUVWXY"); }, true},
        {"a closing stroke limit", [](B& p) { p.TravelLimits(1, 0, 0, 3.5, 0, 0, 0, 0, 0); }, true},
        {"a time past 6553.4 ms", [](B& p) { p.ContactLimit(0, 7000); }, true},
        {"a negative time", [](B& p) { p.ContactLimit(0, -5); }, true},
        {"a fractional percent point", [](B& p) { p.TravelPoint(0, 0, 1, 12.5, 0); }, true},
        {"velocity method 3", [](B& p) { p.VelocityMode(3, 1.0); }, true},
        {"a degrees plan with a travel limit", [](B& p) { p.Units(2).TravelLimits(0, 0, 0, 12.34, 0, 0, 0, 0, 0); }, true},
        {"a Model of 20 characters and 12.3 ms",
         [](B& p) { p.Model("ABCDEFGHIJKLMNOPQRST").ContactLimit(0, 12.3); }, false},
    };
}

}  // namespace testsupport
