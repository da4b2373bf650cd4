// The graph view in the running program: opening a shot shows page 1 with
// its traces, the ribbon's "Page" combo box and the page keys switch pages,
// moving the mouse over the chart fills the cursor read-out, a right click
// shows the Edit menu, and the report's page images do not depend on the
// page on screen.

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/combobox.h>
#include <wx/docview.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/dialogs/dlgHCOpenTest.h"
#include "ostaline/app/shell/CMainFrame.h"
#include "ostaline/app/shell/OstaApp.h"
#include "ostaline/app/document/OstaDoc.h"
#include "ostaline/app/graphview/OstaView.h"
#include "ostaline/app/graphview/ostaPropList.h"
#include "ostaline/app/shotdetail/ostaDialogFields.h"
#include "platform/text/cp1252.h"
#include "ostaline/app/graphview/tests/graph_view_fixture.h"
#include "ostaline/app/graphview/tests/readout_fixture_shots.h"
#include "ostaline/app/tests/osta_app_gui_fixture.h"
#include "platform/chart/chart_panel.h"
#include "platform/hid/fake_hid.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/settings/settings_store.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/gui_test_main/chart_cells.h"
#include "testsupport/gui_test_main/gui_probe.h"
#include "testsupport/gui_test_main/gui_test_main.h"
#include "testsupport/gui_test_main/screenshot.h"

namespace {

using platform::chart::ChartPanel;

class GraphViewGuiTest : public OstaAppGuiTest {
protected:
    // Opening a shot makes its report with the install folder's exporter.
    void BeforeStart() override { store.WriteString(kSettingsSection, "InstallDir", HC_INSTALL_BIN_DIR); }
    // Each test starts the program on its shot.
    bool StartsInSetUp() const override { return false; }

    // Starts the program on the fixture shot; its graph view.
    OstaView* OpenShot(const testsupport::ShotFileBuilder& builder = graph_view_test::ReadoutShot(),
                       const std::string& name = "Shot 1.dat") {
        const std::string shot = builder.Write(folder / name);
        if (!app->InitInstance({"Ostaline", "--open", shot})) return nullptr;
        for (const auto& shown : ui->shown) ADD_FAILURE() << shown.text;
        const auto documents = wxDocManager::GetDocumentManager()->GetDocumentsVector();
        if (documents.size() != 1) return nullptr;
        return dynamic_cast<OstaView*>(documents.front()->GetFirstView());
    }
    // The overlay of the shots as the Overlay command makes it.
    wxDocument* OpenOverlay(const std::vector<std::string>& paths) {
        dlgHCOpenTest chooser(app->mainFrame);
        chooser.selectedPaths = paths;
        chooser.selectedCount = static_cast<int>(paths.size());
        app->overlayRequest = &chooser;
        app->OverlayRequest = 1;
        wxDocument* overlay = wxDocManager::GetDocumentManager()->CreateDocument("", wxDOC_NEW);
        app->OverlayRequest = 0;
        app->overlayRequest = nullptr;
        return overlay;
    }
    // The document's graph view raised, once its window is on screen inside a frame of that width.
    OstaView* ShowView(wxDocument* document, int frameWidth) {
        auto* view = dynamic_cast<OstaView*>(document->GetFirstView());
        if (!view) return nullptr;
        view->GetFrame()->Raise();
        const bool shown = testsupport::WaitFor([&] {
            return view->GetViewWindow()->GetClientSize().x < frameWidth && view->GetViewWindow()->IsShownOnScreen();
        });
        return shown ? view : nullptr;
    }
    // Gives the main frame the size and waits until the document's chart has
    // been laid out anew in it (a size event that changed the chart's size;
    // none when the frame has that size already) and painted whole: the
    // view, or null when that did not come in time.
    OstaView* ResizeFrame(wxDocument* document, wxSize size) {
        OstaView* view = ShowView(document, std::max(size.x, app->mainFrame->GetSize().x) + 1);
        if (!view) return nullptr;
        app->mainFrame->Move(0, 0);  // all of it on the screen, for its picture
        if (app->mainFrame->GetSize() != size) {
            const wxSize before = view->chart->GetSize();
            bool resized = false;
            const auto note = [&](wxSizeEvent& event) {
                event.Skip();
                resized = true;
            };
            view->chart->Bind(wxEVT_SIZE, note);
            app->mainFrame->SetSize(size);
            const bool laidOut = testsupport::WaitFor([&] { return resized && view->chart->GetSize() != before; });
            view->chart->Unbind(wxEVT_SIZE, note);
            if (!laidOut) return nullptr;
        }
        return testsupport::WaitUntilDrawn(*view->chart) ? view : nullptr;
    }
    std::string PageTitle(OstaView* view) { return view->chart->Model().tables.back().Cell(0, 0).text; }
    std::string Readout(OstaView* view, int row, int column) {
        return view->chart->Model().tables.front().Cell(row, column).text;
    }

