#include "framework/doc/hcExportPaths.h"

#include "framework/app/hcAppBase.h"
#include "framework/util/hcPaths.h"

namespace {
constexpr std::string_view kPdfExtension = ".pdf";
}

hcExportPaths MakeExportPaths(const std::string& testPath) {
    hcExportPaths paths;
    hcAppBase::MakeExportPath(paths.reportPdf, testPath, ".pdf", "Pdf");
    hcAppBase::MakeExportPath(paths.tempReportPdf, testPath, ".pdf", "Report");
    paths.tempReportPdf += " - temp.pdf";
    paths.graphPdf = ReplacePdfExtension(paths.reportPdf, " - with Graph.pdf");
    hcAppBase::MakeExportPath(paths.xml, testPath, ".xml", "Xml");
    hcAppBase::MakeExportPath(paths.excel, testPath, ".xlsx", "Excel");
    return paths;
}

std::string ReplacePdfExtension(std::string_view path, std::string_view ending) {
    std::string_view fileName = path.substr(path.size() - GetFileNameOfPath(path).size());
    if (fileName.size() >= kPdfExtension.size() &&
        EqualsNoCase(fileName.substr(fileName.size() - kPdfExtension.size()), kPdfExtension)) {
        path.remove_suffix(kPdfExtension.size());
    }
    std::string result(path);
    result += ending;
    return result;
}
