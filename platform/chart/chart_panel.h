#pragma once
// The chart on screen: a wx window that shows a ChartModel and turns mouse
// and keys into the engine's interaction and into ChartEvents for its owner
// (command events, so they reach the parent too).
//
// The static layer is drawn into a cached picture only when the model or the
// size changes; the tables, the cursor line and the dragged box are drawn
// over it on every paint, so a read-out that rewrites table cells on every
// mouse move costs only the overlay.

#include <wx/event.h>
#include <wx/window.h>

#include <cairo.h>

#include <optional>

#include "platform/chart/chart_interaction.h"
#include "platform/chart/chart_layout.h"
#include "platform/chart/chart_model.h"

namespace platform::chart {

class ChartEvent : public wxCommandEvent {
public:
    explicit ChartEvent(wxEventType type = wxEVT_NULL, int id = 0) : wxCommandEvent(type, id) {}
    wxEvent* Clone() const override { return new ChartEvent(*this); }

    wxPoint pixel;                  // client position of the mouse
    std::optional<DataPoint> data;  // EVT_CHART_CURSOR: the position in data coordinates
    bool dragging = false;          // EVT_CHART_CURSOR: a drag is in progress
    DragBox box;                    // EVT_CHART_DRAG_DONE: the dragged box
    bool zoomed = false;            // EVT_CHART_DRAG_DONE: the drag zoomed the chart
    int keyCode = 0;                // EVT_CHART_KEY: the wx key code (WXK_PAGEDOWN, WXK_F9, ...)
};

// The mouse moved over the chart (also while dragging).
wxDECLARE_EVENT(EVT_CHART_CURSOR, ChartEvent);
// A drag over a plot area ended: zoomed in normal mode, the measuring box in measure mode.
wxDECLARE_EVENT(EVT_CHART_DRAG_DONE, ChartEvent);
// The user double-clicked a zoomed chart: the owner decides whether to unzoom.
wxDECLARE_EVENT(EVT_CHART_UNZOOM_REQUEST, ChartEvent);
// A key was pressed while the chart had the focus.
wxDECLARE_EVENT(EVT_CHART_KEY, ChartEvent);
// The right mouse button was released over the chart.
wxDECLARE_EVENT(EVT_CHART_CONTEXT_MENU, ChartEvent);

class ChartPanel : public wxWindow {
public:
    ChartPanel(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize);
    ~ChartPanel() override;

    const ChartModel& Model() const { return model_; }
    // Change the model through this, then say what changed.
    ChartModel& Model() { return model_; }
    void SetModel(ChartModel model);
    // Traces, axes, annotations or the look changed: the static layer is drawn again.
    void ModelChanged();
    // Only table cells changed: shown at once, without drawing the traces again.
    void TablesChanged();

    // The smallest normal text size on this panel, in pixels: the desktop's
    // small text size unless set (0: the size for the panel's height alone).
    // Pictures and prints of the model are drawn without it.
    void SetMinimumTextSize(double pixels);

    void SetMeasureMode(bool on) { interaction_.SetMeasureMode(on); }
    bool MeasureMode() const { return interaction_.MeasureMode(); }
    bool IsDragging() const { return interaction_.IsDragging(); }
    bool IsZoomed() const { return chart::IsZoomed(model_); }
    void Unzoom();

    // The width the tables above the plot need side by side on a chart of
    // that height, in pixels.
    int TopTablesWidth(int height) const;

    // The layout of the picture on screen, for converting positions.
    const ChartLayout& CurrentLayout();
    std::optional<DataPoint> PixelToData(const wxPoint& pixel);

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnLeftDoubleClick(wxMouseEvent& event);
    void OnRightUp(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    // Draws the static layer into the cache when it is out of date.
    void UpdateStaticLayer();
    void Send(wxEventType type, ChartEvent& event);
    void ShowOverlay();

    ChartModel model_;
    ChartInteraction interaction_;
    ChartLayout layout_;
    cairo_surface_t* cache_ = nullptr;
    bool stale_ = true;
    double minTextSize_;
};

// The desktop's small text size in pixels: the size of the GUI library's
// small font on this screen.
double DesktopSmallTextSize();

}  // namespace platform::chart
