#pragma once
// The values the XML and Excel test reports are written from, in one plain
// record. The report writers read nothing else: Ostaline's test object fills
// it from its record and analysis (ostaTest::FillReportValues), and a test
// object of another program can fill it from records of its own, so both
// programs share one copy of the writers. The texts that both reports carry
// are made here once.

#include <array>
#include <cstdint>
#include <cstdarg>
#include <string>
#include <vector>

#include "ostaline/records/record/TestPlanRecord.h"

inline constexpr int kReportGraphPages = 6;
inline constexpr int kReportPlanTexts = 9;

// Whose form of the reports is written. Tickwell's older form leaves out a few
// elements and tables and words a few labels differently.
enum class ReportForm { Ostaline, Tickwell };

// Contact section kinds (the value of the XML element `open`).
enum ReportContactKind : int { kReportClose = 0, kReportOpen = 1, kReportSecondOpen = 2 };

// Test types of the shot header.
enum ReportTestType : int {
    kReportTestOpen = 0,
    kReportTestClose = 1,
    kReportTestOpenClose = 2,
    kReportTestCloseOpen = 3,
    kReportTestOpenCloseOpen = 4,
    kReportTestSlowClose = 5,
    kReportTestScr = 6,
};

// One analysed contact. Time slots: 0 open, 1 open resistor, 2 close,
// 3 close resistor, 4 second open, 5 second open resistor; ms, 0 = not found.
struct ReportContact {
    int channel = 0;
    double times[6] = {};     // after the plan's overrides
    double measured[6] = {};  // as found
    double bounce[3] = {};    // ms: open, close, second open
    double wipe = 0.0;        // stored distance units
    int openPass = 0;
    int closePass = 0;
    int openResPass = 0;
    int closeResPass = 0;
};

// One analysed travel channel; distances in stored units.
struct ReportTravel {
    double stroke = 0.0;  // as measured
    double velocity = 0.0;
    double overtravel = 0.0;
    double bounceBack = 0.0;
    double travelRange = 0.0;  // dual tests: largest minus smallest sample
    int strokePass = 0;
    int velocityPass = 0;
    int overtravelPass = 0;
    int bounceBackPass = 0;
    int shownStrokePass = 0;  // the stroke shown: the manual one when the plan sets it, else strokePass
};

struct ReportValues {
    ReportForm form = ReportForm::Ostaline;

    // The test and the program.
    std::string fileName;        // the test file's name
    std::string programVersion;
    std::string reportLogo;      // path of the logo bitmap
    double cycleMs = 16.66666667;  // one mains cycle: 20.0 at 50 Hz

    // Settings of the reports.
    std::array<bool, kReportGraphPages> printGraphPage{};  // graph pages drawn into the XML report
    bool printTestPlan = false;

    // The shot. Texts are 8-bit Windows-1252, as in the records.
    std::string shotDate;  // MM/DD/YY
    std::string shotTime;  // HH:MM:SS
    // company, station, circuit, manufacturer, model, serialNumber,
    // operatorName, comment1, comment2; at most 30 characters each
    std::array<std::string, kReportPlanTexts> planTexts;
    int shotType = 0;  // 0 OPEN .. 6 SCR
    int isDual = 0;    // O-C, C-O, O-C-O
    int hasResistor = 0;
    int startsClosed = 0;

    // Units: distances are shown multiplied by displayFactor.
    std::string distanceUnit;
    std::string velocityUnit;
    double displayFactor = 1.0;

    // The plan. A plan of Tickwell's 5491 bytes leaves Ostaline's last fields
    // (passFailCheck, deviceSeriesShot ...) zero.
    TestPlanRecord plan{};
    // Texts of the plan's analysis points: open point 1, open point 2,
    // close point 1, close point 2.
    std::array<std::string, 4> planPointTexts;
    // Texts of the two analysis points of the analysed operation (the open
    // setup when the shot starts closed, else the close setup).
    std::array<std::string, 2> operationPointTexts;

