// The main frame's commands that open, merge and fetch tests, run through
// the command chain as the ribbon runs them, with their dialogs driven from
// inside their modal loops.

#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

#include "framework/controls/CSortListCtrl.h"
#include "framework/link/hcDevice.h"
#include "ostaline/app/shell/CMainFrame.h"
#include "ostaline/app/shell/OstaApp.h"
#include "ostaline/app/shell/OstaCommands.h"
#include "ostaline/app/document/OstaDoc.h"
#include "ostaline/app/transfers/dlgUploadTestPlan.h"
#include "ostaline/app/transfers/ostaFileDownload.h"
#include "ostaline/app/transfers/ostaOpenTest.h"
#include "ostaline/app/tests/osta_app_gui_fixture.h"
#include "ostaline/app/tests/when_shown.h"
#include "platform/hid/fake_hid.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/shown_names.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/gui_test_main/gui_probe.h"
#include "testsupport/gui_test_main/gui_test_main.h"
#include "testsupport/gui_test_main/screenshot.h"
#include "testsupport/link/plugged_instrument.h"
#include "testsupport/link/simulated_link.h"
#include "testsupport/records/plan_builder.h"
#include "testsupport/records/shot_file_builder.h"
#include "testsupport/simulator/hid_instrument.h"
#include "testsupport/simulator/instrument_simulator.h"
#include "testsupport/simulator/pty_instrument.h"
#include "testsupport/simulator/pty_pair.h"

namespace {

using guitest::RowDrawn;
using guitest::SelectNamed;
using guitest::WhenShown;

// Watches a dialog's list from a timer, so that the dialog's start, which may
// still be running beneath, goes on; ends the dialog once the list holds its
// rows and the first of them is drawn, or at the time limit.
class RowsWatch {
public:
    void Start(wxDialog& dialog, CSortListCtrl& list, long expectedRows) {
        rowsWhenShown = list.GetItemCount();
        watch_.Start();
        poll_.Bind(wxEVT_TIMER, [this, &dialog, &list, expectedRows](wxTimerEvent&) {
            rows = list.GetItemCount();
            drawn = rows == expectedRows && RowDrawn(list, 0);
            if (!drawn && watch_.Time() < kLimitMs) return;
            poll_.Stop();
            ended = true;
            dialog.EndModal(wxID_CANCEL);
        });
        poll_.Start(kPollMs);
    }

    bool ended = false;
    bool drawn = false;
    long rows = 0;
    long rowsWhenShown = -1;

private:
    static constexpr int kPollMs = 20;
    static constexpr long kLimitMs = 15000;
    wxTimer poll_;
    wxStopWatch watch_;
};

// Every window below the given one, depth first.
void CollectWindows(wxWindow* window, std::vector<wxWindow*>& out) {
    out.push_back(window);
    for (wxWindow* child : window->GetChildren()) CollectWindows(child, out);
}

class FileCommandsGui : public OstaAppGuiTest {
protected:
    void BeforeStart() override {
        store.WriteInt(kSettingsSection, "DeviceAutoDetect", 0);
        store.WriteInt(kSettingsSection, "USBEnabled", 1);
    }
    void SetUp() override {
        OstaAppGuiTest::SetUp();
        if (app) app->TestFolder = folder.path();
    }

    // The instrument answers over a serial line at 9600 baud, on the second
    // port of the list; the first is silent. The first connect fails there
    // and the instrument is found by detection, with its working dialog,
    // while the command's own dialog comes up; listing the records takes a
    // while, pumping window events.
    void ConnectOverSlowLineAfterAFailure(const testsupport::PtyPair& silent, testsupport::PtyInstrument& line) {
        app->USBEnabled = 0;
        app->DeviceAutoDetect = 1;
        app->ComPort = 0;
        app->device.SetPortLister([&silent, &line](std::vector<std::string>& names) {
            names = {silent.SlavePath(), line.DevicePath()};
            return 1;
        });
    }

