/*
 * Drives the real CResultsPanel: a plan page is drawn onto an off-screen cairo surface so the
 * report places the panel's fields, and key events are then sent straight to those fields. The
 * fixture's actions count applies and store the panel's texts into the global plan, and they
 * record the keys passed on to the view. TearDown resets the global plan and units so a metric
 * test does not leak into later ones.
 */
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>

#include <cairo.h>

#include "testsupport/gui_test_main/gui_test_main.h"
#include "tickwell/app/maskededit/COXEdit.h"
#include "tickwell/app/panel/CResultsPanel.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/report/ReportPage.h"

namespace {

// Sets both the key code and the Unicode character so the same helper serves key-down and char
// events, and processes the event through the field's own handlers.
void Key(COXEdit& field, wxEventType type, int key) {
    wxKeyEvent event(type);
    event.m_keyCode = key;
    event.m_uniChar = key;
    event.SetEventObject(&field);
    field.ProcessWindowEvent(event);
}

// The plan page of the current plan drawn on the screen with the panel over it.
class ResultsPanelGuiTest : public ::testing::Test {
protected:
    void DrawPlanPage() {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1200, 900);
        cairo_t* cr = cairo_create(surface);
        tickwell::ReportPageRequest request;
        request.planDocument = true;
        request.fitToWindow = true;
        request.pageRect = {0, 0, 1200, 900};
        tickwell::DrawReportPage(cr, request, report, nullptr, &panel, nullptr);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    void TearDown() override {
        g_testPlan = TestPlanRecord{};
        SetUnits();
    }

    wxFrame view{nullptr, wxID_ANY, "view"};
    int applied = 0;
    std::vector<int> viewKeys;
    // The button action is null; neither test presses an "Edit" button.
    CResultsPanel panel{&view, {[this] {
                                    ++applied;
                                    StoreResultsPanel(panel.Texts(), g_testPlan, g_displayFactor);
                                },
                                [this](int key) { viewKeys.push_back(key); }, nullptr}};
    tickwell::ResultsReport report;
};

TEST_F(ResultsPanelGuiTest, TypingAValueAndEnterStoresItInThePlan) {
    HC_REQUIRE_DISPLAY();
    g_testPlan.unitSystem = kUnitsMetric;
    SetUnits();
    DrawPlanPage();
    // The results page made the description fields; without them nothing is stored.
    for (int field = 1; field <= kDescriptionFieldCount; ++field) panel.PlaceTextField({0, 0, 10, 10}, field, "", 30);
    COXEdit* strokeLow = panel.ValueFieldControl(20);
    ASSERT_NE(strokeLow, nullptr) << "the plan page places the value fields";
    EXPECT_TRUE(strokeLow->IsShown());
    // Selects all text so the typed characters replace what the field was filled with.
    strokeLow->SetSelection(-1, -1);
    for (int key : {'2', '.', '5'}) Key(*strokeLow, wxEVT_CHAR, key);
    EXPECT_EQ(strokeLow->GetValue(), "2.5");
    Key(*strokeLow, wxEVT_KEY_DOWN, WXK_RETURN);
    EXPECT_EQ(applied, 1);
    // Field 20 is Open Stroke Low, a distance: with the metric display factor of 10, "2.5" is
    // stored as 0.25.
    EXPECT_DOUBLE_EQ(+g_testPlan.openTravel.strokeLow, 0.25);
    // Enter both applies the panel and goes on to the view's key handling.
    EXPECT_EQ(viewKeys, std::vector<int>{WXK_RETURN});
}

TEST_F(ResultsPanelGuiTest, TabMovesRoundTheFieldsAndAppliesOverlaysAreReadOnly) {
    HC_REQUIRE_DISPLAY();
    panel.SetReadOnly(true);
    DrawPlanPage();
    COXEdit* last = panel.ValueFieldControl(kValueFieldCount - 1);
    ASSERT_NE(last, nullptr);
    // Tab on the last field still applies the panel, even when the fields are read-only.
    Key(*last, wxEVT_KEY_DOWN, WXK_TAB);
    EXPECT_EQ(applied, 1);
    EXPECT_FALSE(last->IsEditable());
    ASSERT_NE(panel.Button(201), nullptr);
    EXPECT_FALSE(panel.Button(201)->IsEnabled());
    panel.HideAll();
    EXPECT_FALSE(last->IsShown());
}

}  // namespace
