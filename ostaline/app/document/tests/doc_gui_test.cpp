#include <cctype>

#include "ostaline/app/document/tests/osta_doc_gui_fixture.h"
#include "testsupport/common/shown_names.h"
#include "testsupport/gui_test_main/save_question.h"

namespace {

TEST_F(OstaDocGuiTest, AShotOpensOnTheGraphAndItsReportViewShowsTheReportPdf) {
    OstaDoc* document = Open(Shot("Shot 1.dat", 1));
    ASSERT_NE(document, nullptr);
    ExpectNoMessages();
    EXPECT_TRUE(document->HasReport);
    EXPECT_FALSE(document->IsPlan || document->IsOverlay);

    CChildFrame* frame = document->GetChildFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetShownViewId(), kGraphViewId);
    EXPECT_TRUE(Shows(frame, kGraphViewId));
    EXPECT_FALSE(Shows(frame, kReportViewId));
    EXPECT_TRUE(std::filesystem::exists(document->ReportPdfPath)) << document->ReportPdfPath;

    for (int id : {ID_FILE_PRINT, ID_PRINT_REPORT, ID_VIEW_REPORT, ID_VIEW_GRAPH, ID_TEST_SAVE, ID_TEST_EXPORT,
                   ID_CHANNEL_SETUP, ID_GRAPH_COLORS, ID_DUMP_DATA}) {
        EXPECT_TRUE(IsEnabled(id)) << id;
    }

    ASSERT_TRUE(app->mainFrame->RouteCommand(ID_VIEW_REPORT));
    EXPECT_EQ(frame->GetShownViewId(), kReportViewId);
    EXPECT_TRUE(Shows(frame, kReportViewId));
    EXPECT_FALSE(Shows(frame, kGraphViewId));
    hcView* report = frame->GetViewById(kReportViewId);
    EXPECT_EQ(report->GetViewFlags(), 1u);
    EXPECT_EQ(report->GetViewType(), 1u);
    EXPECT_NE(report->Viewer.documentId, 0u) << "the viewer shows the report PDF";

    // Commands now go through the report view to the document.
    EXPECT_TRUE(IsEnabled(ID_TEST_SAVE));
    ASSERT_TRUE(app->mainFrame->RouteCommand(ID_VIEW_GRAPH));
    EXPECT_EQ(frame->GetShownViewId(), kGraphViewId);
    EXPECT_TRUE(Shows(frame, kGraphViewId));
}

TEST_F(OstaDocGuiTest, ASlowCloseShotOpensOnTheReportView) {
    OstaDoc* document = Open(Shot("Slow.dat", 5));
    ASSERT_NE(document, nullptr);
    ExpectNoMessages();
    EXPECT_EQ(document->GetChildFrame()->GetShownViewId(), kReportViewId);
    EXPECT_TRUE(Shows(document->GetChildFrame(), kReportViewId));
}

TEST_F(OstaDocGuiTest, ASetFileOrA256ByteFileOpensAsAPlanDocumentWithoutReport) {
    const std::string set = PlanBuilder().Model("PLAN-MODEL").WriteSet(folder / "PLAN.SET");
    OstaDoc* document = Open(set);
    ASSERT_NE(document, nullptr);
    ExpectNoMessages();
    EXPECT_TRUE(document->IsPlan);
    EXPECT_FALSE(document->HasReport);
    EXPECT_EQ(document->test.planMode, 1u);
    EXPECT_EQ(FieldText(document->test.plan.model), "PLAN-MODEL");
    EXPECT_EQ(document->GetChildFrame()->GetShownViewId(), kTestPlanViewId);
    EXPECT_TRUE(Shows(document->GetChildFrame(), kTestPlanViewId));
    EXPECT_FALSE(std::filesystem::exists(document->ReportPdfPath)) << "a plan makes no report";
    EXPECT_FALSE(IsEnabled(ID_FILE_PRINT));
    EXPECT_FALSE(IsEnabled(ID_VIEW_REPORT));
    EXPECT_TRUE(IsEnabled(ID_TEST_SAVE));

    const std::string compact = folder.WriteFile("compact.dat", std::string(256, '\0'));
    OstaDoc* device = Open(compact);
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->IsPlan);
    EXPECT_EQ(device->test.devicePlanMode, 1u);
}

TEST_F(OstaDocGuiTest, NewMakesNumberedPlanDocumentsOnTheDefaultPlan) {
    app->TestPlanDefault = PlanBuilder().Model("DEFAULT").WriteSet(folder / "DEFAULT.SET");
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    ASSERT_TRUE(IsEnabled(ID_FILE_NEW));
    ASSERT_TRUE(app->mainFrame->RouteCommand(ID_FILE_NEW));
    ASSERT_TRUE(app->mainFrame->RouteCommand(ID_FILE_NEW));
    ASSERT_EQ(manager->GetDocumentsVector().size(), 2u);
    auto* first = dynamic_cast<OstaDoc*>(manager->GetDocumentsVector()[0]);
    auto* second = dynamic_cast<OstaDoc*>(manager->GetDocumentsVector()[1]);
    ASSERT_TRUE(first && second);
    const std::string firstTitle(first->GetTitle().utf8_str());
    ASSERT_EQ(firstTitle.rfind("Untitled Setup ", 0), 0u) << firstTitle;
    const int number = std::stoi(firstTitle.substr(15));
    EXPECT_EQ(second->GetTitle(), wxString::Format("Untitled Setup %d", number + 1));
    EXPECT_TRUE(first->IsPlan);
    EXPECT_FALSE(first->HasReport);
    EXPECT_EQ(FieldText(first->test.plan.model), "DEFAULT");
    ExpectNoMessages();
}

// The files below a folder, by their paths inside it.
std::set<std::string> FilesBelow(const std::string& folder) {
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files.insert(std::filesystem::relative(entry.path(), folder).string());
    return files;
}

TEST_F(OstaDocGuiTest, AnOverlayOfTwoShotsMakesAnOverlayDocumentWithItsCombinedReport) {
    testsupport::TempDir other;
    const std::string a = Shot("a.dat", 0);
    const std::string b = ShotFileBuilder().Type(1).Channel(1, ContactTrace(400, {150})).Write(other / "b.dat");
    // The first shot opened on its own has its report; the overlay leaves it be.
    OstaDoc* alone = Open(a);
    ASSERT_NE(alone, nullptr);
    const std::string firstReport = JoinPath(folder.path(), "Pdf/a.pdf");
    const std::string firstXml = JoinPath(folder.path(), "Xml/a.xml");
    const std::string reportBefore = testsupport::ReadFile(firstReport);
    const std::string xmlBefore = testsupport::ReadFile(firstXml);
    ASSERT_FALSE(reportBefore.empty());
    ASSERT_TRUE(alone->Close() && alone->DeleteAllViews());
    const std::set<std::string> firstFolderBefore = FilesBelow(folder.path());

    // The system's temporary folder, this test's own while the overlay is made.
    testsupport::TempDir temporary;
    const char* temporaryBefore = std::getenv("TMPDIR");
    const std::string restoreTemporary = temporaryBefore ? temporaryBefore : "";
    ::setenv("TMPDIR", temporary.path().c_str(), 1);
    auto* document = OpenOverlay(a, b);
    if (restoreTemporary.empty()) ::unsetenv("TMPDIR");
    else ::setenv("TMPDIR", restoreTemporary.c_str(), 1);
    ASSERT_NE(document, nullptr);
    ExpectNoMessages();

    EXPECT_TRUE(document->IsOverlay);
    EXPECT_EQ(document->testCount, 2);
    EXPECT_EQ(document->GetTitle(), "Overlay a.dat & b.dat");
    EXPECT_EQ(FieldText(document->overlaySlots[1].path), b);
    EXPECT_EQ(document->GetChildFrame()->GetShownViewId(), kGraphViewId);
    // The overlay's report of each shot, made apart from the shots as
    // working files, joined into the overlay's report beside the first shot;
    // once joined, the working files are gone. The shots' own reports are
    // left as they were, and nothing else is left beside them.
    EXPECT_EQ(document->ReportPdfPath, JoinPath(folder.path(), "Pdf/a - Overlay.pdf"));
    ASSERT_TRUE(std::filesystem::exists(document->ReportPdfPath));
    EXPECT_GT(platform::PdfPageCount(document->ReportPdfPath), platform::PdfPageCount(firstReport))
        << "the second shot's pages follow the first's";
    EXPECT_EQ(FilesBelow(temporary.path()), std::set<std::string>{});
    std::set<std::string> firstFolderNow = firstFolderBefore;
    firstFolderNow.insert("Pdf/a - Overlay.pdf");
    EXPECT_EQ(FilesBelow(folder.path()), firstFolderNow);
    EXPECT_EQ(FilesBelow(other.path()), std::set<std::string>{"b.dat"});
    EXPECT_EQ(testsupport::ReadFile(firstReport), reportBefore);
    EXPECT_EQ(testsupport::ReadFile(firstXml), xmlBefore);
    // The document's record and analysis are the first shot's again.
    EXPECT_EQ(document->test.hcTest::path, a);
    EXPECT_EQ(document->test.shot.shotType, 0u);
    EXPECT_EQ(document->results.shotType, 0u);
    EXPECT_FALSE(IsEnabled(ID_TEST_SAVE));
    EXPECT_TRUE(IsEnabled(ID_PRINT_REPORT));

    ASSERT_TRUE(document->Close() && document->DeleteAllViews());
    EXPECT_EQ(FilesBelow(folder.path()), firstFolderNow);
}