    // Clicks the ribbon button of the command, as a user does, once the
    // button is drawn on the screen.
    void ClickRibbonButton(int id) {
        std::vector<wxWindow*> windows;
        CollectWindows(app->mainFrame->GetRibbonBar(), windows);
        for (wxWindow* window : windows) {
            auto* bar = dynamic_cast<wxRibbonButtonBar*>(window);
            if (!bar || !bar->GetItemById(id)) continue;
            ASSERT_TRUE(testsupport::WaitUntilDrawn(*bar)) << "the ribbon was not drawn";
            const wxRect rect = bar->GetItemRect(id);
            wxUIActionSimulator user;
            user.MouseMove(bar->ClientToScreen(rect.GetPosition() + rect.GetSize() / 2));
            wxTheApp->Yield(true);
            user.MouseClick();
            return;
        }
        ADD_FAILURE() << "no ribbon button shows command " << id;
    }

    std::vector<OstaDoc*> Documents() {
        std::vector<OstaDoc*> documents;
        for (wxDocument* document : wxDocManager::GetDocumentManager()->GetDocumentsVector())
            documents.push_back(dynamic_cast<OstaDoc*>(document));
        return documents;
    }

    testsupport::TempDir folder;
};

TEST_F(FileCommandsGui, OpenShowsTheTestFolderAndOpensTheChosenShot) {
    const std::string shot = testsupport::ShotFileBuilder().Type(1).Write(folder / "Shot 1.dat");
    {
        WhenShown<ostaOpenTest> steps([](ostaOpenTest& dialog) {
            SelectNamed(*dialog.list, {"Shot 1"});
            dialog.OnOK();
        });
        EXPECT_TRUE(app->mainFrame->RouteCommand(ID_TEST_OPEN));
    }
    const auto documents = Documents();
    ASSERT_EQ(documents.size(), 1u);
    ASSERT_NE(documents[0], nullptr);
    EXPECT_EQ(documents[0]->TestPath, shot);
    EXPECT_EQ(app->TestFolder, folder.path());
}

// Names beyond ASCII, with a TAB or a CR, or not UTF-8, each in the browser
// on one row as the file system gives it (a TAB or CR as its visible mark).
TEST_F(FileCommandsGui, TheOpenTestBrowserShowsEveryNameWhole) {
    std::vector<std::string> expected;
    for (const testsupport::ShownName& name : testsupport::ShownNames()) {
        testsupport::ShotFileBuilder().Type(1).Write(folder / (name.bytes + ".dat"));
        expected.push_back(name.shown);
    }
    std::vector<std::string> shown;
    {
        WhenShown<ostaOpenTest> steps([&](ostaOpenTest& dialog) {
            for (long row = 0; row < dialog.list->GetItemCount(); ++row)
                shown.push_back(dialog.list->GetItemText(row).utf8_string());
            dialog.Move(0, 0);  // whole on the screen and on top for its picture
            dialog.Raise();
            if (testsupport::WaitUntilDrawn(dialog)) testsupport::SaveScreenshot(&dialog, "osta-open-test-names");
            dialog.EndModal(wxID_CANCEL);
        });
        EXPECT_TRUE(app->mainFrame->RouteCommand(ID_TEST_OPEN));
    }
    std::erase(shown, "..");  // the row of the folder above
    std::sort(shown.begin(), shown.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected);
}

TEST_F(FileCommandsGui, MergeOpensTheMergedShot) {
    for (const char* name : {"a.dat", "b.dat"}) {
        testsupport::ShotFileBuilder().Type(1).Channel(1, testsupport::ContactTrace(100, {20})).Write(folder / name);
    }
    {
        WhenShown<ostaOpenTest> steps([](ostaOpenTest& dialog) {
            SelectNamed(*dialog.list, {"a", "b"});
            dialog.OnOK();
        });
        EXPECT_TRUE(app->mainFrame->RouteCommand(ID_MERGE_TESTS));
    }
    const auto documents = Documents();
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(documents[0]->TestPath, folder / "Merge - a.dat");
}

// Merge through its ribbon button onto an earlier merge: one open (and
// modified) in a window is refused, as the window would show a stale shot;
// once closed the merge asks, No leaves it byte-identical, Yes replaces it.
TEST_F(FileCommandsGui, AMergeOntoAnEarlierOneAsksAndAnOpenOneIsRefused) {
    testsupport::ShotFileBuilder().Type(1).Channel(1, testsupport::ContactTrace(100, {20})).Write(folder / "a.dat");
    testsupport::ShotFileBuilder().Type(1).Channel(1, testsupport::ContactTrace(100, {40})).Write(folder / "b.dat");
    const std::string merged = folder / "Merge - a.dat";
    const auto merge = [&] {
        WhenShown<ostaOpenTest> steps([](ostaOpenTest& dialog) {
            SelectNamed(*dialog.list, {"a", "b"});
            dialog.OnOK();
        });
        ui->shown.clear();
        ClickRibbonButton(ID_MERGE_TESTS);
        EXPECT_TRUE(testsupport::WaitFor([&] { return steps.Ran(); }));
        wxTheApp->Yield(true);
    };
    merge();
    ASSERT_TRUE(testsupport::WaitFor([&] { return Documents().size() == 1u; })) << "the merge opens its shot";
    Documents()[0]->Modify(true);
    folder.WriteFile("Merge - a.dat", "an earlier merge");

    merge();
    ASSERT_EQ(ui->shown.size(), 1u);
    EXPECT_EQ(ui->shown[0].text, "Merge - a.dat is open in a window: close it first, or choose another name.");
    EXPECT_EQ(testsupport::ReadFile(merged), "an earlier merge");
    EXPECT_EQ(Documents().size(), 1u);

    Documents()[0]->Modify(false);
    wxDocManager::GetDocumentManager()->CloseDocuments(true);
    const std::string question = "A file named \"Merge - a.dat\" already exists. Do you want to replace it?";
    ui->answers = {platform::MsgAnswer::No};
    merge();
    ASSERT_EQ(ui->shown.size(), 1u);
    EXPECT_EQ(ui->shown[0].text, question);
    EXPECT_EQ(testsupport::ReadFile(merged), "an earlier merge");
    EXPECT_TRUE(Documents().empty());

    ui->answers = {platform::MsgAnswer::Yes};
    merge();
    ASSERT_FALSE(ui->shown.empty());  // the merged shot's opening may tell more
    EXPECT_EQ(ui->shown[0].text, question);
    EXPECT_NE(testsupport::ReadFile(merged), "an earlier merge");
    EXPECT_TRUE(testsupport::WaitFor([&] { return Documents().size() == 1u; }));
}

TEST_F(FileCommandsGui, DownloadFromDeviceFetchesThePickedTestIntoTheTestFolder) {
    testsupport::InstrumentSimulator simulator;
    simulator.shots.push_back(testsupport::MakeSampleShot(7));
    testsupport::HidInstrument instrument(simulator, usbBus);
    {
        WhenShown<ostaFileDownload> steps([](ostaFileDownload& dialog) {
            SelectNamed(*dialog.list, {"#7"});
            dialog.OnDownload();
            dialog.EndModal(wxID_CANCEL);
        });
        EXPECT_TRUE(app->mainFrame->RouteCommand(ID_TEST_DOWNLOAD));
    }
    EXPECT_TRUE(std::filesystem::exists(folder / "Test_7.dat"));
    for (const auto& shown : ui->shown) ADD_FAILURE() << shown.text;
}

// Connecting and listing the records pump window events and may show a
// dialog of their own. Done while the list's dialog came up, its rows were
// listed but not drawn until something else stirred the window; they are
// listed before the dialog shows. (A watch that polls the list stirs it
// itself, hence the rows counted when the dialog is first seen.)
TEST_F(FileCommandsGui, TheDownloadAndUploadListsShowTheirRowsOverASlowLine) {
    testsupport::InstrumentSimulator simulator;
    for (int n : {1, 2, 3}) simulator.shots.push_back(testsupport::MakeSampleShot(n));
    testsupport::SimPlan held;
    held.number = 1;
    simulator.plans.push_back(held);
    testsupport::PtyPair silent;
    testsupport::PtyInstrument line(simulator, 9600);
    ConnectOverSlowLineAfterAFailure(silent, line);
    app->TestPlanFolder = folder.path();
    testsupport::PlanBuilder().WriteSet(folder / "plan.set");
    {
        RowsWatch tests;
        WhenShown<ostaFileDownload> steps([&](ostaFileDownload& dialog) { tests.Start(dialog, *dialog.list, 3); });
        ClickRibbonButton(ID_TEST_DOWNLOAD);
        ASSERT_TRUE(testsupport::WaitFor([&] { return tests.ended; }, std::chrono::seconds(30)));
        EXPECT_EQ(tests.rowsWhenShown, 3) << "the dialog came up before its tests were listed";
        EXPECT_TRUE(tests.drawn) << "the listed tests are not drawn (" << tests.rows << " rows)";
    }
    {
        RowsWatch plans;
        WhenShown<ostaOpenPlan> choose([](ostaOpenPlan& dialog) {
            SelectNamed(*dialog.list, {"plan"});
            dialog.OnOK();
        });
        WhenShown<dlgUploadTestPlan> position([&](dlgUploadTestPlan& dialog) { plans.Start(dialog, *dialog.list, 1); });
        EXPECT_TRUE(app->mainFrame->RouteCommand(ID_TESTPLAN_UPLOAD));
        EXPECT_EQ(plans.rowsWhenShown, 1) << "the dialog came up before its plans were listed";
        EXPECT_TRUE(plans.drawn) << "the listed plans are not drawn (" << plans.rows << " rows)";
    }
    for (const auto& shown : ui->shown) ADD_FAILURE() << shown.text;
}

// The serial instrument ends while the program runs and another is plugged
// in at the same number: the Download button lists the new one's tests with
// no Settings and no message, and the caption names it. Then a listing that
// breaks off part-way: one message, and no list to choose from.
TEST_F(FileCommandsGui, DownloadListsTheInstrumentPluggedInNowOrSaysTheListingFailed) {
    testsupport::ScopedRuntimeFolder runtime;
    app->USBEnabled = 0;
    testsupport::InstrumentSimulator first;
    first.identification = "KR-3500";
    first.shots.push_back(testsupport::MakeSampleShot(1));
    testsupport::InstrumentSimulator second;
    second.identification = "KR-5100";
    for (int n : {5, 6}) second.shots.push_back(testsupport::MakeSampleShot(n));
    testsupport::InstrumentSimulator cut = second;
    cut.faults.listingCutAfterBytes = 50;
    using Plugged = testsupport::PluggedInstrument<testsupport::InstrumentSimulator>;

    auto instrument = std::make_unique<Plugged>(first);
    ASSERT_TRUE(instrument->ok());
    app->ComPort = testsupport::ListedPortNumber(instrument->Path());
    ASSERT_GE(app->ComPort, 0);
    const auto download = [&](std::vector<std::string>& listed) {
        WhenShown<ostaFileDownload> steps([&](ostaFileDownload& dialog) {
            for (long row = 0; row < dialog.list->GetItemCount(); ++row)
                listed.push_back(dialog.list->GetCellText(row, 0));
            dialog.EndModal(wxID_CANCEL);
        });
        ClickRibbonButton(ID_TEST_DOWNLOAD);
        EXPECT_TRUE(testsupport::WaitFor([&] { return steps.Ran(); }));
        wxTheApp->Yield(true);
    };
    std::vector<std::string> listed;
    download(listed);
    EXPECT_EQ(listed, std::vector<std::string>{"#1"});

    instrument.reset();  // the first ends, the second comes at its number
    instrument = std::make_unique<Plugged>(second);
    ASSERT_TRUE(instrument->ok());
    listed.clear();
    download(listed);
    EXPECT_EQ(listed, (std::vector<std::string>{"#5", "#6"}));
    for (const auto& shown : ui->shown) ADD_FAILURE() << shown.text;
    const std::string caption = app->mainFrame->GetTitle().utf8_string();
    EXPECT_NE(caption.find("[Connected Device: KR-5100]"), std::string::npos) << caption;
    EXPECT_EQ(caption.find("KR-3500"), std::string::npos) << caption;

    instrument.reset();
    instrument = std::make_unique<Plugged>(cut);
    ASSERT_TRUE(instrument->ok());
    bool listShown = false;
    wxTimer watch;
    watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* window : wxTopLevelWindows) {
            if (auto* dialog = dynamic_cast<ostaFileDownload*>(window); dialog && dialog->IsModal()) {
                listShown = true;
                dialog->EndModal(wxID_CANCEL);
            }
        }
    });
    watch.Start(20);
    ClickRibbonButton(ID_TEST_DOWNLOAD);
    EXPECT_TRUE(testsupport::WaitFor([&] { return !ui->shown.empty(); }));
    wxTheApp->Yield(true);
    watch.Stop();
    EXPECT_EQ(testsupport::ShownTexts(*ui), std::vector<std::string>{ListingFailedText("tests", "device")});
    EXPECT_FALSE(listShown) << "a broken listing was shown as the instrument's tests";
}

