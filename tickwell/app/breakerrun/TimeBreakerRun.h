#pragma once
// Running a breaker operation from the computer, without its dialogs: the
// choices of the "Time Breaker" dialog and what they make of the 7-byte
// operation block, the delay checks of the two delay dialogs, the arm
// dialog's countdown, and the operation itself ("RMT\r", the block, then the
// wait for the timer's reply before the live download).

#include <array>
#include <cstdint>
#include <string>

// The choices of CShotDlg, each the index of its radio button.
struct BreakerOptions {
    enum Type : int { kOpen = 0, kClose, kOpenClose, kCloseOpen, kOpenCloseOpen, kStaticResistance };
    enum Resistor : int { kNone = 0, kBelow1000, k1000To2000, kAbove2000, k20To200 };
    enum Window : int { k1Second = 0, k10Second, k20Second };
    enum Trigger : int { kInternal = 0, kExternal };

    int type = kOpen;
    int resistor = kNone;
    bool dynamicResistance = false;
    int window = k1Second;
    int trigger = kInternal;
};

// The test type the timer is sent for "Static Resistance".
inline constexpr std::uint8_t kStaticResistanceType = 6;
inline constexpr std::uint16_t kDefaultBreakerDelayMs = 500;

// Flags of the block's first byte.
enum : std::uint8_t {
    kFlag20SecondWindow = 0x01,
    kFlagResistorBelow1000 = 0x02,
    kFlagResistorAbove2000 = 0x04,
    kFlagCloseOpenNoDelay = 0x08,
    kFlagUserDelay = 0x10,
    kFlagInternalTrigger = 0x20,
    kFlag10SecondWindow = 0x40,
    kFlagResistor = 0x80,
};
inline constexpr std::uint8_t kExtraDynamicResistance = 0x01;

// One operation as the timer is told it.
struct BreakerOperation {
    std::uint8_t flags = 0;
    std::uint8_t extraFlags = 0;
    std::uint8_t type = 0;
    std::uint16_t delay1 = kDefaultBreakerDelayMs;
    std::uint16_t delay2 = kDefaultBreakerDelayMs;
};

// The dialog's OK: the hidden fifth resistor choice becomes "< 1000 ohms"
// and forces the rate flags of the next header (g_forceRateFlags, else
// cleared); "Static Resistance" becomes type 6.
void AcceptBreakerOptions(BreakerOptions& options);
// The operation of accepted options, before any delay is asked: flags,
// extra flags, type and both delays at 500 ms.
BreakerOperation OperationOfOptions(const BreakerOptions& options);

// The 7 bytes: flags, extra flags, type, first and second delay high byte first.
using OperationBlock = std::array<std::uint8_t, 7>;
OperationBlock BuildOperationBlock(const BreakerOperation& operation);
// The block as 14 upper-case hexadecimal characters.
std::string OperationBlockText(const OperationBlock& block);

// How long the timer may take to answer: 30000 ms with the 20 second window,
// 15000 ms with the 10 second window, else 33000 ms.
int OperationWaitLimitMs(std::uint8_t flags);

// The largest delay of an O-C (or O-C-O) operation in the window: 999 with
// a 10 or 20 second window, else 500 (O-C-O: 350).
int MaxBreakerDelayMs(int window, bool openCloseOpen);
inline constexpr int kMinBreakerDelayMs = 10;
inline constexpr int kMaxCloseOpenDelayMs = 999;

// The choice of CCloseOpenDlg.
struct CloseOpenChoice {
    enum Mode : int { kContact1Closed = 0, kNoDelay, kUserDelay };
    int mode = kContact1Closed;
    int delay = 50;
};
// OK of CCloseOpenDlg: with the third choice the delay must be 10 to 999,
// else "Enter a number between 10 and 999" (false: the dialog stays).
bool AcceptCloseOpenChoice(const CloseOpenChoice& choice);
// The C-O operation's first delay and flags from the choice.
void ApplyCloseOpenChoice(const CloseOpenChoice& choice, BreakerOperation& operation);
// OK of CDelayDlg: the value must lie in [minimum, maximum], else "Enter a
// value between %d and %d" (false: the dialog stays).
bool AcceptDelay(int value, int minimum, int maximum);

// The arm dialog's five-second countdown, one step a second.
class ArmCountdown {
public:
    // The countdown text at the start.
    static constexpr const char* kStartText = "5 sec";
    static constexpr const char* kHoldMessage = "Hold \"ARM\" Switch\nTo Operate Breaker";
    static constexpr const char* kOperatingMessage = "Operating Breaker Now";

    // One tick: true when it is the fifth (operate now); otherwise text is
    // the countdown to show.
    bool Tick(std::string& text);

private:
    int left_ = 4;
};

// What the arm dialog shows while the operation runs.
class ArmView {
public:
    virtual ~ArmView() = default;
    virtual void ShowMessage(const std::string& text) = 0;
    virtual void ShowCountdown(const std::string& text) = 0;
};

// Writes the operation into g_testPlan, sends "RMT\r" and the block, and
// waits for the timer: 1 when the shot's first frame begins (its first two
// characters read, as the live download expects); a status line from the
// timer is shown and the wait starts again; 0 after a silence ("Timer did
// not answer the breaker operation") or a broken line.
int OperateBreaker(const BreakerOperation& operation, ArmView& view);
