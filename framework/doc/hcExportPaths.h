#pragma once
// Where the reports of a test file go. Every export lives in a subfolder of
// the test file's folder, named after the test file:
//   Pdf/<name>.pdf                 the report of the test as saved
//   Report/<name>.pdf - temp.pdf   the report of a test with unsaved changes
//   Pdf/<name> - with Graph.pdf    the report followed by the graph pages
//   Report/<name> - with Graph.pdf the same of a test with unsaved changes
//   Xml/<name>.xml                 the XML report the exporter reads
//   Excel/<name>.xlsx              the Excel report
// The report of the saved test never depends on whether the document was
// modified when the paths were made: the report a later open finds is the one
// the last save made. A name too long for the system is shortened
// recognisably (FitFileName).

#include <string>

struct hcExportPaths {
    std::string reportPdf;
    std::string tempReportPdf;
    std::string graphPdf;
    std::string tempGraphPdf;
    std::string xml;
    std::string excel;
};

// The export paths of a test file. The folders Pdf, Report, Xml and Excel
// below the test file's folder are made only when a report is written there,
// so a plan saved or a test opened leaves its folder as it was.
hcExportPaths MakeExportPaths(const std::string& testPath);