// With no instrument on USB or on the one port listed (where nothing
// answers), Download of tests and of test plans each tell once that no
// instrument was found and return, no dialog left open: nothing waits for
// an answer that never comes.
TEST_F(FileCommandsGui, WithNoInstrumentEachDownloadTellsAndReturns) {
    // Wide enough that the ribbon shows the Test Plan panel's buttons unfolded.
    app->mainFrame->SetSize(1600, 1000);
    ASSERT_TRUE(testsupport::WaitFor([&] { return app->mainFrame->GetSize().x == 1600; }));
    testsupport::PtyPair silent;
    app->DeviceAutoDetect = 1;
    app->USBEnabled = 0;
    app->device.SetPortLister([&silent](std::vector<std::string>& names) {
        names = {silent.SlavePath()};
        return 1;
    });
    for (int id : {ID_TEST_DOWNLOAD, ID_TESTPLAN_DOWNLOAD}) {
        SCOPED_TRACE(id);
        ui->shown.clear();
        ClickRibbonButton(id);
        ASSERT_TRUE(testsupport::WaitFor([&] { return !ui->shown.empty(); }, std::chrono::seconds(60)))
            << "the command did not come back";
        wxTheApp->Yield(true);
        ASSERT_EQ(ui->shown.size(), 1u);
        EXPECT_EQ(ui->shown[0].text.rfind("Unable to detect a compatible device", 0), 0u) << ui->shown[0].text;
        for (wxWindow* window : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<wxDialog*>(window);
            EXPECT_FALSE(dialog && dialog->IsModal()) << "left open: " << dialog->GetTitle();
        }
    }
}