// An overlay is never saved and its reports reload its shots, so it takes
// no plan: "Use Plan" is off while it is active, its ribbon button and the
// command open nothing, and the overlay closes without asking to be saved.
TEST_F(OstaDocGuiTest, UsePlanIsOffForAnOverlayWhichClosesWithoutAQuestion) {
    OstaDoc* overlay = OpenOverlay(Shot("a.dat", 0), Shot("b.dat", 0));
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(IsEnabled(ID_TESTPLAN_IMPORT));
    {
        ModalResponder noDialog({});
        EXPECT_TRUE(ClickRibbonButton(ID_TESTPLAN_IMPORT));
    }
    EXPECT_FALSE(overlay->IsModified());

    // The command reaching the overlay all the same opens nothing.
    {
        ModalResponder noDialog({});
        wxCommandEvent usePlan(wxEVT_MENU, ID_TESTPLAN_IMPORT);
        app->mainFrame->ProcessWindowEvent(usePlan);
    }
    EXPECT_FALSE(overlay->IsModified());
    EXPECT_TRUE(overlay->Close());
    ExpectNoMessages();
    overlay->DeleteAllViews();
}

// Shots whose paths pass the shot state's 260-byte field: opened with the
// automatic export, each reads its own file for its report, its page images
// and its graph PDF, alone and in an overlay.
TEST_F(OstaDocGuiTest, ShotsUnderPathsLongerThanTheRecordsFieldExportWhole) {
    app->AutoExportXml = 1;
    app->AutoExportPdf = 1;
    const auto longFolder = [&](char letter) {
        const std::string deep = folder / (std::string(140, letter) + "/" + std::string(140, letter));
        std::filesystem::create_directories(deep);
        return deep;
    };
    const std::string first = longFolder('a'), second = longFolder('b');
    const std::string a = ShotFileBuilder()
                              .Type(0)
                              .Plan(PlanBuilder().Model("FIXTURE-7"))
                              .Channel(1, ContactTrace(400, {100}))
                              .Write(first + "/Shot 1.dat");
    const std::string b = ShotFileBuilder().Type(1).Channel(1, ContactTrace(400, {150})).Write(second + "/Shot 2.dat");
    ASSERT_GE(a.size(), 300u);

    OstaDoc* alone = Open(a);
    ASSERT_NE(alone, nullptr);
    ExpectNoMessages();
    EXPECT_EQ(alone->test.shot.FilePath(), a);
    ASSERT_EQ(alone->test.pageImages.size(), static_cast<std::size_t>(kGraphPageCount));
    for (const std::string& image : alone->test.pageImages) {
        EXPECT_EQ(testsupport::ReadFile(image).substr(0, 2), "BM") << image;
    }
    const std::string graphPdf = first + "/Pdf/Shot 1 - with Graph.pdf";
    EXPECT_EQ(alone->GetGraphPdfPath(), graphPdf);
    const int reportPages = platform::PdfPageCount(alone->ReportPdfPath);
    ASSERT_GT(reportPages, 0);
    EXPECT_EQ(platform::PdfPageCount(graphPdf), reportPages + kGraphPageCount);
    ASSERT_TRUE(alone->Close() && alone->DeleteAllViews());
    OstaDoc* secondAlone = Open(b);
    ASSERT_NE(secondAlone, nullptr);
    const int secondReportPages = platform::PdfPageCount(secondAlone->ReportPdfPath);
    ASSERT_GT(secondReportPages, 0);
    ASSERT_TRUE(secondAlone->Close() && secondAlone->DeleteAllViews());

    OstaDoc* overlay = OpenOverlay(a, b);
    ASSERT_NE(overlay, nullptr);
    ExpectNoMessages();
    EXPECT_EQ(overlay->overlaySlots[0].state.FilePath(), a);
    EXPECT_EQ(overlay->overlaySlots[1].state.FilePath(), b);
    EXPECT_EQ(overlay->ReportPdfPath, first + "/Pdf/Shot 1 - Overlay.pdf");
    // Each shot's report, made apart from its own, joined whole.
    EXPECT_EQ(platform::PdfPageCount(overlay->ReportPdfPath), reportPages + secondReportPages);
    EXPECT_EQ(overlay->test.hcTest::path, a);
}

}  // namespace

namespace {

TEST_F(OstaDocGuiTest, ClosingTheFrameOrTheDocumentTakesEveryViewWithIt) {
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    OstaDoc* first = Open(Shot("one.dat", 1));
    ASSERT_NE(first, nullptr);
    wxWeakRef<wxWindow> firstFrame(first->GetChildFrame());
    first->GetChildFrame()->SwitchToView(kReportViewId);
    firstFrame->Close();  // the tab's close button
    EXPECT_TRUE(testsupport::WaitFor([&] { return !firstFrame; })) << "the frame did not go";
    EXPECT_TRUE(manager->GetDocumentsVector().empty()) << "the document goes with its last view";

    OstaDoc* second = Open(Shot("two.dat", 1));
    ASSERT_NE(second, nullptr);
    wxWeakRef<wxWindow> secondFrame(second->GetChildFrame());
    ASSERT_TRUE(second->Close() && second->DeleteAllViews());
    EXPECT_TRUE(testsupport::WaitFor([&] { return !secondFrame; })) << "the frame did not go";
    EXPECT_TRUE(manager->GetDocumentsVector().empty());
    ExpectNoMessages();
}

}  // namespace

