// The report exporter's page template (the install folder's .mrt file, which
// a user may edit).

#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/hcReportExport/report_template.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    report::Template layout;
    std::string error;
    report::ParseTemplate(std::string(reinterpret_cast<const char*>(data), size), layout, error);
    return 0;
}
