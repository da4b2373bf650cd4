#pragma once
// The test plan as it lies in a .set file and as the last block of a .dat
// file: 5516 bytes, little-endian, no padding. Tickwell's plan is the first
// 5491 bytes with the same layout; a shorter file read into this record leaves
// the rest zero. Texts are 8-bit NUL-terminated strings in fixed fields (a
// field filled to its width has no NUL: read them with FieldText).
//
// The structs are packed: never bind a reference or a pointer to one of their
// multi-byte members; copy the value out and back. Members of the packed
// struct types (TravelPoint, TravelAnalysis, ContactOverride) have alignment 1
// and may be passed by reference.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

inline constexpr std::size_t kTestPlanSize = 5516;
inline constexpr std::size_t kTickwellPlanSize = 5491;  // Tickwell's record: the first 5491 bytes
inline constexpr int kPlanChannelCodes = 200;            // channelDisplay and customColour entries
inline constexpr int kPlanContacts = 24;
inline constexpr int kGraphPages = 4;
inline constexpr int kPageSlots = 19;
inline constexpr std::size_t kPlanTextSize = 30;

// Unit systems of `unitSystem`.
enum : std::uint16_t { kUnitsEnglish = 0, kUnitsMetric = 1, kUnitsDegrees = 2 };

// Every plan number a form prints reads less than this: at most 14 integer
// digits, with no rounding up to a 15th in any format (TestPlanRecord::IsPlanNumber).
inline constexpr double kPlanNumberBound = 99999999999999.5;

#pragma pack(push, 1)

// Display of one channel code (6 bytes).
struct ChannelDisplay {
    std::int16_t onOffTrace;    // 0: 1 = drawn as an on/off trace
    std::uint16_t colourIndex;  // 2: palette index; 0xFFFF = customColour[code]
    std::int16_t traceOption;   // 4: copied per trace by the graph pages
};

// One travel analysis point (18 bytes). Kinds: 0 contact point #1 (+distance
// for point 2), 1 % of stroke, 2 distance from close, 3 contact #1 + time,
// 4 contact #1 - time, 5 distance from close + time, 6 distance from close - time.
struct TravelPoint {
    std::uint16_t kind;  // 0
    double valueA;       // 2: percent (kind 1) or ms (kinds 5, 6)
    double valueB;       // 10: distance (kinds 0, 2, 5, 6) or ms (kinds 3, 4)
};
// A kind outside 0-6: no point. What an instrument plan's unknown reference
// code reads as; written back to the instrument as code 0.
inline constexpr std::uint16_t kNoTravelPoint = 0xFFFF;

// Travel analysis of one operation (100 bytes). Distances in stored units,
// velocities in velocity units.
struct TravelAnalysis {
    TravelPoint point1;     // 0
    TravelPoint point2;     // 18
    double velocityLow;     // 36
    double velocityHigh;    // 44
    double strokeLow;       // 52
    double strokeHigh;      // 60
    double bounceBackLow;   // 68
    double bounceBackHigh;  // 76
    double overtravelLow;   // 84
    double overtravelHigh;  // 92
};

// Contact time overrides of one operation (480 bytes), indexed by contact 1-24
// (element 0 = contact 1); values in ms.
struct ContactOverride {
    std::uint16_t ctOverrideOn[kPlanContacts];   // 0
    std::uint16_t resOverrideOn[kPlanContacts];  // 48
    double ctOverride[kPlanContacts];            // 96
    double resOverride[kPlanContacts];           // 288

    // Contact n's (0-based) main or resistor time after its override: the
    // override when it is on and a plan number (one that is not finite or
    // that no form prints, as a file may hold, is no override), else the
    // measured time.
    double MainTime(int n, double measured) const { return Applied(ctOverrideOn[n], ctOverride[n], measured); }
    double ResistorTime(int n, double measured) const {
        return Applied(resOverrideOn[n], resOverride[n], measured);
    }

private:
    static double Applied(std::uint16_t on, double value, double measured) {
        return on && std::fabs(value) < kPlanNumberBound ? value : measured;
    }
};