    testsupport::TempDir folder;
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

// At the window's first size every label of the shot-header grid shows whole
// in its column, the chart beside it takes the rest, and the chart's text is
// at least the desktop's small text.
TEST_F(GraphViewGuiTest, TheGridsLabelsShowWholeAndTheChartTextIsReadable) {
    HC_REQUIRE_DISPLAY();
    OstaView* view = OpenShot();
    ASSERT_NE(view, nullptr);
    ostaPropList* grid = view->propertyGrid;
    ASSERT_NE(grid, nullptr);
    wxClientDC dc(grid);
    dc.SetFont(grid->GetFont());
    for (wxPropertyGridIterator it = grid->GetIterator(wxPG_ITERATE_PROPERTIES); !it.AtEnd(); ++it) {
        EXPECT_LT(dc.GetTextExtent((*it)->GetLabel()).x, grid->GetSplitterPosition()) << (*it)->GetLabel();
    }
    EXPECT_EQ(view->chart->GetSize().x + grid->GetSize().x, view->GetViewWindow()->GetClientSize().x);
    EXPECT_GE(view->chart->CurrentLayout().fontSize, platform::chart::DesktopSmallTextSize() - 1e-9);
}

// A name beyond ASCII holding a TAB and a CR stands whole in the grid's
// Filename row, the TAB and CR as their visible marks.
TEST_F(GraphViewGuiTest, TheGridShowsTheShotsNameWhole) {
    HC_REQUIRE_DISPLAY();
    const std::string name = "Pr\xC3\xBC" "f\tschu\xC3\x9F \xC5\x81\xC3\xB3" "d\xC5\xBA \xCE\xA9\r\xE2\x82\xAC.dat";
    OstaView* view = OpenShot(graph_view_test::ReadoutShot(), name);
    ASSERT_NE(view, nullptr);
    ostaPropList* grid = view->propertyGrid;
    ASSERT_NE(grid, nullptr);
    wxPGProperty* file = nullptr;
    for (wxPropertyGridIterator it = grid->GetIterator(wxPG_ITERATE_PROPERTIES); !it.AtEnd(); ++it)
        if ((*it)->GetLabel() == "Filename") file = *it;
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetValueAsString().utf8_string(), platform::NameForDisplay(name));
    view->GetFrame()->Raise();
    ASSERT_TRUE(testsupport::WaitFor([&] { return grid->IsShownOnScreen(); }));
    testsupport::SaveScreenshot(grid, "osta-shot-header-grid-name");
}

// At the window's first size (1180 x 800), for a shot named as the timing
// run names it and for an overlay, at the normal and the largest chart text:
// the read-out table shows every heading inside the chart, the page title
// lies on no table, and the grid beside the chart keeps the rest.
TEST_F(GraphViewGuiTest, TheReadoutFitsTheChartBesideTheGrid) {
    HC_REQUIRE_DISPLAY();
    const std::string longName = "Shot - OPEN-CLOSE-OPEN 12-15-2026 #001.dat";
    OstaView* shot = OpenShot();
    ASSERT_NE(shot, nullptr);
    ASSERT_NE(app->OpenDocumentFile(graph_view_test::ReadoutShot().Write(folder / longName)), nullptr);
    ASSERT_NE(OpenOverlay({folder / "Shot 1.dat", folder / longName}), nullptr);
    app->mainFrame->SetSize(1180, 800);

    for (wxDocument* document : wxDocManager::GetDocumentManager()->GetDocumentsVector()) {
        OstaView* view = ShowView(document, 1180);
        ASSERT_NE(view, nullptr);
        for (const char* fontSize : {"1.5", "2.0"}) {
            app->FontSize = fontSize;
            view->RebuildGraph();
            const auto& model = view->chart->Model();
            const auto& layout = view->chart->CurrentLayout();
            const std::string where = std::string(document->GetTitle().utf8_str()) + " at " + fontSize;
            ASSERT_EQ(layout.tables.size(), 2u) << where;
            const auto& readout = layout.tables[0];
            const auto& title = layout.tables[1];
            for (std::size_t c = 0; c < readout.columnLeft.size(); ++c)
                EXPECT_LE(readout.columnLeft[c] + readout.columnWidth[c], layout.width)
                    << model.tables[0].Cell(0, static_cast<int>(c)).text << ", " << where;
            EXPECT_TRUE(title.rect.x >= readout.rect.Right() || title.rect.y >= readout.rect.Bottom()) << where;
            EXPECT_LE(title.rect.Right(), layout.width) << where;
            EXPECT_GT(view->propertyGrid->GetSize().x, 0) << where;
            EXPECT_EQ(view->chart->GetSize().x + view->propertyGrid->GetSize().x,
                      view->GetViewWindow()->GetClientSize().x) << where;
        }
    }
}

// At the window's first size (1180 x 800) and the largest chart text, on a
// metric shot with a manual stroke and two travels and on its overlay after
// an English shot (whose wide read-out headings would take the grid's room):
// every label of the grid shows whole in its column and every number whole
// in its value column; the read-out narrows its headings instead.
TEST_F(GraphViewGuiTest, TheGridKeepsEveryLabelAndNumberWholeBesideAWideReadout) {
    HC_REQUIRE_DISPLAY();
    OstaView* single = OpenShot(readout_shots::kC09.File());
    ASSERT_NE(single, nullptr);
    const std::string first = folder / "c04 - C-O English one travel.dat";
    readout_shots::kC04.File().Write(first);
    ASSERT_NE(OpenOverlay({first, folder / "Shot 1.dat"}), nullptr);
    app->mainFrame->SetSize(1180, 800);
    app->FontSize = "2.0";

    for (wxDocument* document : wxDocManager::GetDocumentManager()->GetDocumentsVector()) {
        OstaView* view = ShowView(document, 1180);
        ASSERT_NE(view, nullptr);
        view->RebuildGraph();
        const std::string where(document->GetTitle().utf8_str());
        ostaPropList* grid = view->propertyGrid;
        ASSERT_NE(grid, nullptr);
        wxClientDC dc(grid);
        dc.SetFont(grid->GetFont());
        const auto textWidth = [&dc](const std::string& text) { return dc.GetTextExtent(DialogText(text)).x; };
        const int splitter = grid->GetSplitterPosition();
        const int valueCell = grid->GetClientSize().x - splitter;
        int numbers = 0;
        for (wxPropertyGridIterator it = grid->GetIterator(wxPG_ITERATE_PROPERTIES); !it.AtEnd(); ++it) {
            EXPECT_LT(dc.GetTextExtent((*it)->GetLabel()).x, splitter) << (*it)->GetLabel() << " in " << where;
            const auto* row = dynamic_cast<const ostaPropColor*>(*it);
            if (!row || row->columnLayout == "0,100,L;") continue;  // a text, which may end in an ellipsis
            const std::string value = platform::Utf8ToCp1252((*it)->GetValueAsString().utf8_string());
            EXPECT_LE(CellWidthToFit(value, row->columns, textWidth), valueCell)
                << (*it)->GetLabel() << " = " << value << " in " << where;
            ++numbers;
        }
        EXPECT_GT(numbers, 5) << where;
        // The read-out stays inside the chart beside the grid.
        const auto& layout = view->chart->CurrentLayout();
        ASSERT_FALSE(layout.tables.empty());
        EXPECT_LE(layout.tables[0].rect.Right(), layout.width) << where;
        EXPECT_EQ(view->chart->GetSize().x + grid->GetSize().x, view->GetViewWindow()->GetClientSize().x) << where;
    }
}

// The current axis's short area keeps a scale at the window's first size
// and on a wide, low screen (whole, and less a title bar and a panel), at
// the normal and the largest chart text: two numbers or more, inside the
// area's height and the chart's width.
TEST_F(GraphViewGuiTest, TheCurrentAxisKeepsItsNumbersAtTheLargestText) {
    HC_REQUIRE_DISPLAY();
    OstaView* view = OpenShot();
    ASSERT_NE(view, nullptr);
    for (const wxSize size : {wxSize(1180, 800), wxSize(1366, 768), wxSize(1366, 720)}) {
        app->mainFrame->SetSize(size);
        ASSERT_TRUE(testsupport::WaitFor([&] { return app->mainFrame->GetSize() == size; }));
        for (const char* fontSize : {"1.5", "2.0"}) {
            app->FontSize = fontSize;
            view->RebuildGraph();
            const auto& model = view->chart->Model();
            const auto& layout = view->chart->CurrentLayout();
            const std::string where = std::to_string(size.x) + "x" + std::to_string(size.y) + " at " + fontSize;
            const auto current = std::find_if(model.axes.begin(), model.axes.end(),
                                              [](const auto& axis) { return axis.title == "I1"; });
            ASSERT_NE(current, model.axes.end()) << where;
            const auto& axis = layout.axes[static_cast<std::size_t>(current - model.axes.begin())];
            int shown = 0;
            for (double v : axis.ticks.values) {
                const double y = axis.scale.ToPixel(v);
                if (y >= axis.rect.y - 0.5 && y <= axis.rect.Bottom() + 0.5) ++shown;
            }
            EXPECT_GE(shown, 2) << where;
            EXPECT_GT(axis.rect.x, 0) << where;
            EXPECT_LE(axis.rect.Bottom(), layout.height) << where;
        }
    }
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

// The "Page" combo box shows the page of the active tab's graph, and is
// empty once no document is open.
TEST_F(GraphViewGuiTest, ThePageComboShowsTheActiveTabsPage) {
    HC_REQUIRE_DISPLAY();
    OstaView* first = OpenShot();
    ASSERT_NE(first, nullptr);
    for (int i = 0; i < 5; ++i) first->OnKeyCommand(WXK_PAGEDOWN);
    ASSERT_EQ(first->page, 5);
    ASSERT_NE(app->OpenDocumentFile(graph_view_test::ReadoutShot().Write(folder / "Shot 2.dat")), nullptr);
    wxComboBox* combo = app->mainFrame->GetPageCombo();
    const auto shows = [&](const char* text) {
        return testsupport::WaitFor([&] {
            wxTheApp->ProcessIdle();
            return combo->GetValue() == text;
        });
    };
    EXPECT_TRUE(shows("1")) << combo->GetValue();

    app->mainFrame->GetNotebook()->SetSelection(0);  // the first shot's tab
    EXPECT_TRUE(shows("Resistance")) << combo->GetValue();
    app->mainFrame->GetNotebook()->SetSelection(1);
    EXPECT_TRUE(shows("1")) << combo->GetValue();

    ASSERT_TRUE(wxDocManager::GetDocumentManager()->CloseDocuments(true));
    EXPECT_TRUE(shows("")) << combo->GetValue();
    EXPECT_FALSE(combo->IsEnabled());
}

// An overlay of a three-travel and a one-travel shot, in either order, in a
// 1180 x 800 and a 1600 x 1200 frame: every read-out cell shows whole, with
// the cursor at rest, on the ramps and in a Manual Velocity drag. With
// HC_SCREENSHOT_DIR set, each chart is saved there as a PNG to look at.
TEST_F(GraphViewGuiTest, AnOverlayOfThreeTravelsAndOneShowsEveryReadoutCellWhole) {
    HC_REQUIRE_DISPLAY();
    const std::string three = folder / "c07 three travels.dat";
    const std::string one = folder / "c01 one travel.dat";
    readout_shots::kC07.File().Write(three);
    readout_shots::kC01.File().Write(one);
    ASSERT_NE(OpenShot(readout_shots::kC07.File()), nullptr);
    const auto cursorAt = [](OstaView* view, int sample, bool dragging) {
        platform::chart::ChartEvent event(platform::chart::EVT_CHART_CURSOR);
        event.data = platform::chart::DataPoint{0, 0, (sample + 1) * 0.05 + 0.01, 0.0};
        event.dragging = dragging;
        event.SetEventObject(view->chart);
        view->chart->GetEventHandler()->ProcessEvent(event);
    };
    for (const auto& paths : {std::vector<std::string>{three, one}, std::vector<std::string>{one, three}}) {
        wxDocument* overlay = OpenOverlay(paths);
        ASSERT_NE(overlay, nullptr);
        for (const wxSize frame : {wxSize(1180, 800), wxSize(1600, 1200)}) {
            OstaView* view = ResizeFrame(overlay, frame);
            ASSERT_NE(view, nullptr) << frame.x << " x " << frame.y;
            view->RebuildGraph();
            ASSERT_TRUE(testsupport::WaitUntilDrawn(*view->chart));
            const std::string where = std::string(std::filesystem::path(paths[0]).filename()) + " first, " +
                                      std::to_string(frame.x) + " x " + std::to_string(frame.y);
            for (const bool measure : {false, true}) {
                if (view->measureMode != (measure ? 1 : 0)) {
                    wxCommandEvent toggle(wxEVT_MENU, ID_GRAPH_MANUAL_VELOCITY);
                    view->ProcessEvent(toggle);
                }
                ASSERT_EQ(view->measureMode, measure ? 1 : 0);
                for (const auto& [from, to] : {std::pair{1000, 3100}, std::pair{3100, 3500}, std::pair{3500, 1000}}) {
                    cursorAt(view, from, false);
                    cursorAt(view, to, measure);
                    const auto& model = view->chart->Model();
                    ASSERT_FALSE(Readout(view, 1, 4).empty()) << where;
                    ASSERT_FALSE(Readout(view, 2, 4).empty()) << where;
                    for (const std::string& cut :
                         testsupport::CutTableCells(model, view->chart->CurrentLayout(), 0))
                        ADD_FAILURE() << "cut: " << cut << ", " << where << (measure ? ", measuring" : "");
                }
            }
            ASSERT_TRUE(testsupport::WaitUntilDrawn(*view->chart));
            testsupport::SaveScreenshot(view->chart, "osta-overlay-" + std::to_string(frame.x) + "-" +
                                                         std::filesystem::path(paths[0]).stem().string());
        }
        ASSERT_TRUE(wxDocManager::GetDocumentManager()->CloseDocument(overlay, true));
    }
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

// The report's page images are built from the document's record: exported
// while the resistance page is on screen (its build rewrites the view's
// record) they equal those exported while page 1 is, and page 1 and the
// resistance page differ as their traces do.
TEST_F(GraphViewGuiTest, PageImagesDoNotDependOnThePageOnScreen) {
    HC_REQUIRE_DISPLAY();
    using graph_test::kSamples;
    OstaView* view = OpenShot(graph_view_test::ReadoutShot().Channel(
        251, testsupport::TravelRamp(kSamples, 1000, 9000, 2000, 18000)));
    ASSERT_NE(view, nullptr);
    auto images = [&](const std::string& stem) {
        std::vector<std::string> pages;
        for (int p = 0; p < kGraphPageCount; ++p) {
            const std::string path = folder / (stem + std::to_string(p) + ".bmp");
            view->SaveGraphPageBitmap(path, p);
            pages.push_back(testsupport::ReadFile(path));
            EXPECT_FALSE(pages.back().empty()) << path;
        }
        return pages;
    };
    for (int i = 0; i < 5; ++i) view->OnKeyCommand(WXK_PAGEDOWN);
    ASSERT_EQ(view->page, 5);
    const std::vector<std::string> withResistanceShown = images("resistance shown ");
    for (int i = 0; i < 5; ++i) view->OnKeyCommand(WXK_PAGEUP);
    ASSERT_EQ(view->page, 0);
    const std::vector<std::string> withFirstShown = images("page 1 shown ");
    for (int p = 0; p < kGraphPageCount; ++p) EXPECT_TRUE(withResistanceShown[p] == withFirstShown[p]) << "page " << p + 1;
    EXPECT_TRUE(withFirstShown[0] != withFirstShown[5]);
}

// A right click on the graph shows the "Edit" menu (Cut, Copy, Paste) at the
// pointer; nothing there to cut or paste, its commands are off.
TEST_F(GraphViewGuiTest, ARightClickShowsTheEditMenu) {
    HC_REQUIRE_DISPLAY();
    OstaView* view = OpenShot();
    ASSERT_NE(view, nullptr);
    std::unique_ptr<wxMenu> menu = view->EditMenu();
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> labels;
    for (wxMenuItem* item : menu->GetMenuItems()) {
        labels.push_back(item->GetItemLabelText().utf8_string());
        EXPECT_FALSE(item->IsEnabled()) << labels.back();
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Cut", "Copy", "Paste"}));

    // The menu shows on the right button's release; Escape closes it.
    int opened = 0;
    view->chart->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
        event.Skip();
        if (event.GetMenu() && event.GetMenu()->GetMenuItemCount() == 3) ++opened;
    });
    wxTimer escape;
    escape.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (opened) wxUIActionSimulator().Char(WXK_ESCAPE);
    });
    escape.Start(100);
    wxMouseEvent release(wxEVT_RIGHT_UP);
    release.SetPosition(wxPoint(100, 100));
    release.SetEventObject(view->chart);
    view->chart->GetEventHandler()->ProcessEvent(release);
    escape.Stop();
    EXPECT_EQ(opened, 1);
}

}  // namespace
