/*
 * Derives the texts, numbers and P/F marks of the test report from a ReportValues record, for the
 * Excel writer's cells. Numbers are formatted through ReportFormat in the C locale, so the decimal
 * point is always '.'. Each contact stores its times in six slots, laid out by ContactTimeSlot as
 * two per operation (main, then resistor). The readings, spreads and on-time rows all index times
 * and measured through that layout, and IsTimeCalledFor decides whether a missing time counts as a
 * failure. Plan options are read from bits of plan.rateFlags through the kRate constants.
 */
#include "ostaline/records/reports/ostaReportValues.h"

#include <locale.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <utility>

#include "ostaline/records/analysis/ostaLimits.h"
#include "ostaline/records/record/ostaPlanUnits.h"
#include "ostaline/records/reports/ostaPdfReport.h"

namespace {

// Bits of plan.rateFlags, tested by DelayText, ResistorRangeText, ShotLengthText and TriggerText.
constexpr std::uint8_t kRateSetDelay = 0x10;
constexpr std::uint8_t kRateDelayBits = 0x18;
constexpr std::uint8_t kRateResistor = 0x80;
constexpr std::uint8_t kRateResistorLow = 0x02;
constexpr std::uint8_t kRateResistorHigh = 0x04;
constexpr std::uint8_t kRateTenSeconds = 0x40;
constexpr std::uint8_t kRateTwentySeconds = 0x01;
constexpr std::uint8_t kRateInternalTrigger = 0x20;
// The plan.encoderMode value that the encoder texts require.
constexpr std::uint8_t kEncoderRotary = 128;

// The C locale, made once, for the formatting of every report number.
locale_t CLocale() {
    // Created on first use and kept for the life of the program; initialization of a
    // function-local static is thread-safe.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

}  // namespace

std::string ReportVFormat(const char* format, va_list args) {
    // uselocale changes only the calling thread's locale, so formatting on other threads is
    // unaffected. The previous locale is restored before return.
    const locale_t previous = uselocale(CLocale());
    char buffer[512];
    va_list again;
    // The first vsnprintf consumes args, so a copy is kept for the second pass.
    va_copy(again, args);
    const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    std::string text;
    // Example: 600 characters of output give a length of 600, so the string is sized to 601 for
    // the terminator, written again, then trimmed to 600. A zero or negative length (empty output
    // or an encoding error) gives an empty string.
    if (length >= static_cast<int>(sizeof buffer)) {
        text.resize(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, again);
        text.resize(static_cast<std::size_t>(length));
    } else if (length > 0) {
        text.assign(buffer, static_cast<std::size_t>(length));
    }
    va_end(again);
    uselocale(previous);
    return text;
}

std::string ReportFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = ReportVFormat(format, args);
    va_end(args);
    return text;
}

std::string PlanNumberFormat(const char* format, double value) {
    // A value that is not a plan number prints as an empty string.
    if (!TestPlanRecord::IsPlanNumber(value)) return {};
    return ReportFormat(format, value);
}

// The cast turns a negative shotType into a large unsigned value, which gets the empty name.
std::string ReportTestTypeName(int shotType) {
    // The graph pages of the PDF report print the same names.
    return PdfTestTypeName(static_cast<unsigned>(shotType));
}

const char* ContactOperationName(int kind) {
    // Any kind other than open or close is treated as the second open.
    return kind == kReportOpen ? "OPEN" : kind == kReportClose ? "CLOSE" : "OPEN #2";
}

std::string ContactSectionTitle(int kind, bool resistor) {
    // The trailing spaces are part of the title.
    return ReportFormat("%s (%s)    ", resistor ? "RESISTOR" : "CONTACT", ContactOperationName(kind));
}

std::string OnTimeTitle(const ReportValues& values, int k) {
    const char* what = k == 0 || k == 2 ? "CONTACT" : "RESISTOR";
    const char* which = "ON";
    // Example: with startsClosed set and k = 3, k < 2 is false, which differs from deadFirst, so
    // the title is "RESISTOR LIVE TIME (ms)". With startsClosed clear, tables 0 and 1 are LIVE and
    // tables 2 and 3 are DEAD. Single-operation shots always say ON.
    if (!values.IsSingle()) {
        const bool deadFirst = values.startsClosed != 0;
        which = (k < 2) == deadFirst ? "DEAD" : "LIVE";
    }
    return ReportFormat("%s %s TIME (ms)", what, which);
}

