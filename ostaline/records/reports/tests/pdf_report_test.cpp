/*
 * Tests the PDF graph pages that are appended after an existing report. WritePdfReport adds one
 * page per image, WriteGraphPagePdf takes its header, version and logo from the caller, and
 * WritePdfReports adds several pages in one write. The fixture fills the app's version and logo
 * and the record's plan and shot texts, and writes a two-page text PDF as the target, so appended
 * pages start at index 2. The tests check page counts, header texts and the colour at the page
 * middle. They also check that the " - temp.pdf" file is gone afterwards, and that the target's
 * bytes stay unchanged when a write fails.
 */
#include "ostaline/records/reports/ostaPdfReport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "framework/app/hcAppBase.h"
#include "framework/doc/hcPDFViewer.h"
#include "framework/doc/hcTest.h"
#include "ostaline/records/record/ostaGlobals.h"
#include "platform/image/image_file.h"
#include "platform/pdf/tests/pdf_probe.h"
#include "platform/pdfview/pdf_pages.h"
#include "testsupport/common/temp_dir.h"

namespace {

using testsupport::ReadFile;
using testsupport::TempDir;

// Saves a 40 by 30 bitmap filled with one colour. The ASSERT only leaves this helper, not the
// calling test.
void WriteBmp(const std::string& path, std::uint32_t rgb) {
    ASSERT_TRUE(platform::image::SaveImageFile(platform::image::Image(40, 30, rgb), path,
                                               platform::image::FileFormat::Bmp));
}

class PdfReport : public testing::Test {
protected:
    // The version 4.33 and the logo come from the app object. shotType 2 appears in the page text
    // as "OPEN-CLOSE". The company is stored in Windows-1252 and is expected in UTF-8 in the page
    // text.
    PdfReport() : app("Ostaline"), record(std::make_unique<ostaGlobals>()) {
        app.Version = "4.33";
        app.AppLogo = dir / "logo.bmp";
        WriteBmp(app.AppLogo, 0x1F3A5F);
        test.Load("/data/Tests/Schaltpr\xC3\xBC" "fung 1.dat");  // a file name in UTF-8
        SetFieldText(record->plan.company, "Power \xC9lectrique");  // Windows-1252 text
        SetFieldText(record->plan.manufacturer, "Maker");
        SetFieldText(record->plan.station, "North");
        SetFieldText(record->plan.serialNumber, "SN-77");
        SetFieldText(record->plan.circuit, "Line 4");
        SetFieldText(record->plan.operatorName, "Kim");
        SetFieldText(record->plan.model, "KB-12");
        SetFieldText(record->shot.date, "03/14/24");
        SetFieldText(record->shot.time, "10:20:30");
        record->shot.shotType = 2;
        target = dir / "Shot 1 - with Graph.pdf";
        // The target starts with two text pages, "Report one" and "Report two". Page images are
        // appended after them.
        pdfprobe::WriteTextPdf(target, {"Report one", "Report two"});
    }

