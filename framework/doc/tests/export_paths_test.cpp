#include "framework/doc/hcExportPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/doc/tests/recording_doc.h"
#include "testsupport/common/temp_dir.h"

namespace {

using docfakes::Log;
using docfakes::RecordingDocument;

TEST(ExportPaths, TestFileGivesItsReportPathsAndNoFolder) {
    testsupport::TempDir dir;
    hcExportPaths paths = MakeExportPaths(dir / "Shot 1.dat");
    EXPECT_EQ(paths.reportPdf, dir / "Pdf/Shot 1.pdf");
    EXPECT_EQ(paths.tempReportPdf, dir / "Report/Shot 1.pdf - temp.pdf");
    EXPECT_EQ(paths.graphPdf, dir / "Pdf/Shot 1 - with Graph.pdf");
    EXPECT_EQ(paths.xml, dir / "Xml/Shot 1.xml");
    EXPECT_EQ(paths.excel, dir / "Excel/Shot 1.xlsx");
    // A folder is made when its report is written.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(ExportPaths, FolderNamedLikeAPdfKeepsItsName) {
    testsupport::TempDir dir;
    hcExportPaths paths = MakeExportPaths(dir / "x.pdf/Shot.dat");
    EXPECT_EQ(paths.graphPdf, dir / "x.pdf/Pdf/Shot - with Graph.pdf");
}

// The report of the saved test is Pdf/<name>.pdf whatever the modified flag
// was when the paths were made; while the document is modified its report and
// its report with graphs go below Report/, never over the saved test's.
TEST(ExportPaths, ModifiedDocumentShowsTheTemporaryReport) {
    testsupport::TempDir dir;
    Log log;
    RecordingDocument document(log);
    document.modified = true;
    document.SetExportPaths(dir / "Shot 1.dat");
    EXPECT_EQ(document.TestPath, dir / "Shot 1.dat");
    EXPECT_EQ(document.ReportPdfPath, dir / "Pdf/Shot 1.pdf");
    EXPECT_EQ(document.GetReportPdfPath(), dir / "Report/Shot 1.pdf - temp.pdf");
    EXPECT_EQ(document.GetGraphPdfPath(), dir / "Report/Shot 1 - with Graph.pdf");
    document.modified = false;
    EXPECT_EQ(document.GetReportPdfPath(), dir / "Pdf/Shot 1.pdf");
    EXPECT_EQ(document.GetGraphPdfPath(), dir / "Pdf/Shot 1 - with Graph.pdf");
}

}  // namespace