struct TestPlanRecord {
    ChannelDisplay channelDisplay[kPlanChannelCodes];        // 0, by channel code
    std::uint16_t pageChannels[kGraphPages][kPageSlots];     // 1200: slots 0-11 contact, 12-13 voltage n,
                                                             // 14-15 current n, 16-18 travel n; 0 empty
    std::uint16_t stateThreshold;                            // 1352
    std::uint16_t contactThreshold;                          // 1354
    std::uint16_t reservedA;                                 // 1356
    std::uint16_t reservedB;                                 // 1358
    char company[kPlanTextSize];                             // 1360
    char station[kPlanTextSize];                             // 1390
    char circuit[kPlanTextSize];                             // 1420
    char manufacturer[kPlanTextSize];                        // 1450
    char model[kPlanTextSize];                               // 1480
    char serialNumber[kPlanTextSize];                        // 1510
    char operatorName[kPlanTextSize];                        // 1540
    char comment1[kPlanTextSize];                            // 1570
    char comment2[kPlanTextSize];                            // 1600
    double ctOpenLow, ctOpenHigh, ctOpenDelta;               // 1630: contact time limits, ms
    double ctOpenResLow, ctOpenResHigh, ctOpenResDelta;      // 1654
    double ctCloseLow, ctCloseHigh, ctCloseDelta;            // 1678
    double ctCloseResLow, ctCloseResHigh, ctCloseResDelta;   // 1702
    TravelAnalysis openTravel;                               // 1726
    TravelAnalysis closeTravel;                              // 1826
    std::uint16_t unitSystem;                                // 1926: 0 English, 1 Metric, 2 Degrees
    std::uint16_t manualStroke;                              // 1928: 1 = stroke is manualStrokeValue
    double manualStrokeValue;                                // 1930: stored distance units
    char openContactComment[40];                             // 1938: Tickwell's; Ostaline does not read it
    char closeContactComment[40];                            // 1978: Tickwell's; Ostaline does not read it
    std::uint16_t velocityMode;                              // 2018: 0 normal, 1-3 constant methods
    double velocityConstant;                                 // 2020
    double velocityConstant2;                                // 2028: delta T of mode 3
    ContactOverride firstOverrides;                          // 2036: overrides of operation 1
    std::uint16_t delay1;                                    // 2516: ms
    std::uint8_t rateFlags;                                  // 2518: 0x40 0.5 ms, 0x01 1 ms, else 0.05 ms; ...
    std::uint8_t testType;                                   // 2519
    std::uint16_t delay2;                                    // 2520: ms
    std::uint8_t encoderMode;                                // 2522: 128 = rotary encoder
    double encoderScale;                                     // 2523: stored distance units per degree
    std::uint16_t wipeOverrideOn[kPlanContacts];             // 2531
    double wipeOverride[kPlanContacts];                      // 2579: shown distance units
    double ctLiveLow, ctLiveHigh, ctLiveResLow, ctLiveResHigh;  // 2771: C-O interval limits, ms
    double ctDeadLow, ctDeadHigh, ctDeadResLow, ctDeadResHigh;  // 2803: O-C interval limits, ms
    ContactOverride secondOverrides;                         // 2835
    ContactOverride thirdOverrides;                          // 3315
    std::uint32_t wipeTravelChannel[kPlanContacts];          // 3795: travel n giving the wipe; 0 = first
    std::uint32_t customColour[kPlanChannelCodes];           // 3891: 0x00BBGGRR by channel code
    std::uint32_t secondColour[kPlanChannelCodes];           // 4691: Tickwell's second colours; not read here
    // Ostaline's 25 bytes after Tickwell's record.
    std::uint32_t passFailCheck;                             // 5491: 1 = reports mark pass / fail
    std::uint32_t deviceSeriesShot;                          // 5495: 1 = shot from a G3-series instrument
    std::uint32_t pageVoltage3[kGraphPages];                 // 5499: third voltage number per page
    std::uint8_t headerFlags;                                // 5515: instrument header byte 159

    // The overrides of operation 0, 1 or 2 (the three blocks do not lie together).
    ContactOverride& Overrides(int operation) {
        return operation == 0 ? firstOverrides : operation == 1 ? secondOverrides : thirdOverrides;
    }
    const ContactOverride& Overrides(int operation) const {
        return const_cast<TestPlanRecord*>(this)->Overrides(operation);
    }

    // The rotary encoder's distance per degree in the shown unit, as every
    // form shows it: none (NaN) where it is no plan number there (a plan
    // file may hold any number).
    double EncoderScaleShown(double displayFactor) const { return PlanNumber(encoderScale * displayFactor); }

    static constexpr double kPlanNumberBound = ::kPlanNumberBound;
    // Whether a plan number (as a form shows it, in its shown unit) is one a
    // form can print: finite and of at most 14 integer digits. A plan file
    // may hold any number; any other is shown blank and used as none.
    static bool IsPlanNumber(double value) { return std::fabs(value) < kPlanNumberBound; }
    // A plan number as every form shows it and every check uses it: the value,
    // or none (NaN) where IsPlanNumber does not hold. A check against none
    // fails; a stroke or a constant that is none is not applied.
    static double PlanNumber(double value) {
        return IsPlanNumber(value) ? value : std::numeric_limits<double>::quiet_NaN();
    }

