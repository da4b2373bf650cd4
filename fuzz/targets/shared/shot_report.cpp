// A shot through its XML test report into the report exporter, in both
// programs: the shot file opened under the name the input gives (any bytes but
// '/', as a Linux file name may be), analysed, its report written as the
// program writes it, then checked against the install folder's schema, read
// into the exporter's model and laid out on the install folder's template.
// Checks: every report written validates, reads, and lays out on its pages,
// and no element shows a value that is not a finite number ("inf", "-nan").
// Input: the file name up to the first newline (".DAT" is appended), then the
// shot file's bytes.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/named_shot.h"
#include "fuzz/report_pages.h"
#include "fuzz/tickwell_side.h"
#include "ostaline/records/reports/ostaTest.h"
#include "ostaline/records/reports/ostaXmlReport.h"
#include "tools/hcReportExport/report_reader.h"

namespace {

// The report of values as the program writes it, for the report file at xmlPath.
std::string ReportOf(const ReportValues& values, const std::string& xmlPath) {
    std::string xml;
    std::vector<std::string> images;
    ostaXmlReport(values, xml).Write(xmlPath, nullptr, images);
    return xml;
}

void CheckExporterTakes(const std::string& xml, std::string_view input) {
    fuzz::CheckNoNonFiniteValue(xml, input, "the XML report");
    std::string error;
    if (!fuzz::InstalledSchema(HC_INSTALL_DIR).Validate(xml, "report.xml", error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        fuzz::Fail("a report written from a shot fails the schema");
    }
    report::Report model;
    if (!report::ParseReport(xml, fuzz::ScratchFolder(), model, error)) fuzz::Fail("a report written from a shot does not read");
    const report::Template& layout = fuzz::InstalledTemplate(HC_INSTALL_DIR);
    fuzz::CheckOnPaper(report::LayOutReport(model, layout, {}, fuzz::FixedWidthMeasurer()), layout);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietUi();
    const std::optional<std::string> path = fuzz::WriteNamedShot(data, size);
    if (!path) return 0;
    const std::string xmlPath = fuzz::ScratchFolder() + "/REPORT.xml";
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    ReportValues values;

    ostaTest& osta = fuzz::Fresh<ostaTest>();
    if (osta.Load(*path)) {
        osta.FillReportValues(values);
        CheckExporterTakes(ReportOf(values, xmlPath), input);
    }

    if (fuzz::TickwellReportValues(*path, values)) CheckExporterTakes(ReportOf(values, xmlPath), input);
    std::remove(path->c_str());
    return 0;
}
