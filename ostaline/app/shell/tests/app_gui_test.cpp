#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/aui/auibook.h>
#include <wx/combobox.h>
#include <wx/filehistory.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>

#include "ostaline/app/shell/CAboutDlg.h"
#include "ostaline/app/shell/tests/osta_app_gui_fixture.h"
#include "ostaline/app/shell/CMainFrame.h"
#include "ostaline/app/shell/OstaApp.h"
#include "ostaline/app/shell/OstaCommands.h"
#include "ostaline/app/document/OstaDoc.h"
#include "ostaline/graph/ostaChannelPalette.h"
#include "framework/dialogs/dlgHCAbout.h"
#include "platform/chart/chart_print.h"
#include "platform/hid/fake_hid.h"
#include "platform/pdfview/pdf_pages.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/settings/settings_store.h"
#include "platform/text/cp1252.h"
#include "platform/text/file_name_text.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/outsized_inputs.h"
#include "testsupport/common/shown_names.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/common/working_folder.h"
#include "testsupport/gui_test_main/gui_probe.h"
#include "testsupport/records/shot_file_builder.h"
#include "testsupport/gui_test_main/gui_test_main.h"
#include "testsupport/simulator/hid_instrument.h"
#include "testsupport/simulator/instrument_simulator.h"

namespace {

constexpr long kWaitLimitMs = 10000;

TEST_F(OstaAppGuiTest, StartsWithItsRibbonAndClosesCleanly) {
    HC_REQUIRE_DISPLAY();
    store.WriteInt(kSettingsSection, "ApplicationLook", ID_VIEW_APPLOOK_OFF_2007_AQUA);
    g_channelPalette[100] = 0;
    ASSERT_TRUE(app->InitInstance({"Ostaline"}));

    CMainFrame* frame = app->mainFrame;
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(wxTheApp->GetTopWindow(), frame);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(frame->GetTitle(), "Ostaline Software Version: 4.33");
    EXPECT_EQ(app->ProgramName, "Ostaline");
    EXPECT_EQ(app->Version, "4.33");
    EXPECT_EQ(app->ReportViewEnabled, 1);
    EXPECT_NE(g_channelPalette[100], 0u) << "the palette is built at start";

    // Every start sets and stores the Visual Studio 2005 look.
    EXPECT_EQ(app->ApplicationLook, 209);
    EXPECT_EQ(store.GetInt(kSettingsSection, "ApplicationLook", 0), 209);

    wxRibbonBar* ribbon = frame->GetRibbonBar();
    ASSERT_NE(ribbon, nullptr);
    ASSERT_EQ(ribbon->GetPageCount(), 2u);
    EXPECT_EQ(ribbon->GetPage(0)->GetLabel(), "File");
    EXPECT_EQ(ribbon->GetPage(1)->GetLabel(), "Home");
    std::vector<wxString> homePanels;
    for (wxWindow* child : ribbon->GetPage(1)->GetChildren()) {
        if (auto* panel = dynamic_cast<wxRibbonPanel*>(child)) homePanels.push_back(panel->GetLabel());
    }
    EXPECT_EQ(homePanels, (std::vector<wxString>{"View", "Test", "Graph", "Test Plan", "Window", "Application"}));

    std::set<int> buttons;
    for (wxRibbonButtonBar* bar : ButtonBars()) {
        for (size_t i = 0; i < bar->GetButtonCount(); ++i) buttons.insert(bar->GetItemId(bar->GetItem(i)));
    }
    const int commands[] = {4299, ID_FILE_OPEN_TEST, 4297, 4298, 4300, 4303, 4301, 4302, 4309, 4311, 4349,
                            4358, 4307, CommandId(40017), 4365, 131, wxID_NEW, wxID_SAVE, wxID_SAVEAS,
                            CommandId(57607), wxID_CLOSE, wxID_EXIT, 4304, 4305, 4308, 4306, 4296, 4359, 4310,
                            CommandId(40000), 4340, CommandId(40001), CommandId(40002), CommandId(40016)};
    for (int id : commands) EXPECT_TRUE(buttons.count(id)) << "no ribbon button for command " << id;

    wxComboBox* pages = frame->GetPageCombo();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->GetStrings(), (wxArrayString{6, std::array<const char*, 6>{"1", "2", "3", "4", "Current", "Resistance"}.data()}));