    // The largest value a form prints exactly with two decimals: below
    // 2^53 / 100 (about 9.007e13) a double still holds every hundredth, so a
    // printed value has at most 14 integer digits.
    static constexpr double kLargestPrintedValue = 9.0e13;
    // The most any form scales a manual stroke by: a velocity over one sample
    // of the fastest rate (0.05 ms, 20000 a second) of a travel whose measured
    // stroke is one count and whose points lie 65535 counts apart, in a unit
    // whose velocity scale is 1 (a distance scales by at most 65535 counts
    // times a display factor of 10, far less).
    static constexpr double kLargestStrokeScaling = 65535.0 * 20000.0;
    // The largest manual stroke, stored or shown, that stands for a measured
    // stroke (about 68 665 units): far beyond any breaker's, and small enough
    // that every value a form scales from it prints exactly.
    static constexpr double kMaxManualStroke = kLargestPrintedValue / kLargestStrokeScaling;

    // Whether the plan's manual stroke stands for the measured stroke: it is
    // switched on and reads a distance within kMaxManualStroke, stored and in
    // the shown unit (a plan file may hold any number; one that is negative,
    // not finite, or that no form could scale and print, is no override).
    bool ManualStrokeOn(double displayFactor) const {
        const double stored = manualStrokeValue;  // a copy: the record is packed
        return manualStroke != 0 && !std::signbit(stored) && std::fabs(stored) <= kMaxManualStroke &&
               std::fabs(stored * displayFactor) <= kMaxManualStroke;
    }

    // The velocity method applied: velocityMode, or 0 (distance over time)
    // when a constant the method needs is none (PlanNumber): a constant
    // that is none is not applied.
    std::uint16_t VelocityModeApplied() const {
        const std::uint16_t mode = velocityMode;
        const bool constants = mode == 3 ? IsPlanNumber(velocityConstant) && IsPlanNumber(velocityConstant2)
                                         : IsPlanNumber(velocityConstant);
        return (mode >= 1 && mode <= 3 && !constants) ? 0 : mode;
    }

    // Whether contact n's (0-based) wipe override stands: it is on and holds a
    // plan number (IsPlanNumber; any other is no override).
    bool WipeOverridden(int n) const { return wipeOverrideOn[n] && IsPlanNumber(wipeOverride[n]); }

    // Contact n's (0-based) wipe in stored distance units after its override,
    // which the plan holds in shown units: the override when it stands, else
    // the measured wipe.
    double WipeAfterOverride(int n, double measured, double displayFactor) const {
        if (!WipeOverridden(n)) return measured;
        const double stored = wipeOverride[n] / displayFactor;
        return std::isfinite(stored) ? stored : measured;
    }
};

#pragma pack(pop)

static_assert(sizeof(ChannelDisplay) == 6);
static_assert(offsetof(ChannelDisplay, colourIndex) == 2 && offsetof(ChannelDisplay, traceOption) == 4);
static_assert(sizeof(TravelPoint) == 18);
static_assert(offsetof(TravelPoint, valueA) == 2 && offsetof(TravelPoint, valueB) == 10);
static_assert(sizeof(TravelAnalysis) == 100);
static_assert(offsetof(TravelAnalysis, point2) == 18 && offsetof(TravelAnalysis, velocityLow) == 36 &&
              offsetof(TravelAnalysis, velocityHigh) == 44 && offsetof(TravelAnalysis, strokeLow) == 52 &&
              offsetof(TravelAnalysis, strokeHigh) == 60 && offsetof(TravelAnalysis, bounceBackLow) == 68 &&
              offsetof(TravelAnalysis, bounceBackHigh) == 76 && offsetof(TravelAnalysis, overtravelLow) == 84 &&
              offsetof(TravelAnalysis, overtravelHigh) == 92);
static_assert(sizeof(ContactOverride) == 480);
static_assert(offsetof(ContactOverride, resOverrideOn) == 48 && offsetof(ContactOverride, ctOverride) == 96 &&
              offsetof(ContactOverride, resOverride) == 288);
static_assert(sizeof(TestPlanRecord) == kTestPlanSize);
static_assert(offsetof(TestPlanRecord, pageChannels) == 1200);
static_assert(offsetof(TestPlanRecord, stateThreshold) == 1352 && offsetof(TestPlanRecord, contactThreshold) == 1354 &&
              offsetof(TestPlanRecord, reservedA) == 1356 && offsetof(TestPlanRecord, reservedB) == 1358);
