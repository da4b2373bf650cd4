/*
 * Turns the Time Breaker choices into the timer's operation and runs it. The options become a
 * BreakerOperation, the delay dialogs' checked values fill its delays, and the operation is packed
 * big-endian into a 7-byte block sent as hexadecimal after "RMT\r". OperateBreaker then waits for
 * the timer, shows any status lines through the ArmView, and stops when a shot's first frame
 * starts. The plan fields in g_testPlan and g_forceRateFlags are the shared state it writes.
 */
#include "tickwell/app/breakerrun/TimeBreakerRun.h"

#include <cstdio>

#include "tickwell/records/helpers/twHex.h"
#include "tickwell/records/helpers/twMessages.h"
#include "tickwell/records/helpers/twWaits.h"
#include "tickwell/records/protocol/twLink.h"
#include "tickwell/records/record/twGlobals.h"

namespace {

constexpr int kStatusPauseMs = 250;
constexpr char kLineFeed = 10;
// The most characters kept of one status line before it is shown.
constexpr std::size_t kStatusLineLimit = 256;

}  // namespace

void AcceptBreakerOptions(BreakerOptions& options) {
    // Written on every call, so the forced state of an earlier run is cleared when the hidden
    // choice is not taken.
    g_forceRateFlags = options.resistor == BreakerOptions::k20To200 ? 1 : 0;
    if (options.resistor == BreakerOptions::k20To200) options.resistor = BreakerOptions::kBelow1000;
}

BreakerOperation OperationOfOptions(const BreakerOptions& options) {
    BreakerOperation operation;
    if (options.trigger == BreakerOptions::kInternal) operation.flags |= kFlagInternalTrigger;
    if (options.resistor != BreakerOptions::kNone) operation.flags |= kFlagResistor;
    if (options.window == BreakerOptions::k10Second) operation.flags |= kFlag10SecondWindow;
    if (options.window == BreakerOptions::k20Second) operation.flags |= kFlag20SecondWindow;
    if (options.resistor == BreakerOptions::kAbove2000) operation.flags |= kFlagResistorAbove2000;
    if (options.resistor == BreakerOptions::kBelow1000) operation.flags |= kFlagResistorBelow1000;
    if (options.dynamicResistance) operation.extraFlags |= kExtraDynamicResistance;
    // Example: Open-Close, 1 second window, internal trigger, no resistor gives flags 0x20 | 0x10
    // = 0x30 and type 2. With a first delay of 400 and the default 500, the block is 30 00 02 01
    // 90 01 F4.
    operation.type = options.type == BreakerOptions::kStaticResistance ? kStaticResistanceType
                                                                       : static_cast<std::uint8_t>(options.type);
    if (options.type == BreakerOptions::kOpenClose || options.type == BreakerOptions::kOpenCloseOpen) {
        // Close-Open gets its delay flag later, from ApplyCloseOpenChoice, only when the user
        // enters a delay.
        operation.flags |= kFlagUserDelay;
    }
    return operation;
}

OperationBlock BuildOperationBlock(const BreakerOperation& operation) {
    return {operation.flags,
            operation.extraFlags,
            operation.type,
            static_cast<std::uint8_t>(operation.delay1 >> 8),
            static_cast<std::uint8_t>(operation.delay1 & 0xFF),
            static_cast<std::uint8_t>(operation.delay2 >> 8),
            static_cast<std::uint8_t>(operation.delay2 & 0xFF)};
}

std::string OperationBlockText(const OperationBlock& block) {
    // Two characters per byte plus one zeroed slot that ends the string after the 14 hexadecimal
    // characters.
    char text[2 * std::tuple_size_v<OperationBlock> + 1] = {};
    BytesToHex(block.data(), block.size(), text);
    return text;
}

int OperationWaitLimitMs(std::uint8_t flags) {
    // The 20 second flag is tested first; OperationOfOptions sets at most one window flag, since
    // the window is a single choice.
    if (flags & kFlag20SecondWindow) return 30000;
    if (flags & kFlag10SecondWindow) return 15000;
    return 33000;
}

int MaxBreakerDelayMs(int window, bool openCloseOpen) {
    // Example: the 1 second window gives 500, or 350 for Open-Close-Open, shown as "(10-350) mS".
    if (window != BreakerOptions::k1Second) return 999;
    return openCloseOpen ? 350 : 500;
}

bool AcceptCloseOpenChoice(const CloseOpenChoice& choice) {
    // Only the third mode is checked; the other two pass whatever the spin box holds.
    if (choice.mode != CloseOpenChoice::kUserDelay ||
        (choice.delay >= kMinBreakerDelayMs && choice.delay <= kMaxCloseOpenDelayMs)) {
        return true;
    }
    ErrorBox("Enter a number between 10 and 999");
    return false;
}

void ApplyCloseOpenChoice(const CloseOpenChoice& choice, BreakerOperation& operation) {
    switch (choice.mode) {
        case CloseOpenChoice::kContact1Closed:
            operation.delay1 = kDefaultBreakerDelayMs;
            break;
        case CloseOpenChoice::kNoDelay:
            // No Delay still sends 100 as the first delay, with flag 0x08.
            operation.delay1 = 100;
            operation.flags |= kFlagCloseOpenNoDelay;
            break;
        default:
            operation.delay1 = static_cast<std::uint16_t>(choice.delay);
            operation.flags |= kFlagUserDelay;
            break;
    }
}

bool AcceptDelay(int value, int minimum, int maximum) {
    if (value >= minimum && value <= maximum) return true;
    ErrorBox("Enter a value between %d and %d", minimum, maximum);
    return false;
}

bool ArmCountdown::Tick(std::string& text) {
    // The countdown stays at zero, so every call after the fifth also returns true.
    if (left_ == 0) return true;
    char shown[16];
    // The post-decrement shows the value before the step: 4, 3, 2, 1, then zero ends it.
    std::snprintf(shown, sizeof shown, "%d sec", left_--);
    text = shown;
    return false;
}

int OperateBreaker(const BreakerOperation& operation, ArmView& view) {
    // The plan in hand takes the operation's delays, flags and type before anything is sent, even
    // if the send then fails.
    g_testPlan.delay1 = operation.delay1;
    g_testPlan.delay2 = operation.delay2;
    g_testPlan.rateFlags = operation.flags;
    g_testPlan.testType = operation.type;
    const std::string block = OperationBlockText(BuildOperationBlock(operation));
    if (!CommWrite("RMT\r", 4) || !CommWrite(block.data(), static_cast<int>(block.size()))) {
        ErrorBox("Cannot send the breaker operation to the timer");
        return 0;
    }
    const int waitLimit = OperationWaitLimitMs(operation.flags);
    for (;;) {
        char start[2];
        // Each wait, including one after a status line, gets the full limit for the window.
        if (!CommRead(start, 2, waitLimit)) {
            ErrorBox("Timer did not answer the breaker operation");
            return 0;
        }
        // The first frame of the shot: its first byte in hexadecimal.
        if (start[0] == '0') return 1;
        // A status line from the timer: shown, then the wait starts again.
        WaitMsAbortable(kStatusPauseMs);
        std::string line(start, 2);
        // Reads one character at a time until a line feed, which is kept in the shown text, or
        // until the line reaches 256 characters. A failed read ends the operation with 0 and no
        // message box.
        for (char c = 0; c != kLineFeed && line.size() < kStatusLineLimit; line += c) {
            if (!CommRead(&c, 1, -1)) return 0;
        }
        // The status text replaces the hold message and the countdown is cleared.
        view.ShowMessage(line);
        view.ShowCountdown("");
    }
}
