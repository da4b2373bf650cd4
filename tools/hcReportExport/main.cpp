// hcReportExport TEMPLATE SCHEMA REPORT.xml OUTPUT.pdf
// Turns an XML test report into the PDF report. Exit code 0 only when the PDF
// was written; otherwise a message on standard error.

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <libxml/parser.h>

#include <iostream>
#include <string>

#include "tools/hcReportExport/exporter.h"

// cairo 1.16 never frees one copy of each raster-source pattern a PDF surface
// takes (about 200 bytes for each image compressed apart). The leak checker's
// stack of that allocation stops inside cairo, which is built without frame
// pointers, so sanitizer builds are told to ignore leaks that end in cairo.
extern "C" const char* __lsan_default_suppressions() { return "leak:libcairo.so\n"; }
// The exporter's error output is its callers' message, so the list of leaks
// so ignored is not printed there.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: hcReportExport TEMPLATE SCHEMA REPORT.xml OUTPUT.pdf\n";
        return report::kExitUsage;
    }
    std::string messages;
    const int code = report::ExportReport(argv[1], argv[2], argv[3], argv[4], messages);
    if (!messages.empty()) std::cerr << "hcReportExport: " << messages << std::flush;
    // Release the libraries' caches so that leak checkers see a clean exit.
    cairo_debug_reset_static_data();
    FcFini();
    xmlCleanupParser();
    return code;
}