    EXPECT_FALSE(frame->GetCaptionBar()->IsShown());

    // Commands without a handler yet are disabled; the frame's own work.
    EXPECT_TRUE(IsEnabled(ID_TEST_RUN));  // the timing run
    EXPECT_TRUE(IsEnabled(ID_APPLICATION_SETTINGS));
    EXPECT_FALSE(pages->IsEnabled());
    EXPECT_TRUE(IsEnabled(ID_APP_EXIT));
    EXPECT_TRUE(IsEnabled(ID_TESTPLAN_UTILITIES));

    CloseMainFrame();
    EXPECT_EQ(wxTheApp->GetTopWindow(), nullptr);
    EXPECT_EQ(app->ExitInstance(), 0);
}

TEST_F(OstaAppGuiTest, ABareFileNameOpensNothing) {
    HC_REQUIRE_DISPLAY();
    testsupport::TempDir folder;
    std::string shot = folder.WriteFile("somefile.dat", "not a shot");
    ASSERT_TRUE(app->InitInstance({"Ostaline", shot}));
    ASSERT_NE(wxDocManager::GetDocumentManager(), nullptr);
    EXPECT_TRUE(wxDocManager::GetDocumentManager()->GetDocumentsVector().empty());
    EXPECT_TRUE(app->mainFrame->IsShown());
    EXPECT_TRUE(ui->shown.empty()) << ui->shown.front().text;
}

TEST_F(OstaAppGuiTest, TheOpenSwitchOpensTheShotAsADocumentInATab) {
    HC_REQUIRE_DISPLAY();
    testsupport::TempDir folder;
    const std::string shot = testsupport::ShotFileBuilder()
                                 .Type(1)
                                 .Plan(testsupport::PlanBuilder().Model("FIXTURE-7"))
                                 .Channel(1, testsupport::ContactTrace(400, {100}))
                                 .Write(folder / "Shot 1.dat");
    ASSERT_TRUE(app->InitInstance({"Ostaline", "--open", shot}));
    for (const auto& shown : ui->shown) ADD_FAILURE() << shown.text;

    wxDocManager* manager = wxDocManager::GetDocumentManager();
    ASSERT_EQ(manager->GetDocumentsVector().size(), 1u);
    auto* document = dynamic_cast<OstaDoc*>(manager->GetDocumentsVector().front());
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->test.hcTest::path, shot);
    EXPECT_EQ(FieldText(document->test.plan.model), "FIXTURE-7");
    EXPECT_EQ(document->TestPath, shot);

    wxAuiNotebook* tabs = app->mainFrame->GetNotebook();
    ASSERT_EQ(tabs->GetPageCount(), 1u);
    EXPECT_EQ(tabs->GetPageText(0), "Shot 1.dat");
    EXPECT_TRUE(testsupport::WaitFor(
        [&] { return app->mainFrame->GetTitle() == "Shot 1.dat - Ostaline Software Version: 4.33"; }))
        << app->mainFrame->GetTitle();
    ASSERT_EQ(manager->GetFileHistory()->GetCount(), 1u);
    EXPECT_EQ(manager->GetFileHistory()->GetHistoryFile(0), wxString::FromUTF8(shot));

    // Closing the program closes the document with it and keeps the recent file.
    CloseMainFrame();
    EXPECT_TRUE(manager->GetDocumentsVector().empty());
    app->ExitInstance();
    EXPECT_EQ(store.GetString("Recent File List", "File1", ""), shot);
}

