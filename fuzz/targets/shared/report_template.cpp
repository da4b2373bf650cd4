// The report exporter's page template (the install folder's .mrt file, which
// a user may edit): a template that reads lays a test report (one of the
// exporter's own test reports, read once) out with everything on its pages;
// its texts and page stay as they were read.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/fuzz_support.h"
#include "fuzz/report_pages.h"
#include "tools/hcReportExport/report_reader.h"
#include "tools/hcReportExport/report_template.h"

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
    fuzz::CheckOnPaper(report::LayOutReport(model, layout, {}, fuzz::FixedWidthMeasurer()), layout);
    return 0;
}
