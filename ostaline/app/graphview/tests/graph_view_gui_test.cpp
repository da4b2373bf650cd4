// The graph view in the running program: opening a shot shows page 1 with
// its traces, the ribbon's "Page" combo box and the page keys switch pages,
// and moving the mouse over the chart fills the cursor read-out.

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/docview.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "ostaline/app/shell/CMainFrame.h"
#include "ostaline/app/shell/OstaApp.h"
#include "ostaline/app/document/OstaDoc.h"
#include "ostaline/app/graphview/OstaView.h"
#include "ostaline/app/graphview/tests/graph_view_fixture.h"
#include "platform/chart/chart_panel.h"
#include "platform/hid/fake_hid.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/settings/settings_store.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/gui_test_main/gui_probe.h"
#include "testsupport/gui_test_main/gui_test_main.h"

namespace {

using platform::chart::ChartPanel;

class GraphViewGuiTest : public testing::Test {
protected:
    void SetUp() override {
        running_ = wxApp::GetInstance();
        // Opening a shot makes its report with the install folder's exporter.
        store.WriteString(kSettingsSection, "InstallDir", HC_INSTALL_BIN_DIR);
        app = std::make_unique<OstaApp>();
    }
    void TearDown() override {
        if (app->mainFrame) {
            wxWeakRef<wxWindow> frame(app->mainFrame);
            frame->Close();
            EXPECT_TRUE(testsupport::WaitFor([&] { return !frame; }));
            app->mainFrame = nullptr;
        }
        app->ExitInstance();
        app.reset();
        wxApp::SetInstance(running_);
    }

    // Starts the program on the fixture shot; its graph view.
    OstaView* OpenShot() {
        const std::string shot = graph_view_test::ReadoutShot().Write(folder / "Shot 1.dat");
        if (!app->InitInstance({"Ostaline", "--open", shot})) return nullptr;
        for (const auto& shown : ui->shown) ADD_FAILURE() << shown.text;
        const auto documents = wxDocManager::GetDocumentManager()->GetDocumentsVector();
        if (documents.size() != 1) return nullptr;
        return dynamic_cast<OstaView*>(documents.front()->GetFirstView());
    }
    std::string PageTitle(OstaView* view) { return view->chart->Model().tables.back().Cell(0, 0).text; }
    std::string Readout(OstaView* view, int row, int column) {
        return view->chart->Model().tables.front().Cell(row, column).text;
    }

    testsupport::TempDir folder;
    platform::MemorySettingsStore store;
    platform::ScopedSettings scope{store};
    platform::ScopedScriptedUi ui;
    platform::FakeHidBackend usbBus;
    platform::ScopedHid useBus{usbBus};
    std::unique_ptr<OstaApp> app;

private:
    wxAppConsole* running_ = nullptr;
};

// Whether the chart shows a clearly green pixel near the point (lines are
// smoothed into the background).
bool ShowsGreenNear(ChartPanel* chart, wxPoint point) {
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const wxColour shown = testsupport::ShownColour(chart, point + wxPoint(dx, dy));
            if (shown.Green() > 128 && shown.Green() - std::max(shown.Red(), shown.Blue()) > 100) return true;
        }
    }
    return false;
}

TEST_F(GraphViewGuiTest, OpeningAShotShowsPageOneWithItsTraces) {
    HC_REQUIRE_DISPLAY();
    OstaView* view = OpenShot();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->chart, nullptr);
    EXPECT_EQ(view->page, 0);
    EXPECT_EQ(PageTitle(view), "Page 1");
    EXPECT_EQ(app->mainFrame->GetPageCombo()->GetSelection(), 0);
    wxTheApp->ProcessIdle();  // the combo box follows the shown graph view on idle
    EXPECT_TRUE(app->mainFrame->GetPageCombo()->IsEnabled());
    ASSERT_TRUE(testsupport::WaitFor([&] { return view->chart->GetClientSize().x > 200; }));

    // The travel trace in its own colour, probed halfway up its ramp.
    const auto& model = view->chart->Model();
    int travel = -1;
    for (int i = 0; i < static_cast<int>(model.traces.size()); ++i) {
        if (model.traces[i].label == "T1") travel = i;
    }
    ASSERT_GE(travel, 0);
    const auto& trace = model.traces[travel];
    float low = 1e9f, high = -1e9f;
    for (float y : trace.y) {
        if (y == platform::chart::kNullValue) continue;
        low = std::min(low, y);
        high = std::max(high, y);
    }
    const float middle = (low + high) / 2;
    std::size_t sample = 0;
    for (std::size_t i = 0; i < trace.y.size(); ++i) {
        if (std::abs(trace.y[i] - middle) < std::abs(trace.y[sample] - middle)) sample = i;
    }
    const auto& layout = view->chart->CurrentLayout();
    const auto pixel = layout.DataToPixel(model.AxisOfTrace(travel), trace.x[sample], trace.y[sample]);
    const wxPoint point(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    EXPECT_EQ(trace.color.ToRgb(), 0x00FF00u);
    EXPECT_TRUE(testsupport::WaitFor([&] { return ShowsGreenNear(view->chart, point); }))
        << "no travel trace at " << point.x << "," << point.y << ": "
        << testsupport::ShownColour(view->chart, point).GetAsString(wxC2S_HTML_SYNTAX) << " y " << trace.y[sample];
}

TEST_F(GraphViewGuiTest, ThePageComboAndThePageKeysSwitchPages) {
    HC_REQUIRE_DISPLAY();
    OstaView* view = OpenShot();
    ASSERT_NE(view, nullptr);
    wxComboBox* combo = app->mainFrame->GetPageCombo();

    combo->SetSelection(2);
    wxCommandEvent chosen(wxEVT_COMBOBOX, combo->GetId());
    chosen.SetEventObject(combo);
    combo->GetEventHandler()->ProcessEvent(chosen);
    EXPECT_EQ(view->page, 2);
    EXPECT_EQ(PageTitle(view), "Page 3");

    view->OnKeyCommand(WXK_PAGEDOWN);
    EXPECT_EQ(view->page, 3);
    EXPECT_EQ(combo->GetSelection(), 3);
    for (int i = 0; i < 3; ++i) view->OnKeyCommand(WXK_PAGEDOWN);
    EXPECT_EQ(view->page, 5);  // the resistance page is the last
    EXPECT_EQ(combo->GetSelection(), 5);
    for (int i = 0; i < 6; ++i) view->OnKeyCommand(WXK_PAGEUP);
    EXPECT_EQ(view->page, 0);
    EXPECT_EQ(combo->GetSelection(), 0);
    EXPECT_EQ(PageTitle(view), "Page 1");
}

TEST_F(GraphViewGuiTest, MovingTheMouseOverThePlotFillsTheReadout) {
    HC_REQUIRE_DISPLAY();
    OstaView* view = OpenShot();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(testsupport::WaitFor([&] { return view->chart->GetClientSize().x > 200; }));
    EXPECT_EQ(Readout(view, 1, 0), "");

    const auto& plot = view->chart->CurrentLayout().plot;
    wxMouseEvent move(wxEVT_MOTION);
    move.SetPosition(wxPoint(static_cast<int>(plot.x + plot.w / 2), static_cast<int>(plot.y + plot.h / 2)));
    move.SetEventObject(view->chart);
    view->chart->GetEventHandler()->ProcessEvent(move);
    EXPECT_TRUE(testsupport::WaitFor([&] { return !Readout(view, 1, 1).empty(); }));
    EXPECT_EQ(Readout(view, 1, 0), "Shot 1");
    EXPECT_EQ(Readout(view, 1, 3), "200");
}

}  // namespace
