/*
 * Drives a real ChartPanel in a shown frame with hand-made mouse and key events, and checks the
 * chart events it raises, its zoom state and the pixels it paints. The fixture sizes the frame,
 * loads the demo page and waits until the panel has its final client size, so the layout the tests
 * read is the one used for drawing. It then binds each chart event the tests inspect to one lambda
 * that copies it into `received`. Helpers turn fractions of a plot area into pixels, pick recorded
 * events by type and read one screen pixel back. The last two tests cover printing: a monochrome
 * printout drawn into a memory bitmap, and a print without the dialog when no print server
 * answers.
 */
#include "platform/chart/chart_panel.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "platform/chart/chart_print.h"
#include "platform/chart/demo/sample_pages.h"
#include "testsupport/gui_test_main/gui_test_main.h"

namespace platform::chart {
namespace {

// The demo page: x 0-100 ms; area 0 holds travel (axis 0) and contacts
// (axis 1), area 1 the current (axis 2, -10 to 265).
class ChartPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        HC_REQUIRE_DISPLAY();
        frame = new wxFrame(nullptr, wxID_ANY, "chart", wxPoint(0, 0), wxDefaultSize);
        panel = new ChartPanel(frame);
        // The size is set before the model is loaded and shown, and the wait below confirms it,
        // because At() and every expected value depend on the layout at 900x650.
        frame->SetClientSize(900, 650);
        panel->SetModel(samples::DemoPage());
        frame->Show();
        // Sizing and showing happen through the event loop; until the panel reports this size,
        // CurrentLayout() could describe another size and every pixel from At() would be off.
        ASSERT_TRUE(RunEventsUntil([&] { return panel->GetClientSize() == wxSize(900, 650); }));
        // Binding on the frame means the tests see what the panel's owner receives; each event is
        // copied, so its fields can still be read after the handler returns.
        const auto keep = [this](ChartEvent& e) { received.push_back(e); };
        frame->Bind(EVT_CHART_CURSOR, keep);
        frame->Bind(EVT_CHART_DRAG_DONE, keep);
        frame->Bind(EVT_CHART_UNZOOM_REQUEST, keep);
        frame->Bind(EVT_CHART_KEY, keep);
        frame->Bind(EVT_CHART_CONTEXT_MENU, keep);
    }
    void TearDown() override {
        // Destroy() goes through wx's deferred deletion, and the child panel is destroyed with the
        // frame.
        if (frame) frame->Destroy();
    }

    // Runs the event loop until the condition holds, for five seconds at most.
    static bool RunEventsUntil(const std::function<bool()>& done) {
        // The deadline makes a condition that never holds fail the test's assertion instead of
        // hanging the run.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            // Yield(true) processes pending events such as paint and size without complaining if a
            // yield is already running; the short sleep keeps the loop from spinning.
            wxTheApp->Yield(true);
            wxMilliSleep(5);
        }
        return true;
    }

    // The event goes straight to the panel's handler rather than through the window system, so it
    // is handled before this returns; leftHeld sets the button state a handler reads to tell a
    // drag from a hover.
    void Mouse(wxEventType type, wxPoint at, bool leftHeld = false) {
        wxMouseEvent e(type);
        e.SetPosition(at);
        e.SetEventObject(panel);
        e.m_leftDown = leftHeld;
        panel->GetEventHandler()->ProcessEvent(e);
    }
    // A drag as the panel receives it: press, a held motion halfway, a held motion at the end,
    // then release with the button no longer down.
    void Drag(wxPoint from, wxPoint to) {
        Mouse(wxEVT_LEFT_DOWN, from, true);
        Mouse(wxEVT_MOTION, (from + to) / 2, true);
        Mouse(wxEVT_MOTION, to, true);
        Mouse(wxEVT_LEFT_UP, to);
    }
    // A pixel of plot area `area` at fractions of its size.
    wxPoint At(double fx, double fy, int area = 0) {
        // Adds 0.5 before truncating to round to the nearest pixel: an area at x 80 and 800 wide
        // gives 80 + 0.25 * 800 + 0.5 = 280.5 for fx 0.25, so pixel 280.
        const RectF& a = panel->CurrentLayout().areas[area];
        return wxPoint(static_cast<int>(a.x + fx * a.w + 0.5), static_cast<int>(a.y + fy * a.h + 0.5));
    }
    // Keeps arrival order, so back() is the latest event of that type.
    std::vector<ChartEvent> Received(wxEventType type) const {
        std::vector<ChartEvent> found;
        for (const ChartEvent& e : received)
            if (e.GetEventType() == type) found.push_back(e);
        return found;
    }
    wxColour Shown(wxPoint at) {
        wxBitmap pixel(1, 1);
        {
            // Scoped so that both DCs are gone and the bitmap is deselected before ConvertToImage
            // reads it; the blit copies what is really on screen.
            wxMemoryDC memory(pixel);
            wxClientDC screen(panel);
            memory.Blit(0, 0, 1, 1, &screen, at.x, at.y);
        }
        const wxImage image = pixel.ConvertToImage();
        return wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
    }

    wxFrame* frame = nullptr;
    ChartPanel* panel = nullptr;
    std::vector<ChartEvent> received;
};