// A name copied from older media is bytes that are not UTF-8: the shot opens
// by its own name, and its XML report (UTF-8 throughout), its PDF report and
// the PDF with the graph pages are made.
TEST_F(OstaAppGuiTest, TheOpenSwitchOpensAShotWhoseNameIsNotUtf8AndMakesItsReports) {
    HC_REQUIRE_DISPLAY();
    store.WriteInt(kSettingsSection, "AutoExportXml", 1);
    store.WriteInt(kSettingsSection, "AutoExportPdf", 1);
    testsupport::TempDir folder;
    const std::string shot = testsupport::ShotFileBuilder()
                                 .Type(1)
                                 .Channel(1, testsupport::ContactTrace(400, {100}))
                                 .Write(folder / testsupport::kLatin1ShotName);
    ASSERT_TRUE(app->InitInstance({"Ostaline", "--open", shot}));
    for (const auto& shown : ui->shown) ADD_FAILURE() << shown.text;

    wxDocManager* manager = wxDocManager::GetDocumentManager();
    ASSERT_EQ(manager->GetDocumentsVector().size(), 1u);
    auto* document = dynamic_cast<OstaDoc*>(manager->GetDocumentsVector().front());
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->TestPath, shot);
    const std::string xml = testsupport::ReadFile(document->XmlPath);
    EXPECT_TRUE(platform::IsValidUtf8(xml));
    EXPECT_NE(xml.find(std::string("<filename>") + testsupport::kLatin1ShotNameUtf8 + "</filename>"), std::string::npos);
    const int reportPages = platform::PdfPageCount(document->ReportPdfPath);
    EXPECT_GT(reportPages, 0);
    EXPECT_GT(platform::PdfPageCount(document->GetGraphPdfPath()), reportPages);
    // The recent file opens the same file again.
    EXPECT_EQ(platform::PathFromWx(manager->GetFileHistory()->GetHistoryFile(0)), shot);
    // The tab and the window title show the name as the report writes it:
    // the stray byte as its 8-bit character, not a placeholder.
    const wxString shown = wxString::FromUTF8(testsupport::kLatin1ShotNameUtf8);
    wxAuiNotebook* tabs = app->mainFrame->GetNotebook();
    ASSERT_EQ(tabs->GetPageCount(), 1u);
    EXPECT_EQ(tabs->GetPageText(0), shown);
    wxTheApp->ProcessPendingEvents();  // the title follows the tabs once they have settled
    EXPECT_TRUE(app->mainFrame->GetTitle().StartsWith(shown + " - ")) << app->mainFrame->GetTitle();
}

TEST_F(OstaAppGuiTest, ARecentFileOpensAndOneThatNoLongerLoadsLeavesTheList) {
    HC_REQUIRE_DISPLAY();
    testsupport::TempDir folder;
    const std::string shot = testsupport::ShotFileBuilder().Write(folder / "kept.dat");
    const std::string gone = folder / "gone.dat";
    store.WriteString("Recent File List", "File1", gone);
    store.WriteString("Recent File List", "File2", shot);
    ASSERT_TRUE(app->InitInstance({"Ostaline"}));
    wxFileHistory* history = wxDocManager::GetDocumentManager()->GetFileHistory();
    ASSERT_EQ(history->GetCount(), 2u);
    EXPECT_EQ(history->GetHistoryFile(0), wxString::FromUTF8(gone));

    app->mainFrame->RouteCommand(ID_FILE_MRU_FILE1);
    ASSERT_EQ(history->GetCount(), 1u);
    EXPECT_EQ(history->GetHistoryFile(0), wxString::FromUTF8(shot));
    ASSERT_FALSE(ui->shown.empty());
    EXPECT_EQ(ui->shown.back().text, "Unable to load test");

    app->mainFrame->RouteCommand(ID_FILE_MRU_FILE1);
    EXPECT_EQ(wxDocManager::GetDocumentManager()->GetDocumentsVector().size(), 1u);
}

