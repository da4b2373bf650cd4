#pragma once
// For Tickwell's GUI tests: the application object of one test, made the
// running wx application for its lifetime, with its program folder and the
// user's folders in fresh folders, an in-memory profile and the scripted UI.

#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/weakref.h>

#include <memory>

#include "platform/settings/memory_settings_store.h"
#include "platform/settings/settings_store.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/common/user_folders.h"
#include "testsupport/gui_test_main/gui_probe.h"
#include "tickwell/app/shell/CTimerApp.h"
#include "tickwell/app/shell/CTimerMainFrame.h"
#include "tickwell/records/helpers/twDebugLog.h"
#include "tickwell/records/record/SystemConfig.h"

class TimerAppGuiTest : public testing::Test {
protected:
    void SetUp() override {
        running_ = wxApp::GetInstance();
        app = std::make_unique<CTimerApp>();
        app->programFolder = folder.path();
    }

    void TearDown() override {
        // What a test edited is left unsaved: closing asks nothing.
        if (wxDocManager* manager = wxDocManager::GetDocumentManager()) {
            for (wxDocument* document : manager->GetDocumentsVector()) document->Modify(false);
        }
        if (app->mainFrame) CloseMainFrame();
        app->ExitInstance();
        app.reset();
        wxApp::SetInstance(running_);
        g_debugLogOn = 0;
        ResetSystemConfig("");
    }

    void CloseMainFrame() {
        wxWeakRef<wxWindow> frame(app->mainFrame);
        ASSERT_TRUE(frame);
        frame->Close();
        EXPECT_TRUE(testsupport::WaitFor([&] { return !frame; })) << "the main frame did not go";
        app->mainFrame = nullptr;
    }

    bool IsEnabled(int id) {
        wxUpdateUIEvent update(id);
        update.SetEventObject(app->mainFrame);
        app->mainFrame->ProcessWindowEvent(update);
        return !update.GetSetEnabled() || update.GetEnabled();
    }

    testsupport::TempDir folder;
    testsupport::ScopedUserFolders user;
    // Where the program keeps SYSTEM.CNF and its default folders.
    const std::string runTimeFolder = user.Data("Tickwell") + "/";
    platform::MemorySettingsStore store;
    platform::ScopedSettings scope{store};
    platform::ScopedScriptedUi ui;
    std::unique_ptr<CTimerApp> app;

private:
    wxAppConsole* running_ = nullptr;
};

