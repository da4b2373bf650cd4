/*
 * Drives hcDocumentBase's save, open and view-registry roads through the recording fakes. A
 * scripted UI supplies answers to questions and file choosers and records what was shown and
 * asked. The shared log shows the order of form storing, view updates, saving, path setting and
 * exporting. The fixture points the application's install folder at a temporary folder and gives
 * the document export paths for Shot.dat before the log is emptied. Each save test therefore sees
 * only the steps its own call causes.
 */
#include "framework/doc/hcDocumentBase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/doc/tests/recording_doc.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/temp_dir.h"

namespace {

using docfakes::Log;
using docfakes::RecordingDocument;
using docfakes::RecordingView;
using docfakes::TestApp;
using platform::MsgAnswer;
using testing::ElementsAre;

// Tests compare whole message texts, so the question's wording must match this exactly.
constexpr char kOverwrite[] = "Do you want to overwrite file";

class DocumentSave : public testing::Test {
protected:
    // The log is cleared after the export paths are set, so every test's expectations start from
    // an empty log.
    DocumentSave() {
        app.InstallDir = dir.path();
        document.SetExportPaths(dir.WriteFile("Shot.dat", "shot"));
        log.clear();
    }
    // Texts of every message the scripted UI showed, in order, ready for ElementsAre.
    std::vector<std::string> ShownTexts() {
        std::vector<std::string> texts;
        for (const auto& shown : ui->shown) texts.push_back(shown.text);
        return texts;
    }

