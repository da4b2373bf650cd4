// Conversions between the full test plan and the instruments' 256-byte plan.

#include <cmath>
#include <cstddef>
#include <cstring>

#include "ostaline/records/record/ostaGlobals.h"
#include "ostaline/records/record/ostaPlanUnits.h"

namespace {

// The twelve contact limits are copied as one block starting at ctOpenLow, so those plan fields
// must stay consecutive doubles in this order, matching device.contactLimits index by index.
constexpr int kContactLimitCount = 12;  // ctOpenLow .. ctCloseResDelta, consecutive doubles
// Same block rule for the eight interval limits from ctLiveLow, matched index by index with
// device.intervalLimits.
constexpr int kIntervalLimitCount = 8;  // ctLiveLow .. ctDeadResHigh, consecutive doubles
// The largest word a time limit may take, one below kDeviceWordNotSet, so an oversized time
// saturates instead of reading back as unset.
constexpr std::uint16_t kLargestLimitWord = kDeviceWordNotSet - 1;

// Consecutive doubles of the packed plan, copied by offset (no pointer to a
// packed member is formed).
void GetPlanDoubles(const TestPlanRecord& plan, std::size_t offset, double* values, int count) {
    // Copies count doubles as raw bytes; the caller must keep offset plus count doubles inside the
    // record.
    std::memcpy(values, reinterpret_cast<const unsigned char*>(&plan) + offset, count * sizeof(double));
}
void SetPlanDoubles(TestPlanRecord& plan, std::size_t offset, const double* values, int count) {
    std::memcpy(reinterpret_cast<unsigned char*>(&plan) + offset, values, count * sizeof(double));
}

// A scaled value as a word: the whole part of value x factor + 0.5. Values
// that do not fit are clamped (a negative value would wrap to a large one, and
// a time limit of 65535 would read back as "not set").
std::uint16_t ToWord(double value, double factor, std::uint16_t largest = 0xFFFF) {
    // Rounds to nearest: 12.34 ms at factor 10 gives 123.4 + 0.5 = 123.9, so word 123.
    const double scaled = value * factor + 0.5;
    // The negated comparison also catches NaN, which gives 0 like any negative value.
    if (!(scaled >= 0.0)) return 0;
    if (scaled >= largest) return largest;
    return static_cast<std::uint16_t>(scaled);
}
// A time limit word (65535 = not set) as ms.
double FromLimitWord(std::uint16_t word) { return word == kDeviceWordNotSet ? 0.0 : word / 10.0; }
std::uint16_t ToLimitWord(double ms) { return ToWord(ms, 10.0, kLargestLimitWord); }

std::string DeviceText(const char (&field)[kDeviceTextSize]) { return FieldText(field); }

void SetDeviceText(char (&field)[kDeviceTextSize], const char* planText, std::size_t planSize) {
    // Copies up to the shorter of the two sizes, stopping at the plan text's first zero; no
    // terminator is written, so the device field relies on having been zeroed beforehand, and a
    // text of kDeviceTextSize characters fills it with no trailing zero.
    std::memcpy(field, planText, strnlen(planText, std::min(planSize, kDeviceTextSize)));
}

// Travel limit words hold hundredths in English units: word 1234 reads as 12.34; metric plans are
// scaled afterwards by the caller.
void ReadTravelLimits(const DeviceTravelLimits& words, TravelAnalysis& travel) {
    travel.velocityLow = words.velocityLow / 100.0;
    travel.velocityHigh = words.velocityHigh / 100.0;
    travel.overtravelLow = words.overtravelLow / 100.0;
    travel.overtravelHigh = words.overtravelHigh / 100.0;
    travel.bounceBackLow = words.bounceBackLow / 100.0;
    travel.bounceBackHigh = words.bounceBackHigh / 100.0;
}

// Rounds to the nearest hundredth and clamps to 0..65535; the caller converts a metric plan to
// English units before this.
void WriteTravelLimits(const TravelAnalysis& travel, DeviceTravelLimits& words) {
    words.velocityLow = ToWord(travel.velocityLow, 100.0);
    words.velocityHigh = ToWord(travel.velocityHigh, 100.0);
    words.overtravelLow = ToWord(travel.overtravelLow, 100.0);
    words.overtravelHigh = ToWord(travel.overtravelHigh, 100.0);
    words.bounceBackLow = ToWord(travel.bounceBackLow, 100.0);
    words.bounceBackHigh = ToWord(travel.bounceBackHigh, 100.0);
}

}  // namespace

