// The binary Doble test plan (.pln) and its conversion into a .set file.
//
// Two layouts exist; the later one has 'W' or 'w' at byte 11. Both carry six
// 17-byte texts and the unit byte at the same offsets; the later layout keeps
// its twelve timing words 161 bytes further on and its travel figures as
// 32-bit numbers at offsets of their own. Numbers are little-endian; 0xFFFF
// (16-bit, unsigned) and 0xFFFFFFFF (32-bit, signed) mean "not set" and give 0.

#include "ostaline/records/doble/ostaDoblePln.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "framework/util/hcMessages.h"
#include "ostaline/records/record/ostaBytes.h"
#include "ostaline/records/doble/ostaDobleLimits.h"
#include "ostaline/records/doble/ostaDoblePlanOutput.h"
#include "ostaline/records/record/ostaGlobals.h"
#include "platform/text/cp1252.h"

namespace {

constexpr std::size_t kLayoutByte = 11;  // 'W' / 'w': the later layout
constexpr std::size_t kUnitByte = 147;   // 'M': metric
constexpr std::size_t kTextSize = 17;
constexpr std::size_t kLaterTimingBase = 161;  // the later layout's timing words lie this much further on
constexpr double kTimingDivisor = 10.0;        // tenths of a ms
constexpr double kEarlierDistanceDivisor = 800.0;
constexpr double kLaterDistanceDivisor = 2540.0;
constexpr double kVelocityDivisor = 1000.0;
constexpr std::uint16_t kDistanceFromClose = 2;  // TravelPoint kind

// Fields of the file by offset. A number that does not lie wholly inside the
// bytes read is absent; a text keeps the bytes that are there.
class PlnFields {
public:
    explicit PlnFields(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint8_t Byte(std::size_t offset) const { return Has(offset, 1) ? bytes_[offset] : 0; }

    // A 16-bit unsigned field / divisor; 0.0 when absent.
    double U16(std::size_t offset, double divisor) const {
        if (!Has(offset, 2)) return 0.0;
        const std::uint16_t value = ReadU16(bytes_.data() + offset);
        return value == 0xFFFF ? 0.0 : value / divisor;
    }

    // A 32-bit signed field / divisor; 0.0 when absent.
    double I32(std::size_t offset, double divisor) const {
        if (!Has(offset, 4)) return 0.0;
        const std::uint32_t value = ReadU32(bytes_.data() + offset);
        return value == 0xFFFFFFFF ? 0.0 : static_cast<std::int32_t>(value) / divisor;
    }

    // The 17 bytes at offset into a cleared plan text field.
    void Text(std::size_t offset, char (&field)[kPlanTextSize]) const {
        std::memset(field, 0, sizeof field);
        if (offset < bytes_.size())
            std::memcpy(field, bytes_.data() + offset, std::min(kTextSize, bytes_.size() - offset));
    }

private:
    bool Has(std::size_t offset, std::size_t size) const {
        return offset <= bytes_.size() && size <= bytes_.size() - offset;
    }

    std::span<const std::uint8_t> bytes_;
};

// A 16-bit or 32-bit field read with its divisor.
using FieldReader = double (PlnFields::*)(std::size_t, double) const;

// A tolerance triple (nominal, plus, minus): low = nominal - minus, high = nominal + plus.
LimitWindow ReadWindow(const PlnFields& pln, FieldReader read, double divisor, std::size_t n, std::size_t p,
                       std::size_t m) {
    const double nominal = (pln.*read)(n, divisor);
    return {nominal - (pln.*read)(m, divisor), nominal + (pln.*read)(p, divisor)};
}

// Where one operation's velocity limits and analysis-point distances lie.
struct VelocityAndPoints {
    FieldReader velocityField;
    std::size_t velocityLow, velocityHigh;
    FieldReader distanceField;
    std::size_t point1, point2;
};

// The velocity limits, and both analysis points set to "distance from close" at their distances.
void ReadVelocityAndPoints(const PlnFields& pln, const VelocityAndPoints& at, double distanceDivisor,
                           TravelAnalysis& travel) {
    SetVelocityLimits(travel, {(pln.*at.velocityField)(at.velocityLow, kVelocityDivisor),
                               (pln.*at.velocityField)(at.velocityHigh, kVelocityDivisor)});
    travel.point1.kind = kDistanceFromClose;
    travel.point1.valueB = (pln.*at.distanceField)(at.point1, distanceDivisor);
    travel.point2.kind = kDistanceFromClose;
    travel.point2.valueB = (pln.*at.distanceField)(at.point2, distanceDivisor);
}

void ReadTimingLimits(const PlnFields& pln, std::size_t base, TestPlanRecord& plan) {
    const auto limit = [&](std::size_t offset) { return pln.U16(base + offset, kTimingDivisor); };
    plan.ctOpenLow = limit(3351);
    plan.ctOpenHigh = limit(3349);
    plan.ctOpenDelta = limit(3365);
    plan.ctOpenResLow = limit(3299);
    plan.ctOpenResHigh = limit(3297);
    plan.ctOpenResDelta = limit(3313);
    plan.ctCloseLow = limit(3355);
    plan.ctCloseHigh = limit(3353);
    plan.ctCloseDelta = limit(3371);
    plan.ctCloseResLow = limit(3303);
    plan.ctCloseResHigh = limit(3301);
    plan.ctCloseResDelta = limit(3319);
}

// Earlier layout: 16-bit travel fields. The open record starts as a copy of
// the close record's limits and gets velocities and points of its own.
void ReadEarlierTravel(const PlnFields& pln, TestPlanRecord& plan) {
    constexpr FieldReader u16 = &PlnFields::U16;
    constexpr double d = kEarlierDistanceDivisor;
    TravelAnalysis close = plan.closeTravel;
    SetStrokeLimits(close, ReadWindow(pln, u16, d, 3425, 3427, 3429));
    SetOvertravelLimits(close, ReadWindow(pln, u16, d, 3431, 3433, 3435));
    SetBounceBackLimits(close, ReadWindow(pln, u16, d, 3437, 3439, 3441));
    TravelAnalysis open = close;

    ReadVelocityAndPoints(pln, {u16, 3453, 3455, u16, 3449, 3451}, d, close);
    ReadVelocityAndPoints(pln, {u16, 3413, 3415, u16, 3409, 3411}, d, open);
    plan.closeTravel = close;
    plan.openTravel = open;
}

// Later layout: 32-bit travel fields, except the two 16-bit close velocities.
void ReadLaterTravel(const PlnFields& pln, TestPlanRecord& plan) {
    constexpr FieldReader i32 = &PlnFields::I32;
    constexpr double d = kLaterDistanceDivisor;
    TravelAnalysis open = plan.openTravel;
    TravelAnalysis close = plan.closeTravel;
    const LimitWindow stroke = ReadWindow(pln, i32, d, 4034, 4038, 4042);
    SetStrokeLimits(open, stroke);
    SetStrokeLimits(close, stroke);
    SetOvertravelLimits(open, ReadWindow(pln, i32, d, 4058, 4062, 4066));
    SetOvertravelLimits(close, ReadWindow(pln, i32, d, 4070, 4074, 4078));
    SetBounceBackLimits(open, ReadWindow(pln, i32, d, 4082, 4086, 4090));
    SetBounceBackLimits(close, ReadWindow(pln, i32, d, 4094, 4098, 4102));

    ReadVelocityAndPoints(pln, {&PlnFields::U16, 3776, 3780, i32, 3736, 3756}, d, close);  // 16-bit close velocities
    ReadVelocityAndPoints(pln, {i32, 3676, 3680, i32, 3636, 3656}, d, open);
    plan.openTravel = open;
    plan.closeTravel = close;
}

}  // namespace

void ReadDoblePln(std::span<const std::uint8_t> bytes, TestPlanRecord& plan) {
    const PlnFields pln(bytes);
    const bool later = std::toupper(pln.Byte(kLayoutByte)) == 'W';

    pln.Text(68, plan.model);
    pln.Text(232, plan.serialNumber);
    pln.Text(164, plan.circuit);
    pln.Text(198, plan.manufacturer);
    pln.Text(100, plan.station);
    pln.Text(130, plan.operatorName);
    plan.unitSystem = pln.Byte(kUnitByte) == 'M' ? kUnitsMetric : kUnitsEnglish;

    ReadTimingLimits(pln, later ? kLaterTimingBase : 0, plan);
    if (later) {
        ReadLaterTravel(pln, plan);
    } else {
        ReadEarlierTravel(pln, plan);
    }
}

std::optional<std::vector<std::uint8_t>> ReadDoblePlnFile(const std::string& path) {
    FilePtr source = OpenFile(path, "rb");
    if (!source) return std::nullopt;
    std::vector<std::uint8_t> bytes(kDoblePlnReadSize);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), source.get()));
    if (std::ferror(source.get())) return std::nullopt;
    return bytes;
}

int ostaGlobals::ConvertDoblePlan(const std::string& plnPath, const std::string& setPath) {
    const std::optional<std::vector<std::uint8_t>> bytes = ReadDoblePlnFile(plnPath);
    if (!bytes) {
        ShowWarning("Can't open doble test plan %s", platform::NameForDisplay(plnPath).c_str());
        return 0;
    }
    return ConvertDoblePlan(*bytes, plnPath, setPath);
}

int ostaGlobals::ConvertDoblePlan(std::span<const std::uint8_t> bytes, const std::string& /*plnPath*/,
                                  const std::string& setPath) {
    // Any bytes read give a plan: what a short file lacks reads as absent.
    DoblePlanOutput output(setPath);
    if (!output.Open()) return 0;
    InitDefaults();
    ReadDoblePln(bytes, plan);
    return output.Write(plan);
}
