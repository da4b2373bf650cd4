#pragma once
// XML Doble test plans (.tdrx) for fixtures, written as text: the nameplate,
// the timing limits and the motion limits of one breaker. Names and
// values go into the text as given (texts are XML content: escape them where
// they need it).

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

class TdrxBuilder {
public:
    using Attributes = std::vector<std::pair<std::string, std::string>>;

    // <nameplate><element>xmlText</element>
    TdrxBuilder& Nameplate(std::string element, std::string xmlText);
    // <timing-limits><element attributes/>
    TdrxBuilder& TimingLimit(std::string element, Attributes attributes);
    // <motion-specifications><element attributes/>, in order: the motion
    // tolerances and the velocity zones.
    TdrxBuilder& Motion(std::string element, Attributes attributes);

    // The document's text (write it with TempDir::WriteFile).
    std::string Build() const;

private:
    struct Element {
        std::string name;
        Attributes attributes;
        std::string text;
    };
    static void Append(std::string& xml, const std::vector<Element>& elements, const std::string& indent);

    std::vector<Element> nameplate_;
    std::vector<Element> timingLimits_;
    std::vector<Element> motion_;
};

}  // namespace testsupport