static_assert(offsetof(TestPlanRecord, company) == 1360 && offsetof(TestPlanRecord, station) == 1390 &&
              offsetof(TestPlanRecord, circuit) == 1420 && offsetof(TestPlanRecord, manufacturer) == 1450 &&
              offsetof(TestPlanRecord, model) == 1480 && offsetof(TestPlanRecord, serialNumber) == 1510 &&
              offsetof(TestPlanRecord, operatorName) == 1540 && offsetof(TestPlanRecord, comment1) == 1570 &&
              offsetof(TestPlanRecord, comment2) == 1600);
static_assert(offsetof(TestPlanRecord, ctOpenLow) == 1630 && offsetof(TestPlanRecord, ctOpenHigh) == 1638 &&
              offsetof(TestPlanRecord, ctOpenDelta) == 1646 && offsetof(TestPlanRecord, ctOpenResLow) == 1654 &&
              offsetof(TestPlanRecord, ctOpenResHigh) == 1662 && offsetof(TestPlanRecord, ctOpenResDelta) == 1670 &&
              offsetof(TestPlanRecord, ctCloseLow) == 1678 && offsetof(TestPlanRecord, ctCloseHigh) == 1686 &&
              offsetof(TestPlanRecord, ctCloseDelta) == 1694 && offsetof(TestPlanRecord, ctCloseResLow) == 1702 &&
              offsetof(TestPlanRecord, ctCloseResHigh) == 1710 && offsetof(TestPlanRecord, ctCloseResDelta) == 1718);
static_assert(offsetof(TestPlanRecord, openTravel) == 1726 && offsetof(TestPlanRecord, closeTravel) == 1826);
static_assert(offsetof(TestPlanRecord, unitSystem) == 1926 && offsetof(TestPlanRecord, manualStroke) == 1928 &&
              offsetof(TestPlanRecord, manualStrokeValue) == 1930 &&
              offsetof(TestPlanRecord, openContactComment) == 1938 &&
              offsetof(TestPlanRecord, closeContactComment) == 1978);
static_assert(offsetof(TestPlanRecord, velocityMode) == 2018 && offsetof(TestPlanRecord, velocityConstant) == 2020 &&
              offsetof(TestPlanRecord, velocityConstant2) == 2028 && offsetof(TestPlanRecord, firstOverrides) == 2036);
static_assert(offsetof(TestPlanRecord, delay1) == 2516 && offsetof(TestPlanRecord, rateFlags) == 2518 &&
              offsetof(TestPlanRecord, testType) == 2519 && offsetof(TestPlanRecord, delay2) == 2520 &&
              offsetof(TestPlanRecord, encoderMode) == 2522 && offsetof(TestPlanRecord, encoderScale) == 2523);
static_assert(offsetof(TestPlanRecord, wipeOverrideOn) == 2531 && offsetof(TestPlanRecord, wipeOverride) == 2579);
static_assert(offsetof(TestPlanRecord, ctLiveLow) == 2771 && offsetof(TestPlanRecord, ctLiveHigh) == 2779 &&
              offsetof(TestPlanRecord, ctLiveResLow) == 2787 && offsetof(TestPlanRecord, ctLiveResHigh) == 2795 &&
              offsetof(TestPlanRecord, ctDeadLow) == 2803 && offsetof(TestPlanRecord, ctDeadHigh) == 2811 &&
              offsetof(TestPlanRecord, ctDeadResLow) == 2819 && offsetof(TestPlanRecord, ctDeadResHigh) == 2827);
static_assert(offsetof(TestPlanRecord, secondOverrides) == 2835 && offsetof(TestPlanRecord, thirdOverrides) == 3315);
static_assert(offsetof(TestPlanRecord, wipeTravelChannel) == 3795 && offsetof(TestPlanRecord, customColour) == 3891 &&
              offsetof(TestPlanRecord, secondColour) == 4691);
static_assert(offsetof(TestPlanRecord, passFailCheck) == kTickwellPlanSize &&
              offsetof(TestPlanRecord, deviceSeriesShot) == 5495 && offsetof(TestPlanRecord, pageVoltage3) == 5499 &&
              offsetof(TestPlanRecord, headerFlags) == 5515);

// The text of a fixed field: up to its first NUL, or the whole field when it has none.
template <std::size_t N>
std::string FieldText(const char (&field)[N]) {
    return std::string(field, strnlen(field, N));
}

// Clears a fixed field and copies at most limit characters of text into it
// (no NUL when the text fills the field).
template <std::size_t N>
void SetFieldText(char (&field)[N], const std::string& text, std::size_t limit = N) {
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min({text.size(), limit, N}));
}