namespace {

// Which commands each state enables: no document, a shot, a plan, an
// overlay, and all closed again. Commands that no one can carry out are off;
// the main frame's own commands stay on.
TEST_F(OstaDocGuiTest, CommandsAreEnabledAsTheActiveDocumentAllows) {
    const int ids[] = {ID_TEST_SAVE, ID_FILE_PRINT, ID_PRINT_ALL, ID_PRINT_CURRENT_GRAPH, ID_VIEW_GRAPH,
                       ID_VIEW_REPORT, ID_VIEW_TESTPLAN, ID_TEST_EXPORT, ID_DUMP_DATA, ID_GRAPH_UNZOOM,
                       ID_GRAPH_OVERRIDE_CT, ID_GRAPH_MANUAL_VELOCITY, ID_GRAPH_PAGE, ID_CHANNEL_SETUP,
                       ID_GRAPH_COLORS, ID_TESTPLAN_EXPORT, ID_TESTPLAN_OPEN, ID_TESTPLAN_IMPORT, ID_TEST_OPEN,
                       ID_TEST_OVERLAY, ID_TESTPLAN_NEW, ID_DOBLE_IMPORT};
    // One letter per id above: 1 enabled, 0 disabled.
    const char* none = "0000000000000000111111";
    const char* shot = "1111111111111111111111";
    const char* plan = "1000001000000111111111";
    const char* overlay = "0111110111011000101111";
    auto states = [&] {
        wxTheApp->ProcessIdle();  // the page combo box follows the active view on idle
        std::string letters;
        for (int id : ids) letters += IsEnabled(id) ? '1' : '0';
        return letters;
    };
    auto combo = [&] { return app->mainFrame->GetPageCombo()->IsEnabled(); };
    EXPECT_EQ(states(), none);
    EXPECT_FALSE(combo());

    OstaDoc* shotDoc = Open(Shot("one.dat", 1));
    ASSERT_NE(shotDoc, nullptr);
    EXPECT_EQ(states(), shot);
    EXPECT_TRUE(combo());
    ASSERT_TRUE(shotDoc->Close() && shotDoc->DeleteAllViews());
    EXPECT_EQ(states(), none);

    OstaDoc* planDoc = Open(PlanBuilder().WriteSet(folder / "PLAN.SET"));
    ASSERT_NE(planDoc, nullptr);
    EXPECT_EQ(states(), plan);
    EXPECT_FALSE(combo());
    ASSERT_TRUE(planDoc->Close() && planDoc->DeleteAllViews());

    auto* overlayDoc = OpenOverlay(Shot("a.dat", 0), Shot("b.dat", 0));
    ASSERT_NE(overlayDoc, nullptr);
    EXPECT_EQ(states(), overlay);
    ASSERT_TRUE(overlayDoc->Close() && overlayDoc->DeleteAllViews());
    EXPECT_TRUE(testsupport::WaitFor([&] { return wxDocManager::GetDocumentManager()->GetDocumentsVector().empty(); }));
    EXPECT_EQ(states(), none);
    EXPECT_FALSE(combo());
    // The caption names no document once the last one is closed.
    EXPECT_TRUE(testsupport::WaitFor([&] { return app->mainFrame->GetTitle() == "Ostaline Software Version: 4.33"; }))
        << app->mainFrame->GetTitle();
}

// A printer at whose print dialog the user presses Cancel: it keeps what
// each job asked for and prints nothing.
class CancellingPrinter final : public platform::chart::PrintSink {
public:
    struct Job {
        int pages = 0;
        bool dialog = false;
        wxPaperSize paper = wxPAPER_NONE;
        wxPrintOrientation orientation = wxPORTRAIT;
    };
    CancellingPrinter() { platform::chart::SetPrintSink(this); }
    ~CancellingPrinter() override { platform::chart::SetPrintSink(nullptr); }
    std::vector<Job> jobs;

protected:
    platform::chart::PrintOutcome PrintJob(wxWindow*, wxPrintout& printout, bool showDialog,
                                           const wxPrintData& setup) override {
        int minPage = 0, maxPage = 0, from = 0, to = 0;
        printout.GetPageInfo(&minPage, &maxPage, &from, &to);
        jobs.push_back({maxPage - minPage + 1, showDialog, setup.GetPaperId(), setup.GetOrientation()});
        return platform::chart::PrintOutcome::Cancelled;
    }
};

// Each print command is one job behind one print dialog, so Cancel there
// prints nothing at all: Print All the report and the six graph pages, Print
// Graph the six pages, Print Current Graph the page on screen, Print Report
// the report.
TEST_F(OstaDocGuiTest, EachPrintCommandIsOneJobThatCancelStopsWhole) {
    OstaDoc* document = Open(Shot("one.dat", 1));
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(app->mainFrame->RouteCommand(ID_VIEW_REPORT));  // the report view prints what it shows
    const int reportPages = platform::PdfPageCount(document->ReportPdfPath);
    ASSERT_GT(reportPages, 0);
    ASSERT_TRUE(app->mainFrame->RouteCommand(ID_VIEW_GRAPH));
    struct Case {
        int command;
        int pages;
        int viewShown;
    };
    const Case cases[] = {{ID_PRINT_ALL, reportPages + 6, kGraphViewId},
                          {ID_FILE_PRINT, reportPages + 6, kGraphViewId},
                          {ID_PRINT_GRAPH, 6, kGraphViewId},
                          {ID_PRINT_CURRENT_GRAPH, 1, kGraphViewId},
                          {ID_PRINT_REPORT, reportPages, kReportViewId}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        document->GetChildFrame()->SwitchToView(c.viewShown);
        CancellingPrinter printer;
        ASSERT_TRUE(app->mainFrame->RouteCommand(c.command));
        ASSERT_EQ(printer.jobs.size(), 1u);
        EXPECT_EQ(printer.jobs[0].pages, c.pages);
        EXPECT_TRUE(printer.jobs[0].dialog);
    }
    ExpectNoMessages();
}

// The paper and orientation chosen in Print Setup are those of the print
// jobs that follow.
TEST_F(OstaDocGuiTest, PrintSetupsPaperIsThePrintJobsPaper) {
    OstaDoc* document = Open(Shot("one.dat", 1));
    ASSERT_NE(document, nullptr);
    {
        testsupport::PageSetupAnswer answer([](wxPrintData& setup) {
            setup.SetPaperId(wxPAPER_A4);
            setup.SetOrientation(wxLANDSCAPE);
        });
        ASSERT_TRUE(app->mainFrame->RouteCommand(ID_FILE_PRINT_SETUP));
        EXPECT_EQ(answer.shown, 1);
    }
    CancellingPrinter printer;
    ASSERT_TRUE(app->mainFrame->RouteCommand(ID_PRINT_ALL));
    platform::chart::PrintSetup() = wxPageSetupDialogData();  // the program's setup lasts for the run
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_EQ(printer.jobs[0].paper, wxPAPER_A4);
    EXPECT_EQ(printer.jobs[0].orientation, wxLANDSCAPE);
    ExpectNoMessages();
}

// Override CT changes the shot's plan: OK marks the document modified, so
// the override is not lost on closing without a question; Cancel does not.
TEST_F(OstaDocGuiTest, OverrideCtMarksTheDocumentModified) {
    OstaDoc* document = Open(Shot("one.dat", 1));
    ASSERT_NE(document, nullptr);
    {
        ModalResponder cancel({[](wxDialog& dialog) { dialog.EndModal(wxID_CANCEL); }});
        ASSERT_TRUE(app->mainFrame->RouteCommand(ID_GRAPH_OVERRIDE_CT));
    }
    EXPECT_FALSE(document->IsModified());
    {
        ModalResponder ok({[](wxDialog& dialog) { dialog.EndModal(wxID_OK); }});
        ASSERT_TRUE(app->mainFrame->RouteCommand(ID_GRAPH_OVERRIDE_CT));
    }
    EXPECT_TRUE(document->IsModified());
    document->Modify(false);  // closing asks no question then
}

// F8 on the graph, pressed on the keyboard: Override CT on a shot of its
// own; nothing on an overlay, whose shots are never saved, so the overlay
// is never marked modified and closing asks nothing.
TEST_F(OstaDocGuiTest, F8OverridesContactsOnAShotButNotOnAnOverlay) {
    const std::string a = Shot("a.dat", 1);
    const std::string b = Shot("b.dat", 1);
    OstaDoc* shot = Open(a);
    ASSERT_NE(shot, nullptr);
    {
        ModalResponder ok({[](wxDialog& dialog) { dialog.EndModal(wxID_OK); }});
        PressF8(*shot);
    }
    EXPECT_TRUE(shot->IsModified());
    shot->Modify(false);
    ASSERT_TRUE(shot->Close() && shot->DeleteAllViews());

    auto* overlay = OpenOverlay(a, b);
    ASSERT_NE(overlay, nullptr);
    {
        ModalResponder none({});
        PressF8(*overlay);
    }
    EXPECT_FALSE(overlay->IsModified());
    EXPECT_FALSE(IsEnabled(ID_GRAPH_OVERRIDE_CT));
    ExpectNoMessages();
}

// A new report logo outdates the reports even where the report template
// cannot be touched (a read-only install): the mark of the logo change
// counts as the template's time, so the next open makes the report again.
TEST_F(OstaDocGuiTest, ANewLogoRemakesTheReportsAtTheNextOpenThoughTheTemplateKeepsItsTime) {
    testsupport::TempDir install;
    for (const char* file : {"hcReportExport", "ostareport.xsd", "report_logo.bmp"})
        std::filesystem::create_symlink(JoinPath(HC_INSTALL_BIN_DIR, file), install / file);
    const std::string reportTemplate = install / "ostareport.mrt";
    std::filesystem::copy_file(JoinPath(HC_INSTALL_BIN_DIR, "ostareport.mrt"), reportTemplate);
    app->InstallDir = install.path() + "/";
    app->ExporterPath = install / "hcReportExport";

    const std::string shot = Shot("a.dat", 1);
    const std::string report = JoinPath(folder.path(), "Pdf/a.pdf");
    auto open = [&] {
        OstaDoc* document = Open(shot);
        ASSERT_NE(document, nullptr);
        ASSERT_TRUE(document->Close() && document->DeleteAllViews());
    };
    open();
    ASSERT_TRUE(std::filesystem::exists(report));
    // The shot and template older than its report: the next open keeps it.
    const auto now = std::filesystem::file_time_type::clock::now();
    const auto templateTime = now - std::chrono::hours(2);
    std::filesystem::last_write_time(shot, now - std::chrono::hours(2));
    std::filesystem::last_write_time(reportTemplate, templateTime);
    const auto reportTime = now - std::chrono::hours(1);
    std::filesystem::last_write_time(report, reportTime);
    open();
    ASSERT_EQ(std::filesystem::last_write_time(report), reportTime) << "an up-to-date report is kept";

    EXPECT_EQ(app->MarkReportLogoChanged(), 1);
    std::filesystem::last_write_time(reportTemplate, templateTime);  // as a read-only template stays
    open();
    EXPECT_GT(std::filesystem::last_write_time(report), reportTime) << "the report was made again";
    ExpectNoMessages();
}


// "Use Plan" clicked on its ribbon button, in a window wide enough to
// show the button in its panel.
TEST_F(OstaDocGuiTest, UsePlanTakesTheChosenPartsAndMakesTheWholePlanCurrent) {
    OstaDoc* document = Open(Shot("Shot 1.dat", 1));
    ASSERT_NE(document, nullptr);
    app->mainFrame->SetSize(1600, 1000);
    ASSERT_TRUE(testsupport::WaitFor([&] { return app->mainFrame->GetSize().x == 1600; }));
    const std::string plan = PlanBuilder().Model("CHOSEN").Units(1).WriteSet(folder / "chosen.set");
    ASSERT_TRUE(IsEnabled(ID_TESTPLAN_IMPORT));
    {
        ModalResponder answers({Choose(plan), [](wxDialog& dialog) {
                                    auto& options = dynamic_cast<dlgImportTestPlanOptions&>(dialog);
                                    options.options = ImportTestPlanOptions{1, 0, 0, 0, 0};  // header only
                                    dialog.EndModal(wxID_OK);
                                }});
        ASSERT_TRUE(ClickRibbonButton(ID_TESTPLAN_IMPORT));
    }
    ExpectNoMessages();
    EXPECT_EQ(FieldText(document->test.plan.model), "CHOSEN");
    EXPECT_EQ(document->test.plan.unitSystem, 0) << "the timing part was not chosen";
    EXPECT_EQ(FieldText(app->defaultRecord.plan.model), "CHOSEN");
    EXPECT_EQ(app->defaultRecord.plan.unitSystem, 1) << "the current plan is the whole chosen plan";
    EXPECT_TRUE(document->IsModified());
    document->Modify(false);  // closing asks no question then
}

// Export Plan > Export to File System, clicked on its ribbon button, onto a
// plan that exists: asked as Save As asks; No leaves it byte-identical, Yes
// replaces it.
TEST_F(OstaDocGuiTest, ExportPlanToAnExistingPlanAsksAndNoKeepsIt) {
    OstaDoc* document = Open(Shot("Shot 1.dat", 1));
    ASSERT_NE(document, nullptr);
    app->mainFrame->SetSize(1600, 1000);
    ASSERT_TRUE(testsupport::WaitFor([&] { return app->mainFrame->GetSize().x == 1600; }));
    const std::string kept = PlanBuilder().Model("KEPT").WriteSet(folder / "kept.set");
    const std::string before = testsupport::ReadFile(kept);
    const auto exportPlan = [&] {
        ModalResponder answers({ChooseExportPlace(dlgExportTestPlanChoose::kFileSystem), Choose(kept)});
        ASSERT_TRUE(ClickRibbonButton(ID_TESTPLAN_EXPORT));
    };
    for (platform::MsgAnswer answer : {platform::MsgAnswer::No, platform::MsgAnswer::Yes}) {
        ui->shown.clear();
        ui->answers = {answer};
        exportPlan();
        ASSERT_EQ(ui->shown.size(), 1u);
        EXPECT_EQ(ui->shown[0].text, "A file named \"kept.set\" already exists. Do you want to replace it?");
        EXPECT_EQ(testsupport::ReadFile(kept) == before, answer == platform::MsgAnswer::No);
    }
    auto written = std::make_unique<ostaGlobals>();
    ASSERT_EQ(written->LoadPlan(kept), 1);
    EXPECT_EQ(FieldText(written->plan.model), FieldText(document->test.plan.model));
    ui->shown.clear();
}

// Export Plan > Export to File System onto a plan open in another tab:
// refused with its reason before any question, the file byte-identical.
TEST_F(OstaDocGuiTest, ExportPlanOntoAPlanOpenInATabIsRefused) {
    const std::string open = PlanBuilder().Model("OPEN").WriteSet(folder / "open.set");
    ASSERT_NE(Open(open), nullptr);
    ASSERT_NE(Open(Shot("Shot 1.dat", 1)), nullptr);
    app->mainFrame->SetSize(1600, 1000);
    ASSERT_TRUE(testsupport::WaitFor([&] { return app->mainFrame->GetSize().x == 1600; }));
    const std::string before = testsupport::ReadFile(open);
    {
        ModalResponder answers({ChooseExportPlace(dlgExportTestPlanChoose::kFileSystem), Choose(open)});
        ui->shown.clear();
        ASSERT_TRUE(ClickRibbonButton(ID_TESTPLAN_EXPORT));
    }
    ASSERT_EQ(ui->shown.size(), 1u);
    EXPECT_EQ(ui->shown[0].text, "open.set is open in a window: close it first, or choose another name.");
    EXPECT_EQ(testsupport::ReadFile(open), before);
    ui->shown.clear();
}

TEST_F(OstaDocGuiTest, SaveAsOfAPlanEndsInSetAndWritesTheWholePlanAlone) {
    const std::string compact = folder.WriteFile("compact.dat", std::string(256, '\0'));
    OstaDoc* document = Open(compact);
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(document->test.devicePlanMode, 1u);
    testsupport::TempDir fresh;
    {
        ModalResponder answers({Choose(fresh / "myplan")});
        ASSERT_TRUE(document->SaveAs());
    }
    ExpectNoMessages();
    ASSERT_TRUE(std::filesystem::exists(fresh / "myplan.set"));
    EXPECT_EQ(std::filesystem::file_size(fresh / "myplan.set"), 5516u);
    EXPECT_EQ(std::string(document->GetFilename().utf8_str()), fresh / "myplan.set");
    std::set<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(fresh.path())) entries.insert(entry.path().filename());
    EXPECT_EQ(entries, std::set<std::string>{"myplan.set"}) << "a plan has no report folders";
}

