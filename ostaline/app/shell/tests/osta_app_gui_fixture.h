#pragma once
// The Ostaline application object of one GUI test, made the running wx
// application for its lifetime, on an in-memory settings store, the scripted
// UI and an empty USB bus.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/weakref.h>

#include <functional>
#include <memory>
#include <vector>

#include "framework/dialogs/dlgHCAbout.h"
#include "ostaline/app/shell/CMainFrame.h"
#include "ostaline/app/shell/OstaApp.h"
#include "ostaline/app/shell/OstaCommands.h"
#include "platform/hid/fake_hid.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/settings/settings_store.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/gui_test_main/gui_probe.h"

// Every window below the given one, depth first.
inline void CollectWindows(wxWindow* window, std::vector<wxWindow*>& out) {
    out.push_back(window);
    for (wxWindow* child : window->GetChildren()) CollectWindows(child, out);
}

class OstaAppGuiTest : public testing::Test {
protected:
    void SetUp() override {
        running_ = wxApp::GetInstance();
        // Opening a shot makes its report with the install folder's exporter.
        store.WriteString(kSettingsSection, "InstallDir", HC_INSTALL_BIN_DIR);
        app = std::make_unique<OstaApp>();
    }

    void TearDown() override {
        if (app->mainFrame) CloseMainFrame();
        app->ExitInstance();
        app.reset();
        wxApp::SetInstance(running_);
    }

    // Closes the main frame as the user does and waits until it is gone.
    void CloseMainFrame() {
        wxWeakRef<wxWindow> frame(app->mainFrame);
        ASSERT_TRUE(frame);
        frame->Close();
        EXPECT_TRUE(testsupport::WaitFor([&] { return !frame; })) << "the main frame did not go";
        app->mainFrame = nullptr;
    }

    std::vector<wxRibbonButtonBar*> ButtonBars() {
        std::vector<wxWindow*> windows;
        CollectWindows(app->mainFrame->GetRibbonBar(), windows);
        std::vector<wxRibbonButtonBar*> bars;
        for (wxWindow* window : windows) {
            if (auto* bar = dynamic_cast<wxRibbonButtonBar*>(window)) bars.push_back(bar);
        }
        return bars;
    }

    // Whether the command is enabled, as the ribbon asks before it draws.
    std::function<void()> AboutCommand() {
        return [this] { EXPECT_TRUE(app->mainFrame->RouteCommand(ID_APP_ABOUT)); };
    }
    std::function<void()> FrameworkAbout() {
        return [this] {
            dlgHCAbout about(app->mainFrame);
            about.ShowModal();
        };
    }

    bool IsEnabled(int id) {
        wxUpdateUIEvent update(id);
        update.SetEventObject(app->mainFrame);
        app->mainFrame->ProcessWindowEvent(update);
        return !update.GetSetEnabled() || update.GetEnabled();
    }

    platform::MemorySettingsStore store;
    platform::ScopedSettings scope{store};
    platform::ScopedScriptedUi ui;
    platform::FakeHidBackend usbBus;  // no instrument unless a test plugs one in
    platform::ScopedHid useBus{usbBus};
    std::unique_ptr<OstaApp> app;

private:
    wxAppConsole* running_ = nullptr;
};
