// The README's first steps without an instrument, as a new user takes them:
// start the instrument simulator program, pick its port in Settings, and
// download a test with "Download from Device".

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/weakref.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "framework/link/hcPortList.h"
#include "ostaline/app/settings/dlgAppSettings.h"
#include "ostaline/app/shell/CMainFrame.h"
#include "ostaline/app/shell/OstaApp.h"
#include "ostaline/app/shell/OstaCommands.h"
#include "ostaline/app/tests/when_shown.h"
#include "ostaline/app/transfers/ostaFileDownload.h"
#include "platform/hid/fake_hid.h"
#include "platform/process/process.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/common/user_folders.h"
#include "testsupport/gui_test_main/gui_probe.h"
#include "testsupport/gui_test_main/gui_test_main.h"

namespace {

// The user's runtime folder for the test's lifetime, where the simulator
// announces its port.
class ScopedRuntimeFolder {
public:
    // With overwrite set to 1, the simulator and the application's port lookup both use this
    // private folder for the test's lifetime.
    ScopedRuntimeFolder() { ::setenv("XDG_RUNTIME_DIR", folder_.path().c_str(), 1); }
    ~ScopedRuntimeFolder() { ::unsetenv("XDG_RUNTIME_DIR"); }

private:
    // Members are built before the constructor body runs, so the folder exists when the variable
    // is set, and it is removed only after the destructor has unset the variable.
    testsupport::TempDir folder_;
};

TEST(SimulatorWalkthrough, StartTheSimulatorPickItsPortAndDownloadATest) {
    HC_REQUIRE_DISPLAY();
    // Set before the simulator starts, so the child process inherits the runtime folder.
    ScopedRuntimeFolder runtime;
    platform::ChildProcess simulator;
    ASSERT_TRUE(simulator.Start(HC_INSTRUMENT_SIM, {"hc_instrument_sim"})) << simulator.error();
    std::vector<std::string> announced;
    // Polls until the simulator has announced at least one port. The first name is matched later
    // in the Settings port list.
    ASSERT_TRUE(testsupport::WaitFor([&] {
        announced = ListAnnouncedPorts(AnnouncedPortsFolder());
        return !announced.empty();
    })) << "the simulator announced no port";

    // A first start: no settings stored (the install folder aside), no
    // instrument on USB.
    testsupport::TempDir install;
    testsupport::ScopedUserFolders user;
    // A store holding only InstallDir makes InitInstance act as at a first start, choosing and
    // creating the default test folder under the user's data folder.
    platform::MemorySettingsStore store;
    store.WriteString(kSettingsSection, "InstallDir", install.path());
    platform::ScopedSettings scope{store};
    platform::ScopedScriptedUi ui;
    platform::FakeHidBackend usbBus;
    platform::ScopedHid useBus{usbBus};
    // Kept so it can be made the wx instance again once the OstaApp is destroyed.
    wxAppConsole* running = wxApp::GetInstance();
    auto app = std::make_unique<OstaApp>();
    ASSERT_TRUE(app->InitInstance({"Ostaline"}));
    EXPECT_EQ(app->TestFolder, user.Data("Ostaline") + "/Tests");
    EXPECT_TRUE(std::filesystem::is_directory(app->TestFolder)) << "made at the first start";

    {
        guitest::WhenShown<dlgAppSettings> settings([&](dlgAppSettings& dialog) {
            auto* usb = static_cast<wxCheckBox*>(dialog.FindWindow(dlgAppSettings::kUsbId));
            auto* port = static_cast<wxChoice*>(dialog.FindWindow(dlgAppSettings::kComPortId));
            usb->SetValue(false);
            int found = wxNOT_FOUND;
            for (unsigned i = 0; i < port->GetCount(); ++i)
                if (port->GetString(i).EndsWith("(" + announced.front() + ")")) found = static_cast<int>(i);
            ASSERT_NE(found, wxNOT_FOUND) << "the port list does not offer " << announced.front();
            port->SetSelection(found);
            // Calling OnOK directly stores the choices and closes the dialog as the OK button
            // does.
            dialog.OnOK();
        });
        EXPECT_TRUE(app->mainFrame->RouteCommand(ID_APPLICATION_SETTINGS));
    }
    // The unticked USB box must be stored as 0.
    EXPECT_EQ(app->USBEnabled, 0);

    {
        guitest::WhenShown<ostaFileDownload> download([](ostaFileDownload& dialog) {
            EXPECT_EQ(dialog.list->GetItemCount(), 3) << "the simulator holds three tests";
            guitest::SelectNamed(*dialog.list, {"#2"});
            // OnDownload fetches the selected test. EndModal then closes the dialog so
            // RouteCommand can return.
            dialog.OnDownload();
            dialog.EndModal(wxID_CANCEL);
        });
        EXPECT_TRUE(app->mainFrame->RouteCommand(ID_TEST_DOWNLOAD));
    }
    EXPECT_TRUE(std::filesystem::exists(app->TestFolder + "/Test_2.dat"));
    // Every message shown through the scripted UI is reported as a failure, with its text.
    for (const auto& shown : ui->shown) ADD_FAILURE() << shown.text;

    // The weak reference turns null once the frame is destroyed, so the wait below confirms the
    // close.
    wxWeakRef<wxWindow> frame(app->mainFrame);
    frame->Close();
    EXPECT_TRUE(testsupport::WaitFor([&] { return !frame; }));
    app->mainFrame = nullptr;
    app->device.Disconnect();
    app->ExitInstance();
    app.reset();
    wxApp::SetInstance(running);

    // Its announcement must disappear when the simulator ends.
    simulator.Terminate();
    EXPECT_TRUE(ListAnnouncedPorts(AnnouncedPortsFolder()).empty()) << "the announcement outlived the simulator";
}

}  // namespace
