// The main frame's commands that open, merge and fetch tests, run through
// the command chain as the ribbon runs them, with their dialogs driven from
// inside their modal loops.

#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "framework/controls/CSortListCtrl.h"
#include "ostaline/app/shell/CMainFrame.h"
#include "ostaline/app/shell/OstaApp.h"
#include "ostaline/app/shell/OstaCommands.h"
#include "ostaline/app/document/OstaDoc.h"
#include "ostaline/app/transfers/dlgUploadTestPlan.h"
#include "ostaline/app/transfers/ostaFileDownload.h"
#include "ostaline/app/transfers/ostaOpenTest.h"
#include "ostaline/app/tests/when_shown.h"
#include "platform/hid/fake_hid.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/gui_test_main/gui_probe.h"
#include "testsupport/gui_test_main/gui_test_main.h"
#include "testsupport/records/plan_builder.h"
#include "testsupport/records/shot_file_builder.h"
#include "testsupport/simulator/hid_instrument.h"
#include "testsupport/simulator/instrument_simulator.h"

namespace {

using guitest::SelectNamed;
using guitest::WhenShown;

class FileCommandsGui : public testing::Test {
protected:
    void SetUp() override {
        HC_REQUIRE_DISPLAY();
        running_ = wxApp::GetInstance();
        app = std::make_unique<OstaApp>();
        store.WriteInt(kSettingsSection, "DeviceAutoDetect", 0);
        store.WriteInt(kSettingsSection, "USBEnabled", 1);
        ASSERT_TRUE(app->InitInstance({"Ostaline"}));
        app->TestFolder = folder.path();
    }
    void TearDown() override {
        if (!app) return;
        if (app->mainFrame) {
            // Closed as the user closes it, which closes the documents first.
            wxWeakRef<wxWindow> frame(app->mainFrame);
            frame->Close();
            EXPECT_TRUE(testsupport::WaitFor([&] { return !frame; })) << "the main frame did not go";
            app->mainFrame = nullptr;
        }
        app->device.Disconnect();
        app->ExitInstance();
        app.reset();
        wxApp::SetInstance(running_);
    }

    std::vector<OstaDoc*> Documents() {
        std::vector<OstaDoc*> documents;
        for (wxDocument* document : wxDocManager::GetDocumentManager()->GetDocumentsVector())
            documents.push_back(dynamic_cast<OstaDoc*>(document));
        return documents;
    }

    platform::MemorySettingsStore store;
    platform::ScopedSettings scope{store};
    platform::ScopedScriptedUi ui;
    platform::FakeHidBackend usbBus;
    platform::ScopedHid useBus{usbBus};
    testsupport::TempDir folder;
    std::unique_ptr<OstaApp> app;

private:
    wxAppConsole* running_ = nullptr;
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
