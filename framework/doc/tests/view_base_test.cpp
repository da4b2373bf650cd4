#include "framework/doc/hcViewBase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/doc/tests/recording_doc.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/temp_dir.h"

namespace {

using docfakes::Log;
using docfakes::RecordingDocument;
using docfakes::RecordingView;
using docfakes::TestApp;
using testing::ElementsAre;

class ExportRoad : public testing::Test {
protected:
    ExportRoad() {
        app.InstallDir = dir.path();
        document.SetExportPaths(dir.WriteFile("Shot.dat", "shot"));
        document.RegisterView(&graph, 10);
        document.RegisterView(&report, 1);
        report.Viewer.OpenFile("shown.pdf");
        log.clear();
    }
    std::string Exporter() const { return "exporter " + document.XmlPath + " -> " + document.ReportPdfPath; }

    testsupport::TempDir dir;
    TestApp app;
    platform::ScopedScriptedUi ui;
    Log log;
    RecordingDocument document{log};
    RecordingView graph{log, document, 10, "graph"};
    RecordingView report{log, document, 1, "report"};
};

TEST_F(ExportRoad, RunExportOrder) {
    app.ReportViewEnabled = 1;
    EXPECT_EQ(graph.RunExport(true, true, true), 1);
    // The workbook and the graph pages are started before the exporter runs
    // and finished after it.
    EXPECT_THAT(log, ElementsAre("xml", "excel started", "graph graph pages started", "report close", Exporter(),
                                 "report open " + document.ReportPdfPath, "graph graph pages", "excel"));
    EXPECT_TRUE(ui->shown.empty());
}

TEST_F(ExportRoad, WithoutReportViewThePdfStaysOpen) {
    EXPECT_EQ(graph.RunExport(false, true, false), 1);
    EXPECT_THAT(log, ElementsAre("xml", "graph graph pages started", Exporter(), "graph graph pages"));
}

// A failed exporter run is told, returns the failure and adds no graph pages
// to the old report; the Excel report is still made.
TEST_F(ExportRoad, FailedExporterSkipsGraphPages) {
    app.ReportViewEnabled = 1;
    document.exporterResult = 0;
    EXPECT_EQ(graph.RunExport(true, true, true), 0);
    EXPECT_THAT(log, ElementsAre("xml", "excel started", "graph graph pages started", "report close", Exporter(),
                                 "report open " + document.ReportPdfPath, "excel"));
    ASSERT_EQ(ui->shown.size(), 1u);
    EXPECT_EQ(ui->shown[0].text, "Unable to generate report for test");
    EXPECT_EQ(ui->shown[0].caption, "Warning");
}

TEST_F(ExportRoad, FailedXmlReportRunsNoExporter) {
    document.test.xmlResult = 0;
    EXPECT_EQ(graph.RunExport(true, true, false), 0);
    EXPECT_THAT(log, ElementsAre("xml"));
    ASSERT_EQ(ui->shown.size(), 1u);
    EXPECT_EQ(ui->shown[0].text, "Unable to generate report for test");
}

// An export of the XML report alone (with the workbook or without) that cannot
// write it says so once, naming the file; the workbook is still made.
TEST_F(ExportRoad, FailedXmlOnlyExportIsToldOnce) {
    document.test.xmlResult = 0;
    for (const bool excel : {false, true}) {
        SCOPED_TRACE(excel);
        ui->shown.clear();
        log.clear();
        EXPECT_EQ(graph.RunExport(true, false, excel), 0);
        if (excel) EXPECT_THAT(log, ElementsAre("xml", "excel started", "excel"));
        else EXPECT_THAT(log, ElementsAre("xml"));
        ASSERT_EQ(ui->shown.size(), 1u);
        EXPECT_EQ(ui->shown[0].text, "Unable to write the XML report " + document.XmlPath);
        EXPECT_EQ(ui->shown[0].caption, "Warning");
    }
}

// The reason a report writer gives (which file, the system's reason) reaches
// both messages: the report's and the XML report's alone.
TEST_F(ExportRoad, AWritersReasonIsTold) {
    document.test.xmlResult = 0;
    document.test.exportFailure = "cannot write beside " + dir / "Shot1.bmp" + ": No space left on device";
    EXPECT_EQ(graph.RunExport(true, true, false), 0);
    EXPECT_EQ(graph.RunExport(true, false, false), 0);
    ASSERT_EQ(ui->shown.size(), 2u);
    EXPECT_EQ(ui->shown[0].text, "Unable to generate report for test\r\r" + document.test.exportFailure);
    EXPECT_EQ(ui->shown[1].text,
              "Unable to write the XML report " + document.XmlPath + "\r\r" + document.test.exportFailure);
}

// A report folder that cannot be made is named with the system's reason (a
// file stands where its parent folder should be: even root cannot make it).
TEST_F(ExportRoad, AReportFolderThatCannotBeMadeIsNamedWithItsReason) {
    const std::string blocker = dir.WriteFile("blocker", "");
    document.XmlPath = blocker + "/Xml/Shot.xml";
    document.test.xmlResult = 0;
    EXPECT_EQ(graph.RunExport(true, true, false), 0);
    ASSERT_EQ(ui->shown.size(), 1u);
    EXPECT_EQ(ui->shown[0].text,
              "Unable to generate report for test\r\rCannot create folder " + blocker + "/Xml: Not a directory");

    ui->shown.clear();
    document.XmlPath = dir / "Xml/Shot.xml";
    document.ReportPdfPath = blocker + "/Pdf/Shot.pdf";
    document.test.xmlResult = 1;
    document.exporterResult = 0;
    EXPECT_EQ(graph.RunExport(true, true, false), 0);
    ASSERT_EQ(ui->shown.size(), 1u);
    EXPECT_EQ(ui->shown[0].text,
              "Unable to generate report for test\r\rCannot create folder " + blocker + "/Pdf: Not a directory");
}

// Opening a test makes no folder; each report's folder is made as that
// report is written, and only then.
TEST_F(ExportRoad, AReportsFolderIsMadeWhenTheReportIsWritten) {
    const auto folders = [&] {
        std::vector<std::string> made;
        for (const char* folder : {"Xml", "Pdf", "Report", "Excel"})
            if (std::filesystem::is_directory(dir / folder)) made.push_back(folder);
        return made;
    };
    EXPECT_TRUE(folders().empty());
    EXPECT_EQ(graph.RunExport(true, false, false), 1);
    EXPECT_EQ(folders(), (std::vector<std::string>{"Xml"}));
    EXPECT_EQ(graph.RunExport(false, true, true), 1);
    EXPECT_EQ(folders(), (std::vector<std::string>{"Xml", "Pdf", "Excel"}));
}

TEST_F(ExportRoad, PartsAskedForAndFlagsThatStopThem) {
    EXPECT_EQ(graph.RunExport(true, false, false), 1);
    EXPECT_THAT(log, ElementsAre("xml"));
    log.clear();
    document.SkipGraphPages = 1;
    graph.RunExport(false, true, true);
    EXPECT_THAT(log, ElementsAre("xml", "excel started", Exporter(), "excel"));
    log.clear();
    graph.IsOverlay = 1;
    EXPECT_EQ(graph.RunExport(true, true, true), 1);
    graph.IsOverlay = 0;
    document.HasReport = 0;  // a plan: nothing, and no view touches a report PDF
    EXPECT_EQ(graph.RunExport(true, true, true), 1);
    report.ClosePdf();
    report.OpenReportPdf();
    report.ShowPdfViewer();
    EXPECT_TRUE(log.empty());
}

TEST_F(ExportRoad, ExportJobOfAnOverlayDocument) {
    document.IsOverlay = 1;
    EXPECT_EQ(graph.RunExportJob({true, true, true}), 1);
    EXPECT_THAT(log, ElementsAre("overlay report"));
    log.clear();
    graph.viewLevelOnly = true;  // Tickwell's export dialog
    graph.RunExportJob({true, false, false});
    EXPECT_THAT(log, ElementsAre("xml"));
}

TEST_F(ExportRoad, UpdateReportMakesXmlAndPdf) {
    graph.UpdateReport();
    EXPECT_THAT(log, ElementsAre("graph dialog Updating report, please wait.", "xml", "graph graph pages started",
                                 Exporter(), "graph graph pages"));
}

// The automatic export on real file times: all reports newer than the test
// (and the PDF than the template) give no dialog; a touched template remakes
// the PDF and XML; force remakes everything wanted.
TEST_F(ExportRoad, AutoExportFollowsFileTimes) {
    app.AutoExportXml = app.AutoExportPdf = app.AutoExportExcel = 1;
    using namespace std::chrono_literals;
    auto setTime = [](const std::string& path, std::filesystem::file_time_type time) {
        std::filesystem::last_write_time(path, time);
    };
    auto now = std::filesystem::file_time_type::clock::now();
    setTime(document.TestPath, now - 10s);
    dir.WriteFile("report.mrt", "template");
    setTime(dir / "report.mrt", now - 20s);
    for (const char* out : {"Pdf/Shot.pdf", "Xml/Shot.xml", "Excel/Shot.xlsx"}) {
        setTime(dir.WriteFile(out, "old"), now - 5s);
    }
    graph.AutoExport(false);
    EXPECT_TRUE(graph.dialogs.empty());

    setTime(dir / "report.mrt", now - 2s);
    graph.AutoExport(false);
    ASSERT_EQ(graph.dialogs.size(), 1u);
    EXPECT_EQ(graph.dialogs[0], (hcExportChoice{true, true, false}));
    EXPECT_EQ(log[0], "graph dialog Processing Test, please wait.");

    graph.AutoExport(true);
    EXPECT_EQ(graph.dialogs.at(1), (hcExportChoice{true, true, true}));

    // Nothing ticked: a forced export says where the formats are ticked; the
    // automatic one on opening stays silent.
    app.AutoExportXml = app.AutoExportPdf = app.AutoExportExcel = 0;
    app.ExportSettingsPlace = "Setup (Auto Export)";
    ui->shown.clear();
    graph.AutoExport(false);
    EXPECT_TRUE(ui->shown.empty());
    graph.AutoExport(true);
    EXPECT_EQ(graph.dialogs.size(), 2u);
    ASSERT_EQ(ui->shown.size(), 1u);
    EXPECT_EQ(ui->shown[0].text, "Nothing was exported: no export format is ticked. Tick PDF, Xml or Excel in Setup "
                                 "(Auto Export) to turn the exports on.");
}

// Initial update of a view that exports on open: it updates itself, registers,
// exports, marks the report ready and tells the other views, updates again.
TEST_F(ExportRoad, InitialUpdateExportsOnOpenAndShowsTheReport) {
    app.ReportViewEnabled = 1;
    document.Views.clear();
    document.ViewTypes.clear();
    report.Viewer.CloseFile();
    report.exportsOnOpen = false;
    log.clear();

    graph.InitialUpdate();
    EXPECT_THAT(log, ElementsAre("graph update 0", "graph dialog Processing Test, please wait.", "xml",
                                 "graph graph pages started", Exporter(), "graph graph pages", "update views 0",
                                 "graph update 0",
                                 "graph open " + document.ReportPdfPath, "graph settings", "graph load state"));
    EXPECT_EQ(document.ReportReady, 1);
    EXPECT_EQ(document.Views, (std::vector<hcViewBase*>{&graph}));

    // The report view does not export on open; later updates reopen the
    // report without applying the settings again, the test-changed hint not at all.
    log.clear();
    report.InitialUpdate();
    report.UpdateViewer(kHintTestChanged);
    EXPECT_THAT(log, ElementsAre("report update 0", "report open " + document.ReportPdfPath, "report settings",
                                 "report load state", "report update 0", "report close",
                                 "report open " + document.ReportPdfPath));
}

TEST_F(ExportRoad, ViewerRequestsNeedAReport) {
    EXPECT_EQ(report.SendPdfCommand(1), 1);
    report.SendPdfCommand(0);
    report.SaveViewerState();
    report.ViewerEnabled = 0;
    report.SendPdfCommand(1);
    report.SaveViewerState();
    EXPECT_THAT(log, ElementsAre("report print dialog", "report print", "report save state"));
}

}  // namespace
