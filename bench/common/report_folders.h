#pragma once
// The report folders of a shot (Pdf, Report, Xml, Excel), made as the
// document makes each one just before it writes a report there: a road that
// writes through the test object makes them first.

#include "framework/doc/hcExportPaths.h"
#include "framework/util/hcFiles.h"

inline void CreateReportFolders(const hcExportPaths& paths) {
    for (const std::string* path : {&paths.reportPdf, &paths.tempReportPdf, &paths.graphPdf, &paths.xml, &paths.excel})
        CreateFolderOfFile(*path);
}