// The form's File Information and the caption name the file Save As wrote,
// for a shot and for a plan.
TEST_F(OstaDocGuiTest, SaveAsRenamesTheFileInformationAndTheCaption) {
    struct Case {
        std::string opened, typed, saved;
    };
    const Case cases[] = {{Shot("first.dat", 1), folder / "second", "second.dat"},
                          {PlanBuilder().WriteSet(folder / "first.set"), folder / "other", "other.set"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        OstaDoc* document = Open(c.opened);
        ASSERT_NE(document, nullptr);
        ASSERT_TRUE(app->mainFrame->RouteCommand(ID_VIEW_TESTPLAN));
        auto* form = dynamic_cast<fvTestPlan*>(document->GetChildFrame()->GetViewById(kTestPlanViewId));
        ASSERT_NE(form, nullptr);
        auto fileInformation = [&] { return form->GetControl(TestPlanFormIds::kFileName)->GetLabel().utf8_string(); };
        EXPECT_EQ(fileInformation(), GetFileNameOfPath(c.opened));
        {
            ModalResponder answers({Choose(c.typed)});
            ASSERT_TRUE(document->SaveAs());
        }
        ExpectNoMessages();
        EXPECT_EQ(fileInformation(), c.saved);
        EXPECT_EQ(document->test.fileName, c.saved);
        EXPECT_TRUE(testsupport::WaitFor([&] {
            return app->mainFrame->GetTitle().utf8_string().rfind(c.saved + " - ", 0) == 0;
        })) << app->mainFrame->GetTitle();
        ASSERT_TRUE(document->Close() && document->DeleteAllViews());
    }
}


// Shots named with "&", a TAB, a CR, "ü" or a byte that is not UTF-8, read
// from the widgets: the tab, the window's title, the plan form's File
// Information, the recent-files item and the question whether to save the
// changes show the name by the one name conversion (TAB and CR as their
// marks), "&" as itself where the label takes it as a mnemonic mark.
TEST_F(OstaDocGuiTest, TabsTitlesLabelsAndTheSaveQuestionShowANameByTheOneConversion) {
    std::vector<testsupport::ShownName> names = testsupport::ShownNames();
    names.push_back({"A&B", "A&B"});
    for (const testsupport::ShownName& name : names) {
        SCOPED_TRACE(name.shown);
        const std::string shown = name.shown + ".dat";
        OstaDoc* document = Open(Shot(name.bytes + ".dat", 1));
        ASSERT_NE(document, nullptr);
        wxAuiNotebook* tabs = app->mainFrame->GetNotebook();
        EXPECT_EQ(tabs->GetPageText(tabs->GetPageIndex(document->GetChildFrame())).utf8_string(), shown);
        EXPECT_TRUE(testsupport::WaitFor([&] {
            return app->mainFrame->GetTitle().utf8_string().rfind(shown + " - ", 0) == 0;
        })) << app->mainFrame->GetTitle();

        ASSERT_TRUE(app->mainFrame->RouteCommand(ID_VIEW_TESTPLAN));
        auto* form = dynamic_cast<fvTestPlan*>(document->GetChildFrame()->GetViewById(kTestPlanViewId));
        ASSERT_NE(form, nullptr);
        auto* fileInformation = dynamic_cast<wxStaticText*>(form->GetControl(TestPlanFormIds::kFileName));
        ASSERT_NE(fileInformation, nullptr);
        EXPECT_EQ(fileInformation->GetLabelText().utf8_string(), shown);

        const std::unique_ptr<wxMenu> recent = app->mainFrame->DropDownMenu(ID_FILE_MRU_MENU);
        ASSERT_GE(recent->GetMenuItemCount(), 1u);
        EXPECT_EQ(recent->FindItemByPosition(0)->GetItemLabelText().utf8_string(),
                  "1 " + folder.path() + "/" + shown);

        EXPECT_EQ(testsupport::QuestionOnClosing(*document, *ui), "Do you want to save changes to " + shown + "?");
        ASSERT_TRUE(document->DeleteAllViews());
    }
}

// Every command that writes a plan in the compact form, on a plan holding
// values that form changes (Contact Low (Open) 12.34 ms, kept in tenths; a
// Company it has no place for), answered No and Yes: the question names each
// change; No writes nothing and leaves the document as it was; Yes writes the
// plan as the form holds it, read from the form's byte table. Save As makes
// the document that file and shows what it holds; an export writes a copy
// and leaves the document's plan and the form of its own file.
TEST_F(OstaDocGuiTest, EveryCommandWritingACompactPlanTellsWhatItChangesAndNoWritesNothing) {
    app->mainFrame->SetSize(1600, 1000);
    ASSERT_TRUE(testsupport::WaitFor([&] { return app->mainFrame->GetSize().x == 1600; }));
    testsupport::TempDir thumb;  // the thumb drive's medium
    const std::string onDrive = thumb / "HALCYRA/KR5100G3/PLAN_001";
    const std::string compactSet = folder / "compact.set";
    struct Command {
        const char* name;
        std::string target;
        std::function<void()> run;  // from its ribbon button, its dialogs answered
        bool savesTheDocument;
    };
    const std::vector<Command> commands = {
        {"Export Plan to the thumb drive", onDrive,
         [&] {
             ModalResponder answers({ChooseExportPlace(dlgExportTestPlanChoose::kThumbDrive), [&](wxDialog& dialog) {
                                         auto& drive = dynamic_cast<dlgThumbDrive&>(dialog);
                                         app->LastThumbDrive = thumb.path();
                                         drive.deviceType = 0;
                                         drive.recordNumber = 1;
                                         drive.nextAvailable = 0;
                                         dialog.EndModal(wxID_OK);
                                     }});
             ASSERT_TRUE(ClickRibbonButton(ID_TESTPLAN_EXPORT));
         },
         false},
        {"Export Plan to the file system", compactSet,
         [&] {
             ModalResponder answers({ChooseExportPlace(dlgExportTestPlanChoose::kFileSystem), ChooseCompact(compactSet)});
             ASSERT_TRUE(ClickRibbonButton(ID_TESTPLAN_EXPORT));
         },
         false},
        {"Save As", compactSet,
         [&] {
             ModalResponder answers({ChooseCompact(compactSet)});
             ASSERT_TRUE(ClickRibbonButton(ID_FILE_SAVE_AS, 0));
         },
         true},
    };
    int n = 0;
    for (const Command& command : commands) {
        for (platform::MsgAnswer answer : {platform::MsgAnswer::No, platform::MsgAnswer::Yes}) {
            SCOPED_TRACE(std::string(command.name) + (answer == platform::MsgAnswer::Yes ? " / Yes" : " / No"));
            const std::string opened = PlanBuilder()
                                           .Model("VCB-15")
                                           .Company("ACME")
                                           .ContactLimit(0, 12.34)
                                           .WriteSet(folder / ("full" + std::to_string(++n) + ".set"));
            OstaDoc* document = Open(opened);
            ASSERT_NE(document, nullptr);
            std::filesystem::remove_all(thumb / "HALCYRA");
            std::filesystem::remove(compactSet);
            ui->shown.clear();
            ui->answers = {answer};
            command.run();

            ASSERT_EQ(ui->shown.size(), 1u);
            EXPECT_EQ(ui->shown[0].buttons, platform::MsgButtons::YesNo);
            const std::string& text = ui->shown[0].text;
            EXPECT_NE(text.find("Contact Low (Open): 12.34 ms becomes 12.30 ms (holds 0 to 6553.4 ms in steps of "
                                "0.1 ms)"),
                      std::string::npos)
                << text;
            EXPECT_NE(text.find("Company: \"ACME\" is not kept"), std::string::npos) << text;
            auto* form = dynamic_cast<fvTestPlan*>(document->GetChildFrame()->GetViewById(kTestPlanViewId));
            ASSERT_NE(form, nullptr);
            const auto shown = [&](int id) {
                auto* field = dynamic_cast<wxTextCtrl*>(form->GetControl(id));
                return field ? field->GetValue().utf8_string() : std::string("(no field)");
            };
            if (answer == platform::MsgAnswer::No) {
                EXPECT_FALSE(std::filesystem::exists(command.target));
                EXPECT_FALSE(std::filesystem::exists(thumb / "HALCYRA")) << "nothing made on the drive";
                EXPECT_DOUBLE_EQ(+document->test.plan.ctOpenLow, 12.34);
                EXPECT_EQ(shown(4065), "12.34");
                EXPECT_EQ(document->test.devicePlanMode, 0u) << "the document's file keeps its form";
                EXPECT_EQ(platform::PathFromWx(document->GetFilename()), opened);
            } else {
                const testsupport::CompactPlanFile file{testsupport::ReadFile(command.target)};
                ASSERT_EQ(file.bytes.size(), 256u);
                EXPECT_EQ(file.Word(1), 123u) << "Contact Low (Open) in tenths of a ms";
                EXPECT_EQ(file.Text(72), "VCB-15") << "the Model";
                EXPECT_EQ(file.bytes.find("ACME"), std::string::npos);
                if (command.savesTheDocument) {
                    EXPECT_EQ(platform::PathFromWx(document->GetFilename()), compactSet);
                    EXPECT_EQ(document->test.devicePlanMode, 1u);
                    EXPECT_EQ(shown(4065), "12.30") << "the window shows what the file holds";
                    EXPECT_EQ(shown(4049), "");
                } else {
                    EXPECT_DOUBLE_EQ(+document->test.plan.ctOpenLow, 12.34) << "an export writes a copy";
                    EXPECT_EQ(FieldText(document->test.plan.company), "ACME");
                    EXPECT_EQ(document->test.devicePlanMode, 0u);
                }
            }
            document->Modify(false);
            ASSERT_TRUE(document->Close() && document->DeleteAllViews());
        }
    }
    ui->shown.clear();
}

// A compact plan document exported to the file system (whole, as the browser
// answers) and saved under another name that the user then cancels goes on
// being saved in its own compact form.
TEST_F(OstaDocGuiTest, AnExportOrACancelledSaveAsLeavesTheFormOfTheDocumentsOwnFile) {
    app->mainFrame->SetSize(1600, 1000);
    ASSERT_TRUE(testsupport::WaitFor([&] { return app->mainFrame->GetSize().x == 1600; }));
    const std::string own = folder.WriteFile("own.set", std::string(256, '\0'));
    const std::string other = PlanBuilder().Model("OTHER").WriteSet(folder / "other.set");
    const std::string otherBefore = testsupport::ReadFile(other);
    OstaDoc* document = Open(own);
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(document->test.devicePlanMode, 1u);
    {
        ModalResponder answers({ChooseExportPlace(dlgExportTestPlanChoose::kFileSystem), Choose(folder / "copy")});
        ASSERT_TRUE(ClickRibbonButton(ID_TESTPLAN_EXPORT));
    }
    EXPECT_EQ(std::filesystem::file_size(folder / "copy.set"), 5516u) << "exported whole";
    {
        ui->answers = {platform::MsgAnswer::Cancel};  // "Do you want to overwrite file"
        ModalResponder answers({Choose(other)});
        ASSERT_TRUE(ClickRibbonButton(ID_FILE_SAVE_AS, 0));
    }
    EXPECT_EQ(testsupport::ReadFile(other), otherBefore);
    EXPECT_EQ(document->test.devicePlanMode, 1u);

    document->Modify(true);
    ui->shown.clear();
    ui->answers = {platform::MsgAnswer::Yes};  // "Do you want to overwrite file": its own
    ASSERT_TRUE(ClickRibbonButton(ID_TEST_SAVE));
    ASSERT_EQ(ui->shown.size(), 1u);
    EXPECT_EQ(ui->shown[0].text, "Do you want to overwrite file");
    EXPECT_EQ(std::filesystem::file_size(own), 256u) << "saved in its own compact form";
    ui->shown.clear();
}

// An instrument-native shot's plan exported to the file system: the shot
// goes on reading its channels as instrument frames and saves its plan into
// its own file.
TEST_F(OstaDocGuiTest, ANativeShotStaysNativeAfterItsPlanIsExported) {
    app->mainFrame->SetSize(1600, 1000);
    ASSERT_TRUE(testsupport::WaitFor([&] { return app->mainFrame->GetSize().x == 1600; }));
    const std::string shot =
        testsupport::NativeShotBuilder().Shot(testsupport::MakeSampleShot(1)).Write(folder / "native.dat");
    OstaDoc* document = Open(shot);
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(document->test.devicePlanMode, 1u);
    {
        ModalResponder answers({ChooseExportPlace(dlgExportTestPlanChoose::kFileSystem), Choose(folder / "shot plan")});
        ASSERT_TRUE(ClickRibbonButton(ID_TESTPLAN_EXPORT));
    }
    EXPECT_EQ(std::filesystem::file_size(folder / "shot plan.set"), 5516u);
    EXPECT_EQ(document->test.devicePlanMode, 1u);

    document->Modify(true);
    ui->shown.clear();
    ui->answers = {platform::MsgAnswer::Yes, platform::MsgAnswer::No};  // overwrite its own file; no export
    ASSERT_TRUE(ClickRibbonButton(ID_TEST_SAVE));
    ASSERT_FALSE(ui->shown.empty());
    EXPECT_EQ(ui->shown[0].text, "Do you want to overwrite file");
    for (std::size_t i = 1; i < ui->shown.size(); ++i)
        EXPECT_EQ(ui->shown[i].text.find("damaged"), std::string::npos) << ui->shown[i].text;
    EXPECT_FALSE(document->IsModified()) << "saved";
    auto reloaded = std::make_unique<ostaTest>();
    ASSERT_TRUE(reloaded->Load(shot));
    EXPECT_EQ(reloaded->devicePlanMode, 1u) << "still an instrument-native shot";
    ui->shown.clear();
}

// Saving a shot writes back into its plan only what was typed in the plan
// form: values the form shows rounded (a velocity constant, stroke limits, a
// time of three decimals) and a resistor range its list cannot show come
// back bit for bit.
TEST_F(OstaDocGuiTest, SavingAShotKeepsEveryPlanValueNobodyTyped) {
    const std::string path = ShotFileBuilder()
                                 .Type(1)
                                 .Plan(PlanBuilder()
                                           .Model("FIXTURE-7")
                                           .VelocityMode(1, 12.7)
                                           .TravelLimits(0, 1.5, 2.5, 0.125, 0.375, 0, 0, 0, 0)
                                           .ContactLimit(0, 1.005)
                                           .RateFlags(0x80 | 0x02 | 0x04))  // the 20-200 ohm range
                                 .Channel(1, ContactTrace(400, {100}))
                                 .Write(folder / "kept.dat");
    OstaDoc* document = Open(path);
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(app->mainFrame->RouteCommand(ID_VIEW_TESTPLAN));  // the form shows the rounded values
    const TestPlanRecord before = document->test.plan;
    document->Modify(true);
    ui->answers = {platform::MsgAnswer::Yes};  // overwrite the file
    ASSERT_TRUE(app->mainFrame->RouteCommand(ID_TEST_SAVE));
    ASSERT_EQ(ui->shown.size(), 1u);
    EXPECT_EQ(ui->shown[0].text, "Do you want to overwrite file");
    EXPECT_FALSE(document->IsModified());

    ostaTest reloaded;
    ASSERT_TRUE(reloaded.Load(path));
    EXPECT_EQ(+reloaded.plan.velocityConstant, 12.7);
    EXPECT_EQ(+reloaded.plan.openTravel.strokeLow, 0.125);
    EXPECT_EQ(+reloaded.plan.rateFlags, 0x80 | 0x02 | 0x04);
    EXPECT_EQ(std::memcmp(&reloaded.plan, &before, sizeof before), 0) << "every plan field as it was";
}

// A value the plan form refuses stops Save, Close -> Yes, Exit -> Yes and every
// command that reads or reloads the plan (Graph Colors, Channel Setup, Use
// Plan, Export Plan, Test Export, Dump Data)
// before anything is asked or written, on a shot and on a plan: the file
// stays as it was, the form keeps what was typed with the refused field
// focused, and the document stays modified and open.
TEST_F(OstaDocGuiTest, ARefusedValueStopsEverySaveAndKeepsTheEdits) {
    constexpr char kRefused[] = "Contact High (Open): Please enter a number.";
    for (const std::string& path : {Shot("refused.dat", 1), PlanBuilder().WriteSet(folder / "refused.set")}) {
        SCOPED_TRACE(path);
        const std::string before = testsupport::ReadFile(path);
        OstaDoc* document = Open(path);
        ASSERT_NE(document, nullptr);
        ASSERT_TRUE(ClickRibbonButton(ID_VIEW_TESTPLAN));
        auto* form = dynamic_cast<fvTestPlan*>(document->GetChildFrame()->GetViewById(kTestPlanViewId));
        ASSERT_NE(form, nullptr);
        auto* station = dynamic_cast<wxTextCtrl*>(form->GetControl(4052));
        auto* contactHigh = dynamic_cast<wxTextCtrl*>(form->GetControl(4067));
        ASSERT_TRUE(station && contactHigh);
        ASSERT_TRUE(testsupport::WaitFor([&] { return contactHigh->IsShownOnScreen(); }));
        station->ChangeValue("");
        contactHigh->ChangeValue("");
        ASSERT_TRUE(testsupport::TypeInto(*station, "North Sub 6"));
        ASSERT_TRUE(testsupport::TypeInto(*contactHigh, "abc"));
        ASSERT_TRUE(document->IsModified());

        const auto expectStopped = [&](const char* command) {
            SCOPED_TRACE(command);
            ASSERT_FALSE(ui->shown.empty());
            EXPECT_EQ(ui->shown.back().text, kRefused);
            for (const auto& shown : ui->shown) EXPECT_NE(shown.text, "Do you want to overwrite file");
            EXPECT_EQ(testsupport::ReadFile(path), before);
            EXPECT_EQ(station->GetValue(), "North Sub 6");
            EXPECT_EQ(contactHigh->GetValue(), "abc");
            EXPECT_TRUE(testsupport::WaitFor([&] { return wxWindow::FindFocus() == contactHigh; }));
            EXPECT_TRUE(document->IsModified());
            wxAuiNotebook* tabs = app->mainFrame->GetNotebook();
            EXPECT_TRUE(tabs->GetPageText(tabs->GetPageIndex(document->GetChildFrame())).EndsWith("*"));
            const auto& open = wxDocManager::GetDocumentManager()->GetDocumentsVector();
            EXPECT_NE(std::find(open.begin(), open.end(), document), open.end());
            EXPECT_NE(app->mainFrame, nullptr);
            EXPECT_TRUE(app->mainFrame->IsShown());
            ui->shown.clear();
        };
        ui->answers = {platform::MsgAnswer::Yes};  // an overwrite question, were one asked
        ASSERT_TRUE(ClickRibbonButton(ID_TEST_SAVE));
        expectStopped("Save");
        ui->answers = {platform::MsgAnswer::Yes, platform::MsgAnswer::Yes};  // save changes, overwrite
        ASSERT_TRUE(ClickRibbonButton(ID_FILE_CLOSE, 0));
        expectStopped("Close");
        ui->answers = {platform::MsgAnswer::Yes, platform::MsgAnswer::Yes};
        ASSERT_TRUE(ClickRibbonButton(ID_APP_EXIT, 0));
        expectStopped("Exit");
        // The commands that read or reload the plan stop before their dialogs.
        for (int id : {ID_GRAPH_COLORS, ID_CHANNEL_SETUP, ID_TESTPLAN_IMPORT, ID_TESTPLAN_EXPORT, ID_TEST_EXPORT,
                       ID_DUMP_DATA}) {
            if (!IsEnabled(id)) continue;
            ModalResponder noDialog({});
            ASSERT_TRUE(ClickRibbonButton(id));
            expectStopped(FindRibbonItem(id)->text);
        }

        document->Modify(false);
        ASSERT_TRUE(document->Close() && document->DeleteAllViews());
    }
}

// Every edit command, each from its ribbon button, key or form: afterwards
// Exit asks about the shot and Cancel keeps the window and the document; Close
// and Exit answered No leave the file byte-identical, answered Yes write it.
TEST_F(OstaDocGuiTest, AfterEachEditExitAsksNoKeepsTheFileYesWritesIt) {
    const auto widen = [&] {
        app->mainFrame->SetSize(1600, 1000);
        return testsupport::WaitFor([&] { return app->mainFrame->GetSize().x == 1600; });
    };
    ASSERT_TRUE(widen());
    const std::string plan = PlanBuilder().Model("CHOSEN").WriteSet(folder / "chosen.set");
    struct Edit {
        const char* name;
        std::function<void(OstaDoc*)> run;
    };
    const std::vector<Edit> edits = {
        {"the plan form",
         [&](OstaDoc* document) {
             ASSERT_TRUE(ClickRibbonButton(ID_VIEW_TESTPLAN));
             auto* form = dynamic_cast<fvTestPlan*>(document->GetChildFrame()->GetViewById(kTestPlanViewId));
             ASSERT_NE(form, nullptr);
             auto* station = dynamic_cast<wxTextCtrl*>(form->GetControl(4052));
             ASSERT_TRUE(station);
             ASSERT_TRUE(testsupport::WaitFor([&] { return station->IsShownOnScreen(); }));
             station->ChangeValue("");
             ASSERT_TRUE(testsupport::TypeInto(*station, "North Sub 6"));
         }},
        {"Graph Colors",
         [&](OstaDoc*) {
             ModalResponder answers({[](wxDialog& dialog) {
                 dynamic_cast<dlgColorSetup&>(dialog).GetColorButton(0)->SetColour(wxColour(1, 2, 3));
                 testsupport::PressButton(dialog, wxID_OK);
             }});
             ASSERT_TRUE(ClickRibbonButton(ID_GRAPH_COLORS));
         }},
        {"Channel Setup",
         [&](OstaDoc*) {
             ModalResponder answers({[](wxDialog& dialog) {
                 wxChoice* travel = dynamic_cast<dlgChannelSetup&>(dialog).GetList(4050);  // the first travel
                 ASSERT_NE(travel, nullptr);
                 travel->SetSelection(travel->GetSelection() == 2 ? 3 : 2);
                 testsupport::PressButton(dialog, wxID_OK);
             }});
             ASSERT_TRUE(ClickRibbonButton(ID_CHANNEL_SETUP));
         }},
        {"F8 Contact Override",
         [&](OstaDoc* document) {
             ModalResponder answers({[](wxDialog& dialog) {
                 auto& contacts = dynamic_cast<dlgCTOverride&>(dialog);
                 contacts.operations[0].contactValue->ChangeValue("7.5");
                 contacts.operations[0].contactOn->SetValue(true);
                 testsupport::PressButton(dialog, wxID_OK);
             }});
             PressF8(*document);
         }},
        {"Use Plan",
         [&](OstaDoc*) {
             ModalResponder answers({Choose(plan), [](wxDialog& dialog) {
                                         auto& options = dynamic_cast<dlgImportTestPlanOptions&>(dialog);
                                         options.options = ImportTestPlanOptions{1, 0, 0, 0, 0};
                                         dialog.EndModal(wxID_OK);
                                     }});
             ASSERT_TRUE(ClickRibbonButton(ID_TESTPLAN_IMPORT));
         }},
    };
    struct Closing {
        const char* name;
        int command;
        platform::MsgAnswer answer;
    };
    const Closing closings[] = {{"Close -> No", ID_FILE_CLOSE, platform::MsgAnswer::No},
                                {"Close -> Yes", ID_FILE_CLOSE, platform::MsgAnswer::Yes},
                                {"Exit -> No", ID_APP_EXIT, platform::MsgAnswer::No},
                                {"Exit -> Yes", ID_APP_EXIT, platform::MsgAnswer::Yes}};
    int n = 0;
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        const std::string name = "edit" + std::to_string(++n) + ".dat";
        const std::string path = Shot(name, 1);
        const std::string question = "Do you want to save changes to " + name + "?";
        const auto openAndEdit = [&] {
            OstaDoc* document = Open(path);
            if (document) edit.run(document);
            return document;
        };
        OstaDoc* document = openAndEdit();
        ASSERT_NE(document, nullptr);
        ASSERT_TRUE(document->IsModified());

        ui->shown.clear();
        ui->answers = {platform::MsgAnswer::Cancel};
        ASSERT_TRUE(ClickRibbonButton(ID_APP_EXIT, 0));
        ASSERT_EQ(ui->shown.size(), 1u) << "Exit asks";
        EXPECT_EQ(ui->shown[0].text, question);
        EXPECT_EQ(ui->shown[0].defaultAnswer, platform::MsgAnswer::Yes);
        ASSERT_NE(app->mainFrame, nullptr);
        EXPECT_TRUE(app->mainFrame->IsShown());
        EXPECT_EQ(wxDocManager::GetDocumentManager()->GetDocumentsVector().size(), 1u) << "Cancel keeps the document";
        document->Modify(false);  // closing asks no question then
        ASSERT_TRUE(document->Close() && document->DeleteAllViews());

        for (const Closing& closing : closings) {
            SCOPED_TRACE(closing.name);
            const std::string before = testsupport::ReadFile(Shot(name, 1));  // the shot as it came
            document = openAndEdit();
            ASSERT_NE(document, nullptr);
            ASSERT_TRUE(document->IsModified());
            ui->shown.clear();
            ui->answers = {closing.answer};
            if (closing.answer == platform::MsgAnswer::Yes) ui->answers.push_back(platform::MsgAnswer::Yes);  // overwrite
            if (closing.command == ID_APP_EXIT) {
                ExitAndStartAgain();
                ASSERT_TRUE(widen());
            } else {
                ASSERT_TRUE(ClickRibbonButton(ID_FILE_CLOSE, 0));
            }
            ASSERT_FALSE(ui->shown.empty());
            EXPECT_EQ(ui->shown[0].text, question);
            EXPECT_TRUE(wxDocManager::GetDocumentManager()->GetDocumentsVector().empty());
            if (closing.answer == platform::MsgAnswer::No) {
                EXPECT_EQ(ui->shown.size(), 1u);
                EXPECT_TRUE(testsupport::ReadFile(path) == before) << "No keeps the file byte-identical";
            } else {
                EXPECT_FALSE(testsupport::ReadFile(path) == before) << "Yes writes the edit";
            }
        }
    }
    ui->shown.clear();
}

