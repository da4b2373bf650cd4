#pragma once
// The running Ostaline of a GUI test and the answers its tests give to the
// dialogs it shows.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/docview.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/panel.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>
#include <memory>
#include <set>
#include <string>

#include "framework/dialogs/dlgHCOpenTest.h"
#include "framework/dialogs/dlgHCWorking.h"
#include "framework/doc/hcExportPaths.h"
#include "framework/doc/hcView.h"
#include "framework/util/hcPaths.h"
#include "ostaline/app/document/CChildFrame.h"
#include "ostaline/app/shell/CMainFrame.h"
#include "ostaline/app/shell/OstaApp.h"
#include "ostaline/app/shell/OstaCommands.h"
#include "ostaline/app/tests/osta_app_gui_fixture.h"
#include "ostaline/app/document/OstaDoc.h"
#include "ostaline/app/graphview/OstaView.h"
#include "platform/chart/chart_panel.h"
#include "ostaline/graph/ostaGraphPages.h"
#include "ostaline/app/planeditor/dlgChannelSetup.h"
#include "ostaline/app/planeditor/fvTestPlan.h"
#include "ostaline/app/plans/dlgExportTestPlanChoose.h"
#include "ostaline/colorsetup/dlgColorSetup.h"
#include "ostaline/app/plans/dlgImportTestPlanOptions.h"
#include "ostaline/app/plans/dlgThumbDrive.h"
#include "ostaline/app/shotdetail/dlgCTOverride.h"
#include "ostaline/app/transfers/ostaOpenTest.h"
#include "platform/chart/chart_print.h"
#include "platform/hid/fake_hid.h"
#include "platform/pdfview/pdf_pages.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/text/cp1252.h"
#include "platform/text/file_name_text.h"
#include "platform/settings/settings_store.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/common/user_folders.h"
#include "testsupport/gui_test_main/gui_probe.h"
#include "testsupport/gui_test_main/gui_test_main.h"
#include "testsupport/gui_test_main/menu_walk.h"
#include "testsupport/gui_test_main/page_setup_answer.h"
#include "testsupport/records/compact_plan_file.h"
#include "testsupport/records/native_shot_builder.h"
#include "testsupport/records/shot_file_builder.h"

namespace {

// Answers the modal dialogs a command shows, one step per dialog in order,
// from a timer that finds the open modal dialog (working dialogs, which
// close themselves, are left alone). A dialog the steps leave
// open, or one more than expected, is cancelled and fails the test.
class ModalResponder {
public:
    explicit ModalResponder(std::vector<std::function<void(wxDialog&)>> steps) : steps_(std::move(steps)) {
        timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Poll(); });
        timer_.Start(20);
    }
    ~ModalResponder() {
        timer_.Stop();
        EXPECT_EQ(next_, steps_.size()) << "not every expected dialog came";
    }

private:
    void Poll() {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<wxDialog*>(window);
            if (!dialog || !dialog->IsModal() || dialog == last_) continue;
            if (dynamic_cast<dlgHCWorking*>(dialog)) continue;  // closes itself when its job is done
            last_ = dialog;
            if (next_ < steps_.size()) {
                steps_[next_++](*dialog);
            } else {
                ADD_FAILURE() << "an unexpected dialog: " << dialog->GetTitle();
            }
            if (dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
            return;
        }
    }

    std::vector<std::function<void(wxDialog&)>> steps_;
    std::size_t next_ = 0;
    wxDialog* last_ = nullptr;
    wxTimer timer_;
};

using testsupport::ContactTrace;
using testsupport::PlanBuilder;
using testsupport::ShotFileBuilder;

// The running Ostaline of one test, its reports made by the install
// folder's exporter, in user folders of its own (the default folders, the
// viewer's state and the logo's change mark go there, never into the real
// home).
class OstaDocGuiTest : public OstaAppGuiTest {
protected:
    void BeforeStart() override { store.WriteString(kSettingsSection, "InstallDir", HC_INSTALL_BIN_DIR); }

    OstaDoc* Open(const std::string& path) { return dynamic_cast<OstaDoc*>(app->OpenDocumentFile(path)); }

