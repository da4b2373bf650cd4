/*
 * Each setter appends an Element to one of three lists, in call order. Build writes a fixed
 * document skeleton and lets Append place each list's elements inside its own section, indented
 * one level deeper than the section's tag.
 */
#include "testsupport/doble/tdrx_builder.h"

namespace testsupport {

TdrxBuilder& TdrxBuilder::Nameplate(std::string element, std::string xmlText) {
    nameplate_.push_back({std::move(element), {}, std::move(xmlText)});
    return *this;
}

TdrxBuilder& TdrxBuilder::TimingLimit(std::string element, Attributes attributes) {
    timingLimits_.push_back({std::move(element), std::move(attributes), {}});
    return *this;
}

TdrxBuilder& TdrxBuilder::Motion(std::string element, Attributes attributes) {
    motion_.push_back({std::move(element), std::move(attributes), {}});
    return *this;
}

void TdrxBuilder::Append(std::string& xml, const std::vector<Element>& elements, const std::string& indent) {
    for (const Element& element : elements) {
        xml += indent + "<" + element.name;
        // Attributes are written in the order given, and duplicates are kept.
        for (const auto& [name, value] : element.attributes) xml += " " + name + "=\"" + value + "\"";
        // An element with empty text is written self-closing, so Nameplate with an empty xmlText
        // gives <name/>.
        xml += element.text.empty() ? "/>\n" : ">" + element.text + "</" + element.name + ">\n";
    }
}

std::string TdrxBuilder::Build() const {
    // Build only reads the lists, so it can be called again and gives the same text.
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<DataModel>\n <apparatus-definition>\n";
    xml += "  <nameplate>\n";
    Append(xml, nameplate_, "   ");
    xml += "  </nameplate>\n  <performance-specifications>\n   <timing-limits>\n";
    Append(xml, timingLimits_, "    ");
    xml += "   </timing-limits>\n   <motion-specifications>\n";
    Append(xml, motion_, "    ");
    xml += "   </motion-specifications>\n  </performance-specifications>\n </apparatus-definition>\n</DataModel>\n";
    return xml;
}

}  // namespace testsupport
