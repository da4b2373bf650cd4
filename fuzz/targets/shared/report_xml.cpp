// The report exporter's reading of an XML report, as its run does it: checked
// against the install folder's schema, read into the report model and laid
// out on the install folder's template (the PDF writing, which only draws the
// laid-out pages, is left out: it makes each input a hundred times slower).
// Checks: everything laid out lies on its page.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "fuzz/report_pages.h"
#include "tools/hcReportExport/report_layout.h"
#include "tools/hcReportExport/report_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const report::Template& layout = fuzz::InstalledTemplate(HC_INSTALL_DIR);
    const std::string xml(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (!fuzz::InstalledSchema(HC_INSTALL_DIR).Validate(xml, "report.xml", error)) return 0;
    report::Report model;
    if (!report::ParseReport(xml, fuzz::ScratchFolder(), model, error)) return 0;
    fuzz::CheckOnPaper(report::LayOutReport(model, layout, {}, fuzz::FixedWidthMeasurer()), layout);
    return 0;
}