int ContactTimeSlot(int kind, bool resistor) {
    // Slots 0/1 are open, 2/3 close and 4/5 second open, main before resistor; a close resistor
    // time is slot 2 + 1 = 3.
    const int main = kind == kReportOpen ? 0 : kind == kReportClose ? 2 : 4;
    return main + (resistor ? 1 : 0);
}

std::string ContactTimeText(const ReportValues& values, const ReportContact& contact, int slot) {
    const double t = contact.times[slot];
    const bool ostaline = values.form == ReportForm::Ostaline;
    // In the Ostaline form, a stored time that differs from the measured one is printed with a
    // leading '*'.
    const bool overridden = ostaline && t != contact.measured[slot];
    if (IsTimeNotFound(t, contact.measured[slot])) return kTimeNotFoundText;
    return ReportFormat(overridden ? "*%03.3lf" : "%03.3lf", t);
}

std::vector<int> OperationKinds(int shotType) {
    switch (shotType) {
    case kReportTestOpen:
        return {kReportOpen};
    case kReportTestClose:
        return {kReportClose};
    case kReportTestOpenClose:
        return {kReportOpen, kReportClose};
    case kReportTestCloseOpen:
        return {kReportClose, kReportOpen};
    case kReportTestOpenCloseOpen:
        return {kReportOpen, kReportClose, kReportSecondOpen};
    default:  // SLOW-C and SCR store no contact times
        return {};
    }
}

bool IsTimeCalledFor(const ReportValues& values, int slot) {
    // Odd slots are resistor slots and are never called for without resistors. Example: a
    // CLOSE-OPEN shot with resistors calls for slots 2, 3, 0 and 1, but not 4 or 5.
    const bool resistor = slot % 2 == 1;
    if (resistor && !values.hasResistor) return false;
    for (const int kind : OperationKinds(values.shotType))
        if (ContactTimeSlot(kind, resistor) == slot) return true;
    return false;
}

ContactTimeReading ReadContactTime(const ReportValues& values, const ReportContact& contact, int kind, bool resistor) {
    const int slot = ContactTimeSlot(kind, resistor);
    const bool found = !IsTimeNotFound(contact.times[slot], contact.measured[slot]);
    ContactTimeReading reading{ContactTimeText(values, contact, slot), ContactCycleText(values, contact, slot), ""};
    // A time the shot does not call for keeps an empty mark, which the table prints as a blank.
    if (!IsTimeCalledFor(values, slot)) return reading;
    int pass = 1;  // the second open has no limits of its own
    if (kind == kReportOpen) pass = resistor ? contact.openResPass : contact.openPass;
    if (kind == kReportClose) pass = resistor ? contact.closeResPass : contact.closePass;
    // A missing time is marked F even when its pass flag is set.
    reading.mark = found && pass ? "P" : "F";
    return reading;
}

std::string BounceText(const ReportContact& contact, int kind) {
    const int slot = ContactTimeSlot(kind, false);
    // A measured main time of exactly zero leaves bounce blank.
    if (contact.measured[slot] == 0.0) return {};
    // Bounce has one entry per operation (0 open, 1 close, 2 second open), unlike the six time
    // slots; a negative value prints as 0.00.
    const int bounceSlot = kind == kReportOpen ? 0 : kind == kReportClose ? 1 : 2;
    return ReportFormat("%03.2lf", std::max(contact.bounce[bounceSlot], 0.0));
}

std::string WipeText(const ReportValues& values, const ReportContact& contact, int kind) {
    const int slot = ContactTimeSlot(kind, false);
    if (IsTimeNotFound(contact.times[slot], contact.measured[slot])) return {};
    // Channels are 1-based; a channel outside 1..kPlanContacts counts as not overridden.
    const int n = contact.channel - 1;
    const bool overridden = n >= 0 && n < kPlanContacts && values.plan.WipeOverridden(n);
    // Wipe is shown only with travel data or an override for the channel, and it is scaled into
    // the display distance unit.
    if (!values.hasTravel && !overridden) return {};
    return ReportFormat("%02.2lf", contact.wipe * values.displayFactor);
}