TEST_F(ChartPanelTest, MouseMovesGiveTheCursorInDataCoordinates) {
    const wxPoint p = At(0.25, 0.5, 1);
    Mouse(wxEVT_MOTION, p);
    const auto cursor = Received(EVT_CHART_CURSOR);
    ASSERT_EQ(cursor.size(), 1u);
    ASSERT_TRUE(cursor[0].data);
    const ChartLayout& layout = panel->CurrentLayout();
    // Each tolerance is one pixel in data units: 100 ms over the plot width, and the current
    // axis's 275 span (-10 to 265) over area 1's height. Halfway down the area reads -10 + 0.5 *
    // 275 = 127.5, and a quarter across reads 25 ms.
    const double perPixelX = 100.0 / layout.plot.w, perPixelY = 275.0 / layout.areas[1].h;
    // Area 1 holds only axis 2, so the cursor reports that axis.
    EXPECT_EQ(cursor[0].data->axis, 2);
    EXPECT_NEAR(cursor[0].data->x, 25.0, perPixelX);
    EXPECT_NEAR(cursor[0].data->y, 127.5, perPixelY);
    EXPECT_FALSE(cursor[0].dragging);
}

TEST_F(ChartPanelTest, DragZoomsAndUnzoomRestores) {
    // The drag runs from 20 % to 50 % across area 0, so x should zoom to 20-50 ms; the y fractions
    // differ too, but only x is checked.
    Mouse(wxEVT_LEFT_DOWN, At(0.2, 0.3), true);
    Mouse(wxEVT_MOTION, At(0.3, 0.4), true);
    EXPECT_TRUE(panel->IsDragging());
    // The cursor event of the held motion carries the dragging flag.
    EXPECT_TRUE(Received(EVT_CHART_CURSOR).back().dragging);
    Mouse(wxEVT_MOTION, At(0.5, 0.6), true);
    Mouse(wxEVT_LEFT_UP, At(0.5, 0.6));

    const auto done = Received(EVT_CHART_DRAG_DONE);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_TRUE(done[0].zoomed);
    ASSERT_TRUE(panel->IsZoomed());
    const double onePixel = 100.0 / panel->CurrentLayout().plot.w;
    EXPECT_NEAR(panel->Model().VisibleX().min, 20.0, onePixel);
    EXPECT_NEAR(panel->Model().VisibleX().max, 50.0, onePixel);
    // The zoomed scale answers the next cursor move.
    Mouse(wxEVT_MOTION, At(0.5, 0.5));
    // Halfway across the zoomed range: 20 + 0.5 * 30 = 35 ms.
    EXPECT_NEAR(Received(EVT_CHART_CURSOR).back().data->x, 35.0, onePixel);

    // A double click only asks the owner to unzoom; the view changes only when Unzoom() is called.
    Mouse(wxEVT_LEFT_DCLICK, At(0.5, 0.5));
    EXPECT_EQ(Received(EVT_CHART_UNZOOM_REQUEST).size(), 1u);
    panel->Unzoom();
    EXPECT_FALSE(panel->IsZoomed());
    Mouse(wxEVT_MOTION, At(0.5, 0.5));
    // Back at the full 0-100 ms range, the same pixel reads 50 ms.
    EXPECT_NEAR(Received(EVT_CHART_CURSOR).back().data->x, 50.0, 100.0 / panel->CurrentLayout().plot.w);
}

TEST_F(ChartPanelTest, MeasureModeReportsTheBoxWithoutZooming) {
    panel->SetMeasureMode(true);
    // In measure mode the same gesture reports a box on area 0's first axis instead of zooming; x
    // runs 60 to 75 ms, and the y check only needs y0 below y1.
    Drag(At(0.6, 0.25), At(0.75, 0.5));
    const auto done = Received(EVT_CHART_DRAG_DONE);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_FALSE(done[0].zoomed);
    EXPECT_FALSE(panel->IsZoomed());
    EXPECT_EQ(done[0].box.axis, 0);
    const double onePixel = 100.0 / panel->CurrentLayout().plot.w;
    EXPECT_NEAR(done[0].box.x0, 60.0, onePixel);
    EXPECT_NEAR(done[0].box.x1, 75.0, onePixel);
    EXPECT_LT(done[0].box.y0, done[0].box.y1);
}

