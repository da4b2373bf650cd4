/*
 * Exercises hcPDFViewer with and without an attached control. Without one, requests return success
 * and nothing is opened. With a RecordingControl, documentId follows the id the control returns,
 * and a close is sent only while a document is open. InsertPages rewrites a target PDF with a
 * source's pages after its own.
 */
#include "framework/doc/hcPDFViewer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/doc/tests/recording_doc.h"
#include "platform/pdf/tests/pdf_probe.h"
#include "platform/pdfview/pdf_pages.h"
#include "testsupport/common/temp_dir.h"

namespace {

using docfakes::Log;
using testing::ElementsAre;

// With no control attached, OpenFile and DocumentCommand still return 1 while documentId stays 0.
TEST(PdfViewerHost, RequestsWithoutAWidgetAreIgnored) {
    hcPDFViewer viewer;
    EXPECT_EQ(viewer.OpenFile("a.pdf"), 1);
    EXPECT_EQ(viewer.documentId, 0u);
    EXPECT_EQ(viewer.DocumentCommand(1), 1);
    viewer.CloseFile();
}

TEST(PdfViewerHost, KeepsTheOpenDocumentsId) {
    Log log;
    docfakes::RecordingControl control(log, "w");
    hcPDFViewer viewer;
    viewer.Attach(&control);
    viewer.CloseFile();  // nothing open: nothing sent
    // An empty path sends no open: the log shows only a.pdf, whose id 1 is the control's first.
    viewer.OpenFile("");
    viewer.OpenFile("a.pdf");
    EXPECT_EQ(viewer.documentId, 1u);
    viewer.CloseFile();
    // The second close sends nothing since documentId is already 0.
    viewer.CloseFile();
    EXPECT_EQ(viewer.documentId, 0u);
    EXPECT_THAT(log, ElementsAre("w open a.pdf", "w close"));
}

// The shown document is closed, since the target is rewritten, and every
// page of the source follows the target's pages.
TEST(PdfViewerHost, InsertPagesAppendsAfterTheLastPage) {
    testsupport::TempDir dir;
    ASSERT_TRUE(pdfprobe::WriteTextPdf(dir / "t.pdf", {"T1", "T2"}));
    ASSERT_TRUE(pdfprobe::WriteTextPdf(dir / "s.pdf", {"S1", "S2", "S3"}));
    Log log;
    docfakes::RecordingControl control(log, "w");
    hcPDFViewer viewer;
    viewer.Attach(&control);
    viewer.OpenFile(dir / "t.pdf");
    // Target pages T1, T2 plus source S1 to S3 make 5, so page index 4 holds S3.
    EXPECT_EQ(viewer.InsertPages(dir / "t.pdf", dir / "s.pdf"), 1);
    EXPECT_EQ(viewer.documentId, 0u);
    EXPECT_EQ(log.back(), "w close");
    auto pdf = pdfprobe::Open(dir / "t.pdf");
    ASSERT_TRUE(pdf);
    ASSERT_EQ(pdf->pages(), 5);
    EXPECT_NE(pdfprobe::PageText(*pdf, 4).find("S3"), std::string::npos);

    // A missing source returns 0 and leaves the target's 5 pages as they were.
    EXPECT_EQ(viewer.InsertPages(dir / "t.pdf", dir / "missing.pdf"), 0);
    EXPECT_EQ(platform::PdfPageCount(dir / "t.pdf"), 5);
}

}  // namespace