// Example: 50 ms at a cycleMs of 20 is 2.5 cycles.
double ToCycles(const ReportValues& values, double ms) { return ms / values.cycleMs; }

std::string ContactCycleText(const ReportValues& values, const ReportContact& contact, int slot) {
    // No cycles are shown for a time that prints as not found.
    if (ContactTimeText(values, contact, slot) == kTimeNotFoundText) return {};
    return ReportFormat("%02.2lf", ToCycles(values, contact.times[slot]));
}

double SpreadLimit(const TestPlanRecord& plan, int kind, bool resistor) {
    // Any kind that is not close, the second open included, uses the open limits.
    if (kind == kReportClose) return resistor ? plan.ctCloseResDelta : plan.ctCloseDelta;
    return resistor ? plan.ctOpenResDelta : plan.ctOpenDelta;
}

SpreadReading ReadSectionSpread(const ReportValues& values, int kind, bool resistor) {
    const int slot = ContactTimeSlot(kind, resistor);
    const bool calledFor = IsTimeCalledFor(values, slot);
    double smallest = 0.0;
    double largest = 0.0;
    bool any = false;
    for (const ReportContact& contact : values.contacts) {
        const double t = contact.times[slot];
        // A missing time that the shot calls for fails the whole section at once; missing times it
        // does not call for are skipped.
        if (IsTimeNotFound(t, contact.measured[slot])) {
            if (calledFor) return {kTimeNotFoundText, "F"};
            continue;
        }
        smallest = any ? std::min(smallest, t) : t;
        largest = any ? std::max(largest, t) : t;
        any = true;
    }
    // With no times at all, both the text and the mark are empty.
    if (!any) return {"", ""};
    // Example: times of 30.1, 31.4 and 30.9 give 31.4 - 30.1 = 1.300, judged against the kind's
    // delta limit by the form's own rule.
    const double spread = largest - smallest;
    const double limit = SpreadLimit(values.plan, kind, resistor);
    const bool pass = values.form == ReportForm::Tickwell ? TickwellSpreadPasses(spread, limit)
                                                          : OstalineSpreadPasses(spread, limit);
    return {ReportFormat("%3.3lf", spread), pass ? "P" : "F"};
}

namespace {

// The two time slots whose difference is the on-time of table k.
std::pair<int, int> OnTimeSlots(const ReportValues& values, int k) {
    // A single-operation shot has one on-time whatever k is: the open main-to-resistor pair when
    // startsClosed, else the close pair. For other shots, k 0 to 3 pairs a slot with the same
    // contact type's slot in the next operation; for example, k 2 is close main against
    // second-open main.
    if (values.IsSingle()) return values.startsClosed ? std::pair{0, 1} : std::pair{2, 3};
    switch (k) {
    case 0:
        return {0, 2};
    case 1:
        return {1, 3};
    case 2:
        return {2, 4};
    default:
        return {3, 5};
    }
}

}  // namespace

double OnTimeValue(const ReportValues& values, const ReportContact& contact, int k) {
    const auto [first, second] = OnTimeSlots(values, k);
    // The order of the pair does not matter. Example: slots 0 and 2 at 25.0 and 85.5 ms give 60.5
    // ms.
    return std::fabs(contact.times[second] - contact.times[first]);
}

OnTimeRow OnTimeRowOf(const ReportValues& values, const ReportContact& contact, int k) {
    const auto [first, second] = OnTimeSlots(values, k);
    const bool found = !IsTimeNotFound(contact.times[first], contact.measured[first]) &&
                       !IsTimeNotFound(contact.times[second], contact.measured[second]);
    // A pair the shot does not call for (the resistors of a shot without
    // them) is not judged.
    const bool judged = IsTimeCalledFor(values, first) && IsTimeCalledFor(values, second);
    // When either time is missing, the row gets the not-found text, no cycles, and F only if the
    // pair is judged.
    if (!found) return {kTimeNotFoundText, {}, judged ? "F" : ""};
    double low = 0.0;
    double high = 0.0;
    OnTimeLimits(values, k, low, high);
    const double value = OnTimeValue(values, contact, k);
    return {ReportFormat("%3.3lf", value), ReportFormat("%2.2lf", ToCycles(values, value)),
            OnTimePasses(value, low, high) ? "P" : "F"};
}