    testsupport::TempDir dir;
    TestApp app;
    platform::ScopedScriptedUi ui;
    Log log;
    // Declared after log because it keeps a reference to it; members are built in declaration
    // order.
    RecordingDocument document{log};
};

// Yes to the overwrite question saves under the same path. Views get hint 100 before the save and
// hint 0 after the path is set and the modified flag cleared. The caption is the name TestApp
// passes to hcAppBase.
TEST_F(DocumentSave, OwnFileAsksBeforeOverwriting) {
    document.modified = true;
    ui->answers = {MsgAnswer::Yes};
    EXPECT_EQ(document.SaveDocument(dir / "Shot.dat"), 1);
    EXPECT_THAT(ShownTexts(), ElementsAre(kOverwrite));
    EXPECT_EQ(ui->shown[0].caption, "Test App");
    EXPECT_THAT(log, ElementsAre("update views 100", "save " + dir / "Shot.dat", "path " + dir / "Shot.dat",
                                 "unmodified", "update views 0"));
    EXPECT_FALSE(document.modified);
}

// Cancel stops right after the hint-100 update: nothing saved, path untouched, still modified.
TEST_F(DocumentSave, CancelLeavesTheDocumentUnsaved) {
    document.modified = true;
    ui->answers = {MsgAnswer::Cancel};
    EXPECT_EQ(document.SaveDocument(dir / "Shot.dat"), 0);
    EXPECT_THAT(log, ElementsAre("update views 100"));
    EXPECT_TRUE(document.modified);
}

// No opens a save chooser with default extension "test". With no file answer scripted the chooser
// is cancelled, so the call returns 0 and no path is set.
TEST_F(DocumentSave, NoThenCancelledChooserLeavesItUnsavedAndModified) {
    document.modified = true;
    ui->answers = {MsgAnswer::No};
    EXPECT_EQ(document.SaveDocument(dir / "Shot.dat"), 0);
    ASSERT_EQ(ui->fileRequests.size(), 1u);
    EXPECT_TRUE(ui->fileRequests[0].save);
    EXPECT_EQ(ui->fileRequests[0].defaultExt, "test");
    EXPECT_TRUE(document.modified);
    EXPECT_EQ(document.documentPath, "");
}

// No asks for another name, which is checked again: an existing one asks
// again, a new one is saved under with the save-as flag and gets export paths
// below its own folder.
TEST_F(DocumentSave, NoAsksForANameUntilAFreeOneOrYes) {
    // Trace: the chooser first returns the existing Other.test, so the overwrite question comes
    // again and No is answered. Next it returns sub/New. That gets the .test extension, is saved
    // with the save-as flag, and moves the PDF path under sub/Pdf.
    dir.WriteFile("Other.test", "x");
    ui->answers = {MsgAnswer::No, MsgAnswer::No};
    ui->fileAnswers = {dir / "Other.test", dir / "sub/New"};
    EXPECT_EQ(document.SaveDocument(dir / "Shot.dat"), 1);
    EXPECT_THAT(ShownTexts(), ElementsAre(kOverwrite, kOverwrite));
    EXPECT_EQ(document.documentPath, dir / "sub/New.test");
    EXPECT_EQ(document.TestPath, dir / "sub/New.test");
    EXPECT_EQ(document.ReportPdfPath, dir / "sub/Pdf/New.pdf");
    EXPECT_EQ(log[1], "save " + dir / "sub/New.test as");
}

// Another document's file is refused with the reason, and another name asked
// for, before any question of overwriting; nothing of it is written.
TEST_F(DocumentSave, AFileOpenInAnotherWindowIsRefusedAndAnotherNameAsked) {
    // The refusal names the file and is shown each time the chooser returns it, before any
    // overwrite question.
    const std::string other = dir.WriteFile("Other.test", "another document");
    document.openElsewhere = {other};
    const std::string refused = "Other.test is open in a window: close it first, or choose another name.";
    ui->fileAnswers = {other, dir / "New"};
    EXPECT_EQ(document.SaveDocument(other), 1);
    EXPECT_THAT(ShownTexts(), ElementsAre(refused, refused));
    EXPECT_EQ(document.documentPath, dir / "New.test");
    EXPECT_EQ(testsupport::ReadFile(other), "another document");

    ui->shown.clear();
    log.clear();
    // The file answers are used up, so the chooser is cancelled. The refusal came after the
    // hint-100 update, which is the only logged step.
    EXPECT_EQ(document.SaveDocument(other), 0) << "the chooser cancelled";
    EXPECT_THAT(ShownTexts(), ElementsAre(refused));
    EXPECT_THAT(log, ElementsAre("update views 100"));
}

// A failing Save shows no message and keeps the old TestPath and the modified flag.
TEST_F(DocumentSave, FailedSaveKeepsPathAndModifiedFlag) {
    document.modified = true;
    document.test.saveResult = 0;
    EXPECT_EQ(document.SaveDocument(dir / "New.dat"), 0);
    EXPECT_TRUE(ui->shown.empty());
    EXPECT_TRUE(document.modified);
    EXPECT_EQ(document.TestPath, dir / "Shot.dat");
}

// Every view stores its form before anything is asked; a refused value stops
// the save there: no question, no file written, the document still modified
// under its old path.
TEST_F(DocumentSave, AFormThatRefusesAValueStopsTheSaveBeforeTheQuestion) {
    // Flags 10 and 0, registered in this order, which is the order their forms are stored.
    RecordingView graph(log, document, 10, "graph");
    RecordingView plan(log, document, 0, "plan");
    document.RegisterView(&graph, 10);
    document.RegisterView(&plan, 0);
    document.modified = true;
    plan.formAccepted = false;
    ui->answers = {MsgAnswer::Yes};
    // The refused form stops the save before the hint-100 update, so nothing else is logged.
    EXPECT_EQ(document.SaveDocument(dir / "Shot.dat"), 0);
    EXPECT_TRUE(ui->shown.empty());
    EXPECT_THAT(log, ElementsAre("graph form stored", "plan form refused"));
    EXPECT_TRUE(document.modified);
    EXPECT_EQ(document.documentPath, "");

    plan.formAccepted = true;
    log.clear();
    // Once both forms accept, they are stored before the update and the save.
    EXPECT_EQ(document.SaveDocument(dir / "Shot.dat"), 1);
    EXPECT_THAT(ShownTexts(), ElementsAre(kOverwrite));
    ASSERT_GE(log.size(), 4u);
    EXPECT_THAT(std::vector<std::string>(log.begin(), log.begin() + 4),
                ElementsAre("graph form stored", "plan form stored", "update views 100", "save " + dir / "Shot.dat"));
}

// An overlay is refused by both SaveDocument and SaveAs with an error icon, and neither call logs
// a step.
TEST_F(DocumentSave, OverlayIsNeverSaved) {
    document.IsOverlay = 1;
    EXPECT_EQ(document.SaveDocument(dir / "New.dat"), 0);
    std::string out;
    EXPECT_EQ(document.SaveAs(out), 0);
    EXPECT_THAT(ShownTexts(), ElementsAre("Saving overlay shots is not supported",
                                          "Saving overlay shots is not supported"));
    EXPECT_EQ(ui->shown[0].icon, platform::MsgIcon::Error);
    EXPECT_TRUE(log.empty());
}

// For a plan the chooser starts in TestPlanFolder with the .set wildcard, and the chosen path is
// handed back in out.
TEST_F(DocumentSave, SaveAsOffersThePlanFolderForPlans) {
    app.TestPlanFolder = dir / "Plans";
    document.IsPlan = 1;
    ui->fileAnswers = {dir / "Plans/p.set"};
    std::string out;
    EXPECT_EQ(document.SaveAs(out), 1);
    EXPECT_EQ(out, dir / "Plans/p.set");
    EXPECT_EQ(ui->fileRequests[0].folder, dir / "Plans");
    EXPECT_EQ(ui->fileRequests[0].wildcard, "Test Plan (*.set) |*.set");
}

// The report made after a save is the one of the saved test: the first view
// remakes it with the document no longer modified, so into Pdf/.
TEST_F(DocumentSave, ReportAfterSaveIsTheSavedTestsReport) {
    // With the report view enabled, the exporter turns Xml/New.xml into Pdf/New.pdf rather than
    // the Report/ temporary PDF, because the document is no longer modified.
    app.ReportViewEnabled = 1;
    RecordingView first(log, document, 10, "graph");
    RecordingView report(log, document, 1, "report");
    document.RegisterView(&first, 10);
    document.RegisterView(&report, 1);
    document.modified = true;
    EXPECT_EQ(document.SaveDocument(dir / "New.dat"), 1);
    const std::string pdf = dir / "Pdf/New.pdf";
    EXPECT_THAT(log, testing::Contains("exporter " + dir / "Xml/New.xml -> " + pdf));
    EXPECT_EQ(document.GetReportPdfPath(), pdf);
}

// Opening sets the XML path under Xml/. A load that fails shows "Unable to load test" and leaves
// TestPath empty.
TEST(Document, OpenLoadsMakesPathsAndRunsAfterLoad) {
    testsupport::TempDir dir;
    TestApp app;
    platform::ScopedScriptedUi ui;
    Log log;
    RecordingDocument document(log);
    EXPECT_EQ(document.OpenDocument(dir / "a.dat"), 1);
    EXPECT_EQ(document.XmlPath, dir / "Xml/a.xml");

    RecordingDocument failing(log);
    failing.test.loadResult = 0;
    EXPECT_EQ(failing.OpenDocument(dir / "b.dat"), 0);
    ASSERT_EQ(ui->shown.size(), 1u);
    EXPECT_EQ(ui->shown[0].text, "Unable to load test");
    EXPECT_EQ(failing.TestPath, "");
}

// Lookup matches by shared bits. 8 & 10 hits graph. 3 hits both graph (3 & 10 = 2) and report (3 &
// 1 = 1), and report, registered later, wins. 4 shares no bit with 10, 1 or 0.
TEST(Document, ViewRegistry) {
    Log log;
    RecordingDocument document(log);
    RecordingView graph(log, document, 10, "graph");
    RecordingView report(log, document, 1, "report");
    RecordingView plan(log, document, 0, "plan");
    document.RegisterView(&graph, 10);
    document.RegisterView(&report, 1);
    document.RegisterView(&plan, 0);
    EXPECT_EQ(document.GetViewByType(8), &graph);
    EXPECT_EQ(document.GetViewByType(3), &report);  // the last that matches
    EXPECT_EQ(document.GetViewByType(4), nullptr);

    // Only views with bit 0 close and reopen the report PDF.
    document.ReportPdfPath = "r.pdf";
    // Both views hold old.pdf. Only report (flags 1) has bit 0 and is closed and reopened at
    // ReportPdfPath. The opens are cleared from the log first.
    report.Viewer.OpenFile("old.pdf");
    graph.Viewer.OpenFile("old.pdf");
    log.clear();
    document.ClosePdfInViews();
    document.ReopenPdfInViews();
    EXPECT_THAT(log, ElementsAre("report close", "report open r.pdf"));

    // Removing a view also drops its flags from ViewTypes, which keeps registration order.
    document.RemoveView(&report);
    EXPECT_EQ(document.GetViewByType(1), nullptr);
    EXPECT_EQ(document.ViewTypes, (std::vector<std::uint32_t>{10, 0}));
}

}  // namespace