    // The overlay of two shots, as the "Overlay" command makes it from its chooser.
    OstaDoc* OpenOverlay(const std::string& first, const std::string& second) {
        dlgHCOpenTest chooser(app->mainFrame);
        chooser.selectedPaths = {first, second};
        chooser.selectedCount = 2;
        app->overlayRequest = &chooser;
        app->OverlayRequest = 1;
        auto* overlay = dynamic_cast<OstaDoc*>(wxDocManager::GetDocumentManager()->CreateDocument("", wxDOC_NEW));
        app->OverlayRequest = 0;
        app->overlayRequest = nullptr;
        return overlay;
    }

    std::string Shot(const std::string& name, int type) {
        return ShotFileBuilder()
            .Type(static_cast<std::uint16_t>(type))
            .Plan(PlanBuilder().Model("FIXTURE-7"))
            .Channel(1, ContactTrace(400, {100}))
            .Write(folder / name);
    }

    // Whether the command is enabled, as the ribbon asks before it draws.
    bool IsEnabled(int id) {
        wxUpdateUIEvent update(id);
        update.SetEventObject(app->mainFrame);
        app->mainFrame->ProcessWindowEvent(update);
        return !update.GetSetEnabled() || update.GetEnabled();
    }

    // Clicks the ribbon button of the command on the page (Home unless told)
    // as a user does:
    // the pointer on the button and a press, in its panel's drop-down when
    // the panel is folded. True once the button's bar had the click (and
    // whatever the command showed has closed). A button with a menu beside
    // it (`hybrid`) is clicked on its picture, away from the label and arrow
    // that open the menu: at the top of a tall button, at the left end of a
    // wide one.
    bool ClickRibbonButton(int id, std::size_t page = 1, bool hybrid = false) {
        wxRibbonBar* ribbon = app->mainFrame->GetRibbonBar();
        ribbon->SetActivePage(page);
        app->mainFrame->Raise();
        if (!testsupport::WaitFor([&] { return app->mainFrame->IsShownOnScreen(); })) return false;
        wxTheApp->ProcessIdle();
        wxRibbonButtonBar* bar = ShownBarWith(ribbon, id);
        if (!bar) {  // the panel is folded into one button: open its drop-down
            wxRibbonPanel* folded = nullptr;
            for (wxRibbonButtonBar* any : BarsWith(ribbon, id))
                if (auto* panel = dynamic_cast<wxRibbonPanel*>(any->GetParent()); panel && panel->IsMinimised())
                    folded = panel;
            if (!folded) return false;
            testsupport::ClickAt(folded->ClientToScreen(wxPoint(folded->GetClientSize().x / 2,
                                                                folded->GetClientSize().y / 2)));
            testsupport::WaitFor([&] {
                wxRibbonPanel* expanded = folded->GetExpandedPanel();
                bar = expanded ? ShownBarWith(expanded, id) : nullptr;
                return bar != nullptr;
            });
            if (!bar) return false;
            wxTheApp->ProcessIdle();  // the drop-down's buttons take their commands' states
        }
        auto clicks = std::make_shared<int>(0);
        bar->Bind(wxEVT_LEFT_UP, [clicks](wxMouseEvent& event) {
            ++*clicks;
            event.Skip();
        });
        const wxRect button = bar->GetItemRect(id);
        wxPoint at = button.GetPosition() + button.GetSize() / 2;
        if (hybrid && button.GetWidth() > button.GetHeight()) at.x = button.GetX() + button.GetHeight() / 2;
        if (hybrid && button.GetWidth() <= button.GetHeight()) at.y = button.GetY() + button.GetHeight() / 4;
        testsupport::ClickAt(bar->ClientToScreen(at));
        return testsupport::WaitFor([&] { return *clicks > 0; });
    }

    static std::vector<wxRibbonButtonBar*> BarsWith(wxWindow* window, int id) {
        std::vector<wxRibbonButtonBar*> bars;
        if (auto* bar = dynamic_cast<wxRibbonButtonBar*>(window); bar && bar->GetItemById(id)) bars.push_back(bar);
        for (wxWindow* child : window->GetChildren())
            for (wxRibbonButtonBar* found : BarsWith(child, id)) bars.push_back(found);
        return bars;
    }
    static wxRibbonButtonBar* ShownBarWith(wxWindow* window, int id) {
        for (wxRibbonButtonBar* bar : BarsWith(window, id))
            if (bar->IsShownOnScreen() && !bar->GetItemRect(id).IsEmpty()) return bar;
        return nullptr;
    }