bool OnTimePasses(double value, double low, double high) {
    // A zero on-time passes whatever the limits are.
    return value == 0.0 || PassesLimits(value, low, high);
}

std::string ManualStrokeText(const ReportValues& values) {
    const TestPlanRecord& plan = values.plan;
    const std::string override =
        "Manual Stroke Override: " +
        (plan.ManualStrokeOn(values.displayFactor)
             ? ReportFormat("%3.2lf %s", plan.manualStrokeValue * values.displayFactor, values.distanceUnit.c_str())
             : std::string("Disabled"));
    // With the manual stroke on, the velocity part is always the normal one. A velocity mode
    // outside 0-3 drops the whole text, the override part included.
    const int mode = plan.ManualStrokeOn(values.displayFactor) ? 0 : plan.VelocityModeApplied();
    switch (mode) {
    case 0:
        return ReportFormat("%s  Velocity Calculation:  Normal", override.c_str());
    case 1:
        return ReportFormat("%s  Velocity = %3.2lf / Time(AP1 to AP2)", override.c_str(), plan.velocityConstant);
    case 2:
        return ReportFormat("%s  Velocity = %3.2lf  * Dist(AP1 to AP2) / Stroke", override.c_str(),
                            plan.velocityConstant);
    case 3:
        return ReportFormat("%s  Velocity = C / Delta T (%3.2lf / %3.2lf) ", override.c_str(), plan.velocityConstant,
                            plan.velocityConstant2);
    default:
        return {};
    }
}

std::string PlanEncoderText(const ReportValues& values) {
    // Only a rotary encoder whose scale is a number is shown; any other plan gets the empty text,
    // as for no encoder.
    if (values.plan.encoderMode != kEncoderRotary) return {};
    const EncoderScaleUnit& unit = GetEncoderScaleUnit(values.plan.unitSystem);
    const double scale = values.plan.EncoderScaleShown(unit.displayFactor);
    if (std::isnan(scale)) return {};  // no plan number: shown as no encoder
    return ReportFormat("Rotary Encoder: %3.3lf %s/DEG", scale, unit.unitText);
}

// Makes the same test as PlanEncoderText, with shorter wording for the travel part.
std::string TravelEncoderText(const ReportValues& values) {
    if (values.plan.encoderMode != kEncoderRotary) return {};
    const EncoderScaleUnit& unit = GetEncoderScaleUnit(values.plan.unitSystem);
    const double scale = values.plan.EncoderScaleShown(unit.displayFactor);
    if (std::isnan(scale)) return {};  // no plan number: shown as no encoder
    return ReportFormat("%3.3lf %s/deg", scale, unit.unitText);
}

std::string DelayText(const ReportValues& values) {
    const TestPlanRecord& plan = values.plan;
    const int delay1 = plan.delay1;
    const int delay2 = plan.delay2;
    switch (values.shotType) {
    case kReportTestOpenClose:
    case kReportTestOpenCloseOpen:
        // O-C and O-C-O show a delay only when kRateSetDelay is set. O-C-O also shows the second
        // delay when it is nonzero.
        if (!(plan.rateFlags & kRateSetDelay)) return "Delay: None";
        if (values.shotType == kReportTestOpenCloseOpen && delay2 != 0)
            return ReportFormat("Delay (O-C): %d (ms), Delay (C-O): %d (ms)", delay1, delay2);
        return ReportFormat("Delay: %d (ms)", delay1);
    case kReportTestCloseOpen:
        // C-O reads both bits under kRateDelayBits: none set gives CONTACT #1, only kRateSetDelay
        // gives the plan's delay, and any other combination gives None.
        switch (plan.rateFlags & kRateDelayBits) {
        case 0:
            return "Delay: CONTACT #1";
        case kRateSetDelay:
            return ReportFormat("Delay: %d (ms)", delay1);
        default:
            return "Delay: None";
        }
    default:
        return "Delay: None";
    }
}

