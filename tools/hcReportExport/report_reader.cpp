/*
 * Reads the XML test report into the report model. ReadReport loads the file and hands its text
 * and folder to ParseReport, which parses with pugixml, checks the root element and fills a Report
 * from reportinfo and ostareport. Text-only child elements become Fields; the logo and page image
 * names are joined to the report's folder unless they are absolute. The children of ostareport
 * become probe, contact and on-time sections in document order, while travelinfo is kept apart.
 * The Report is built locally and moved into out only at the end, so a parse failure leaves out as
 * it was and sets error.
 */
#include "tools/hcReportExport/report_reader.h"

#include <pugixml.hpp>

#include "tools/hcReportExport/file_read.h"

namespace report {

bool Fields::Has(std::string_view tag) const {
    for (const auto& item : items_)
        if (item.first == tag) return true;
    return false;
}

const std::string& Fields::Get(std::string_view tag) const {
    // Get returns a reference, so a missing tag needs a static empty string that outlives the
    // call; when a tag occurs twice, the first one wins.
    static const std::string empty;
    for (const auto& item : items_)
        if (item.first == tag) return item.second;
    return empty;
}

namespace {

// A missing child gives an empty string, because pugixml's null node has empty text.
std::string Text(const pugi::xml_node& node, const char* child) {
    return node.child(child).text().get();
}

// Every child element that holds only text goes into the fields.
Fields ReadLeaves(const pugi::xml_node& parent) {
    // An element with any element child is skipped, so nested groups such as travelpeak never
    // become fields; repeated tags are all kept.
    Fields fields;
    for (const pugi::xml_node& child : parent.children()) {
        if (child.type() != pugi::node_element ||
            child.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; }))
            continue;
        fields.Add(child.name(), child.text().get());
    }
    return fields;
}

std::string ResolvePath(const std::string& name, const std::string& folder) {
    // An empty name stays empty, so a missing logo does not turn into the folder path. For
    // example, "g1.bmp" with folder "/data" becomes "/data/g1.bmp", while "/x/g1.bmp" is kept as
    // written.
    if (name.empty() || name.front() == '/' || folder.empty()) return name;
    return folder + "/" + name;
}

std::vector<PageImage> ReadImages(const pugi::xml_node& info, const std::string& folder) {
    std::vector<PageImage> images;
    // The tags are imagefilespec, imagefilespec2 and so on up to imagefilespec6; empty ones are
    // dropped, so the page numbers can have gaps.
    for (int page = 1; page <= 6; ++page) {
        const std::string tag = page == 1 ? "imagefilespec" : "imagefilespec" + std::to_string(page);
        const std::string name = Text(info, tag.c_str());
        if (!name.empty()) images.push_back({page, ResolvePath(name, folder)});
    }
    return images;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    // substr stops at the end of text, so a text shorter than the prefix just compares unequal.
    return text.substr(0, prefix.size()) == prefix;
}

ContactSection ReadContactSection(const pugi::xml_node& node) {
    ContactSection section;
    section.tag = node.name();
    section.title = Text(node, "contacttesttype");
    section.single = Text(node, "wipe") == "1";
    section.resistor = Text(node, "resistor") == "1";
    // The data points are named after their section, e.g. "resistor1datapoint" under resistor1.
    const std::string pointTag = section.tag + "datapoint";
    for (const pugi::xml_node& p : node.children(pointTag.c_str())) {
        ContactPoint point;
        point.channel = Text(p, "contactchannel");
        point.time = Text(p, "contacttime");
        // Records whether the element exists even when it is empty, which an empty bounce string
        // alone could not tell apart.
        point.hasBounce = static_cast<bool>(p.child("contactbounce"));
        point.bounce = Text(p, "contactbounce");
        point.cycle = Text(p, "contactcycle");
        point.wipe = Text(p, "contactwipe");
        point.passFail = Text(p, "passfail");
        section.points.push_back(std::move(point));
    }
    section.delta = Text(node, "contactdelta");
    return section;
}

OnTimeSection ReadOnTimeSection(const pugi::xml_node& node) {
    OnTimeSection section;
    section.tag = node.name();
    section.title = Text(node, "ontimetitle");
    section.showPassFail = Text(node, "showpassfail") == "1";
    for (const pugi::xml_node& r : node.children("ontimedata"))
        section.rows.push_back({Text(r, "channel"), Text(r, "passorfail"), Text(r, "time"), Text(r, "cycle")});
    return section;
}

TravelInfo ReadTravel(const pugi::xml_node& node) {
    TravelInfo travel;
    travel.fields = ReadLeaves(node);
    for (const pugi::xml_node& p : node.child("travelpeak").children("peakdata"))
        travel.peaks.push_back({Text(p, "travelchannel"), Text(p, "tavelpeakdist")});
    for (const pugi::xml_node& e : node.child("traveldata").children("travelentry")) {
        travel.entries.push_back({Text(e, "travelid"), Text(e, "travel"), Text(e, "travelpassfail"),
                                  Text(e, "velocity"), Text(e, "velocitypassfail"), Text(e, "overtravel"),
                                  Text(e, "overtravelpassfail"), Text(e, "bounceback"), Text(e, "bouncebackpassfail"),
                                  Text(e, "actualstroke"), Text(e, "actualstrokepassfail")});
    }
    return travel;
}

}  // namespace

bool ParseReport(const std::string& xml, const std::string& folder, Report& out, std::string& error) {
    pugi::xml_document doc;
    // Whitespace-only values (a pass/fail mark of one space) are kept as written.
    const pugi::xml_parse_result parsed =
        doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!parsed) {
        error = std::string("not readable as XML: ") + parsed.description();
        return false;
    }
    const pugi::xml_node root = doc.child("halcyrareport");
    if (!root) {
        error = "the root element is not halcyrareport";
        return false;
    }
    Report result;
    const pugi::xml_node info = root.child("reportinfo");
    result.info = ReadLeaves(info);
    result.logo = ResolvePath(Text(info, "reportlogo"), folder);
    result.images = ReadImages(info, folder);
    const pugi::xml_node osta = root.child("ostareport");
    result.data = ReadLeaves(osta.child("reportdata"));
    result.plan = ReadLeaves(osta.child("testplandata"));
    // The on-time test must come before the plain contact test, because "contactontime2" also
    // starts with "contact" and would otherwise be read as a contact section. A second travelinfo
    // replaces the first.
    for (const pugi::xml_node& child : osta.children()) {
        const std::string_view name = child.name();
        if (name == "ctanalysis")
            result.sections.emplace_back(ProbeSection{Text(child, "probetime")});
        else if ((StartsWith(name, "contact") || StartsWith(name, "resistor")) &&
                 name.find("ontime") != std::string_view::npos)
            result.sections.emplace_back(ReadOnTimeSection(child));
        else if (StartsWith(name, "contact") || StartsWith(name, "resistor"))
            result.sections.emplace_back(ReadContactSection(child));
        else if (name == "travelinfo")
            result.travel = ReadTravel(child);
    }
    out = std::move(result);
    return true;
}

bool ReadReport(const std::string& path, Report& out, std::string& error) {
    std::string xml;
    if (!ReadWholeFile(path, xml, error)) return false;
    return ParseReport(xml, ReportFolder(path), out, error);
}

std::string ReportFolder(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    // "/r.xml" gives "/", "r.xml" gives ".", and "a/b/r.xml" gives "a/b".
    return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace report
