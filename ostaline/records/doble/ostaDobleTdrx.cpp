// The XML Doble test plan (.tdrx) and its conversion into a .set file.
//
// The breaker's nameplate, timing tolerances, motion tolerances and velocity
// zones are read by absolute XPath from the document. The plan is metric:
// micro travel units / 10000 are centimetres, microsecond tolerances become
// whole milliseconds, velocities come in metres per second.

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>

#include "framework/util/hcMessages.h"
#include "framework/xml/hcXmlRead.h"
#include "ostaline/records/doble/ostaDobleLimits.h"
#include "ostaline/records/doble/ostaDoblePlanOutput.h"
#include "ostaline/records/record/ostaGlobals.h"
#include "platform/text/cp1252.h"

namespace {

// ---- Numbers, in the C locale; a text that does not parse gives 0.

constexpr const char* kXmlSpace = " \t\r\n";

// An integer at the start of the text (white space, a sign, digits), as
// the C library reads it; outside int's range it stops at the nearest bound.
int ParseInteger(const std::string& text) {
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// A decimal number at the start of the text; 0 for a text without one, and
// for infinities and NaNs, which no plan limit can hold.
double ParseNumber(const std::string& text) {
    std::string_view rest = text;
    rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(kXmlSpace)));
    if (rest.size() > 1 && rest.front() == '+' && rest[1] != '-') rest.remove_prefix(1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    return error == std::errc() && std::isfinite(value) ? value : 0.0;
}

// Microseconds to whole milliseconds, the fraction dropped.
double WholeMilliseconds(const std::string& microseconds) {
    return static_cast<double>(ParseInteger(microseconds) / 1000);
}
double Milliseconds(const std::string& microseconds) { return ParseInteger(microseconds) / 1000.0; }
// Micro travel units to centimetres.
double Centimetres(const std::string& microUnits) { return ParseNumber(microUnits) / 10000.0; }
// Micro travel units per second to metres per second.
double MetresPerSecond(const std::string& microUnitsPerSecond) {
    return ParseNumber(microUnitsPerSecond) / 10000.0 / 100.0;
}

// ---- Velocity zones: the analysis points of one direction's travel.

enum : std::uint16_t { kContactTime = 0, kDistance = 2, kAfterContact = 3, kBeforeContact = 4 };

double FromPosition(const pugi::xml_node& zone) {
    return Centimetres(GetNodeAttribute(zone, "from-position-micro-travel-units"));
}
double ToPosition(const pugi::xml_node& zone) {
    return Centimetres(GetNodeAttribute(zone, "to-position-micro-travel-units"));
}

void DistanceToDistance(const pugi::xml_node& zone, TravelAnalysis& travel) {
    travel.point1.kind = kDistance;
    travel.point1.valueB = FromPosition(zone);
    travel.point2.kind = kDistance;
    travel.point2.valueB = ToPosition(zone);
}
void OpenToTime(const pugi::xml_node& zone, TravelAnalysis& travel) {
    travel.point1.kind = kContactTime;
    travel.point2.kind = kAfterContact;
    travel.point2.valueB = Milliseconds(GetNodeAttribute(zone, "to-time-micro-seconds"));
}
void OpenToDistance(const pugi::xml_node& zone, TravelAnalysis& travel) {
    travel.point1.kind = kContactTime;
    travel.point2.kind = kDistance;
    travel.point2.valueB = ToPosition(zone);
}
void TimeToClose(const pugi::xml_node& zone, TravelAnalysis& travel) {
    travel.point1.kind = kBeforeContact;
    travel.point1.valueB = Milliseconds(GetNodeAttribute(zone, "from-time-micro-seconds"));
    travel.point2.kind = kContactTime;
    travel.point2.valueB = 0.0;
}
void DistanceToClose(const pugi::xml_node& zone, TravelAnalysis& travel) {
    travel.point1.kind = kDistance;
    travel.point1.valueB = FromPosition(zone);
    travel.point2.kind = kContactTime;
    travel.point2.valueB = 0.0;
}

struct ZoneForm {
    const char* suffix;  // the element's name after "<direction>-velocity-zone-specification-"
    void (*setPoints)(const pugi::xml_node& zone, TravelAnalysis& travel);
};

struct ZoneDirection {
    const char* prefix;  // every zone element of the direction contains it
    ZoneForm forms[3];
};

const ZoneDirection kOpening{
    "open-velocity-zone-specification",
    {{"distance-distance", DistanceToDistance}, {"open-time", OpenToTime}, {"open-distance", OpenToDistance}}};
const ZoneDirection kClosing{
    "close-velocity-zone-specification",
    {{"distance-distance", DistanceToDistance}, {"time-close", TimeToClose}, {"distance-close", DistanceToClose}}};

// The form of a zone element named exactly "<prefix>-<suffix>"; nullptr for any other name.
const ZoneForm* FindZoneForm(const ZoneDirection& direction, std::string_view name) {
    const std::string_view prefix = direction.prefix;
    if (!name.starts_with(prefix) || name.size() <= prefix.size() || name[prefix.size()] != '-') return nullptr;
    const std::string_view suffix = name.substr(prefix.size() + 1);
    for (const ZoneForm& form : direction.forms) {
        if (suffix == form.suffix) return &form;
    }
    return nullptr;
}

// The suffix of the zone that set each direction's points; nullptr when none did.
struct ZoneSuffixes {
    const char* opening = nullptr;
    const char* closing = nullptr;
};

// The first recognised zone of each direction among the children of the
// first "motion-specifications" element sets that direction's points. A zone
// element of an unknown form is passed over.
ZoneSuffixes ReadVelocityZones(const pugi::xml_document& document, TestPlanRecord& plan) {
    const pugi::xml_node motion = document.find_node(
        [](const pugi::xml_node& node) { return std::strcmp(node.name(), "motion-specifications") == 0; });
    ZoneSuffixes suffixes;
    for (const pugi::xml_node& child : motion.children()) {
        const std::string_view name = child.name();
        const bool opening = name.find(kOpening.prefix) != std::string_view::npos;
        const bool closing = !opening && name.find(kClosing.prefix) != std::string_view::npos;
        const char*& suffix = opening ? suffixes.opening : suffixes.closing;
        if ((!opening && !closing) || suffix) continue;
        const ZoneForm* form = FindZoneForm(opening ? kOpening : kClosing, name);
        if (!form) continue;
        TravelAnalysis travel = opening ? plan.openTravel : plan.closeTravel;
        form->setPoints(child, travel);
        (opening ? plan.openTravel : plan.closeTravel) = travel;
        suffix = form->suffix;
    }
    return suffixes;
}

// ---- The fixed parts of the plan.

constexpr const char* kNameplate = "/DataModel/apparatus-definition/nameplate/";
constexpr const char* kTimingLimits = "/DataModel/apparatus-definition/performance-specifications/timing-limits/";
constexpr const char* kMotion = "/DataModel/apparatus-definition/performance-specifications/motion-specifications/";

// A nameplate text without the white space of the document's layout around
// it, cut to 29 characters so that the field stays terminated.
template <std::size_t N>
void ReadNameplateText(const pugi::xml_node& document, const char* element, char (&field)[N]) {
    const std::string text = GetNodeText(document, (std::string(kNameplate) + element).c_str());
    const std::size_t first = text.find_first_not_of(kXmlSpace);
    const std::size_t end = text.find_last_not_of(kXmlSpace) + 1;
    SetFieldText(field, first == std::string::npos ? std::string() : text.substr(first, end - first), N - 1);
}

struct Tolerance {
    double minimum;
    double maximum;
    double synchronization;  // first to last contact of the breaker
};

Tolerance ReadTolerance(const pugi::xml_node& document, const char* element) {
    const std::string path = std::string(kTimingLimits) + element;
    const auto read = [&](const char* name) {
        return WholeMilliseconds(GetNodeAttribute(document, path.c_str(), name));
    };
    return {read("minimum"), read("maximum"), read("synchronization-first-to-last-in-breaker")};
}

// low = expected - minus, high = expected + plus.
LimitWindow ReadMotionWindow(const pugi::xml_node& document, const char* element) {
    const std::string path = std::string(kMotion) + element;
    const auto read = [&](const char* name) { return Centimetres(GetNodeAttribute(document, path.c_str(), name)); };
    const double expected = read("expected");
    return {expected - read("minus"), expected + read("plus")};
}

// The velocity limits of the zone with the suffix; 0 when the direction has no zone.
LimitWindow ReadVelocityLimits(const pugi::xml_node& document, const char* direction, const char* suffix) {
    if (!suffix) return {0.0, 0.0};
    const std::string path = std::string(kMotion) + direction + "-" + suffix;
    const auto read = [&](const char* name) { return MetresPerSecond(GetNodeAttribute(document, path.c_str(), name)); };
    return {read("minimum-velocity-micro-travel-units-per-second"),
            read("maximum-velocity-micro-travel-units-per-second")};
}

void ReadPlanValues(const pugi::xml_document& document, const ZoneSuffixes& zones, TestPlanRecord& plan) {
    ReadNameplateText(document, "Manufacturer", plan.manufacturer);
    ReadNameplateText(document, "CircuitNumber", plan.circuit);
    ReadNameplateText(document, "Operator", plan.operatorName);
    ReadNameplateText(document, "ModelNumber", plan.model);
    ReadNameplateText(document, "SerialNumber", plan.serialNumber);
    ReadNameplateText(document, "Description", plan.comment1);

    const Tolerance open = ReadTolerance(document, "main-contact-open-tolerance-microseconds");
    plan.ctOpenLow = open.minimum;
    plan.ctOpenHigh = open.maximum;
    plan.ctOpenDelta = open.synchronization;
    const Tolerance openRes = ReadTolerance(document, "resistor-contact-open-tolerance-microseconds");
    plan.ctOpenResLow = openRes.minimum;
    plan.ctOpenResHigh = openRes.maximum;
    plan.ctOpenResDelta = openRes.synchronization;
    const Tolerance live = ReadTolerance(document, "tripfree-dwell-tolerance-microseconds");
    plan.ctLiveLow = live.minimum;
    plan.ctLiveHigh = live.maximum;
    const Tolerance dead = ReadTolerance(document, "reclose-dead-tolerance-microseconds");
    plan.ctDeadLow = dead.minimum;
    plan.ctDeadHigh = dead.maximum;
    const Tolerance close = ReadTolerance(document, "main-contact-close-tolerance-microseconds");
    plan.ctCloseLow = close.minimum;
    plan.ctCloseHigh = close.maximum;
    plan.ctCloseDelta = close.synchronization;
    const Tolerance closeRes = ReadTolerance(document, "resistor-contact-close-tolerance-microseconds");
    plan.ctCloseResLow = closeRes.minimum;
    plan.ctCloseResHigh = closeRes.maximum;
    plan.ctCloseResDelta = closeRes.synchronization;

    TravelAnalysis openTravel = plan.openTravel;
    TravelAnalysis closeTravel = plan.closeTravel;
    const LimitWindow stroke = ReadMotionWindow(document, "total-travel-micro-travel-units");
    SetStrokeLimits(openTravel, stroke);
    SetStrokeLimits(closeTravel, stroke);
    SetOvertravelLimits(openTravel, ReadMotionWindow(document, "over-travel-on-open-micro-travel-units"));
    SetOvertravelLimits(closeTravel, ReadMotionWindow(document, "over-travel-on-close-micro-travel-units"));
    SetBounceBackLimits(openTravel, ReadMotionWindow(document, "rebound-on-open-micro-travel-units"));
    SetBounceBackLimits(closeTravel, ReadMotionWindow(document, "rebound-on-close-micro-travel-units"));
    SetVelocityLimits(openTravel, ReadVelocityLimits(document, kOpening.prefix, zones.opening));
    SetVelocityLimits(closeTravel, ReadVelocityLimits(document, kClosing.prefix, zones.closing));
    plan.openTravel = openTravel;
    plan.closeTravel = closeTravel;
}

}  // namespace