std::string ResistorRangeText(std::uint8_t rateFlags) {
    // Without the kRateResistor bit the result is empty, and the caller prints None.
    if (!(rateFlags & kRateResistor)) return {};
    // The low and high bits choose among four ranges; with neither set, the middle range is used.
    const bool low = rateFlags & kRateResistorLow;
    const bool high = rateFlags & kRateResistorHigh;
    if (low && high) return "20-200 OHMS";
    if (low) return "< 1000 OHMS";
    if (high) return "> 2000 OHMS";
    return "1000-2000 OHMS";
}

std::string InsertionResistorText(const ReportValues& values) {
    const std::string range = ResistorRangeText(values.plan.rateFlags);
    return range.empty() ? "Insertion Resistor:  None" : "Insertion Resistor: " + range;
}

std::string TravelVelocityText(const ReportValues& values) {
    const TestPlanRecord& plan = values.plan;
    // Empty for multi-operation shots, when the manual stroke is on, and for modes other than 1-3;
    // WriteExcelTravel then writes no velocity row.
    if (!values.IsSingle() || plan.ManualStrokeOn(values.displayFactor)) return {};
    switch (plan.VelocityModeApplied()) {
    case 1:
        return ReportFormat("Velocity = %3.2lf / Time(AP1 to AP2)", plan.velocityConstant);
    case 2:
        return ReportFormat("Velocity = %3.2lf * Dist(AP1 to AP2)/Stroke", plan.velocityConstant);
    case 3:
        return ReportFormat("Velocity = C / Delta T (%3.2lf/%3.2lf)", plan.velocityConstant, plan.velocityConstant2);
    default:
        return {};
    }
}

std::string ShotLengthText(const ReportValues& values) {
    // The ten-second bit wins when both length bits are set.
    if (values.plan.rateFlags & kRateTenSeconds) return "10 SEC";
    if (values.plan.rateFlags & kRateTwentySeconds) return "20 SEC";
    return "1 SEC";
}

std::string TriggerText(const ReportValues& values) {
    return values.plan.rateFlags & kRateInternalTrigger ? "Internal" : "External";
}

std::vector<ReportItem> TravelClosingItems(const ReportValues& values) {
    // Each item's first text is its key and the second its Excel label. The V1 values are cut
    // toward zero by the int cast, so 125.9 prints as 125V.
    return {
        {"shotlength", "shotlength", ShotLengthText(values)},
        {"v1nominal", "V1 NOMINAL", ReportFormat("%dV", static_cast<int>(values.v1Max))},
        {"v1min", "V1 MIN", ReportFormat("%dV", static_cast<int>(values.v1Min))},
        {"initiatorcurrent", "INITIATOR CURRENT", ReportFormat("%3.3lf A", values.initiatorCurrent)},
        {"trigger", "TRIGGER", TriggerText(values)},
    };
}

std::string StaticResistanceText(const ReportValues& values) {
    // Only a static-resistance shot with a recorded result gets a text, and both words are divided
    // by ten. Example: a scrWords[1] of 15234 gives 1523.4 u-Ohms; any value above 2000.0 prints
    // as Over Range.
    if (values.shotType != kReportTestScr || !values.scrRecorded) return {};
    const double resistance = values.scrWords[1] / 10.0;
    return resistance > 2000.0 ? "Over Range" : ReportFormat("%3.1lf u-Ohms", resistance);
}

std::string TestCurrentText(const ReportValues& values) {
    if (values.shotType != kReportTestScr || !values.scrRecorded) return {};
    return ReportFormat("%3.1lf AMPS", values.scrWords[0] / 10.0);
}

bool SlowCloseTouchMeasured(const ReportValues& values, int k) {
    // A touch is shown only for a slow-close shot with travel and a contact on channel k.
    if (values.shotType != kReportTestSlowClose || !values.hasTravel) return false;
    return std::any_of(values.contacts.begin(), values.contacts.end(),
                       [k](const ReportContact& contact) { return contact.channel == k; });
}

std::string SlowCloseTouchText(const ReportValues& values, int k) {
    if (!SlowCloseTouchMeasured(values, k)) return {};
    return ReportFormat("%2.2lf", values.slowClose[k]);
}

std::string SlowCloseWipeText(const ReportValues& values, int k) {
    if (!SlowCloseTouchMeasured(values, k)) return {};
    // Wipe k is the distance between slowClose[0] and touch k; for example, 3.10 and 2.45 give
    // 0.65.
    return ReportFormat("%2.2lf", std::fabs(values.slowClose[0] - values.slowClose[k]));
}