    static bool Shows(CChildFrame* frame, int id) {
        hcView* view = frame->GetViewById(id);
        return view && view->GetViewWindow() && view->GetViewWindow()->IsShown();
    }

    // The field of the document's plan form, shown from the ribbon's View Test
    // Plan and on screen; null when it is not.
    wxWindow* ShownPlanField(OstaDoc* document, int id) {
        if (!ClickRibbonButton(ID_VIEW_TESTPLAN)) return nullptr;
        auto* form = dynamic_cast<fvTestPlan*>(document->GetChildFrame()->GetViewById(kTestPlanViewId));
        wxWindow* field = form ? form->GetControl(id) : nullptr;
        if (!field || !testsupport::WaitFor([&] { return field->IsShownOnScreen(); })) return nullptr;
        return field;
    }

    void ExpectNoMessages() {
        for (const auto& shown : ui->shown) ADD_FAILURE() << shown.text;
    }

    // F8 pressed on the keyboard with the pointer clicked on the document's graph.
    static void PressF8(OstaDoc& document) {
        auto* view = dynamic_cast<OstaView*>(document.GetChildFrame()->GetViewById(kGraphViewId));
        ASSERT_TRUE(view && view->chart);
        int pressed = 0;
        auto count = [&pressed](wxKeyEvent& event) {
            event.Skip();
            if (event.GetKeyCode() == WXK_F8) ++pressed;
        };
        view->chart->Bind(wxEVT_KEY_DOWN, count);
        testsupport::ClickOn(*view->chart);
        wxUIActionSimulator().Char(WXK_F8);
        EXPECT_TRUE(testsupport::WaitFor([&] { return pressed > 0; })) << "F8 did not reach the graph";
        view->chart->Unbind(wxEVT_KEY_DOWN, count);
    }

    // Exit from its ribbon button, answered so that the program ends; then
    // Ostaline starts again on the same settings and folders.
    void ExitAndStartAgain() {
        wxWeakRef<wxWindow> frame(app->mainFrame);
        ASSERT_TRUE(ClickRibbonButton(ID_APP_EXIT, 0));
        ASSERT_TRUE(testsupport::WaitFor([&] { return !frame; })) << "Exit did not end the program";
        app->mainFrame = nullptr;
        TearDown();
        SetUp();
    }

    testsupport::ScopedUserFolders userFolders;
    testsupport::TempDir folder;
};

// The Export Plan question's answer: where the plan goes (the file system or
// the thumb drive), then OK.
inline std::function<void(wxDialog&)> ChooseExportPlace(int choice) {
    return [choice](wxDialog& dialog) {
        dynamic_cast<dlgExportTestPlanChoose&>(dialog).choice = choice;
        dialog.EndModal(wxID_OK);
    };
}

// The browser's answer: the path as if chosen or typed, then OK.
inline std::function<void(wxDialog&)> Choose(const std::string& path) {
    return [path](wxDialog& dialog) {
        auto* browser = dynamic_cast<dlgHCOpenTest*>(&dialog);
        ASSERT_NE(browser, nullptr) << "not a file browser";
        browser->chosenPath = path;
        dialog.EndModal(wxID_OK);
    };
}

// A browser's answer that takes the instrument's compact form: the second
// entry of its mode list (which the browser keeps hidden and empty), as a
// browser offering that form answers.
inline std::function<void(wxDialog&)> ChooseCompact(const std::string& path) {
    return [path](wxDialog& dialog) {
        auto* browser = dynamic_cast<dlgHCOpenTest*>(&dialog);
        ASSERT_NE(browser, nullptr) << "not a file browser";
        browser->modeCombo->Append("Whole plan");
        browser->modeCombo->Append("Compact plan");
        browser->modeCombo->SetSelection(1);
        browser->chosenPath = path;
        dialog.EndModal(wxID_OK);
    };
}

}  // namespace
