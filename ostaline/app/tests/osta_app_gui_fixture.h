#pragma once
// For Ostaline's GUI tests: the running program on an in-memory settings
// store, the scripted UI and a fake USB bus, started for each test (by the
// fixture, or by the test with its own arguments) and ended as the user ends it.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/weakref.h>

#include <memory>

#include "ostaline/app/shell/CMainFrame.h"
#include "ostaline/app/shell/OstaApp.h"
#include "platform/hid/fake_hid.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/settings/settings_store.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/gui_test_main/gui_probe.h"
#include "testsupport/gui_test_main/gui_test_main.h"

class OstaAppGuiTest : public testing::Test {
protected:
    void SetUp() override {
        HC_REQUIRE_DISPLAY();
        running_ = wxApp::GetInstance();
        BeforeStart();
        app = std::make_unique<OstaApp>();
        if (StartsInSetUp()) {
            ASSERT_TRUE(app->InitInstance({"Ostaline"}));
        }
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

    // The settings the program reads as it starts, written into the store.
    virtual void BeforeStart() {}
    // False where each test starts the program itself (app->InitInstance),
    // with its own arguments or settings.
    virtual bool StartsInSetUp() const { return true; }

    platform::MemorySettingsStore store;
    platform::ScopedSettings scope{store};
    platform::ScopedScriptedUi ui;
    platform::FakeHidBackend usbBus;
    platform::ScopedHid useBus{usbBus};
    std::unique_ptr<OstaApp> app;

private:
    wxAppConsole* running_ = nullptr;
};