char TravelMark(const ReportValues& values, int pass) {
    // ReportForm::Tickwell always shows P or F; other forms do so only when plan.passFailCheck is
    // set.
    if (values.form != ReportForm::Tickwell && !values.plan.passFailCheck) return ' ';
    return pass ? 'P' : 'F';
}

std::vector<ReportLimit> PlanLimits(const ReportValues& values) {
    const TestPlanRecord& p = values.plan;
    const double f = values.displayFactor;
    // The contact-time limits are times and are not scaled.
    std::vector<ReportLimit> limits = {
        {"ctopenlow", p.ctOpenLow},           {"ctopenhigh", p.ctOpenHigh},
        {"ctopendelta", p.ctOpenDelta},       {"ctopenreslow", p.ctOpenResLow},
        {"ctopenreshigh", p.ctOpenResHigh},   {"ctopenresdelta", p.ctOpenResDelta},
        {"ctcloselow", p.ctCloseLow},         {"ctclosehigh", p.ctCloseHigh},
        {"ctclosedelta", p.ctCloseDelta},     {"ctclosereslow", p.ctCloseResLow},
        {"ctclosereshigh", p.ctCloseResHigh}, {"ctcloseresdelta", p.ctCloseResDelta},
        {"ctlivelow", p.ctLiveLow},           {"ctlivehigh", p.ctLiveHigh},
        {"ctlivereslow", p.ctLiveResLow},     {"ctlivereshigh", p.ctLiveResHigh},
        {"ctdeadlow", p.ctDeadLow},           {"ctdeadhigh", p.ctDeadHigh},
        {"ctdeadreslow", p.ctDeadResLow},     {"ctdeadreshigh", p.ctDeadResHigh},
    };
    // Travel limits come open first, then close, eight each in kTravelNames order. Distances are
    // scaled by displayFactor; velocities are not.
    const TravelAnalysis travels[2] = {p.openTravel, p.closeTravel};
    static const char* const kTravelNames[2][8] = {
        {"openstrokelow", "openstrokehigh", "openvelocitylow", "openvelocityhigh", "openovertravellow",
         "openovertravelhigh", "openbouncebacklow", "openbouncebackhigh"},
        {"closestrokelow", "closestrokehigh", "closevelocitylow", "closevelocityhigh", "closeovertravellow",
         "closeovertravelhigh", "closebouncebacklow", "closebouncebackhigh"}};
    for (int op = 0; op < 2; ++op) {
        const TravelAnalysis& t = travels[op];
        const double travelValues[8] = {t.strokeLow * f,     t.strokeHigh * f,    t.velocityLow,
                                        t.velocityHigh,      t.overtravelLow * f, t.overtravelHigh * f,
                                        t.bounceBackLow * f, t.bounceBackHigh * f};
        for (int i = 0; i < 8; ++i) limits.push_back({kTravelNames[op][i], travelValues[i]});
    }
    // Every limit, time or travel, goes through TestPlanRecord::PlanNumber before the sheet gets
    // it.
    for (ReportLimit& limit : limits) limit.value = TestPlanRecord::PlanNumber(limit.value);
    return limits;
}

void OnTimeLimits(const ReportValues& values, int k, double& low, double& high) {
    const TestPlanRecord& p = values.plan;
    // A single-operation shot uses the resistor limits of its operation (open when startsClosed,
    // else close), whatever k is.
    if (values.IsSingle()) {
        low = values.startsClosed ? p.ctOpenResLow : p.ctCloseResLow;
        high = values.startsClosed ? p.ctOpenResHigh : p.ctCloseResHigh;
        return;
    }
    // Only the first two tables of a shot that starts closed take dead limits, and every other
    // multi-operation table takes live limits. Tables 1 and 3 use the resistor pair.
    const bool dead = values.startsClosed && k < 2;
    const bool resistor = k == 1 || k == 3;
    if (dead) {
        low = resistor ? p.ctDeadResLow : p.ctDeadLow;
        high = resistor ? p.ctDeadResHigh : p.ctDeadHigh;
    } else {
        low = resistor ? p.ctLiveResLow : p.ctLiveLow;
        high = resistor ? p.ctLiveResHigh : p.ctLiveHigh;
    }
}
