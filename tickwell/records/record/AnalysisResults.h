#pragma once
// Tickwell's analysis results of one shot, filled by AnalyzeShot from the
// global shot state and plan and read by the views, reports and the test
// object. In memory only (held by each document and overlay slot, copied
// whole), so its layout is the compiler's. Times are milliseconds, distances
// in the plan's stored unit.

#include <cstdint>

#include "ostaline/records/record/TestPlanRecord.h"

// Tickwell's analysis lives in a namespace of its own: Ostaline's analysis
// has records of the same names (ContactResult, TravelResult ...) of another
// layout, and the test object and report code include both.
namespace tickwell {

inline constexpr int kMaxContactResults = 40;
inline constexpr int kMaxTravelResults = 6;
inline constexpr int kMaxAnalogResults = 10;
inline constexpr int kContactEventRows = 6;  // main and resistor of up to three operations
inline constexpr int kPlanTextsSize = 270;   // the plan's nine 30-character texts

// One contact channel.
struct ContactResult {
    std::uint32_t code;           // channel code 1-24
    double openMain;              // main contact part time of the open operation
    double openResistor;          // resistor part time of the open operation
    double closeMain;             // main contact touch time of the close operation
    double closeResistor;         // resistor touch time of the close operation
    double reopenMain;            // main part time of the second open of O-C-O
    double reopenResistor;        // resistor part time of the second open of O-C-O
    double interval;              // |difference| of the first two main events
    double wipe;                  // contact wipe (distance)
    double openDuration;
    double closeDuration;
    double reopenDuration;
    std::uint32_t openMainPass;
    std::uint32_t closeMainPass;
    std::uint32_t openResistorPass;
    std::uint32_t closeResistorPass;
    std::uint32_t threshold;      // the main threshold used for this channel
};

// The spread of one event time over the contacts.
struct ContactSpread {
    std::uint32_t earliest;  // contact entry with the smallest non-zero time
    std::uint32_t latest;    // contact entry with the largest time
    double spread;           // latest time - earliest time
    std::uint32_t spreadPass;
};

// One travel channel.
struct TravelResult {
    double stroke;
    double velocity;     // ft/s, m/s or deg/s
    double overtravel;
    double bounceBack;
    std::uint32_t strokePass;
    std::uint32_t velocityPass;
    std::uint32_t overtravelPass;
    std::uint32_t bounceBackPass;
    double totalTravel;  // multi-operation shots only: full range of the channel
    std::uint32_t shownStrokePass;  // the stroke the reports show (the manual one when set) within its limits
};

// Index of spreads[]: open main, open resistor, close main, close resistor.
enum : int { kSpreadOpenMain = 0, kSpreadOpenResistor = 1, kSpreadCloseMain = 2, kSpreadCloseResistor = 3 };

struct AnalysisResults {
    std::uint32_t multiOperation;     // 1 for O-C, C-O and O-C-O
    std::uint32_t resistorFlag;       // the shot state's resistor flag
    std::uint32_t startsClosed;       // the breaker starts closed
    std::uint32_t manualStroke;       // the plan's manual-stroke flag, sign-extended
    char date[10];                    // the shot date
    char time[10];                    // the shot time
    char shotName[260];               // display name without ".DAT"
    std::uint32_t shotType;
    char planTexts[kPlanTextsSize];   // plan bytes 1360-1629
    TravelAnalysis travelRecords[2];  // the plan's open and close travel records
    std::uint32_t contactCount;
    ContactResult contacts[kMaxContactResults];  // in channel-directory order
    ContactSpread spreads[4];
    std::uint32_t travelCount;
    TravelResult travel[kMaxTravelResults];      // in channel-directory order
    std::uint32_t analogCount;                   // voltage channels seen
    std::uint32_t analogLevels[kMaxAnalogResults];
    std::uint32_t analogCodes[kMaxAnalogResults];
    double rawTimes[kContactEventRows][kPlanContacts];  // per contact number, before overrides
    std::uint32_t resultsPageFlag;
    double v1Min, v1Max;              // range of voltage channel 25
    double i1Peak;                    // peak of current channel 96
    std::uint32_t coilStartIndex;
    double coilStartTime;
    std::uint32_t i1Sum;              // sum of the deviations of current channel 96
    double rawWipe[kPlanContacts];    // per contact number, before its override
    double slowCloseDistances[4];     // SLOW-C: closed position, touch of contacts 1-3
    std::uint16_t scrWords[2];        // SCR: test current and static resistance, tenths
    std::uint32_t scrRecorded;        // 1 when channel 250 held both SCR words
    std::uint32_t slowCloseMeasured;  // 1 when a travel channel gave slowCloseDistances
};

}  // namespace tickwell
