// The report exporter's page template (the install folder's .mrt file, which
// a user may edit): a template that reads lays a test report (one of the
// exporter's own test reports, read once) out with everything on its pages;
// its texts and page stay as they were read: every page has the template's
// paper, the title stands on the first page as written, and the headings are
// the sections' titles in the template's order, each as written or, too wide
// for the page, its beginning and "...".

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/report_pages.h"
#include "tools/hcReportExport/report_reader.h"
#include "tools/hcReportExport/report_template.h"

namespace {

// The texts laid out in a role, page after page.
std::vector<std::string> TextsOf(const std::vector<report::Page>& pages, report::FontRole role) {
    std::vector<std::string> texts;
    for (const report::Page& page : pages)
        for (const report::Item& item : page.items)
            if (const auto* text = std::get_if<report::TextItem>(&item); text && text->role == role)
                texts.push_back(text->text);
    return texts;
}

// A heading shows the title whole, or its beginning and "..." (line breaks
// and tabs shown as blanks).
bool ShowsTitle(const std::string& shown, std::string title) {
    for (char& c : title)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    if (shown == title) return true;
    constexpr std::string_view kCut = "...";
    if (shown.size() < kCut.size() || shown.compare(shown.size() - kCut.size(), kCut.size(), kCut) != 0) return false;
    const std::size_t kept = shown.size() - kCut.size();
    return kept < title.size() && title.compare(0, kept, shown, 0, kept) == 0;
}

void CheckAsRead(const std::vector<report::Page>& pages, const report::Template& layout) {
    for (const report::Page& page : pages)
        if (page.landscape) fuzz::Fail("a report without page images has a turned page");
    const std::vector<std::string> titles = TextsOf(pages, report::FontRole::Title);
    if (!layout.title.empty() && (titles.size() != 1 || titles[0] != layout.title))
        fuzz::Fail("the report's title is not shown as written");
    std::vector<std::string> expected;
    for (const report::TemplateSection& section : layout.sections)
        if (section.kind != report::SectionKind::Images && !section.title.empty()) expected.push_back(section.title);
    const std::vector<std::string> headings = TextsOf(pages, report::FontRole::Heading);
    if (headings.size() != expected.size()) fuzz::Fail("a section's heading is missing or added");
    for (std::size_t i = 0; i < headings.size(); ++i)
        if (!ShowsTitle(headings[i], expected[i])) fuzz::Fail("a section's heading is not its title");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const report::Report model = [] {
        std::ifstream in(std::string(HC_SOURCE_DIR) + "/tools/hcReportExport/tests/data/tickwell_co.xml");
        const std::string xml(std::istreambuf_iterator<char>(in), {});
        report::Report read;
        std::string error;
        if (!report::ParseReport(xml, fuzz::ScratchFolder(), read, error)) fuzz::Fail("the test report does not read");
        return read;
    }();
    report::Template layout;
    std::string error;
    if (!report::ParseTemplate(std::string(reinterpret_cast<const char*>(data), size), layout, error)) return 0;
    if (layout.sections.empty()) fuzz::Fail("a template without sections was read");
    const std::vector<report::Page> pages = report::LayOutReport(model, layout, {}, fuzz::FixedWidthMeasurer());
    fuzz::CheckOnPaper(pages, layout);
    CheckAsRead(pages, layout);
    return 0;
}
