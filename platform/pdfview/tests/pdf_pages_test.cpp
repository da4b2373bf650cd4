/*
 * Tests InsertPages and PdfPageCount on PDF files written into a temporary folder. Each test
 * builds its files, makes the calls and then reads the results back through the probe and the file
 * system. The checks cover page order and text, the unchanged source, the unchanged target after a
 * failure, and the folder holding only the files the test made.
 */
#include "platform/pdfview/pdf_pages.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/pdf/tests/pdf_probe.h"
#include "testsupport/common/temp_dir.h"

namespace platform {
namespace {

using testsupport::ReadFile;
using testsupport::TempDir;

TEST(InsertPages, AppendsEveryPageOfTheSourceAfterTheTargetsLastPage) {
    TempDir dir;
    std::string target = dir / "report.pdf";
    std::string source = dir / "graphs.pdf";
    ASSERT_TRUE(pdfprobe::WriteTextPdf(target, {"Report one", "Report two"}));
    ASSERT_TRUE(pdfprobe::WriteTextPdf(source, {"Graph one", "Graph two", "Graph three"}));

    ASSERT_TRUE(InsertPages(target, source));

    EXPECT_EQ(PdfPageCount(target), 5);
    auto pdf = pdfprobe::Open(target);
    ASSERT_TRUE(pdf);
    const char* expected[] = {"Report one", "Report two", "Graph one", "Graph two", "Graph three"};
    for (int i = 0; i < 5; ++i) {
        // The text is searched rather than compared, so a page passes when its extracted text
        // contains the line written for it.
        EXPECT_NE(pdfprobe::PageText(*pdf, i).find(expected[i]), std::string::npos) << "page " << i;
    }
    EXPECT_EQ(PdfPageCount(source), 3);  // the source is left as it was
    // Only the two files remain: the temporary file was renamed over the target.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

TEST(InsertPages, AFailureLeavesTheTargetAsItWas) {
    TempDir dir;
    std::string target = dir / "report.pdf";
    ASSERT_TRUE(pdfprobe::WriteTextPdf(target, {"Report one"}));
    std::string before = ReadFile(target);
    std::string damaged = dir.WriteFile("damaged.pdf", "%PDF-1.4\nnot really a PDF");

    // A damaged source, a missing source and a missing target must each fail without changing the
    // target; the exists check below shows that the missing target is not created.
    EXPECT_FALSE(InsertPages(target, damaged));
    EXPECT_FALSE(InsertPages(target, dir / "missing.pdf"));
    EXPECT_FALSE(InsertPages(dir / "missing.pdf", target));
    EXPECT_EQ(ReadFile(target), before);
    EXPECT_FALSE(std::filesystem::exists(dir / "missing.pdf"));
    // Two entries, report.pdf and damaged.pdf: no temporary file is left behind by the failed
    // calls.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

TEST(PdfPageCount, IsMinusOneForWhatIsNoPdf) {
    TempDir dir;
    EXPECT_EQ(PdfPageCount(dir / "missing.pdf"), -1);
    // An empty file and plain text give -1, the same as a missing file.
    EXPECT_EQ(PdfPageCount(dir.WriteFile("empty.pdf", "")), -1);
    EXPECT_EQ(PdfPageCount(dir.WriteFile("text.pdf", "hello")), -1);
}

}  // namespace
}  // namespace platform