// A shot opened from a folder of any name ("ü", a byte that is not UTF-8,
// "&", characters Windows-1252 lacks, a TAB, a CR, 250 bytes) is a recent
// file after the program closes (its settings written) and starts again as a
// new program object: the menu shows the path
// by the one name conversion with "&" doubled, and choosing it opens that
// very file. The run writes nothing into the working folder.
TEST_F(OstaAppGuiTest, ARecentFileInAFolderOfAnyNameOpensAfterARestart) {
    HC_REQUIRE_DISPLAY();
    testsupport::TempDir root;
    testsupport::TempDir working;
    std::optional<testsupport::InWorkingFolder> inWorking(std::in_place, working.path());
    std::vector<testsupport::ShownName> folders = testsupport::FolderNames();
    folders.push_back(testsupport::LongFolderName());
    for (const testsupport::ShownName& f : folders) {
        SCOPED_TRACE(f.shown);
        wxString label = wxString::FromUTF8(f.shown);  // the menu doubles "&"
        label.Replace("&", "&&");
        std::filesystem::create_directory(root / f.bytes);
        const std::string shot = testsupport::ShotFileBuilder()
                                     .Type(1)
                                     .Channel(1, testsupport::ContactTrace(400, {100}))
                                     .Write(root / f.bytes + "/Shot 1.dat");
        ASSERT_TRUE(app->InitInstance({"Ostaline", "--open", shot}));
        CloseMainFrame();
        app->ExitInstance();
        EXPECT_EQ(store.GetString("Recent File List", "File1", ""), shot);

        app.reset();  // the next start is a new program object
        app = std::make_unique<OstaApp>();
        ASSERT_TRUE(app->InitInstance({"Ostaline"}));
        const std::unique_ptr<wxMenu> recent = app->mainFrame->DropDownMenu(ID_FILE_MRU_MENU);
        ASSERT_GE(recent->GetMenuItemCount(), 1u);
        EXPECT_EQ(recent->FindItemByPosition(0)->GetItemLabel(),
                  "&1 " + wxString::FromUTF8(root.path() + "/") + label + "/Shot 1.dat");
        ui->shown.clear();
        app->mainFrame->RouteCommand(ID_FILE_MRU_FILE1);
        for (const auto& shown : ui->shown) ADD_FAILURE() << shown.text;
        const auto& documents = wxDocManager::GetDocumentManager()->GetDocumentsVector();
        ASSERT_EQ(documents.size(), 1u);
        auto* document = dynamic_cast<OstaDoc*>(documents.front());
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(document->TestPath, shot);
        CloseMainFrame();
        app->ExitInstance();
        app.reset();  // the next start is a new program object
        app = std::make_unique<OstaApp>();
    }
    inWorking.reset();
    EXPECT_TRUE(std::filesystem::is_empty(working.path())) << "written into the working folder";
}

