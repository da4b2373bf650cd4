#pragma once
// Reads an XML test report (root halcyrareport) into the report model.

#include <string>

#include "tools/hcReportExport/report_model.h"

namespace report {

// Reads the file at path. The report is expected to have passed the schema;
// missing elements still read as empty texts. Returns false with a message
// when the file is no readable XML or has another root element.
bool ReadReport(const std::string& path, Report& out, std::string& error);

// The same from XML text; relative image paths are resolved against folder.
bool ParseReport(const std::string& xml, const std::string& folder, Report& out, std::string& error);

// The folder a report's relative image paths are resolved against: the one
// that holds the report file at path.
std::string ReportFolder(const std::string& path);

}  // namespace report
