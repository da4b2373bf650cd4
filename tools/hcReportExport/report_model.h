#pragma once
// The XML test report as the exporter reads it: the element texts of each
// part, kept as written (the layout decides how they are shown).

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace report {

// The child elements of one report element, by tag, in document order.
class Fields {
public:
    void Add(std::string tag, std::string value) { items_.emplace_back(std::move(tag), std::move(value)); }
    bool Has(std::string_view tag) const;
    // The text of the element; empty when the report does not carry it.
    const std::string& Get(std::string_view tag) const;
    const std::vector<std::pair<std::string, std::string>>& Items() const { return items_; }

private:
    std::vector<std::pair<std::string, std::string>> items_;
};

// A graph page bitmap named by the report (pages 1-6).
struct PageImage {
    int page = 0;
    std::string path;  // resolved against the report's folder when relative
};

// ctanalysis
struct ProbeSection {
    std::string probeTime;
};

// contact1 .. contact3, resistor1 .. resistor3
struct ContactPoint {
    std::string channel, time, bounce, cycle, wipe, passFail;
    bool hasBounce = false;
};
struct ContactSection {
    std::string tag;    // "contact2", "resistor1", ...
    std::string title;  // contacttesttype
    bool single = false;
    bool resistor = false;
    std::vector<ContactPoint> points;
    std::string delta;  // contactdelta
};

// contactontime, resistorontime, contactontime2, resistorontime2
struct OnTimeRow {
    std::string channel, passFail, time, cycle;
};
struct OnTimeSection {
    std::string tag;
    std::string title;  // ontimetitle
    bool showPassFail = false;
    std::vector<OnTimeRow> rows;
};

using Section = std::variant<ProbeSection, ContactSection, OnTimeSection>;

struct TravelPeak {
    std::string channel, distance;
};
struct TravelEntry {
    std::string id;
    std::string travel, travelPassFail;
    std::string velocity, velocityPassFail;
    std::string overtravel, overtravelPassFail;
    std::string bounceBack, bounceBackPassFail;
    std::string actualStroke, actualStrokePassFail;
};
struct TravelInfo {
    Fields fields;  // the plain elements (numtravel, delay, velocity, AP1, ...)
    std::vector<TravelPeak> peaks;
    std::vector<TravelEntry> entries;
};

struct Report {
    Fields info;                    // reportinfo
    std::string logo;               // reportlogo, resolved like the page images
    std::vector<PageImage> images;  // the non-empty imagefilespec entries
    Fields data;                    // reportdata
    Fields plan;                    // testplandata
    std::vector<Section> sections;  // contact and on-time sections in report order
    TravelInfo travel;
};

// A pass/fail mark the report carries: "P" or "F" (a space or nothing is none).
inline bool IsMark(std::string_view text) {
    return text == "P" || text == "F";
}

}  // namespace report