// A file the open switch cannot load, or cannot read, ends the start with
// exit status 1 and one message that names the file and says why.
TEST_F(OstaAppGuiTest, AFileTheOpenSwitchCannotLoadEndsTheStartWithOneMessage) {
    HC_REQUIRE_DISPLAY();
    testsupport::TempDir folder;
    const struct {
        std::string path, reason;
    } cases[] = {{folder.WriteFile("broken.dat", "not a shot at all"), "is not a KR5100 - Shot File"},
                 {folder / "missing.dat", "No such file or directory"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ui->shown.clear();
        EXPECT_FALSE(app->InitInstance({"Ostaline", "--open", c.path}));
        EXPECT_EQ(app->mainFrame, nullptr);
        EXPECT_EQ(app->shellCommandResult, 1);
        ASSERT_EQ(ui->shown.size(), 1u);
        const std::string& text = ui->shown[0].text;
        EXPECT_EQ(text.rfind("Unable to open " + c.path + "\r\r", 0), 0u) << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        EXPECT_EQ(text.find("Unable to load test"), std::string::npos) << text;
        EXPECT_EQ(ui->shown[0].icon, platform::MsgIcon::Error);
        // A fresh application for the next start.
        app->ExitInstance();
        app.reset();
        app = std::make_unique<OstaApp>();
    }
}

TEST_F(OstaAppGuiTest, TheStyleMenuChangesTheLookUntilTheNextStart) {
    HC_REQUIRE_DISPLAY();
    ASSERT_TRUE(app->InitInstance({"Ostaline"}));
    EXPECT_TRUE(app->mainFrame->RouteCommand(ID_VIEW_APPLOOK_OFF_2007_AQUA));
    EXPECT_EQ(app->ApplicationLook, ID_VIEW_APPLOOK_OFF_2007_AQUA);
    EXPECT_EQ(store.GetInt(kSettingsSection, "ApplicationLook", 0), ID_VIEW_APPLOOK_OFF_2007_AQUA);

    wxUpdateUIEvent update(ID_VIEW_APPLOOK_OFF_2007_AQUA);
    app->mainFrame->ProcessWindowEvent(update);
    EXPECT_TRUE(update.GetChecked());

    CloseMainFrame();
    app->ExitInstance();
    ASSERT_TRUE(app->InitInstance({"Ostaline"}));
    EXPECT_EQ(app->ApplicationLook, 209);
    EXPECT_EQ(store.GetInt(kSettingsSection, "ApplicationLook", 0), 209);
}

// A printer that draws every page of a job into a bitmap and counts them.
class CountingPrinter final : public platform::chart::PrintSink {
public:
    CountingPrinter() { platform::chart::SetPrintSink(this); }
    ~CountingPrinter() override { platform::chart::SetPrintSink(nullptr); }

    int jobs = 0;
    int pages = 0;
    bool dialogShown = true;
    std::string printer;

protected:
    platform::chart::PrintOutcome PrintJob(wxWindow*, wxPrintout& printout, bool showDialog,
                                           const wxPrintData& setup) override {
        ++jobs;
        dialogShown = showDialog;
        printer = setup.GetPrinterName().utf8_string();
        wxBitmap paper(850, 1100, 24);
        wxMemoryDC dc(paper);
        printout.SetDC(&dc);
        printout.SetPageSizePixels(850, 1100);
        printout.SetPPIPrinter(100, 100);
        int minPage = 0, maxPage = 0, from = 0, to = 0;
        printout.OnPreparePrinting();
        printout.GetPageInfo(&minPage, &maxPage, &from, &to);
        for (int page = from; page <= to && printout.HasPage(page); ++page) pages += printout.OnPrintPage(page);
        return platform::chart::PrintOutcome::Printed;
    }
};

// --print and --print-to print the report and every graph page as one job
// without a dialog, close everything and end the start with the result; a
// file that cannot be opened ends it with a message and a failure.
TEST_F(OstaAppGuiTest, ThePrintSwitchesPrintTheDocumentAndEnd) {
    HC_REQUIRE_DISPLAY();
    testsupport::TempDir folder;
    const std::string shot = testsupport::ShotFileBuilder()
                                 .Type(1)
                                 .Channel(1, testsupport::ContactTrace(400, {100}))
                                 .Write(folder / "Shot 1.dat");
    struct Case {
        std::vector<std::string> args;
        std::string printer;
    };
    for (const Case& c : {Case{{"Ostaline", "--print", shot}, ""},
                          Case{{"Ostaline", "--print-to", shot, "Bay printer"}, "Bay printer"}}) {
        SCOPED_TRACE(c.printer);
        CountingPrinter printer;
        EXPECT_FALSE(app->InitInstance(c.args));
        EXPECT_EQ(app->shellCommandResult, 0);
        EXPECT_EQ(app->mainFrame, nullptr);
        EXPECT_EQ(printer.jobs, 1);
        EXPECT_FALSE(printer.dialogShown);
        EXPECT_EQ(printer.printer, c.printer);
        // The report's pages and the six graph pages, all drawn.
        EXPECT_GE(printer.pages, 7);
        for (const auto& shown : ui->shown) ADD_FAILURE() << shown.text;
        app->ExitInstance();
    }

    CountingPrinter printer;
    EXPECT_FALSE(app->InitInstance({"Ostaline", "--print", folder / "missing.dat"}));
    EXPECT_EQ(app->shellCommandResult, 1);
    EXPECT_EQ(app->mainFrame, nullptr);
    EXPECT_EQ(printer.jobs, 0);
    EXPECT_FALSE(ui->shown.empty());
}

// A printer that draws each page of a job on a sheet of its own, as a
// printer's driver hands each page a fresh context, and keeps the sheets.
class SheetPrinter final : public platform::chart::PrintSink {
public:
    SheetPrinter() { platform::chart::SetPrintSink(this); }
    ~SheetPrinter() override { platform::chart::SetPrintSink(nullptr); }

    std::vector<wxImage> sheets;

protected:
    platform::chart::PrintOutcome PrintJob(wxWindow*, wxPrintout& printout, bool, const wxPrintData&) override {
        printout.SetPageSizePixels(850, 1100);
        printout.SetPPIPrinter(100, 100);
        printout.SetPPIScreen(100, 100);
        printout.SetPaperRectPixels(wxRect(0, 0, 850, 1100));
        int minPage = 0, maxPage = 0, from = 0, to = 0;
        printout.OnPreparePrinting();
        printout.GetPageInfo(&minPage, &maxPage, &from, &to);
        for (int page = from; page <= to && printout.HasPage(page); ++page) {
            wxBitmap paper(850, 1100, 24);
            {
                wxMemoryDC dc(paper);
                dc.SetBackground(*wxWHITE_BRUSH);
                dc.Clear();
                printout.SetDC(&dc);
                printout.OnPrintPage(page);
                printout.SetDC(nullptr);
            }
            sheets.push_back(paper.ConvertToImage());
        }
        return platform::chart::PrintOutcome::Printed;
    }
};

// The sheets (from 1) that show nothing: every pixel white.
std::vector<int> BlankSheets(const std::vector<wxImage>& sheets) {
    std::vector<int> blank;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const unsigned char* rgb = sheets[i].GetData();
        const std::size_t bytes = static_cast<std::size_t>(sheets[i].GetWidth()) * sheets[i].GetHeight() * 3;
        if (std::all_of(rgb, rgb + bytes, [](unsigned char c) { return c == 255; }))
            blank.push_back(static_cast<int>(i) + 1);
    }
    return blank;
}

