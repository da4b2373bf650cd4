// Tickwell's graph pages of the report PDF: one page a page image, in order,
// with the shot's title block and no version in the footer.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>

#include "framework/doc/hcPDFViewer.h"
#include "platform/image/image_file.h"
#include "platform/pdf/tests/pdf_probe.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/temp_dir.h"
#include "tickwell/graph/twGraphPdf.h"
#include "tickwell/records/testobject/CTimerTest.h"

namespace {

void WriteBmp(const std::string& path, std::uint32_t rgb) {
    ASSERT_TRUE(platform::image::SaveImageFile(platform::image::Image(40, 30, rgb), path,
                                               platform::image::FileFormat::Bmp));
}

// A missing picture's page is left out, and the user is told that the report
// lacks it.
TEST(TimerGraphPdf, EachPageImageInOrderAndAMissingOneLeftOutAndTold) {
    testsupport::TempDir dir;
    platform::ScopedScriptedUi ui;
    auto test = std::make_unique<CTimerTest>();
    test->fileName = "TW7.DAT";
    tickwell::AnalysisResults& r = test->results;
    std::strcpy(r.date, "03/14/24");
    std::strcpy(r.time, "10:20:30");
    std::memcpy(r.planTexts, "Grid Company Full Thirty Chars", 30);  // no terminator in its field
    std::memcpy(r.planTexts + 30, "North", 5);
    r.shotType = 6;
    const std::string logo = dir / "logo.bmp";
    WriteBmp(logo, 0x1F3A5F);
    test->pageImages = {dir / "p1.bmp", dir / "missing.bmp", dir / "p3.bmp"};
    WriteBmp(test->pageImages[0], 0x00FF00);
    WriteBmp(test->pageImages[2], 0x0000FF);
    const std::string report = dir / "TW7.pdf";
    pdfprobe::WriteTextPdf(report, {"Report"});

    hcPDFViewer viewer;
    EXPECT_EQ(BuildGraphPdf(*test, report, logo, viewer), 0);
    ASSERT_EQ(ui->shown.size(), 1u);
    EXPECT_NE(ui->shown[0].text.find("lacks 1 of its 3 graph pages"), std::string::npos) << ui->shown[0].text;
    auto pdf = pdfprobe::Open(report);
    ASSERT_TRUE(pdf);
    ASSERT_EQ(pdf->pages(), 3);
    const std::string text = pdfprobe::PageText(*pdf, 1);
    for (const char* expected : {"TW7.DAT", "03/14/24 10:20:30", "Grid Company Full Thirty Chars", "North",
                                 "STATIC RESISTANCE", "Osta Software Version:"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
    }
    EXPECT_EQ(text.find("Grid Company Full Thirty CharsNorth"), std::string::npos);
    EXPECT_EQ(pdfprobe::ColourAt(*pdf, 1, 306, 324), 0x00FF00u);
    EXPECT_EQ(pdfprobe::ColourAt(*pdf, 2, 306, 324), 0x0000FFu);
    EXPECT_FALSE(std::filesystem::exists(report + " - temp.pdf"));

    // Started before the report PDF is made (as while the exporter runs), the
    // pages go after the report as it is when the step finishes.
    std::filesystem::remove(report);
    const std::function<int()> finish = StartGraphPdf(*test, report, logo, viewer);
    pdfprobe::WriteTextPdf(report, {"Report", "Report page 2"});
    EXPECT_EQ(finish(), 0);
    pdf = pdfprobe::Open(report);
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->pages(), 4);
    EXPECT_EQ(pdfprobe::ColourAt(*pdf, 2, 306, 324), 0x00FF00u);
    EXPECT_EQ(pdfprobe::ColourAt(*pdf, 3, 306, 324), 0x0000FFu);
}

}  // namespace
