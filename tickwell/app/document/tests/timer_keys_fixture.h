#pragma once
// Tickwell started in full as under a user's hands, with shots of a contact
// and a travel opened as documents and keys pressed as a keyboard does.

#include <gtest/gtest.h>
#include <wx/print.h>
#include <wx/uiaction.h>

#include <cstdint>
#include <string>

#include "testsupport/gui_test_main/gui_probe.h"
#include "testsupport/gui_test_main/gui_test_main.h"
#include "testsupport/gui_test_main/menu_walk.h"
#include "testsupport/records/shot_file_builder.h"
#include "tickwell/app/shell/CTimerMainFrame.h"
#include "tickwell/app/tests/timer_app_gui_fixture.h"
#include "tickwell/app/view/CTimerView.h"
#include "tickwell/records/helpers/twStrings.h"
#include "tickwell/records/record/twGlobals.h"

namespace {

constexpr int kSamples = 12000;

std::string WriteShot(const std::string& path, std::uint16_t type) {
    return testsupport::ShotFileBuilder()
        .SetForm(testsupport::ShotFileBuilder::Form::Tickwell)
        .Type(type)
        .Channel(3, testsupport::ContactTrace(kSamples, {2000}))
        .Channel(28, testsupport::TravelRamp(kSamples, 2000, 2400, 10, 140))
        .Write(path);
}

class TimerKeysGuiTest : public TimerAppGuiTest {
protected:
    void SetUp() override {
        HC_REQUIRE_DISPLAY();
        TimerAppGuiTest::SetUp();
        ASSERT_TRUE(app->InitInstance({"Tickwell"}));
        CopyField(g_shotFolder, folder.path().c_str(), sizeof g_shotFolder);
        ui->shown.clear();  // the first start's note of a missing SYSTEM.CNF
    }

    CTimerView* Open(const std::string& path) {
        wxDocument* document = app->OpenDocumentFile(path);
        auto* view = document ? dynamic_cast<CTimerView*>(document->GetFirstView()) : nullptr;
        if (view) {
            app->mainFrame->Raise();
            testsupport::WaitUntilDrawn(*app->mainFrame);
        }
        return view;
    }

    // Print Preview chosen from the File menu, once it shows on screen; null
    // when none came.
    wxPreviewFrame* OpenPrintPreview() {
        if (!testsupport::ChooseMenuItem(*app->mainFrame, {"File", "Print Preview"})) return nullptr;
        wxPreviewFrame* preview = nullptr;
        testsupport::WaitFor([&] {
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* frame = dynamic_cast<wxPreviewFrame*>(window); frame && frame->IsShownOnScreen())
                    preview = frame;
            return preview != nullptr;
        });
        return preview;
    }

    // Presses a key as the user does, the pointer over the window (without a
    // window manager the keys go to the window under the pointer).
    static void PressOver(wxWindow& window, int key) {
        wxUIActionSimulator keys;
        keys.MouseMove(window.GetScreenRect().GetPosition() + wxPoint(40, 40));
        keys.Char(key);
        wxYield();
    }
};

}  // namespace
