#pragma once
// Ostaline started in full as under a user's hands, driven by real keys: the
// main frame has the keys, Alt shows the ribbon's key tips and a tip's keys
// send its command.

#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/ribbon/page.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ostaline/app/document/CChildFrame.h"
#include "ostaline/app/document/OstaDoc.h"
#include "ostaline/app/graphview/OstaView.h"
#include "ostaline/app/shell/RibbonKeyTips.h"
#include "ostaline/app/shell/tests/osta_app_gui_fixture.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/gui_test_main/gui_probe.h"
#include "testsupport/gui_test_main/gui_test_main.h"
#include "testsupport/records/shot_file_builder.h"

namespace {

using testsupport::WaitFor;

class KeyboardGuiTest : public OstaAppGuiTest {
protected:
    void SetUp() override {
        HC_REQUIRE_DISPLAY();
        OstaAppGuiTest::SetUp();
        ASSERT_TRUE(app->InitInstance({"Ostaline"}));
        app->TestFolder = folder.path();
        app->mainFrame->Raise();
        ASSERT_TRUE(testsupport::WaitUntilDrawn(*app->mainFrame));
        // Without a window manager the keys go to the window under the pointer.
        wxUIActionSimulator().MouseMove(app->mainFrame->GetScreenPosition() + wxPoint(300, 400));
        ASSERT_TRUE(WaitFor([&] { return FrameHasKeys(); })) << "the frame takes no keys";
    }

    bool FrameHasKeys() const {
        wxWindow* focus = wxWindow::FindFocus();
        return focus && wxGetTopLevelParent(focus) == app->mainFrame;
    }

    void Press(int key, int modifiers = wxMOD_NONE) {
        wxUIActionSimulator().Char(key, modifiers);
        wxYield();
    }
    // Alt, released alone: true once the tab row's key tips show.
    bool ShowTips() {
        Press(WXK_ALT);
        return WaitFor([&] { return app->mainFrame->GetKeyTips().GetLevel() == RibbonKeyTips::Level::Tabs; });
    }
    // Each key of a key tip, a letter or a digit, pressed in turn.
    void Type(const std::string& keys) {
        for (char key : keys) Press(key);
    }

    std::string Shot(const std::string& name) {
        return testsupport::ShotFileBuilder().Type(1).Write(folder / name);
    }
    OstaDoc* Open(const std::string& path) { return dynamic_cast<OstaDoc*>(app->OpenDocumentFile(path)); }
    static OstaView* GraphOf(OstaDoc& document) {
        return dynamic_cast<OstaView*>(document.GetChildFrame()->GetViewById(kGraphViewId));
    }
    wxDocVector Documents() const { return wxDocManager::GetDocumentManager()->GetDocumentsVector(); }
    static void CloseAll() {
        for (wxDocument* document : wxDocManager::GetDocumentManager()->GetDocumentsVector()) {
            document->Modify(false);
            ASSERT_TRUE(document->Close() && document->DeleteAllViews());
        }
    }

    wxString ShownPage() const {
        wxRibbonBar* ribbon = app->mainFrame->GetRibbonBar();
        wxRibbonPage* page = ribbon->GetPage(ribbon->GetActivePage());
        return page ? page->GetLabel() : wxString();
    }

    testsupport::TempDir folder;
};

// The keys of a command's tip on a ribbon page.
std::string TipOf(const std::string& page, int id) {
    const std::vector<KeyTip> tips = PageKeyTips(page);
    const auto tip = std::find_if(tips.begin(), tips.end(), [&](const KeyTip& t) { return t.id == id; });
    return tip == tips.end() ? std::string() : tip->keys;
}

}  // namespace
