// A wx document and view built on the framework bases: opening a test runs
// the automatic export in the export dialog through the report exporter
// program, and the view's PDF viewer shows the report's first page.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/docview.h>
#include <wx/frame.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "framework/app/hcAppBase.h"
#include "framework/app/hcWinApp.h"
#include "framework/doc/hcDocument.h"
#include "framework/doc/hcPdfViewerWidget.h"
#include "framework/doc/hcTest.h"
#include "framework/doc/hcView.h"
#include "framework/util/hcFiles.h"
#include "platform/image/image_file.h"
#include "platform/pdfview/pdf_pages.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/gui_test_main/gui_probe.h"
#include "testsupport/gui_test_main/gui_test_main.h"

namespace {

class ExporterApp : public hcAppBase {
public:
    ExporterApp() : hcAppBase("Doc View Test") {}
    std::string GetReportTemplateName() override { return "ostareport.mrt"; }
    std::string GetReportSchemaName() override { return "ostareport.xsd"; }
};

// A test whose XML report is a prepared report of the exporter's fixtures.
class FixtureTest : public hcTest {
public:
    int Load(const std::string& p) override { return std::filesystem::exists(p) ? hcTest::Load(p) : 0; }
    // The report and the page pictures it names beside it, as a test's export writes them.
    int ExportXml(const std::string& xmlPath, hcView*) override {
        ++xmlExports;
        const std::string folder = std::filesystem::path(xmlPath).parent_path();
        for (const char* picture : {"close_noresistors1.bmp", "close_noresistors3.bmp"}) {
            if (!platform::image::SaveImageFile(platform::image::Image(400, 300, 0x336699), folder + "/" + picture,
                                                platform::image::FileFormat::Bmp))
                return 0;
        }
        return ShellCopyFile(HC_REPORT_FIXTURE, xmlPath) ? 1 : 0;
    }
    int Save(const std::string& p, bool saveAs) override {
        return (!saveAs || ShellCopyFile(path, p)) && hcTest::Load(p);
    }
    int xmlExports = 0;
};

class FixtureDoc : public hcDocument {
public:
    hcTest* GetTest() override { return &test; }
    FixtureTest test;
    wxDECLARE_DYNAMIC_CLASS(FixtureDoc);
};
wxIMPLEMENT_DYNAMIC_CLASS(FixtureDoc, wxDocument);

// A view in a frame of its own that shows the report, as a report pane does.
class ReportShowingView : public hcView {
public:
    bool OnCreate(wxDocument*, long) override {
        frame_ = new wxFrame(nullptr, wxID_ANY, "report", wxPoint(0, 0), wxSize(500, 400));
        SetFrame(frame_);
        CreateViewWindow(frame_);
        frame_->Show();
        return true;
    }
    void OnInitialUpdate() override {
        hcView::OnInitialUpdate();
        ShowPdfViewer();
    }
    bool OnClose(bool deleteWindow) override {
        if (!hcView::OnClose(deleteWindow)) return false;
        if (deleteWindow && frame_) frame_->Destroy();
        frame_ = nullptr;
        return true;
    }
    hcPdfViewerWidget* Widget() {
        return dynamic_cast<hcPdfViewerWidget*>(GetViewWindow()->FindWindow(kPdfViewerId));
    }

private:
    wxFrame* frame_ = nullptr;
    wxDECLARE_DYNAMIC_CLASS(ReportShowingView);
};
wxIMPLEMENT_DYNAMIC_CLASS(ReportShowingView, wxView);

// The report pane: it shows the report PDF that other views export, and
// lets go of it around every exporter run.
class ReportPaneView : public ReportShowingView {
public:
    ReportPaneView() { viewType = kViewShowsReportPdf; }
    std::uint32_t GetViewFlags() override { return kViewShowsReportPdf; }
    int ExportsOnOpen() override { return 0; }
};

using testsupport::ShownColour;
using testsupport::WaitFor;

class DocViewTest : public testing::Test {
protected:
    void SetUp() override {
        HC_REQUIRE_DISPLAY();
        app.InstallDir = install.path();
        app.ExporterPath = HC_REPORT_EXPORTER;
        app.ReportViewEnabled = 1;
        for (const char* name : {"ostareport.mrt", "ostareport.xsd"}) {
            ASSERT_TRUE(ShellCopyFile(std::string(HC_INSTALL_SOURCE_DIR) + "/" + name, install / name));
        }
        testPath = tests.WriteFile("Shot 1.dat", "shot");
        // File times count in whole seconds: the test and the template are
        // older than any report made now.
        auto past = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(10);
        for (const std::string& path : {testPath, install / "ostareport.mrt"}) {
            std::filesystem::last_write_time(path, past);
        }
        manager = std::make_unique<wxDocManager>();
        new wxDocTemplate(manager.get(), "Test", "*.dat", "", "dat", "FixtureDoc", "ReportShowingView",
                          CLASSINFO(FixtureDoc), CLASSINFO(ReportShowingView));
    }
    void TearDown() override {
        if (manager) manager->CloseDocuments(true);
        manager.reset();
    }
    FixtureDoc* Open() {
        return dynamic_cast<FixtureDoc*>(manager->CreateDocument(wxString::FromUTF8(testPath), wxDOC_SILENT));
    }

