// Tickwell's printing in the running program under Xvfb: the print commands
// of a shot, an overlay and a slow close printed into PDF files and their
// pages counted and read; the paper chosen in Print Setup in every job; the
// report PDF's graph pages added by the view.

#include <gtest/gtest.h>
#include <wx/print.h>
#include <wx/uiaction.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/hcAppBase.h"
#include "framework/util/hcFiles.h"
#include "platform/image/image_file.h"
#include "platform/pdf/tests/pdf_probe.h"
#include "testsupport/gui_test_main/gui_test_main.h"
#include "testsupport/gui_test_main/page_setup_answer.h"
#include "testsupport/records/plan_builder.h"
#include "testsupport/records/shot_file_builder.h"
#include "tickwell/app/document/CTimerDoc.h"
#include "tickwell/app/plans/PlanFiles.h"
#include "tickwell/app/plans/PlanSelection.h"
#include "tickwell/app/printing/tests/pdf_print_sink.h"
#include "tickwell/app/shell/TimerCommands.h"
#include "tickwell/app/shotfiles/FileListPrintout.h"
#include "tickwell/app/tests/timer_app_gui_fixture.h"
#include "tickwell/app/view/CTimerView.h"
#include "tickwell/app/view/CursorReadout.h"
#include "platform/chart/chart_panel.h"
#include "testsupport/common/temp_dir.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/helpers/twStrings.h"
#include "tickwell/records/record/twGlobals.h"

namespace {

// The control bar of the print preview frame that is shown; null when none is.
wxPreviewControlBar* ShownPreviewBar() {
    for (wxWindow* window : wxTopLevelWindows) {
        if (!dynamic_cast<wxPreviewFrame*>(window)) continue;
        for (wxWindow* child : window->GetChildren()) {
            if (auto* found = dynamic_cast<wxPreviewControlBar*>(child)) return found;
        }
    }
    return nullptr;
}

using testsupport::PlanBuilder;
using testsupport::ShotFileBuilder;

constexpr int kSamples = 12000;
constexpr int kPageTable = 1200;  // four graph pages of 19 slots
constexpr int kPageSlots = 19;

// A shot whose plan shows contact 3 on graph page 0 and travel 1 on graph page 2.
std::string WriteShot(const std::string& path, std::uint16_t type) {
    PlanBuilder plan;
    plan.U16(kPageTable, 3).U16(kPageTable + 2 * (2 * kPageSlots + 16), 1);
    ShotFileBuilder shot;
    shot.SetForm(ShotFileBuilder::Form::Tickwell)
        .Type(type)
        .Plan(plan)
        .Channel(3, testsupport::ContactTrace(kSamples, {2000}))
        .Channel(28, testsupport::TravelRamp(kSamples, 2000, 2400, 10, 140));
    return shot.Write(path);
}

int PdfPages(const std::string& path) {
    auto pdf = pdfprobe::Open(path);
    return pdf ? pdf->pages() : -1;
}

// Marks the rows given, as the user would in the plan chooser, and ends with OK.
class MarkingPlanChooser final : public PlanChooser {
public:
    explicit MarkingPlanChooser(std::vector<bool> rows) : rows_(std::move(rows)) { SetPlanDialogs(this); }
    ~MarkingPlanChooser() override { SetPlanDialogs(nullptr); }
    bool RunPlanSelection(PlanSelection& selection) override { return selection.Confirm(rows_); }

private:
    std::vector<bool> rows_;
};

class TimerPrintGuiTest : public TimerAppGuiTest {
protected:
    void TearDown() override {
        platform::chart::PrintSetup() = wxPageSetupDialogData();  // the program's setup lasts for the run
        TimerAppGuiTest::TearDown();
    }
    void Start() {
        ASSERT_TRUE(app->InitInstance({"Tickwell"}));
        CopyField(g_shotFolder, folder.path().c_str(), sizeof g_shotFolder);
        ui->shown.clear();  // the first start's note of a missing SYSTEM.CNF
    }