TEST_F(ChartPanelTest, KeysAndRightClicksGoToTheOwner) {
    // Built by hand and sent like the mouse events; the key code must reach the owner unchanged.
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = WXK_PAGEDOWN;
    key.SetEventObject(panel);
    panel->GetEventHandler()->ProcessEvent(key);
    Mouse(wxEVT_RIGHT_UP, At(0.5, 0.5));
    ASSERT_EQ(Received(EVT_CHART_KEY).size(), 1u);
    EXPECT_EQ(Received(EVT_CHART_KEY)[0].keyCode, WXK_PAGEDOWN);
    const auto menu = Received(EVT_CHART_CONTEXT_MENU);
    ASSERT_EQ(menu.size(), 1u);
    // The context-menu event carries the pixel that was clicked, not a data value.
    EXPECT_EQ(menu[0].pixel, At(0.5, 0.5));
}

TEST_F(ChartPanelTest, ShowsTheChartAndTableChangesAtOnce) {
    // A contact bar of the demo page: C1 closed from 0 to 30 ms, in dark red.
    ChartModel& model = panel->Model();
    // The first rectangle annotation of the demo page; its centre in data is mapped to a screen
    // pixel through the current layout.
    const RectAnnotation bar = model.rects.front();
    const PointF centre = panel->CurrentLayout().DataToPixel(bar.axis, (bar.x0 + bar.x1) / 2, (bar.y0 + bar.y1) / 2);
    const wxPoint barPixel(static_cast<int>(centre.x), static_cast<int>(centre.y));
    // Painting is asynchronous, so the screen is polled until the colour appears; on failure the
    // message shows the colour actually read.
    EXPECT_TRUE(RunEventsUntil([&] { return Shown(barPixel) == wxColour(0xC0, 0, 0); }))
        << Shown(barPixel).GetAsString().ToStdString();

    // A table cell's background changes with no model change.
    Table& readout = model.tables[samples::kReadoutTable];
    const TableLayout& cells = panel->CurrentLayout().tables[samples::kReadoutTable];
    // Middle of column 3 and of the second row: rowHeight * 1.5 is halfway down row index 1, the
    // row of Cell(1, 3).
    const wxPoint cell(static_cast<int>(cells.columnLeft[3] + cells.columnWidth[3] / 2),
                       static_cast<int>(cells.rect.y + cells.rowHeight * 1.5));
    readout.Cell(1, 3).background = Color::Rgb(0x00FF00);
    // Only a table cell changed, so TablesChanged() is the notification, and the panel must
    // repaint from it alone.
    panel->TablesChanged();
    EXPECT_TRUE(RunEventsUntil([&] { return Shown(cell) == wxColour(0, 0xFF, 0); }))
        << Shown(cell).GetAsString().ToStdString();
}

TEST_F(ChartPanelTest, PrintoutDrawsThePageOnAnyDc) {
    ChartModel model = samples::DemoPage();
    // With monochrome set, every pixel drawn is expected to be grey, with equal channels.
    model.monochrome = true;
    ChartPrintout printout(model, "chart");
    // Drawing into a memory DC on a 1100x850 bitmap shows the printout needs no printer DC.
    wxBitmap page(1100, 850, 24);
    wxMemoryDC dc(page);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    printout.SetDC(&dc);
    // The demo page prints as one page: page 1 draws and page 2 reports false.
    ASSERT_TRUE(printout.OnPrintPage(1));
    EXPECT_FALSE(printout.OnPrintPage(2));
    // The bitmap is deselected before it is read.
    dc.SelectObject(wxNullBitmap);
    const wxImage image = page.ConvertToImage();
    int black = 0, coloured = 0;
    // Every second pixel in each direction is sampled; black counts pixels under 40 in all three
    // channels, coloured counts any pixel whose channels differ.
    for (int y = 0; y < image.GetHeight(); y += 2)
        for (int x = 0; x < image.GetWidth(); x += 2) {
            const int r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
            black += r < 40 && g < 40 && b < 40;
            coloured += r != g || g != b;
        }
    EXPECT_GT(black, 1000);  // frames, text, bars
    EXPECT_EQ(coloured, 0);  // monochrome
}

// A print without the print dialog first asks the print server for the
// printer: with no server, or none of the name given, it prints nothing and
// says so at once, instead of waiting for a printer that never comes.
TEST_F(ChartPanelTest, APrintWithoutTheDialogNeedsThePrinterToExist) {
    // Points CUPS at a socket path that does not exist, so no print server can answer; the last
    // argument overwrites any value already set, and it stays set for the rest of the process.
    ASSERT_EQ(setenv("CUPS_SERVER", "/nonexistent/print-server.sock", 1), 0);
    ChartModel model = samples::DemoPage();
    // Both an empty printer name and a given one must be reported unavailable.
    for (const wxString& printer : {wxString(), wxString("Bay printer")}) {
        EXPECT_FALSE(PrinterAvailable(printer)) << printer;
        ChartPrintout printout(model, "chart");
        // For each name the print returns NoPrinter at once rather than waiting.
        EXPECT_EQ(Printing().Print(nullptr, printout, false, printer), PrintOutcome::NoPrinter) << printer;
    }
}

}  // namespace
}  // namespace platform::chart