    // The analysis.
    std::vector<ReportContact> contacts;
    std::vector<ReportTravel> travels;
    // The shot recorded a travel channel the analysis read: the wipe and the
    // SLOW-C distances are measured from it, and nothing else gives them.
    bool hasTravel = false;
    double v1Min = 0.0;
    double v1Max = 0.0;
    double initiatorCurrent = 0.0;  // A
    double probeTime = 0.0;         // ms
    double slowClose[4] = {};       // SLOW-C: final position, then touch positions 1-3
    std::uint16_t scrWords[2] = {}; // SCR: current and resistance, in tenths
    bool scrRecorded = false;       // SCR: channel 250 held both words
    double v2Transitions[3] = {};   // ms
    double v3Transitions[3] = {};

    bool IsSingle() const { return isDual == 0; }
};

// printf-style formatting in the C locale, whatever the program's locale.
std::string ReportFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string ReportVFormat(const char* format, va_list args) __attribute__((format(printf, 1, 0)));
// A plan number by format (one conversion of a double), as every form shows
// it: blank where it is no plan number (TestPlanRecord::IsPlanNumber).
std::string PlanNumberFormat(const char* format, double value);

// ---- Texts both reports carry.

// "OPEN", "CLOSE", "OPEN-CLOSE", "CLOSE-OPEN", "OPEN-CLOSE-OPEN", "SLOW CLOSE",
// "STATIC RESISTANCE"; empty for another type.
std::string ReportTestTypeName(int shotType);
// "OPEN", "CLOSE" or "OPEN #2" for a section kind.
const char* ContactOperationName(int kind);
// "%s (%s)    ": "CONTACT" or "RESISTOR", and the operation's name.
std::string ContactSectionTitle(int kind, bool resistor);
// "%s %s TIME (ms)" of on-time table k (0 contacts, 1 resistors, 2 and 3 the
// same of the second and third operations).
std::string OnTimeTitle(const ReportValues& values, int k);
// The slot of ContactResult times for a section kind and resistor flag.
int ContactTimeSlot(int kind, bool resistor);
// What a contact time the analysis did not find reads as.
inline constexpr const char* kTimeNotFoundText = "not found";
// A time the analysis did not find: 0, and no override replaced it (a time
// overridden to 0 or from 0 is the plan's value and is shown as such).
inline bool IsTimeNotFound(double time, double measured) { return time == 0.0 && measured == 0.0; }
// The contact's time text: "%03.3lf", with a leading "*" when an override
// replaced the measured time and the form marks it (Ostaline's). A time that
// was not found (0, not overridden) reads "not found", not 0.000.
std::string ContactTimeText(const ReportValues& values, const ReportContact& contact, int slot);
// The section kinds of a test type's operations in the order it performs
// them (O-C-O: open, close, second open); none for SLOW-C and SCR.
std::vector<int> OperationKinds(int shotType);
// Whether the shot's operations call for the time of a slot: the main times
// of the operations its type performs, and their resistor times on a shot
// with insertion resistors. Other times (the close of an OPEN shot) are not
// judged.
bool IsTimeCalledFor(const ReportValues& values, int slot);
// What one contact time of a section kind reads in every form: its text and
// cycles as above, and its mark. A time the shot calls for that was not found
// is "F" (never better than a found time, whose limits may be unset); a found
// time has the analysis's verdict ("P" for the second open, which has no
// limits of its own); a time not called for has no mark (""). Each form
// decides where it shows the mark.
struct ContactTimeReading {
    std::string time;
    std::string cycles;
    const char* mark;
};
ContactTimeReading ReadContactTime(const ReportValues& values, const ReportContact& contact, int kind, bool resistor);
// An operation's bounce, "%03.2lf", from the contact's measured bounce of
// that operation; empty where the channel recorded no main time for it (not
// found, or only an override's time): nothing was measured to bounce. A
// bounce below 0 (edges less than a sample apart) reads 0.00.
std::string BounceText(const ReportContact& contact, int kind);
// The contact's wipe, "%02.2lf" in the shown unit; empty beside a main time
// of the operation that reads "not found", and empty when the shot recorded
// no travel channel and the plan's wipe override does not give it.
std::string WipeText(const ReportValues& values, const ReportContact& contact, int kind);
// A time in mains cycles, "%02.2lf" (format given by the caller).
double ToCycles(const ReportValues& values, double ms);
// The contact time's cycles, "%02.2lf"; empty beside a time that reads "not found".
std::string ContactCycleText(const ReportValues& values, const ReportContact& contact, int slot);
// What a section's spread (its "Delta Time") reads in every form: the
// largest of the contacts' times less the smallest, "%3.3lf", and its mark by
// the form's program rule against the operation's limit (the second open
// has the open's). An overridden time counts as found. When a contact did
// not find a time that the section's operation calls for there is no spread:
// it reads "not found", marked "F". A section where no contact has a time
// (a shot without contact channels) has no spread either: empty, no mark.
// The analyses' spread flags follow the same rules.
struct SpreadReading {
    std::string text;
    const char* mark;
};
SpreadReading ReadSectionSpread(const ReportValues& values, int kind, bool resistor);
// The pole-spread limit of a section kind.
double SpreadLimit(const TestPlanRecord& plan, int kind, bool resistor);
// The on-time of table k for one contact, and whether it passes its limits
// (0 always passes).
double OnTimeValue(const ReportValues& values, const ReportContact& contact, int k);
bool OnTimePasses(double value, double low, double high);
// The limits of on-time table k: dead or live time of a dual test (as the
// test starts closed or open), resistor on-time of a single operation.
void OnTimeLimits(const ReportValues& values, int k, double& low, double& high);
// One row of on-time table k. When either time of the pair was not found
// (and no override gave it), there is no on-time: the time reads "not
// found", the cycles are empty, and the mark is "F", limits or none (a found
// on-time fails unset limits too), or none ("") for a pair the shot does not
// call for (IsTimeCalledFor). Otherwise "%3.3lf", "%2.2lf" and the verdict of
// OnTimePasses.
struct OnTimeRow {
    std::string time;
    std::string cycles;
    const char* mark;
};
OnTimeRow OnTimeRowOf(const ReportValues& values, const ReportContact& contact, int k);
// "Manual Stroke Override: ..." with the velocity calculation; empty for an
// unknown velocity mode.
std::string ManualStrokeText(const ReportValues& values);
// "Rotary Encoder: %3.3lf %s/DEG" with an encoder, else empty.
std::string PlanEncoderText(const ReportValues& values);
// "%3.3lf %s/deg" with an encoder, else empty.
std::string TravelEncoderText(const ReportValues& values);
// The delay, insertion resistor, velocity (single operations with a
// velocity constant), shot length and trigger texts of the travel part.
std::string DelayText(const ReportValues& values);
std::string InsertionResistorText(const ReportValues& values);
// The insertion resistor's range by the rate flags' resistor bits ("20-200
// OHMS" when both range bits are set); empty without resistors.
std::string ResistorRangeText(std::uint8_t rateFlags);
std::string TravelVelocityText(const ReportValues& values);
std::string ShotLengthText(const ReportValues& values);
std::string TriggerText(const ReportValues& values);
// The closing lines of the travel part: shot length, V1 nominal and minimum,
// initiator current and trigger, each with its XML tag and its Excel label.
struct ReportItem {
    const char* xmlTag;
    const char* excelLabel;
    std::string text;
};
std::vector<ReportItem> TravelClosingItems(const ReportValues& values);
// SCR values ("Over Range" above 2000.0 u-Ohms); empty for another type and
// when channel 250 was not recorded.
std::string StaticResistanceText(const ReportValues& values);
std::string TestCurrentText(const ReportValues& values);
// SLOW-C touch k (1-3) and the wipe after it (the distance from the touch to
// the final position, whichever way the transducer counts), "%2.2lf"; empty
// for another type, without a travel channel and for a contact k the shot
// did not record.
bool SlowCloseTouchMeasured(const ReportValues& values, int k);
std::string SlowCloseTouchText(const ReportValues& values, int k);
std::string SlowCloseWipeText(const ReportValues& values, int k);
// 'P' or 'F' of a travel pass flag when the plan checks, else ' '. Tickwell's
// plan has no switch: its reports always show the letters, as its results
// page does.
char TravelMark(const ReportValues& values, int pass);
// The 36 plan limits in report order: name ("ctopenlow" ...) and value, the
// distances multiplied by displayFactor; NaN (blank) where the shown value
// is no plan number (TestPlanRecord::PlanNumber).
struct ReportLimit {
    const char* name;
    double value;
};
std::vector<ReportLimit> PlanLimits(const ReportValues& values);