    static CTimerView* ViewOf(wxDocument* document) {
        return document ? dynamic_cast<CTimerView*>(document->GetFirstView()) : nullptr;
    }

    // The pages of each job the command printed.
    std::vector<int> PrintedPages(int command, tickwell::ViewPrintFlags flags, CTimerView& view) {
        PdfPrintSink printer(folder / ("job" + std::to_string(++jobs_)));
        view.printFlags = flags;
        EXPECT_TRUE(app->mainFrame->RouteCommand(command));
        EXPECT_EQ(view.printFlags.Mode(), tickwell::PrintMode::Combined) << "the flags are cleared";
        std::vector<int> pages;
        for (const std::string& file : printer.files) pages.push_back(PdfPages(file));
        return pages;
    }

private:
    int jobs_ = 0;
};

TEST_F(TimerPrintGuiTest, PrintJobsCountTheirPagesBySubjectModeAndOption) {
    HC_REQUIRE_DISPLAY();
    Start();
    CTimerView* single = ViewOf(app->OpenDocumentFile(WriteShot(folder / "SHOT01.DAT", 3)));
    CTimerView* slowClose = ViewOf(app->OpenDocumentFile(WriteShot(folder / "SLOW.DAT", kShotSlowClose)));
    WriteShot(folder / "A.DAT", 0);
    WriteShot(folder / "B.DAT", 1);
    CTimerView* overlay = ViewOf(app->OpenOverlayDocument({"A\t01/02/26", "B\t01/02/26"}));
    ASSERT_TRUE(single && slowClose && overlay);
    const tickwell::ViewPrintFlags plain{0, 0}, tabulated{1, 0}, graphic{0, 1};
    const struct {
        const char* name;
        CTimerView* view;
        int command;
        tickwell::ViewPrintFlags flags;
        int option;
        std::vector<int> pages;
    } cases[] = {
        {"single, Print Tabulated", single, ID_PRINT_TABULATED, plain, 0, {1}},
        {"single, Print Tabulated, plan page", single, ID_PRINT_TABULATED, plain, 1, {2}},
        {"single, Print", single, ID_FILE_PRINT, plain, 1, {4}},
        {"single, Print in graphic mode", single, ID_FILE_PRINT, graphic, 0, {2}},
        {"single, Print Graphic", single, ID_PRINT_GRAPHIC, plain, 0, {1}},
        {"single, Print All", single, ID_PRINT_ALL, plain, 1, {2, 1}},
        {"overlay, Print Tabulated, plan page", overlay, ID_PRINT_TABULATED, plain, 1, {4}},
        {"overlay, Print", overlay, ID_FILE_PRINT, plain, 0, {4}},
        {"overlay, Print in graphic mode", overlay, ID_FILE_PRINT, graphic, 0, {1}},
        {"slow close, Print", slowClose, ID_FILE_PRINT, plain, 1, {1}},
        {"slow close, Print Tabulated", slowClose, ID_FILE_PRINT, tabulated, 1, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.view->GetFrame()->Raise();
        static_cast<wxMDIChildFrame*>(c.view->GetFrame())->Activate();
        c.view->Activate(true);
        g_systemConfig.printTestPlan = static_cast<std::uint16_t>(c.option);
        EXPECT_EQ(PrintedPages(c.command, c.flags, *c.view), c.pages);
    }
    for (const auto& shown : ui->shown) ADD_FAILURE() << shown.text;
}

// A results page of 24 contacts with resistors prints over two sheets, the
// plan page after them, by Ctrl+P as the user presses it; Print Preview
// shows as many pages.
TEST_F(TimerPrintGuiTest, ALongResultsPagePrintsOverTwoSheetsByKeyAndInThePreview) {
    HC_REQUIRE_DISPLAY();
    Start();
    ShotFileBuilder shot;
    shot.SetForm(ShotFileBuilder::Form::Tickwell).Type(0).Resistor(1).Plan(PlanBuilder());
    for (int contact = 1; contact <= 24; ++contact)
        shot.Channel(contact, testsupport::ContactTrace(kSamples, {2000 + 10 * contact}));
    shot.Channel(28, testsupport::TravelRamp(kSamples, 2000, 2400, 10, 140));
    CTimerView* view = ViewOf(app->OpenDocumentFile(shot.Write(folder / "LONG.DAT")));
    ASSERT_TRUE(view);
    g_systemConfig.printTestPlan = 1;
    PdfPrintSink printer(folder / "long");
    wxWindow* page = view->GetViewWindow();
    wxUIActionSimulator keys;
    keys.MouseMove(page->GetScreenRect().GetPosition() + page->GetSize() / 2);
    wxYield();
    keys.Char('P', wxMOD_CONTROL);
    ASSERT_TRUE(testsupport::WaitFor([&] { return printer.files.size() == 1; })) << "Ctrl+P prints";
    auto pdf = pdfprobe::Open(printer.files[0]);
    ASSERT_TRUE(pdf);
    ASSERT_GE(pdf->pages(), 3);
    const std::string first = pdfprobe::PageText(*pdf, 0);
    const std::string second = pdfprobe::PageText(*pdf, 1);
    EXPECT_NE(first.find("CT CHANNEL ANALYSIS"), std::string::npos) << first;
    EXPECT_EQ(first.find("Trigger:"), std::string::npos) << first;
    EXPECT_NE(second.find("V1 Nominal"), std::string::npos) << second;
    EXPECT_NE(second.find("Filename"), std::string::npos) << "the file line heads the second sheet";
    EXPECT_NE(second.find("Trigger:"), std::string::npos) << second;
    EXPECT_NE(second.find("Delay"), std::string::npos) << second;
    EXPECT_NE(pdfprobe::PageText(*pdf, 2).find("Parameters"), std::string::npos) << "the plan page follows";

    EXPECT_TRUE(app->mainFrame->RouteCommand(ID_FILE_PRINT_PREVIEW));
    wxPreviewControlBar* bar = ShownPreviewBar();
    ASSERT_NE(bar, nullptr) << "no print preview";
    // The preview counts its pages once it draws the first.
    wxPrintPreviewBase* shown = bar->GetPrintPreview();
    EXPECT_TRUE(testsupport::WaitFor([&] { return shown->GetMaxPage() == pdf->pages(); }))
        << "the preview shows " << shown->GetMaxPage() << " pages, " << pdf->pages() << " printed";
    EXPECT_TRUE(shown->SetCurrentPage(2)) << "the second sheet shows";
    wxWindow* preview = wxGetTopLevelParent(bar);
    preview->Close(true);
    EXPECT_TRUE(testsupport::WaitFor([&] { return wxTopLevelWindows.Find(preview) == nullptr; }));
    for (const auto& message : ui->shown) ADD_FAILURE() << message.text;
}

// The view adds one page an image after the report's pages, each carrying
// the shot's title block.
TEST_F(TimerPrintGuiTest, TheReportPdfGetsAGraphPageForEachPageImage) {
    HC_REQUIRE_DISPLAY();
    Start();
    auto* document = dynamic_cast<CTimerDoc*>(app->OpenDocumentFile(WriteShot(folder / "SHOT02.DAT", 4)));
    CTimerView* view = ViewOf(document);
    ASSERT_TRUE(document && view);
    hcGetApp().AppLogo = folder / "logo.bmp";
    ASSERT_TRUE(platform::image::SaveImageFile(platform::image::Image(60, 6, 0x1F3A5F), hcGetApp().AppLogo,
                                               platform::image::FileFormat::Bmp));
    document->test.pageImages.clear();
    for (int page = 0; page < 3; ++page) {
        const std::string image = folder / ("page" + std::to_string(page + 1) + ".bmp");
        view->SaveGraphPageBitmap(image, page);
        document->test.pageImages.push_back(image);
    }
    const std::string report = document->GetReportPdfPath();
    ASSERT_FALSE(report.empty());
    CreateFolderOfFile(report);  // as the export road makes it for the exporter
    ASSERT_TRUE(pdfprobe::WriteTextPdf(report, {"Report"}));

    EXPECT_EQ(view->BuildGraphPdf(), 1);
    auto pdf = pdfprobe::Open(report);
    ASSERT_TRUE(pdf);
    ASSERT_EQ(pdf->pages(), 4);
    for (int page = 1; page < 4; ++page) {
        const std::string text = pdfprobe::PageText(*pdf, page);
        EXPECT_NE(text.find("SHOT02.DAT"), std::string::npos) << text;
        EXPECT_NE(text.find("OPEN-CLOSE-OPEN"), std::string::npos) << text;
    }
}

// What a document's window shows and writes of its shot: the chart drawn
// anew, the analysis, the cursor read-out, the printed results and the text
// export. Each must come from the document's own file.
struct ShotFootprint {
    double traceSum = 0.0;
    double stroke = 0.0;
    std::string readout;
    std::string printed;
    std::string exported;
    bool operator==(const ShotFootprint&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ShotFootprint& f) {
    return out << "traces " << f.traceSum << ", stroke " << f.stroke << ", read-out " << f.readout;
}

TEST_F(TimerPrintGuiTest, DocumentsUnderLongPathsEachDrawReadPrintAndExportTheirOwnFile) {
    HC_REQUIRE_DISPLAY();
    Start();
    // Two shots whose paths agree in all the shot state's field holds, and a
    // third in another long folder.
    const auto longFolder = [&](char letter) {
        const std::string deep = folder / (std::string(130, letter) + "/" + std::string(130, letter));
        std::filesystem::create_directories(deep);
        return deep;
    };
    const std::string same = longFolder('a'), other = longFolder('b');
    const struct {
        std::string path;
        int edge;
    } shots[] = {{same + "/SHOT01.DAT", 2000}, {same + "/SHOT02.DAT", 5000}, {other + "/SHOT03.DAT", 8000}};
    ASSERT_GE(shots[0].path.size(), 270u);

    int exports = 0;
    const auto footprint = [&](CTimerDoc& document) {
        CTimerView& view = *ViewOf(&document);
        view.GetFrame()->Raise();
        static_cast<wxMDIChildFrame*>(view.GetFrame())->Activate();
        view.Activate(true);
        ShotFootprint f;
        document.UpdateAllViews();
        for (const auto& trace : view.Chart()->Model().traces) {
            for (float y : trace.y) f.traceSum += y == platform::chart::kNullValue ? 0.0 : y;
        }
        f.stroke = document.records.results.travel[0].stroke;

        platform::chart::ChartPanel* chart = view.Chart();
        // The cursor where every shot's travel is still at its full stroke,
        // whatever the window's size (the chart is laid out once it is shown).
        const auto moveTo = [&](double ms) {
            const auto& layout = chart->CurrentLayout();
            wxMouseEvent move(wxEVT_MOTION);
            move.SetPosition(wxPoint(static_cast<int>(layout.DataToPixel(0, ms, 0.0).x),
                                     static_cast<int>(layout.plot.y + layout.plot.h / 2)));
            move.SetEventObject(chart);
            chart->GetEventHandler()->ProcessEvent(move);
            return !chart->Model().tables[0].Cell(1, tickwell::kReadoutTime).text.empty();
        };
        moveTo(300.0);
        EXPECT_TRUE(testsupport::WaitFor([&] { return moveTo(50.0); }));
        for (int column = tickwell::kReadoutTime; column < tickwell::kReadoutColumns; ++column) {
            f.readout += chart->Model().tables[0].Cell(1, column).text + "|";
        }

        PdfPrintSink printer(folder / ("print" + std::to_string(++exports)));
        EXPECT_TRUE(app->mainFrame->RouteCommand(ID_PRINT_TABULATED));
        if (!printer.files.empty()) {
            if (auto pdf = pdfprobe::Open(printer.files[0])) f.printed = pdfprobe::PageText(*pdf, 0);
        }
        const std::string exported = folder / ("export" + std::to_string(exports) + ".txt");
        ui->fileAnswers = {exported};
        view.ExportText();
        f.exported = testsupport::ReadFile(exported);
        return f;
    };

    // Each document right after it was opened, its file the one loaded last.
    std::vector<CTimerDoc*> documents;
    std::vector<ShotFootprint> own;
    for (const auto& shot : shots) {
        PlanBuilder plan;  // contact 3 and travel 1 on the first graph page
        plan.U16(kPageTable, 3).U16(kPageTable + 2 * 16, 1);
        ShotFileBuilder builder;
        builder.SetForm(ShotFileBuilder::Form::Tickwell)
            .Type(1)
            .Plan(plan)
            .Channel(3, testsupport::ContactTrace(kSamples, {shot.edge}))
            .Channel(28, testsupport::TravelRamp(kSamples, shot.edge, shot.edge + 400, 10, 140 + shot.edge / 100));
        documents.push_back(dynamic_cast<CTimerDoc*>(app->OpenDocumentFile(builder.Write(shot.path))));
        ASSERT_NE(documents.back(), nullptr);
        EXPECT_EQ(documents.back()->records.shotState.FilePath(), shot.path);
        own.push_back(footprint(*documents.back()));
        EXPECT_FALSE(own.back().printed.empty());
        EXPECT_FALSE(own.back().exported.empty());
    }
    EXPECT_NE(own[0].traceSum, own[1].traceSum);
    EXPECT_NE(own[0].stroke, own[1].stroke);
    EXPECT_NE(own[0].readout, own[1].readout);
    EXPECT_NE(own[0].printed, own[1].printed);
    // Then in turns, each after another window worked.
    for (int i : {0, 2, 1, 0, 1}) EXPECT_EQ(footprint(*documents[i]), own[i]) << shots[i].path;
    for (const auto& shown : ui->shown) ADD_FAILURE() << shown.text;
}

// Print Test Plan: a page for each plan marked, in the list's order, each
// under its own file line; Cancel in the chooser prints nothing.
TEST_F(TimerPrintGuiTest, PrintTestPlanPrintsEachMarkedPlan) {
    HC_REQUIRE_DISPLAY();
    Start();
    CopyField(g_setupFolder, folder.path().c_str(), sizeof g_setupFolder);
    FreePlanList();
    for (const char* name : {"ALPHA", "BRAVO", "CHARLIE"})
        PlanBuilder().Manufacturer(name).WriteTickwellSet(folder / (std::string(name) + ".SET"));
    {
        PdfPrintSink printer(folder / "cancelled");
        MarkingPlanChooser chooser({});  // nothing marked: the chooser stays open, then is cancelled
        EXPECT_TRUE(app->mainFrame->RouteCommand(ID_PRINT_TEST_PLAN));
        EXPECT_TRUE(printer.files.empty());
        ui->shown.clear();
    }
    PdfPrintSink printer(folder / "plans");
    MarkingPlanChooser chooser({true, false, true});
    EXPECT_TRUE(app->mainFrame->RouteCommand(ID_PRINT_TEST_PLAN));
    ASSERT_EQ(printer.files.size(), 1u);
    auto pdf = pdfprobe::Open(printer.files[0]);
    ASSERT_TRUE(pdf);
    ASSERT_EQ(pdf->pages(), 2);
    std::string upperFolder = folder.path();
    for (char& c : upperFolder) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const char* expected[][2] = {{"ALPHA.SET", "MFR: ALPHA"}, {"CHARLIE.SET", "MFR: CHARLIE"}};
    for (int page = 0; page < 2; ++page) {
        const std::string text = pdfprobe::PageText(*pdf, page);
        EXPECT_NE(text.find("Test Plan File: " + upperFolder + "/" + expected[page][0]), std::string::npos) << text;
        EXPECT_NE(text.find(expected[page][1]), std::string::npos) << text;
    }
    EXPECT_EQ(g_planPath, folder / "CHARLIE.SET");
    for (const auto& shown : ui->shown) ADD_FAILURE() << shown.text;
}

// The printer, paper and orientation chosen in Print Setup reach every print
// job of the program and its print preview: each job is given them and
// prints its pages on that paper. The view's own jobs stand their pages
// themselves (results upright, graph pages turned) on upright sheets.
TEST_F(TimerPrintGuiTest, PrintSetupsPaperReachesEveryJobAndThePreview) {
    HC_REQUIRE_DISPLAY();
    Start();
    CopyField(g_setupFolder, folder.path().c_str(), sizeof g_setupFolder);
    FreePlanList();
    PlanBuilder().Manufacturer("ALPHA").WriteTickwellSet(folder / "ALPHA.SET");
    CTimerView* view = ViewOf(app->OpenDocumentFile(WriteShot(folder / "SHOT03.DAT", 3)));
    ASSERT_TRUE(view);
    {
        testsupport::PageSetupAnswer answer([](wxPrintData& setup) {
            setup.SetPaperId(wxPAPER_A4);
            setup.SetOrientation(wxLANDSCAPE);
            setup.SetPrinterName("Office");
        });
        EXPECT_TRUE(app->mainFrame->RouteCommand(ID_FILE_PRINT_SETUP));
        EXPECT_EQ(answer.shown, 1);
    }
    MarkingPlanChooser chooser({true});
    constexpr wxPrintOrientation upright = wxPORTRAIT, asSetUp = wxLANDSCAPE;
    const struct {
        const char* name;
        std::function<void()> print;
        std::vector<wxPrintOrientation> jobs;
    } cases[] = {
        {"Print", [&] { app->mainFrame->RouteCommand(ID_FILE_PRINT); }, {upright}},
        {"Print Tabulated", [&] { app->mainFrame->RouteCommand(ID_PRINT_TABULATED); }, {upright}},
        {"Print Graphic", [&] { app->mainFrame->RouteCommand(ID_PRINT_GRAPHIC); }, {asSetUp}},
        {"Print All", [&] { app->mainFrame->RouteCommand(ID_PRINT_ALL); }, {upright, asSetUp}},
        {"Print Test Plan", [&] { app->mainFrame->RouteCommand(ID_PRINT_TEST_PLAN); }, {asSetUp}},
        {"Print Directory", [&] { PrintFileListOnPrinter(app->mainFrame, {"A.DAT\t01/02/26"}, "Shot Directory", 0); },
         {asSetUp}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PdfPrintSink printer(folder / "setup");
        c.print();
        ASSERT_EQ(printer.files.size(), c.jobs.size());
        for (std::size_t job = 0; job < c.jobs.size(); ++job) {
            EXPECT_EQ(printer.setups[job].GetPaperId(), wxPAPER_A4);
            EXPECT_EQ(printer.setups[job].GetOrientation(), c.jobs[job]);
            EXPECT_EQ(printer.setups[job].GetPrinterName(), "Office");
            auto pdf = pdfprobe::Open(printer.files[job]);
            ASSERT_TRUE(pdf);
            std::unique_ptr<poppler::page> page(pdf->create_page(0));
            ASSERT_TRUE(page);
            const bool across = c.jobs[job] == wxLANDSCAPE;  // A4: 595 x 842 points
            EXPECT_NEAR(page->page_rect().width(), across ? 842 : 595, 1);
            EXPECT_NEAR(page->page_rect().height(), across ? 595 : 842, 1);
        }
    }

    EXPECT_TRUE(app->mainFrame->RouteCommand(ID_FILE_PRINT_PREVIEW));
    wxPreviewControlBar* bar = ShownPreviewBar();
    ASSERT_NE(bar, nullptr) << "no print preview";
    const wxPrintData& shown = bar->GetPrintPreview()->GetPrintDialogData().GetPrintData();
    EXPECT_EQ(shown.GetPaperId(), wxPAPER_A4);
    EXPECT_EQ(shown.GetOrientation(), wxPORTRAIT) << "the view's job, on upright sheets";
    wxWindow* preview = wxGetTopLevelParent(bar);
    preview->Close(true);
    EXPECT_TRUE(testsupport::WaitFor([&] { return wxTopLevelWindows.Find(preview) == nullptr; }));
    for (const auto& message : ui->shown) ADD_FAILURE() << message.text;
}

}  // namespace