int ostaGlobals::ConvertDobleXmlPlan(const std::string& tdrxPath, const std::string& setPath) {
    const std::optional<std::vector<std::uint8_t>> bytes = ReadFileBytes(tdrxPath);
    if (!bytes) {
        InitDefaults();
        plan.unitSystem = kUnitsMetric;
        ShowWarning("Can't open doble test plan %s", platform::NameForDisplay(tdrxPath).c_str());
        return 0;
    }
    return ConvertDobleXmlPlan(*bytes, tdrxPath, setPath);
}

int ostaGlobals::ConvertDobleXmlPlan(std::span<const std::uint8_t> bytes, const std::string& tdrxPath,
                                     const std::string& setPath) {
    InitDefaults();
    plan.unitSystem = kUnitsMetric;

    pugi::xml_document document;
    if (!document.load_buffer(bytes.data(), bytes.size())) {
        ShowWarning("Can't open doble test plan %s", platform::NameForDisplay(tdrxPath).c_str());
        return 0;
    }
    try {
        const ZoneSuffixes zones = ReadVelocityZones(document, plan);
        DoblePlanOutput output(setPath);
        if (!output.Open()) return 0;
        ReadPlanValues(document, zones, plan);
        return output.Write(plan);
    } catch (const std::exception&) {  // the XML library out of memory
        ShowWarning("Can't open doble test plan %s", platform::NameForDisplay(tdrxPath).c_str());
        return 0;
    }
}