    TempDir dir;
    hcAppBase app;
    hcTest test;
    std::unique_ptr<ostaGlobals> record;
    hcPDFViewer viewer;
    std::string target;
};

TEST_F(PdfReport, EachPageImageAddsAPageAfterTheReport) {
    // Each of the three calls appends one page, giving 2 + 3 = 5 pages. Page indexes are 0-based,
    // so page 1 is "Report two" and page 4 is the last graph page.
    for (int i = 1; i <= 3; ++i) {
        std::string image = dir / ("Schaltpr\xC3\xBC" "fung 1" + std::to_string(i) + ".bmp");
        WriteBmp(image, 0x00FF00);
        EXPECT_EQ(WritePdfReport(test, *record, target, image, viewer), 1);
    }
    auto pdf = pdfprobe::Open(target);
    ASSERT_TRUE(pdf);
    ASSERT_EQ(pdf->pages(), 5);
    EXPECT_NE(pdfprobe::PageText(*pdf, 1).find("Report two"), std::string::npos);
    const std::string text = pdfprobe::PageText(*pdf, 4);
    for (const char* expected : {"Filename:", "Schaltpr\xC3\xBC" "fung 1.dat", "Date/Time:", "03/14/24 10:20:30",
                                 "Power \xC3\x89lectrique", "Manufacturer:", "SN-77", "Line 4", "Operator:",
                                 "KB-12", "Test:", "OPEN-CLOSE", "Osta Software Version: 4.33"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
    }
    // The graph image fills its place: green in the middle of the page.
    EXPECT_EQ(pdfprobe::ColourAt(*pdf, 4, 306, 324), 0x00FF00u);
    // A successful write leaves no temporary file beside the target.
    EXPECT_FALSE(std::filesystem::exists(target + " - temp.pdf"));
}

// The first call fails because of the missing logo, the second because of the missing image. Both
// return 0, and neither changes a byte of the target.
TEST_F(PdfReport, MissingLogoOrImageLeavesTheTargetAsItWas) {
    const std::string before = ReadFile(target);
    std::string image = dir / "page.bmp";
    WriteBmp(image, 0x00FF00);
    app.AppLogo = dir / "missing.bmp";
    EXPECT_EQ(WritePdfReport(test, *record, target, image, viewer), 0);
    app.AppLogo = dir / "logo.bmp";
    EXPECT_EQ(WritePdfReport(test, *record, target, dir / "missing.bmp", viewer), 0);
    EXPECT_EQ(ReadFile(target), before);
    EXPECT_FALSE(std::filesystem::exists(target + " - temp.pdf"));
}

// The page writer takes its header, version and logo from the caller, as
// Tickwell's report does with its own shot texts and an empty version.
TEST_F(PdfReport, ThePageWriterTakesHeaderVersionAndLogoFromTheCaller) {
    std::string image = dir / "page.bmp";
    WriteBmp(image, 0x00FF00);
    ostaPdfPageHeader header;
    header.fileName = "TW1.DAT";
    header.testType = PdfTestTypeName(4);
    // The version is empty, so the version label still prints but "4.33" must not appear. One
    // image gives 2 + 1 = 3 pages.
    EXPECT_EQ(WriteGraphPagePdf(header, "", dir / "logo.bmp", target, image, viewer), 1);
    auto pdf = pdfprobe::Open(target);
    ASSERT_TRUE(pdf);
    ASSERT_EQ(pdf->pages(), 3);
    const std::string text = pdfprobe::PageText(*pdf, 2);
    for (const char* expected : {"TW1.DAT", "OPEN-CLOSE-OPEN", "Osta Software Version:"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
    }
    EXPECT_EQ(text.find("4.33"), std::string::npos);
}

// The graph pages made at once, in parallel and appended in one write, are
// the pages made one call at a time: same count, order, texts and images. A
// picture the caller holds is used for its file; a missing image is left out.
TEST_F(PdfReport, PagesMadeAtOnceAreThePagesMadeOneByOne) {
    const std::uint32_t colours[] = {0x00FF00, 0x0000FF, 0xFF0000};
    std::vector<std::string> files;
    for (int i = 0; i < 3; ++i) {
        files.push_back(dir / ("Shot 1" + std::to_string(i + 1) + ".bmp"));
        WriteBmp(files.back(), colours[i]);
    }
    const std::string oneByOne = dir / "one by one.pdf";
    pdfprobe::WriteTextPdf(oneByOne, {"Report one", "Report two"});
    for (const std::string& file : files) ASSERT_EQ(WritePdfReport(test, *record, oneByOne, file, viewer), 1);

    auto held = std::make_shared<const platform::image::Image>(*platform::image::LoadImageFile(files[1]));
    // Four entries go in, but the missing one is skipped, so the return value 3 counts the pages
    // appended. files[1] uses the held picture, loaded from the same file, so its page matches the
    // one-by-one write.
    const std::vector<ostaGraphPageImage> images = {
        {files[0], nullptr}, {dir / "missing.bmp", nullptr}, {files[1], held}, {files[2], nullptr}};
    EXPECT_EQ(WritePdfReports(test, *record, target, images, viewer), 3);

    auto together = pdfprobe::Open(target);
    auto alone = pdfprobe::Open(oneByOne);
    ASSERT_TRUE(together && alone);
    ASSERT_EQ(together->pages(), 5);
    ASSERT_EQ(alone->pages(), 5);
    for (int page = 0; page < 5; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(pdfprobe::PageText(*together, page), pdfprobe::PageText(*alone, page));
        if (page >= 2) {
            // Pages 2 to 4 must be green, blue and red in that order. So the skipped entry keeps
            // the order of the rest and does not shift it.
            EXPECT_EQ(pdfprobe::ColourAt(*together, page, 306, 324), colours[page - 2]);
        }
    }
    EXPECT_FALSE(std::filesystem::exists(target + " - temp.pdf"));

    // Only missing images: nothing is appended and the target stays.
    const std::string before = ReadFile(target);
    // When every image is missing, 0 pages are appended and the target keeps its bytes.
    EXPECT_EQ(WritePdfReports(test, *record, target, {{dir / "missing.bmp", nullptr}}, viewer), 0);
    EXPECT_EQ(ReadFile(target), before);
}

TEST(PdfReportNames, TestTypeNames) {
    EXPECT_STREQ(PdfTestTypeName(0), "OPEN");
    EXPECT_STREQ(PdfTestTypeName(5), "SLOW CLOSE");
    EXPECT_STREQ(PdfTestTypeName(6), "STATIC RESISTANCE");
    // A test type outside the names it knows gives an empty string rather than null.
    EXPECT_STREQ(PdfTestTypeName(7), "");
}

}  // namespace