// A field of the plan form and the edit a user makes in it: typed into a
// text or number field, the check box clicked, or a list's item picked from
// its drop-down with the keyboard; then whether a plan holds it.
struct FormEdit {
    const char* name;
    int id;
    const char* typed;  // null: the check box is clicked, or the list's item picked
    std::function<bool(const TestPlanRecord&)> holds;
    int item = -1;  // the list's item picked: the one above the item shown
};

const std::vector<FormEdit>& FormEdits() {
    static const std::vector<FormEdit> edits = {
        {"Company", 4049, "FORMCO", [](const TestPlanRecord& plan) { return FieldText(plan.company) == "FORMCO"; }},
        {"Contact Low (Open)", 4065, "1.50", [](const TestPlanRecord& plan) { return plan.ctOpenLow == 1.5; }},
        {"Pass / Fail", 4360, nullptr, [](const TestPlanRecord& plan) { return plan.passFailCheck == 0; }},
        // "No Resistor" shown, "< 1000 OHMS" picked: the resistor bit and the low range.
        {"Resistor (list)", 4344, nullptr,
         [](const TestPlanRecord& plan) { return (plan.rateFlags & 0x86) == 0x82; }, 2},
    };
    return edits;
}

// Picks the item above the one shown in the list as a user does: a click
// opens its drop-down, Up moves to the item and Return takes it.
void PickItemAbove(wxChoice& list) {
    testsupport::ClickOn(list);
    wxUIActionSimulator keys;
    keys.Char(WXK_UP);
    wxTheApp->Yield(true);
    keys.Char(WXK_RETURN);
    wxTheApp->Yield(true);
}