TEST_F(FileCommandsGui, UploadSendsTheChosenPlansToTheNextFreePositions) {
    testsupport::InstrumentSimulator simulator;
    testsupport::SimPlan held;
    held.number = 1;
    simulator.plans.push_back(held);
    testsupport::HidInstrument instrument(simulator, usbBus);
    app->TestPlanFolder = folder.path();
    testsupport::PlanBuilder().Manufacturer("First").WriteSet(folder / "first.set");
    testsupport::PlanBuilder().Manufacturer("Second").WriteSet(folder / "second.set");
    {
        WhenShown<ostaOpenPlan> plans([](ostaOpenPlan& dialog) {
            SelectNamed(*dialog.list, {"first", "second"});
            dialog.OnOK();
        });
        WhenShown<dlgUploadTestPlan> position([](dlgUploadTestPlan& dialog) {
            EXPECT_EQ(dialog.list->GetItemCount(), 1);
            dialog.OnOK();  // nothing picked: after the last listed plan
        });
        EXPECT_TRUE(app->mainFrame->RouteCommand(ID_TESTPLAN_UPLOAD));
    }
    for (const auto& shown : ui->shown) ADD_FAILURE() << shown.text;
    std::vector<std::string> uploads;
    for (const std::string& command : simulator.commands)
        if (command[0] == 'D' && command != "DIR") uploads.push_back(command);
    // The list shows the plans in name order.
    EXPECT_EQ(uploads, (std::vector<std::string>{"D02", "D03"}));
}

}  // namespace