    testsupport::TempDir install;
    testsupport::TempDir tests;
    ExporterApp app;
    platform::ScopedScriptedUi ui;
    std::string testPath;
    std::unique_ptr<wxDocManager> manager;
};

TEST_F(DocViewTest, OpeningATestExportsItsReportAndShowsIt) {
    auto* document = Open();
    ASSERT_NE(document, nullptr);
    for (const auto& shown : ui->shown) ADD_FAILURE() << shown.text;

    EXPECT_EQ(document->test.xmlExports, 1);
    EXPECT_EQ(document->ReportReady, 1);
    const std::string report = tests / "Pdf/Shot 1.pdf";
    EXPECT_GE(platform::PdfPageCount(report), 1);

    auto* view = dynamic_cast<ReportShowingView*>(document->GetFirstView());
    ASSERT_NE(view, nullptr);
    hcPdfViewerWidget* widget = view->Widget();
    ASSERT_NE(widget, nullptr);
    EXPECT_NE(view->Viewer.documentId, 0u);
    EXPECT_EQ(widget->DocumentId(), view->Viewer.documentId);
    ASSERT_TRUE(WaitFor([&] { return widget->IsShownOnScreen() && !widget->Spread().pages.empty(); }));
    EXPECT_EQ(widget->Spread().pages[0].index, 0);
    // The page's paper is white inside its margin; the viewer's grey lies
    // around it. The layout settles as the window takes its size: read both
    // from the spread shown at the time.
    auto pageShown = [&] {
        const platform::PdfPlacedPage& page = widget->Spread().pages.at(0);
        return ShownColour(widget, wxPoint(page.x + 3, page.y + page.height - 3)) == *wxWHITE &&
               ShownColour(widget, wxPoint(page.x - 2, page.y + page.height / 2)) == wxColour(128, 128, 128);
    };
    EXPECT_TRUE(WaitFor(pageShown));

    // A second open of a test whose reports are all newer: nothing is exported again.
    manager->CloseDocuments(true);
    auto* again = Open();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->test.xmlExports, 0);

    TearDown();
    // The viewer kept its state in the user's folder, not the install folder.
    EXPECT_TRUE(std::filesystem::exists(app.RunTimeFolder(hcUserFolderKind::Config) + "/pdfControls.dat"));
    EXPECT_FALSE(std::filesystem::exists(install / "pdfControls.dat"));
}

// Saved under a new name, the document remakes its report there, and the
// report pane, closed during the exporter run, shows the new report.
TEST_F(DocViewTest, SaveRemakesTheReportTheReportPaneShows) {
    auto* document = Open();
    ASSERT_NE(document, nullptr);
    auto* pane = new ReportPaneView;
    pane->SetDocument(document);
    pane->OnCreate(document, 0);
    pane->OnInitialUpdate();
    ASSERT_NE(pane->Widget(), nullptr);
    const std::uint32_t shownBefore = pane->Viewer.documentId;
    EXPECT_NE(shownBefore, 0u);
    EXPECT_EQ(document->GetViewByType(kViewShowsReportPdf), pane);

    document->Modify(true);
    const std::string saved = tests / "Saved/Shot 2.dat";
    std::filesystem::create_directories(tests / "Saved");
    ASSERT_TRUE(document->OnSaveDocument(wxString::FromUTF8(saved)));
    for (const auto& shown : ui->shown) ADD_FAILURE() << shown.text;
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(std::string(document->GetFilename().utf8_str()), saved);
    EXPECT_EQ(document->test.xmlExports, 2);
    EXPECT_GE(platform::PdfPageCount(tests / "Saved/Pdf/Shot 2.pdf"), 1);
    EXPECT_NE(pane->Viewer.documentId, 0u);
    EXPECT_NE(pane->Viewer.documentId, shownBefore);
    EXPECT_EQ(pane->Widget()->DocumentId(), pane->Viewer.documentId);
}

// Closing a modified document asks through the UI services: Cancel keeps it
// open and modified, No closes it without saving.
TEST_F(DocViewTest, ClosingAModifiedDocumentAsksWhetherToSave) {
    auto* document = Open();
    ASSERT_NE(document, nullptr);
    ui->shown.clear();
    document->Modify(true);

    ui->answers.push_back(platform::MsgAnswer::Cancel);
    EXPECT_FALSE(document->Close());
    ASSERT_EQ(ui->shown.size(), 1u);
    EXPECT_EQ(ui->shown[0].buttons, platform::MsgButtons::YesNoCancel);
    EXPECT_NE(ui->shown[0].text.find("Shot 1"), std::string::npos);
    EXPECT_TRUE(document->IsModified());

    ui->answers.push_back(platform::MsgAnswer::No);
    EXPECT_TRUE(document->Close());
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(testsupport::ReadFile(testPath), "shot");
}

}  // namespace

namespace {

// A view that notes when it remakes its report and when it is updated.
class NotingView : public hcView {
public:
    void UpdateReport() override { notes->push_back(name + " report"); }
    void OnUpdate(wxView*, wxObject*) override { notes->push_back(name + " update"); }
    std::vector<std::string>* notes = nullptr;
    std::string name;
};

TEST(DocView, UpdateAllReportsRemakesEachReportBeforeItsViewsUpdate) {
    HC_REQUIRE_DISPLAY();
    std::vector<std::string> notes;
    wxDocManager manager;
    auto* docTemplate = new wxDocTemplate(&manager, "Test", "*.dat", "", "dat", "FixtureDoc", "NotingView",
                                          CLASSINFO(FixtureDoc), CLASSINFO(wxView));
    for (const char* name : {"a", "b"}) {
        auto* document = new FixtureDoc;
        document->SetDocumentTemplate(docTemplate);
        manager.AddDocument(document);
        auto* view = new NotingView;
        view->notes = &notes;
        view->name = name;
        view->SetDocument(document);
    }
    // A wx application object makes itself the running one; the test's own
    // comes back afterwards.
    wxAppConsole* running = wxApp::GetInstance();
    {
        hcWinApp app("Ostaline");
        app.UpdateAllReports();
    }
    wxApp::SetInstance(running);
    EXPECT_EQ(notes, (std::vector<std::string>{"a report", "a update", "b report", "b update"}));
    manager.CloseDocuments(true);
}

}  // namespace