// The typed edits of the plan form and the report of a modified shot, for
// every command that reads, reloads or writes the plan or the shot while an
// edit stands in the form (typed, not yet stored): afterwards the form still
// shows it, the document's plan and every file written hold it, and the saved
// shot's Pdf/ reports are byte-identical unless the shot was saved; the
// report of the changes is the temporary report the export question names.
// Close and Exit answered Yes write the edit into the shot, answered No leave
// the shot byte-identical, and Cancel keeps the edit on screen and the mark.
// One test a field, so that each runs within a test's time.
class PlanFormEditGuiTest : public OstaDocGuiTest, public testing::WithParamInterface<std::size_t> {};

TEST_P(PlanFormEditGuiTest, EveryCommandSeesTheEditTypedInThePlanForm) {
    const FormEdit& edit = FormEdits()[GetParam()];
    const auto widen = [&] {
        app->mainFrame->SetSize(1600, 1000);
        return testsupport::WaitFor([&] { return app->mainFrame->GetSize().x == 1600; });
    };
    ASSERT_TRUE(widen());
    const std::string other = PlanBuilder().Model("OTHER").WriteSet(folder / "other.set");
    const std::string exported = (folder / "exported.set");
    testsupport::TempDir thumb;  // the thumb drive's medium
    int thumbPlans = 0;
    struct Command {
        const char* name;
        std::function<void()> run;
        bool saves;          // the shot file is written
        bool closes = false;  // the document is gone
        bool stores = true;   // the document's plan holds the edit (a Cancel asked first may leave it unstored)
    };
    using A = platform::MsgAnswer;
    std::string shotName;  // the shot of the row in hand
    // Close or Exit from its ribbon button, the question answered (Yes saves
    // over the shot's own file, which asks once more).
    const auto closing = [&](int id, A answer) {
        return [&, id, answer] {
            ui->answers = {answer};
            if (answer == A::Yes) ui->answers.push_back(A::Yes);
            if (id == ID_APP_EXIT && answer != A::Cancel) {
                ExitAndStartAgain();
                ASSERT_TRUE(widen());
            } else {
                ASSERT_TRUE(ClickRibbonButton(id, 0));
            }
            EXPECT_TRUE(ui->answers.empty()) << "every answer was asked for";
            ASSERT_FALSE(ui->shown.empty());
            EXPECT_EQ(ui->shown[0].text, "Do you want to save changes to " + shotName + "?");
        };
    };
    const std::vector<Command> commands = {
        {"Graph Colors",
         [&] {
             ModalResponder answers({[](wxDialog& dialog) { testsupport::PressButton(dialog, wxID_OK); }});
             ASSERT_TRUE(ClickRibbonButton(ID_GRAPH_COLORS));
         },
         false},
        {"Channel Setup",
         [&] {
             ModalResponder answers({[](wxDialog& dialog) { testsupport::PressButton(dialog, wxID_OK); }});
             ASSERT_TRUE(ClickRibbonButton(ID_CHANNEL_SETUP));
         },
         false},
        {"Use Plan (colours and channels)",
         [&] {
             ModalResponder answers({Choose(other), [](wxDialog& dialog) {
                                         dynamic_cast<dlgImportTestPlanOptions&>(dialog).options =
                                             ImportTestPlanOptions{0, 1, 1, 0, 0};
                                         dialog.EndModal(wxID_OK);
                                     }});
             ASSERT_TRUE(ClickRibbonButton(ID_TESTPLAN_IMPORT));
         },
         false},
        {"Export Plan to the file system",
         [&] {
             std::filesystem::remove(exported);
             ModalResponder answers({ChooseExportPlace(dlgExportTestPlanChoose::kFileSystem), Choose(exported)});
             ASSERT_TRUE(ClickRibbonButton(ID_TESTPLAN_EXPORT));
         },
         false},
        {"Export Plan to the thumb drive",
         [&] {
             ModalResponder answers({[](wxDialog& dialog) {
                                         dynamic_cast<dlgExportTestPlanChoose&>(dialog).choice =
                                             dlgExportTestPlanChoose::kThumbDrive;
                                         dialog.EndModal(wxID_OK);
                                     },
                                     [&](wxDialog& dialog) {
                                         auto& drive = dynamic_cast<dlgThumbDrive&>(dialog);
                                         app->LastThumbDrive = thumb.path();
                                         drive.deviceType = 0;
                                         drive.recordNumber = ++thumbPlans;
                                         drive.nextAvailable = 0;
                                         dialog.EndModal(wxID_OK);
                                     }});
             // A value the compact form drops is asked about: written as it holds it.
             ui->answers = {platform::MsgAnswer::Yes};
             ASSERT_TRUE(ClickRibbonButton(ID_TESTPLAN_EXPORT));
             ui->answers.clear();
         },
         false},
        {"Test Export -> No",
         [&] {
             ui->answers = {platform::MsgAnswer::No};
             ASSERT_TRUE(ClickRibbonButton(ID_TEST_EXPORT));
         },
         false},
        {"Test Export -> Yes",
         [&] {
             ui->answers = {platform::MsgAnswer::Yes, platform::MsgAnswer::Yes};  // save first, overwrite
             ASSERT_TRUE(ClickRibbonButton(ID_TEST_EXPORT));
         },
         true},
        {"Dump Data",
         [&] {
             ModalResponder answers({[](wxDialog& dialog) { dialog.EndModal(wxID_CANCEL); }});
             ASSERT_TRUE(ClickRibbonButton(ID_DUMP_DATA));
         },
         false},
        {"Save (Ctrl+S)",
         [&] {
             ui->answers = {A::Yes};  // over the shot's own file
             wxUIActionSimulator().Char('S', wxMOD_CONTROL);
             ASSERT_TRUE(testsupport::WaitFor([&] { return ui->answers.empty(); })) << "Ctrl+S did not save";
         },
         true},
        {"Close -> Yes", closing(ID_FILE_CLOSE, A::Yes), true, true},
        {"Close -> No", closing(ID_FILE_CLOSE, A::No), false, true},
        {"Close -> Cancel", closing(ID_FILE_CLOSE, A::Cancel), false, false, false},
        {"Exit -> Yes", closing(ID_APP_EXIT, A::Yes), true, true},
        {"Exit -> No", closing(ID_APP_EXIT, A::No), false, true},
        {"Exit -> Cancel", closing(ID_APP_EXIT, A::Cancel), false, false, false},
    };
    int n = 0;
    for (const Command& command : commands) {
        SCOPED_TRACE(command.name);
        const std::string name = "typed" + std::to_string(++n);
        shotName = name + ".dat";
        const std::string path = ShotFileBuilder()
                                     .Type(1)
                                     .Plan(PlanBuilder().Model("FIXTURE-7").PassFailCheck(1))
                                     .Channel(1, ContactTrace(400, {100}))
                                     .Write(folder / (name + ".dat"));
        OstaDoc* document = Open(path);
        ASSERT_NE(document, nullptr);
        const hcExportPaths reports = MakeExportPaths(path);
        const std::string savedShot = testsupport::ReadFile(path);
        const std::string savedReport = testsupport::ReadFile(reports.reportPdf);
        const std::string savedGraphs = testsupport::ReadFile(reports.graphPdf);
        ASSERT_FALSE(savedReport.empty() || savedGraphs.empty());

        wxWindow* field = ShownPlanField(document, edit.id);
        ASSERT_NE(field, nullptr);
        const auto shows = [&] {
            if (auto* box = dynamic_cast<wxCheckBox*>(field)) return !box->GetValue();
            if (auto* list = dynamic_cast<wxChoice*>(field)) return list->GetSelection() == edit.item;
            return dynamic_cast<wxTextCtrl*>(field)->GetValue() == edit.typed;
        };
        if (edit.typed) {
            dynamic_cast<wxTextCtrl*>(field)->ChangeValue("");
            ASSERT_TRUE(testsupport::TypeInto(*field, edit.typed));
        } else if (auto* list = dynamic_cast<wxChoice*>(field)) {
            ASSERT_EQ(list->GetSelection(), edit.item + 1) << "the item below the one picked is shown";
            PickItemAbove(*list);
        } else {
            testsupport::ClickOn(*field);
        }
        ASSERT_TRUE(testsupport::WaitFor(shows)) << "the edit is on screen";
        ASSERT_FALSE(edit.holds(document->test.plan)) << "typed, not yet stored";
        ASSERT_TRUE(document->IsModified());

        ui->shown.clear();
        command.run();
        if (command.closes) {
            EXPECT_TRUE(wxDocManager::GetDocumentManager()->GetDocumentsVector().empty());
            auto reloaded = std::make_unique<ostaTest>();
            ASSERT_TRUE(reloaded->Load(path));
            EXPECT_EQ(edit.holds(reloaded->plan), command.saves) << "the shot file";
            if (!command.saves) {
                EXPECT_TRUE(testsupport::ReadFile(path) == savedShot) << "No keeps the shot";
                EXPECT_TRUE(testsupport::ReadFile(reports.reportPdf) == savedReport) << "Pdf/ report replaced";
            }
            continue;
        }
        EXPECT_TRUE(shows()) << "the form still shows the edit";
        if (command.stores) {
            EXPECT_TRUE(edit.holds(document->test.plan)) << "the document's plan holds it";
        }
        EXPECT_EQ(document->IsModified(), !command.saves);
        wxAuiNotebook* tabs = app->mainFrame->GetNotebook();
        EXPECT_EQ(tabs->GetPageText(tabs->GetPageIndex(document->GetChildFrame())).EndsWith("*"), !command.saves)
            << "the tab's mark";
        if (std::string(command.name) == "Export Plan to the file system") {
            auto written = std::make_unique<ostaGlobals>();
            ASSERT_EQ(written->LoadPlan(exported), 1);
            EXPECT_TRUE(edit.holds(written->plan)) << "the exported plan holds it";
        }
        if (std::string(command.name) == "Export Plan to the thumb drive") {
            std::string plan;
            char name[16];
            std::snprintf(name, sizeof name, "PLAN_%03d", thumbPlans);
            for (const auto& entry : std::filesystem::recursive_directory_iterator(thumb.path()))
                if (entry.path().filename() == name) plan = entry.path().string();
            ASSERT_FALSE(plan.empty()) << "no " << name << " on the drive";
            // Only the Company has no place in the compact form.
            const bool company = std::string(edit.name) == "Company";
            ASSERT_EQ(ui->shown.size(), company ? 1u : 0u);
            if (company) {
                EXPECT_NE(ui->shown[0].text.find("Company: \"FORMCO\" is not kept"), std::string::npos)
                    << ui->shown[0].text;
            }
            // The instrument's compact plan of the plan holding the edit,
            // as far as that format holds the field.
            const std::string expected = folder / "expected.plan";
            ostaGlobals& record = document->test;
            const std::uint32_t mode = record.devicePlanMode;
            record.devicePlanMode = 1;
            ASSERT_EQ(record.SavePlan(expected), 1);
            record.devicePlanMode = mode;
            EXPECT_TRUE(testsupport::ReadFile(plan) == testsupport::ReadFile(expected))
                << "the plan on the drive is the plan the form shows";
        }
        if (std::string(command.name).starts_with("Test Export")) {
            ASSERT_FALSE(ui->shown.empty());
            EXPECT_NE(ui->shown[0].text.find(platform::NameForDisplay(reports.tempReportPdf)), std::string::npos)
                << ui->shown[0].text;
            EXPECT_EQ(testsupport::ReadFile(reports.xml).find("FORMCO") != std::string::npos,
                      std::string(edit.name) == "Company")
                << "the XML report holds the typed company";
        }
        if (command.saves) {
            auto reloaded = std::make_unique<ostaTest>();
            ASSERT_TRUE(reloaded->Load(path));
            EXPECT_TRUE(edit.holds(reloaded->plan)) << "the saved shot holds it";
        } else {
            EXPECT_TRUE(testsupport::ReadFile(path) == savedShot) << "the shot file was written";
            EXPECT_TRUE(testsupport::ReadFile(reports.reportPdf) == savedReport) << "Pdf/ report replaced";
            EXPECT_TRUE(testsupport::ReadFile(reports.graphPdf) == savedGraphs) << "Pdf/ graph report replaced";
        }
        if (std::string(command.name) == "Test Export -> No") {
            EXPECT_GT(platform::PdfPageCount(reports.tempReportPdf), 0) << "the report where the question said";
            EXPECT_GT(platform::PdfPageCount(reports.tempGraphPdf), 0);
        }
        document->Modify(false);  // closing asks no question then
        ASSERT_TRUE(document->Close() && document->DeleteAllViews());
    }
    ui->shown.clear();
}

