#pragma once
// For GUI tests: dispatch events until a condition holds, within a time limit.

#include <cstdint>
#include <functional>

#include "framework/util/hcTimer.h"
#include "framework/util/hcWait.h"

namespace guitest {

// True once done() holds; false when the limit passed first.
inline bool PumpUntil(const std::function<bool()>& done, std::uint32_t limitMs = 10000) {
    CTimer limit(limitMs);
    while (!done()) {
        if (limit.IsExpired()) return false;
        WaitMs(1, true);
    }
    return true;
}

}  // namespace guitest
