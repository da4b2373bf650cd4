#pragma once
// The exporter's whole run: template, schema, XML report in; PDF out.

#include <string>

namespace report {

// Exit codes of hcReportExport; the programs report any code but 0 as a failure.
enum ExitCode : int {
    kExitWritten = 0,        // the PDF was written
    kExitUsage = 1,          // not four arguments
    kExitMissingInput = 2,   // template, schema or report cannot be read
    kExitBadTemplate = 3,    // the layout description is malformed
    kExitInvalidReport = 4,  // the report fails the schema (or the schema is unusable)
    kExitWriteFailed = 5,    // the PDF could not be written
    kExitMissingImage = 6,   // the PDF was written, but a page image named could not be read
};

// Checks the report against the schema, lays it out as the template says and
// writes the PDF. Messages for standard error (failures, and warnings such as
// an unreadable page image) are appended to messages.
int ExportReport(const std::string& templatePath, const std::string& schemaPath, const std::string& xmlPath,
                 const std::string& pdfPath, std::string& messages);

}  // namespace report