// The code chooses the point kind; secondPoint decides whether a contact-point word is a distance
// or a time.
void ostaGlobals::DecodeTravelReference(int metric, int secondPoint, std::uint8_t code, std::uint16_t word,
                                        TravelPoint& point) {
    // Every field is set from the code alone: nothing of the point an earlier
    // plan left here may survive into this one.
    const double metricFactor = metric ? kInchToCm : 1.0;
    // kNoTravelPoint stays as the kind for an unknown code.
    point = TravelPoint{kNoTravelPoint, 0.0, 0.0};
    switch (code) {
        case kRefContactMinusTime:
            point.kind = 4;
            point.valueB = FromLimitWord(word);
            break;
        case kRefContactPlusTime:
            point.kind = 3;
            point.valueB = FromLimitWord(word);
            break;
        case kRefContactPoint:
            point.kind = 0;
            // For a second point the contact-point word is hundredths of an inch (cm when metric);
            // for a first point it is a time limit word in tenths of ms.
            point.valueB = secondPoint ? word / 100.0 * metricFactor : FromLimitWord(word);
            break;
        case kRefDistanceFromClose:
            point.kind = 2;
            point.valueB = word / 100.0 * metricFactor;
            break;
        case kRefPercentOfStroke:
            point.kind = 1;
            // Whole percent as stored: word 25 reads as 25 %.
            point.valueA = word;
            break;
        default:
            break;  // unknown code: no point
    }
}

void ostaGlobals::EncodeTravelReference(std::uint8_t& code, std::uint16_t& word, const TravelPoint& point,
                                        int firstPoint) {
    // A kind outside 0..6 leaves code and word at 0.
    code = 0;
    word = 0;
    switch (point.kind) {
        case 0:
            code = kRefContactPoint;
            // firstPoint is the reverse of decode's secondPoint: a first point stores a time word,
            // a second point a distance in hundredths.
            word = firstPoint ? ToLimitWord(point.valueB) : ToWord(point.valueB, 100.0);
            break;
        case 1:
            code = kRefPercentOfStroke;
            // 25.9 % becomes word 25.
            word = ToWord(std::trunc(point.valueA), 1.0);  // whole part, no rounding
            break;
        case 2:
        case 5:
        case 6:
            // Kinds 5 and 6 therefore read back as kind 2.
            code = kRefDistanceFromClose;  // the time part of kinds 5 and 6 has no place
            word = ToWord(point.valueB, 100.0);
            break;
        case 3:
            code = kRefContactPlusTime;
            word = ToLimitWord(point.valueB);
            break;
        case 4:
            code = kRefContactMinusTime;
            word = ToLimitWord(point.valueB);
            break;
        default:
            break;
    }
}

// Only the fields set here are written; every other plan field keeps what it held. A zero
// withTexts also leaves the three texts as they were.
void ostaGlobals::ConvertDevicePlan(const DevicePlanRecord& device, TestPlanRecord& plan, int withTexts) {
    const bool metric = device.unitFlags & kDeviceMetricFlag;
    plan.unitSystem = metric ? kUnitsMetric : kUnitsEnglish;

    double limits[kContactLimitCount];
    // An unset word (65535) reads as 0 ms.
    for (int i = 0; i < kContactLimitCount; ++i) limits[i] = FromLimitWord(device.contactLimits[i]);
    SetPlanDoubles(plan, offsetof(TestPlanRecord, ctOpenLow), limits, kContactLimitCount);

    // The device record has one stroke pair, so both travels get the same stroke limits.
    for (TravelAnalysis* travel : {&plan.openTravel, &plan.closeTravel}) {
        travel->strokeLow = device.strokeLow / 100.0;
        travel->strokeHigh = device.strokeHigh / 100.0;
    }
    ReadTravelLimits(device.openLimits, plan.openTravel);
    ReadTravelLimits(device.closeLimits, plan.closeTravel);
    // The words are read as inches and ft/s; a metric plan then has its travel limits converted
    // with the inch-to-cm and velocity factors.
    if (metric) {
        ScaleTravelLimits(plan.openTravel, kInchToCm, kFeetPerSecondToMetric);
        ScaleTravelLimits(plan.closeTravel, kInchToCm, kFeetPerSecondToMetric);
    }

    if (withTexts) {
        SetFieldText(plan.manufacturer, DeviceText(device.manufacturer));
        SetFieldText(plan.comment1, DeviceText(device.comment1));
        SetFieldText(plan.model, DeviceText(device.model));
    }

    const double metricFactor = metric ? kInchToCm : 1.0;
    // Word 250 reads as 2.50 in., or 2.50 times kInchToCm for a metric plan.
    plan.manualStrokeValue = device.manualStroke / 100.0 * metricFactor;
    plan.velocityConstant = device.velocityConstant / 100.0;

    // Device slots 0..3 are open point 1, open point 2, close point 1, close point 2; the second
    // argument marks the second points.
    DecodeTravelReference(metric, 0, device.pointCode[0], device.pointValue[0], plan.openTravel.point1);
    DecodeTravelReference(metric, 1, device.pointCode[1], device.pointValue[1], plan.openTravel.point2);
    DecodeTravelReference(metric, 0, device.pointCode[2], device.pointValue[2], plan.closeTravel.point1);
    DecodeTravelReference(metric, 1, device.pointCode[3], device.pointValue[3], plan.closeTravel.point2);

    // Both fields come from the record whatever the plan held: a manual stroke
    // left from an earlier conversion would scale every later shot's travel.
    plan.manualStroke = device.velocityMethod == kVelocityCodeManualStroke ? 1 : 0;
    // An unrecognised method code leaves velocity mode 0.
    switch (device.velocityMethod) {
        case kVelocityCodeConstantTime: plan.velocityMode = 1; break;
        case kVelocityCodeConstantDistance: plan.velocityMode = 2; break;
        default: plan.velocityMode = 0; break;
    }

    plan.encoderMode = device.encoderMode;
    // Encoder scale is stored in thousandths of an inch per unit, converted to cm for a metric
    // plan.
    plan.encoderScale = device.encoderScale / 1000.0 * metricFactor;

    double intervals[kIntervalLimitCount];
    for (int i = 0; i < kIntervalLimitCount; ++i) intervals[i] = FromLimitWord(device.intervalLimits[i]);
    SetPlanDoubles(plan, offsetof(TestPlanRecord, ctLiveLow), intervals, kIntervalLimitCount);
}

