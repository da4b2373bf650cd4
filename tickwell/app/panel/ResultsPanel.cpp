#include "tickwell/app/panel/ResultsPanel.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>

namespace {

constexpr std::size_t kDescriptionOffsets[kDescriptionFieldCount] = {
    offsetof(TestPlanRecord, company),  offsetof(TestPlanRecord, station),      offsetof(TestPlanRecord, circuit),
    offsetof(TestPlanRecord, operatorName), offsetof(TestPlanRecord, comment1), offsetof(TestPlanRecord, manufacturer),
    offsetof(TestPlanRecord, model),    offsetof(TestPlanRecord, serialNumber), offsetof(TestPlanRecord, comment2),
};

constexpr std::size_t kOpen = offsetof(TestPlanRecord, openTravel);
constexpr std::size_t kClose = offsetof(TestPlanRecord, closeTravel);

// In field order: the contact limits by row (open, close, live, dead), then
// the travel limits by row (open, close).
constexpr PanelValueField kValueFields[kValueFieldCount] = {
    {1630, false}, {1678, false}, {2771, false}, {2803, false},
    {1638, false}, {1686, false}, {2779, false}, {2811, false},
    {1646, false}, {1694, false},
    {1654, false}, {1702, false}, {2787, false}, {2819, false},
    {1662, false}, {1710, false}, {2795, false}, {2827, false},
    {1670, false}, {1718, false},
    {kOpen + offsetof(TravelAnalysis, strokeLow), true},      {kClose + offsetof(TravelAnalysis, strokeLow), true},
    {kOpen + offsetof(TravelAnalysis, strokeHigh), true},     {kClose + offsetof(TravelAnalysis, strokeHigh), true},
    {kOpen + offsetof(TravelAnalysis, velocityLow), false},   {kClose + offsetof(TravelAnalysis, velocityLow), false},
    {kOpen + offsetof(TravelAnalysis, velocityHigh), false},  {kClose + offsetof(TravelAnalysis, velocityHigh), false},
    {kOpen + offsetof(TravelAnalysis, overtravelLow), true},  {kClose + offsetof(TravelAnalysis, overtravelLow), true},
    {kOpen + offsetof(TravelAnalysis, overtravelHigh), true}, {kClose + offsetof(TravelAnalysis, overtravelHigh), true},
    {kOpen + offsetof(TravelAnalysis, bounceBackLow), true},  {kClose + offsetof(TravelAnalysis, bounceBackLow), true},
    {kOpen + offsetof(TravelAnalysis, bounceBackHigh), true}, {kClose + offsetof(TravelAnalysis, bounceBackHigh), true},
};

}  // namespace

std::size_t DescriptionFieldOffset(int field) { return kDescriptionOffsets[field]; }

const PanelValueField& ValueField(int field) { return kValueFields[field]; }

double PanelFieldValue(const std::string& text) {
    // Only the plain decimal form a value field shows: no exponent, hexadecimal,
    // "inf" or "nan", which a library parser would also take.
    std::size_t at = text.find_first_not_of(" \t");
    if (at == std::string::npos) return 0.0;
    const bool negative = text[at] == '-';
    if (text[at] == '-' || text[at] == '+') ++at;
    const std::size_t first = at;
    const auto digits = [&] {
        const std::size_t from = at;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
        return at - from;
    };
    std::size_t count = digits();
    if (at < text.size() && text[at] == '.') {
        ++at;
        count += digits();
    }
    if (count == 0) return 0.0;
    double value = 0.0;
    std::from_chars(text.data() + first, text.data() + at, value, std::chars_format::fixed);
    return negative ? -value : value;
}

void StoreResultsPanel(const PanelTexts& texts, TestPlanRecord& plan, double displayFactor) {
    if (!texts.descriptions) return;
    char* record = reinterpret_cast<char*>(&plan);
    for (int i = 0; i < kDescriptionFieldCount; ++i) {
        if (texts.descriptionUnchanged[static_cast<std::size_t>(i)]) continue;
        const std::string& text = (*texts.descriptions)[static_cast<std::size_t>(i)];
        char* field = record + kDescriptionOffsets[i];
        std::memset(field, 0, kDescriptionFieldLength);
        std::memcpy(field, text.data(), std::min<std::size_t>(text.size(), kDescriptionFieldLength));
    }
    if (!texts.values) return;
    for (int i = 0; i < kValueFieldCount; ++i) {
        if (texts.valueUnchanged[static_cast<std::size_t>(i)]) continue;
        const PanelValueField& valueField = kValueFields[i];
        double value = PanelFieldValue((*texts.values)[static_cast<std::size_t>(i)]);
        if (valueField.distance) value /= displayFactor;
        std::memcpy(record + valueField.offset, &value, sizeof value);
    }
}

int NextPanelField(int current, int count, bool backwards) {
    if (count <= 0) return -1;
    const int from = current >= 0 && current < count ? current : 0;
    return backwards ? (from + count - 1) % count : (from + 1) % count;
}