// Print of a shot of three contacts: the report's pages and every graph page
// as the report shows them, each with its chart, none a blank sheet.
TEST_F(OstaAppGuiTest, PrintSendsNoBlankSheetForAGraphPageWithoutTraces) {
    HC_REQUIRE_DISPLAY();
    testsupport::TempDir folder;
    const std::string shot = testsupport::ShotFileBuilder()
                                 .Type(1)
                                 .DateTime("03/14/26", "10:25:07")
                                 .Channel(1, testsupport::ContactTrace(12000, {2000}))
                                 .Channel(2, testsupport::ContactTrace(12000, {2050}))
                                 .Channel(3, testsupport::ContactTrace(12000, {2100}))
                                 .Channel(28, testsupport::TravelRamp(12000, 1900, 2900, 32768, 34768))
                                 .Write(folder / "SHOT3.DAT");
    SheetPrinter printer;
    EXPECT_FALSE(app->InitInstance({"Ostaline", "--print", shot}));
    EXPECT_EQ(app->shellCommandResult, 0);
    EXPECT_GE(printer.sheets.size(), 7u);
    EXPECT_EQ(BlankSheets(printer.sheets), std::vector<int>{});
    for (const auto& shown : ui->shown) ADD_FAILURE() << shown.text;
    app->ExitInstance();
}

// Without a printer, with a document that has nothing to print or without
// the printer's name, the print switches print nothing, say why and end with
// a failure.
TEST_F(OstaAppGuiTest, ThePrintSwitchesSayWhyNothingWasPrinted) {
    HC_REQUIRE_DISPLAY();
    // No print server: the printer lookup fails at once, as on a desktop
    // without printers.
    ASSERT_EQ(setenv("CUPS_SERVER", "/nonexistent/print-server.sock", 1), 0);
    testsupport::TempDir folder;
    const std::string shot = testsupport::ShotFileBuilder()
                                 .Type(1)
                                 .Channel(1, testsupport::ContactTrace(400, {100}))
                                 .Write(folder / "Shot 1.dat");
    const std::string plan = testsupport::PlanBuilder().WriteSet(folder / "PLAN.SET");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"Ostaline", "--print", shot}, "Unable to print " + shot + ": no default printer is set up."},
        {{"Ostaline", "--print-to", shot, "Bay printer"},
         "Unable to print " + shot + ": there is no printer named \"Bay printer\"."},
        {{"Ostaline", "--print", plan}, "Unable to print " + plan + "."},
        {{"Ostaline", "--print-to", shot}, "--print-to needs the name of the file and the name of the printer."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ui->shown.clear();
        EXPECT_FALSE(app->InitInstance(c.args));
        EXPECT_EQ(app->shellCommandResult, 1);
        EXPECT_EQ(app->mainFrame, nullptr);
        ASSERT_EQ(ui->shown.size(), 1u);
        EXPECT_EQ(ui->shown[0].text, c.message);
        app->ExitInstance();
    }
}