// The plan is taken by reference because a non-English plan is rescaled in place; callers that
// need it unchanged pass a copy.
void ostaGlobals::ConvertToDevicePlan(TestPlanRecord& plan, DevicePlanRecord& device) {
    // Starting from a zeroed record keeps the texts zero-padded and unitFlags clear.
    device = DevicePlanRecord{};
    SetDeviceText(device.model, plan.model, sizeof plan.model);
    SetDeviceText(device.manufacturer, plan.manufacturer, sizeof plan.manufacturer);
    SetDeviceText(device.comment1, plan.comment1, sizeof plan.comment1);

    double limits[kContactLimitCount];
    // Contact limits are times, taken before the plan's distances are rescaled.
    GetPlanDoubles(plan, offsetof(TestPlanRecord, ctOpenLow), limits, kContactLimitCount);
    for (int i = 0; i < kContactLimitCount; ++i) device.contactLimits[i] = ToLimitWord(limits[i]);

    // Any unit system other than English, degrees included, is stored as metric.
    const bool metric = plan.unitSystem != kUnitsEnglish;
    if (metric) {
        ScalePlanDistances(plan, kCmToInch, kMetricToFeetPerSecond);
        device.unitFlags |= kDeviceMetricFlag;
    }

    // Only the opening stroke is stored; the closing stroke limits have no word.
    device.strokeLow = ToWord(plan.openTravel.strokeLow, 100.0);
    device.strokeHigh = ToWord(plan.openTravel.strokeHigh, 100.0);
    WriteTravelLimits(plan.openTravel, device.openLimits);
    WriteTravelLimits(plan.closeTravel, device.closeLimits);
    device.manualStroke = ToWord(plan.manualStrokeValue, 100.0);
    device.velocityConstant = ToWord(plan.velocityConstant, 100.0);

    const TravelPoint* points[4] = {&plan.openTravel.point1, &plan.openTravel.point2, &plan.closeTravel.point1,
                                    &plan.closeTravel.point2};
    for (int i = 0; i < 4; ++i) {
        std::uint8_t code;
        std::uint16_t word;
        // Even slots (0 and 2) are the first points.
        EncodeTravelReference(code, word, *points[i], i % 2 == 0);
        device.pointCode[i] = code;
        device.pointValue[i] = word;
    }

    // Manual stroke wins over any velocity mode; mode 3 is also stored as manual stroke, so it
    // reads back as manualStroke 1 with mode 0.
    if (plan.manualStroke) {
        device.velocityMethod = kVelocityCodeManualStroke;
    } else if (plan.velocityMode == 1) {
        device.velocityMethod = kVelocityCodeConstantTime;
    } else if (plan.velocityMode == 2) {
        device.velocityMethod = kVelocityCodeConstantDistance;
    } else if (plan.velocityMode == 3) {
        device.velocityMethod = kVelocityCodeManualStroke;
    } else {
        device.velocityMethod = kVelocityCodeNormal;
    }

    device.encoderMode = plan.encoderMode;
    // Scaled to inches here and stored in thousandths: 0.012 gives 12.5, so word 12.
    device.encoderScale = ToWord(plan.encoderScale * (metric ? kCmToInch : 1.0), 1000.0);

    double intervals[kIntervalLimitCount];
    // Interval limits are times too, block-copied like the contact limits.
    GetPlanDoubles(plan, offsetof(TestPlanRecord, ctLiveLow), intervals, kIntervalLimitCount);
    for (int i = 0; i < kIntervalLimitCount; ++i) device.intervalLimits[i] = ToLimitWord(intervals[i]);
}