INSTANTIATE_TEST_SUITE_P(EveryField, PlanFormEditGuiTest, testing::Range<std::size_t>(0, FormEdits().size()),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                             std::string name;
                             for (const char* c = FormEdits()[info.param].name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

// Exit with two and three edited documents, answered in every order of Yes,
// No and Cancel: a Cancel keeps the program, every document, its "*" and the
// edit on screen as they were, also for the ones answered No before it; an
// exit that goes ahead writes the documents answered Yes and leaves those
// answered No byte-identical.
TEST_F(OstaDocGuiTest, ACancelledExitKeepsEveryMarkAndEdit) {
    using A = platform::MsgAnswer;
    std::vector<std::vector<A>> orders;
    for (int count : {2, 3}) {
        std::set<std::vector<A>> seen;
        for (int code = 0; code < (count == 2 ? 9 : 27); ++code) {
            std::vector<A> order;
            for (int i = 0, c = code; i < count; ++i, c /= 3) {
                order.push_back(c % 3 == 0 ? A::Yes : c % 3 == 1 ? A::No : A::Cancel);
                if (order.back() == A::Cancel) break;  // nothing more is asked
            }
            order.resize(count, A::Ok);  // Ok: not asked
            if (seen.insert(order).second) orders.push_back(order);
        }
    }
    int n = 0;
    for (const std::vector<A>& order : orders) {
        std::string trace;
        for (A answer : order) trace += answer == A::Yes ? "Y" : answer == A::No ? "N" : answer == A::Cancel ? "C" : "-";
        SCOPED_TRACE(trace);
        struct Edited {
            std::string path, before;
            OstaDoc* document;
            wxTextCtrl* company;
        };
        std::vector<Edited> docs;
        for (std::size_t i = 0; i < order.size(); ++i) {
            const std::string path = Shot("exit" + std::to_string(++n) + ".dat", 1);
            OstaDoc* document = Open(path);
            ASSERT_NE(document, nullptr);
            auto* company = dynamic_cast<wxTextCtrl*>(ShownPlanField(document, 4049));
            ASSERT_NE(company, nullptr);
            company->ChangeValue("");
            ASSERT_TRUE(testsupport::TypeInto(*company, "FORMCO"));
            docs.push_back({path, testsupport::ReadFile(path), document, company});
        }
        const bool cancelled = std::find(order.begin(), order.end(), A::Cancel) != order.end();
        ui->shown.clear();
        ui->answers.clear();
        for (A answer : order) {
            if (answer == A::Ok) break;
            ui->answers.push_back(answer);
            if (answer == A::Yes) ui->answers.push_back(A::Yes);  // overwrite the shot
        }
        if (cancelled) {
            ASSERT_TRUE(ClickRibbonButton(ID_APP_EXIT, 0));
            EXPECT_TRUE(ui->answers.empty()) << "every answer was asked for";
            ASSERT_NE(app->mainFrame, nullptr);
            wxAuiNotebook* tabs = app->mainFrame->GetNotebook();
            for (std::size_t i = 0; i < docs.size(); ++i) {
                SCOPED_TRACE(i);
                const bool saved = order[i] == A::Yes;
                EXPECT_EQ(docs[i].document->IsModified(), !saved);
                EXPECT_EQ(tabs->GetPageText(tabs->GetPageIndex(docs[i].document->GetChildFrame())).EndsWith("*"),
                          !saved);
                EXPECT_EQ(docs[i].company->GetValue(), "FORMCO");
                EXPECT_EQ(testsupport::ReadFile(docs[i].path) == docs[i].before, !saved);
            }
            for (const Edited& open : docs) {
                open.document->Modify(false);
                ASSERT_TRUE(open.document->Close() && open.document->DeleteAllViews());
            }
        } else {
            ExitAndStartAgain();
            EXPECT_TRUE(ui->answers.empty()) << "every answer was asked for";
            for (std::size_t i = 0; i < docs.size(); ++i) {
                SCOPED_TRACE(i);
                auto reloaded = std::make_unique<ostaTest>();
                ASSERT_TRUE(reloaded->Load(docs[i].path));
                EXPECT_EQ(FieldText(reloaded->plan.company) == "FORMCO", order[i] == A::Yes);
                if (order[i] == A::No) { EXPECT_TRUE(testsupport::ReadFile(docs[i].path) == docs[i].before); }
            }
            app->mainFrame->SetSize(1600, 1000);
        }
    }
    ui->shown.clear();
}

}  // namespace