// The Style menu marks the look in use, and none while it is the start's
// Visual Studio 2005 look, which the menu does not offer.
TEST_F(OstaAppGuiTest, TheStyleMenuMarksTheLookInUse) {
    HC_REQUIRE_DISPLAY();
    ASSERT_TRUE(app->InitInstance({"Ostaline"}));
    auto checked = [&] {
        std::vector<int> ids;
        std::unique_ptr<wxMenu> menu = app->mainFrame->DropDownMenu(ID_VIEW_APPLOOK_MENU);
        for (wxMenuItem* item : menu->GetMenuItems()) {
            if (item->IsCheckable() && item->IsChecked()) ids.push_back(item->GetId());
        }
        return ids;
    };
    EXPECT_EQ(checked(), std::vector<int>{});
    app->mainFrame->RouteCommand(ID_VIEW_APPLOOK_WINDOWS_7);
    EXPECT_EQ(checked(), std::vector<int>{ID_VIEW_APPLOOK_WINDOWS_7});
}

// Runs what shows a modal About box of type Dialog, reads its two
// texts and closes it. False when no such box showed within the time limit.
template <typename Dialog>
bool ReadModalAbout(const std::function<void()>& show, int nameId, int deviceId, wxString& name,
                    wxString& device) {
    bool seen = false;
    wxTimer closer;
    wxStopWatch watch;
    closer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* about = dynamic_cast<Dialog*>(window);
            if (!about || !about->IsModal()) continue;
            name = about->FindWindow(nameId)->GetLabel();
            device = about->FindWindow(deviceId)->GetLabel();
            seen = true;
            about->EndModal(wxID_OK);
            return;
        }
        if (watch.Time() < kWaitLimitMs) closer.StartOnce(20);
    });
    closer.StartOnce(20);
    show();
    closer.Stop();
    return seen;
}

TEST_F(OstaAppGuiTest, TheAboutBoxShowsTheVersionAndNoDeviceWithoutAnInstrument) {
    HC_REQUIRE_DISPLAY();
    store.WriteInt(kSettingsSection, "DeviceAutoDetect", 0);
    ASSERT_TRUE(app->InitInstance({"Ostaline"}));

    wxString version, device;
    ASSERT_TRUE(ReadModalAbout<CAboutDlg>(AboutCommand(), CAboutDlg::kVersionTextId,
                                          CAboutDlg::kDeviceLineId, version, device))
        << "the About box did not show";
    EXPECT_EQ(version, "Ostaline, Version: 4.33");
    EXPECT_EQ(device, "");
    EXPECT_TRUE(ui->shown.empty()) << "the quiet connection attempt showed: " << ui->shown.front().text;
}

TEST_F(OstaAppGuiTest, TheAboutBoxNamesTheConnectedInstrument) {
    HC_REQUIRE_DISPLAY();
    testsupport::InstrumentSimulator simulator;
    testsupport::HidInstrument instrument(simulator, usbBus);
    store.WriteInt(kSettingsSection, "DeviceAutoDetect", 0);
    store.WriteInt(kSettingsSection, "USBEnabled", 1);
    ASSERT_TRUE(app->InitInstance({"Ostaline"}));

    wxString version, device;
    ASSERT_TRUE(ReadModalAbout<CAboutDlg>(AboutCommand(), CAboutDlg::kVersionTextId,
                                          CAboutDlg::kDeviceLineId, version, device));
    EXPECT_EQ(device, "Device: " + simulator.identification);
    // The framework's own box asks for the version afresh.
    wxString name, identification;
    ASSERT_TRUE(ReadModalAbout<dlgHCAbout>(FrameworkAbout(), dlgHCAbout::kNameTextId,
                                           dlgHCAbout::kDeviceTextId, name, identification));
    EXPECT_EQ(name, "Ostaline 4.33");
    EXPECT_EQ(identification, simulator.identification);
    app->device.Disconnect();
}

}  // namespace
