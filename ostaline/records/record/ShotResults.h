#pragma once
// The analysis of one shot (ostaGlobals::AnalyzeShot): contact times, bounce,
// interval, wipe and pass flags per contact, spreads over all contacts,
// travel measures, voltage transitions and currents. In memory only; every
// run clears the block and fills it again, so it always reflects one run over
// the record's current shot and plan.
//
// Times are ms from the first sample of the shot; a time of exactly 0 means
// "not found" throughout.

#include <cstdint>

#include "ostaline/records/record/TestPlanRecord.h"

inline constexpr int kMaxContactResults = 40;  // one per channel-directory row
inline constexpr int kMaxTravelResults = 6;
inline constexpr int kMaxVoltageResults = 10;
inline constexpr int kSpreadSlots = 4;         // open, open resistor, close, close resistor
inline constexpr int kPlanTextCount = 9;

// Test types of the shot header's shotType.
enum TestType : std::uint32_t {
    kTestOpen = 0,
    kTestClose = 1,
    kTestOpenClose = 2,
    kTestCloseOpen = 3,
    kTestOpenCloseOpen = 4,
    kTestSlowClose = 5,
    kTestScr = 6,
};

// Slots of ContactResult::times and measured.
enum ContactTimeSlot : int {
    kOpenTime = 0,
    kOpenResTime = 1,
    kCloseTime = 2,
    kCloseResTime = 3,
    kSecondOpenTime = 4,
    kSecondOpenResTime = 5,
};

// Slots of ContactResult::bounce.
enum BounceSlot : int { kOpenBounce = 0, kCloseBounce = 1, kSecondOpenBounce = 2 };

struct ContactResult {
    std::int32_t channel = 0;   // contact number, channel code 1-24
    double times[6] = {};       // ms after the plan's overrides (ContactTimeSlot)
    double measured[6] = {};    // the same as found, before overrides
    double interval = 0.0;      // ms between the first and second operation's main times
    double wipe = 0.0;          // travel units; the plan's wipe override replaces it
    double bounce[3] = {};      // ms: open, close, second open (resistor insertion on a resistor contact)
    std::int32_t openPass = 0;
    std::int32_t closePass = 0;
    std::int32_t openResPass = 0;
    std::int32_t closeResPass = 0;
    std::int32_t threshold = 0;  // open level used, 0-255 scale
};

struct SpreadResult {
    std::int32_t earliest = 0;  // index into ShotResults::contacts
    std::int32_t latest = 0;
    double spread = 0.0;        // ms
    std::int32_t pass = 0;
};

struct TravelResult {
    double stroke = 0.0;      // travel units, as measured
    double velocity = 0.0;    // velocity units, scaled by the manual stroke
    double overtravel = 0.0;  // travel units, scaled by the manual stroke
    double bounceBack = 0.0;  // travel units, scaled by the manual stroke
    std::int32_t strokePass = 0;
    std::int32_t velocityPass = 0;
    std::int32_t overtravelPass = 0;
    std::int32_t bounceBackPass = 0;
    double travelRange = 0.0;  // dual tests only: largest minus smallest sample, travel units
    std::int32_t shownStrokePass = 0;  // the stroke the reports show (the manual one when set) within its limits
};

struct ShotResults {
    std::int32_t isDual = 0;          // 1 for O-C, C-O and O-C-O
    std::int32_t hasResistor = 0;     // the shot's resistorFlag
    std::int32_t startsClosed = 0;    // the shot's initiallyClosed
    std::int32_t manualStrokeOn = 0;  // the plan's manualStroke
    char shotDate[10] = {};
    char shotTime[10] = {};
    char shotName[260] = {};          // display name (ostaGlobals::ShotDisplayName)
    std::int32_t shotType = 0;        // 0 OPEN .. 6 SCR
    // company, station, circuit, manufacturer, model, serialNumber,
    // operatorName, comment1, comment2
    char planTexts[kPlanTextCount][kPlanTextSize] = {};
    TravelAnalysis travelSetup[2] = {};  // the plan's openTravel and closeTravel
    std::int32_t contactCount = 0;
    ContactResult contacts[kMaxContactResults];  // in channel-directory order
    SpreadResult spreads[kSpreadSlots];
    std::int32_t travelCount = 0;
    TravelResult travels[kMaxTravelResults];
    std::int32_t voltageCount = 0;
    std::int32_t voltageLevel[kMaxVoltageResults] = {};  // 250 for V1, 0 for V2 and V3
    std::int32_t voltageCode[kMaxVoltageResults] = {};
    double v2Transitions[3] = {};  // ms
    double v3Transitions[3] = {};  // ms
    // Measured times by operation and contact number - 1: rows first operation
    // main, first resistor, second main, second resistor, third main, third resistor.
    double timesByContact[6][kPlanContacts] = {};
    double v1Min = 0.0;  // smallest V1 sample byte
    double v1Max = 0.0;  // largest V1 sample byte
    double initiatorCurrent = 0.0;  // I1 peak, amperes
    std::int32_t probeIndex = 0;    // current-probe start sample
    double probeTime = 0.0;         // ms
    std::uint32_t initiatorCurrentSum = 0;  // sum of the I1 deviations from 128
    double wipeByContact[kPlanContacts] = {};  // measured wipe, before the override
    double slowClose[4] = {};  // SLOW-C: final position, then touch positions 1-3 (shown units)
    std::uint16_t scrWords[2] = {};  // SCR: the first two words of the raw channel
    std::int32_t scrRecorded = 0;    // 1 when channel 250 held both SCR words
    std::int32_t slowCloseMeasured = 0;  // 1 when a travel channel gave the SLOW-C distances
    std::int32_t hasTransitions = 0;  // 1 when V2 or V3 was analysed
};
