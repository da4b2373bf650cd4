// Tickwell's reports for shot names and folders a user can have: the XML
// report, the report PDF with its graph pages and the workbook are made for
// every name, or the user is told why.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "framework/app/hcAppBase.h"
#include "framework/doc/hcExportPaths.h"
#include "framework/doc/hcPDFViewer.h"
#include "framework/util/hcFiles.h"
#include "framework/util/hcPaths.h"
#include "ostaline/records/reports/ostaTestHost.h"
#include "platform/text/cp1252.h"
#include "platform/uiservices/scripted_ui.h"
#include "platform/xlsx/testing/xlsx_reader.h"
#include "testsupport/common/report_names.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/records/shot_file_builder.h"
#include "tickwell/graph/twGraphPdf.h"
#include "tickwell/records/testobject/CTimerTest.h"
#include "tickwell/records/tests/tw_fixture.h"
#include "tools/hcReportExport/report_schema.h"

namespace {

// Writes the same test picture for every graph page it is asked to save, so the report PDF's graph
// pages can be counted by that picture's colour.
struct SolidPages : ostaGraphPageWriter {
    void SaveGraphPageBitmap(const std::string& imageName, int) override { testsupport::WriteGraphPicture(imageName); }
};

// Prints graph page 1 and no other page, so each report gets exactly one page image, as checked
// after the XML export.
struct SecondPageHost : ostaTestHost {
    bool PrintGraphPage(int page) override { return page == 1; }
};

// An OPEN shot whose one contact opens at 100 ms.
testsupport::ShotFileBuilder OpenShot() {
    // 12000 contact samples that read 0 up to sample 2000 and 255 from there to the end.
    std::vector<std::uint16_t> contact(12000, 0);
    std::fill(contact.begin() + 2000, contact.end(), 255);
    testsupport::ShotFileBuilder shot;
    shot.SetForm(testsupport::ShotFileBuilder::Form::Tickwell)
        .Type(0)
        .DateTime("03/14/26", "10:25:07")
        .Plan(testsupport::PlanBuilder())
        .Channel(3, contact);
    return shot;
}

class TimerReportNames : public TickwellGlobalsTest {};

TEST_F(TimerReportNames, EveryShotNameAndFolderGetsItsReports) {
    platform::ScopedScriptedUi ui;
    SecondPageHost host;
    // The host stays installed for every case in the loop and is removed only after the loop,
    // before the check for shown messages.
    SetTestHost(&host);
    for (const testsupport::ReportNameCase& c : testsupport::ReportNameCases()) {
        SCOPED_TRACE(platform::ToValidUtf8(c.folder + "/" + c.shot).substr(0, 40) + " (" +
                     std::to_string(c.shot.size()) + " bytes)");
        testsupport::TempDir root;
        // An empty folder name puts the shot straight into the temporary root.
        const std::string folder = c.folder.empty() ? root.path() : root / c.folder;
        std::filesystem::create_directories(folder);
        const std::string shot = folder + "/" + c.shot;
        const hcExportPaths paths = MakeExportPaths(shot);
        std::filesystem::create_directories(root / c.installFolder);
        // The logo is written into each case's install folder, so the report PDF must show the
        // logo colour whatever that folder is called.
        hcGetApp().AppLogo = testsupport::WriteReportLogo(root / c.installFolder);
        // The report folders, as the document makes them before each report is written.
        for (const std::string* path : {&paths.reportPdf, &paths.xml, &paths.excel}) CreateFolderOfFile(*path);
        auto test = std::make_unique<CTimerTest>();
        ASSERT_EQ(test->Load(OpenShot().Write(shot)), 1);
        SolidPages pages;
        ASSERT_EQ(test->ExportXmlWith(paths.xml, &pages), 1);
        ASSERT_EQ(test->pageImages.size(), 1u);
        std::string error;
        EXPECT_TRUE(report::ValidateAgainstSchema(HC_INSTALL_DIR "/ostareport.xsd", paths.xml, error)) << error;

        // Tickwell appends its graph pages to the report PDF itself.
        ASSERT_EQ(testsupport::RunToExit(HC_REPORT_EXPORTER, {"hcReportExport", HC_INSTALL_DIR "/ostareport.mrt",
                                                              HC_INSTALL_DIR "/ostareport.xsd", paths.xml,
                                                              paths.reportPdf}),
                  0);
        // Before the graph pages are appended, the exporter's PDF shows the graph picture on one
        // page, the single page image from the XML export.
        EXPECT_EQ(testsupport::PdfPagesShowing(paths.reportPdf, testsupport::kGraphPictureColour), 1);
        EXPECT_GE(testsupport::PdfPagesShowing(paths.reportPdf, testsupport::kReportLogoColour), 1);
        hcPDFViewer viewer;
        // Appends the graph page to the same report PDF, so afterwards two pages show the picture.
        EXPECT_EQ(BuildGraphPdf(*test, paths.reportPdf, HC_INSTALL_DIR "/report_logo.bmp", viewer), 1);
        EXPECT_EQ(testsupport::PdfPagesShowing(paths.reportPdf, testsupport::kGraphPictureColour), 2);  // the exporter's and the appended

        ASSERT_EQ(test->ExportExcel(paths.excel, nullptr), 1);
        // The workbook must open as a readable XLSX file, not just exist.
        EXPECT_TRUE(xlsx_testing::ReadXlsx(paths.excel));
    }
    SetTestHost(nullptr);
    // A message shown to the user means a report failed for that name; the first message is read
    // only when the list is not empty.
    EXPECT_TRUE(ui->shown.empty()) << ui->shown[0].text;
}

}  // namespace
