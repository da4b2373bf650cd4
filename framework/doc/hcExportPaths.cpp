#include "framework/doc/hcExportPaths.h"

#include "framework/app/hcAppBase.h"

hcExportPaths MakeExportPaths(const std::string& testPath) {
    hcExportPaths paths;
    hcAppBase::MakeExportPath(paths.reportPdf, testPath, ".pdf", "Pdf");
    hcAppBase::MakeExportPath(paths.tempReportPdf, testPath, ".pdf - temp.pdf", "Report");
    // Made from the test's name, as the others: a report name shortened to
    // fit would leave too little room for the longer ending.
    hcAppBase::MakeExportPath(paths.graphPdf, testPath, " - with Graph.pdf", "Pdf");
    hcAppBase::MakeExportPath(paths.tempGraphPdf, testPath, " - with Graph.pdf", "Report");
    hcAppBase::MakeExportPath(paths.xml, testPath, ".xml", "Xml");
    hcAppBase::MakeExportPath(paths.excel, testPath, ".xlsx", "Excel");
    return paths;
}
