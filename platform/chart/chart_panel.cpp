/*
 * Shows a ChartModel in a wx window in two layers: a cached cairo picture of the static chart and
 * an overlay painted over a copy of it on every paint. The cached picture is redrawn only when
 * stale_ is set by a model change, a resize or a zoom. Mouse events go to the ChartInteraction
 * together with the current layout, and its results become ChartEvents sent through the window's
 * handler chain. Pixel conversions always take the layout through UpdateStaticLayer, so it matches
 * the picture on screen.
 */
#include "platform/chart/chart_panel.h"

#include <wx/dcclient.h>
#include <wx/dcscreen.h>
#include <wx/gdicmn.h>
#include <wx/graphics.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/chart/chart_renderer.h"

namespace platform::chart {

wxDEFINE_EVENT(EVT_CHART_CURSOR, ChartEvent);
wxDEFINE_EVENT(EVT_CHART_DRAG_DONE, ChartEvent);
wxDEFINE_EVENT(EVT_CHART_UNZOOM_REQUEST, ChartEvent);
wxDEFINE_EVENT(EVT_CHART_KEY, ChartEvent);
wxDEFINE_EVENT(EVT_CHART_CONTEXT_MENU, ChartEvent);

ChartPanel::ChartPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxWindow(parent, id, pos, size, wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
      // A chart on screen is read at the desktop's text sizes, whatever its height.
      minTextSize_(DesktopSmallTextSize()) {
    // wxBG_STYLE_PAINT tells wx that OnPaint paints the whole window, so no background is erased
    // beneath it first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &ChartPanel::OnPaint, this);
    Bind(wxEVT_SIZE, &ChartPanel::OnSize, this);
    Bind(wxEVT_MOTION, &ChartPanel::OnMotion, this);
    Bind(wxEVT_LEFT_DOWN, &ChartPanel::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &ChartPanel::OnLeftUp, this);
    Bind(wxEVT_LEFT_DCLICK, &ChartPanel::OnLeftDoubleClick, this);
    Bind(wxEVT_RIGHT_UP, &ChartPanel::OnRightUp, this);
    Bind(wxEVT_LEAVE_WINDOW, &ChartPanel::OnLeave, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &ChartPanel::OnCaptureLost, this);
    Bind(wxEVT_KEY_DOWN, &ChartPanel::OnKeyDown, this);
}

ChartPanel::~ChartPanel() {
    // A panel destroyed while a drag holds the mouse releases it first; the cache surface is owned
    // here and freed with the panel.
    if (HasCapture()) ReleaseMouse();
    if (cache_) cairo_surface_destroy(cache_);
}

void ChartPanel::SetModel(ChartModel model) {
    model_ = std::move(model);
    // A drag in progress is cancelled, because its pixels belong to the old model's layout.
    interaction_.CancelDrag();
    ModelChanged();
}

void ChartPanel::ModelChanged() {
    // Only marks the static layer as stale. It is redrawn at the next paint or layout query, so
    // several changes in a row cost one drawing.
    stale_ = true;
    Refresh(false);
}

void ChartPanel::TablesChanged() {
    // Leaves stale_ alone because the tables are drawn in the overlay. Update paints at once
    // instead of waiting for the next idle time.
    Refresh(false);
    Update();
}

void ChartPanel::Unzoom() {
    chart::Unzoom(model_);
    ModelChanged();
}

const ChartLayout& ChartPanel::CurrentLayout() {
    // Brings the cache and layout up to date first, so a query right after a model change or
    // resize never converts with an old layout.
    UpdateStaticLayer();
    return layout_;
}

std::optional<DataPoint> ChartPanel::PixelToData(const wxPoint& pixel) {
    return CurrentLayout().PixelToData(pixel.x, pixel.y);
}

void ChartPanel::UpdateStaticLayer() {
    const wxSize size = GetClientSize();
    const int w = std::max(1, size.x), h = std::max(1, size.y);
    // A size change replaces the cache, and a new cache always counts as stale, so the layout is
    // drawn again for the new size, never smaller than 1 x 1.
    if (cache_ && (cairo_image_surface_get_width(cache_) != w || cairo_image_surface_get_height(cache_) != h)) {
        cairo_surface_destroy(cache_);
        cache_ = nullptr;
    }
    if (!cache_) {
        cache_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
        stale_ = true;
    }
    if (!stale_) return;
    cairo_t* cr = cairo_create(cache_);
    RenderOptions staticOnly;
    staticOnly.drawOverlay = false;
    staticOnly.minFontSize = minTextSize_;
    layout_ = Render(cr, model_, {static_cast<double>(w), static_cast<double>(h)}, staticOnly);
    cairo_destroy(cr);
    cairo_surface_flush(cache_);
    stale_ = false;
}

int ChartPanel::TopTablesWidth(int height) const {
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    // Text is measured with cairo on a 1 x 1 scratch surface, using the model's font and the
    // panel's minimum text size, so the width agrees with what the panel draws. The result is
    // rounded up to whole pixels.
    const double width = chart::TopTablesWidth(model_, std::max(1, height), CairoTextMetrics(cr, model_.fontFamily),
                                               false, minTextSize_);
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    return static_cast<int>(std::ceil(width));
}

void ChartPanel::SetMinimumTextSize(double pixels) {
    minTextSize_ = pixels;
    ModelChanged();
}

double DesktopSmallTextSize() {
    constexpr double kPointsPerInch = 72.0;
    // Converts points to pixels: a 9-point font on a 96 ppi screen gives 9 * 96 / 72 = 12 pixels.
    return wxSMALL_FONT->GetFractionalPointSize() * wxScreenDC().GetPPI().y / kPointsPerInch;
}

void ChartPanel::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    UpdateStaticLayer();
    wxGraphicsRenderer* renderer = wxGraphicsRenderer::GetCairoRenderer();
    std::unique_ptr<wxGraphicsContext> gc(renderer ? renderer->CreateContext(dc) : nullptr);
    cairo_t* cr = gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
    if (!cr) return;
    // The overlay is drawn on a picture like the static layer, not on the
    // window: the window's font options draw texts wider than the picture's
    // measured them, and a table's last letters would run out of its cells.
    cairo_surface_t* frame = cairo_surface_create_similar_image(cache_, CAIRO_FORMAT_RGB24,
                                                                cairo_image_surface_get_width(cache_),
                                                                cairo_image_surface_get_height(cache_));
    cairo_t* frameCr = cairo_create(frame);
    // Each frame starts as a copy of the cache, so the overlay is never drawn into the cache
    // itself.
    cairo_set_source_surface(frameCr, cache_, 0, 0);
    cairo_paint(frameCr);
    RenderOptions overlay;
    overlay.cursorX = interaction_.CursorPixelX();
    overlay.dragBox = interaction_.DragPixelBox();
    RenderOverlay(frameCr, model_, layout_, overlay);
    cairo_destroy(frameCr);
    cairo_surface_flush(frame);
    cairo_save(cr);
    cairo_set_source_surface(cr, frame, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(frame);
}

void ChartPanel::OnSize(wxSizeEvent& event) {
    stale_ = true;
    Refresh(false);
    event.Skip();
}

void ChartPanel::Send(wxEventType type, ChartEvent& event) {
    event.SetEventType(type);
    event.SetId(GetId());
    event.SetEventObject(this);
    ProcessWindowEvent(event);
}

void ChartPanel::ShowOverlay() { Refresh(false); }

void ChartPanel::OnMotion(wxMouseEvent& event) {
    const InteractionResult r = interaction_.MouseMove(event.GetX(), event.GetY(), CurrentLayout());
    if (r.cursorMoved) {
        ChartEvent e;
        e.pixel = event.GetPosition();
        e.data = r.cursor;
        e.dragging = interaction_.IsDragging();
        Send(EVT_CHART_CURSOR, e);
    }
    if (r.overlayChanged) ShowOverlay();
}

void ChartPanel::OnLeftDown(wxMouseEvent& event) {
    SetFocus();
    interaction_.LeftDown(event.GetX(), event.GetY(), CurrentLayout());
    if (!HasCapture()) CaptureMouse();
}

void ChartPanel::OnLeftUp(wxMouseEvent& event) {
    if (HasCapture()) ReleaseMouse();
    const InteractionResult r = interaction_.LeftUp(event.GetX(), event.GetY(), CurrentLayout(), model_);
    // A drag that zoomed changed the model's x range, so the static layer must be drawn again.
    if (r.zoomed) stale_ = true;
    if (r.dragDone) {
        ChartEvent e;
        e.pixel = event.GetPosition();
        e.box = r.box;
        e.zoomed = r.zoomed;
        Send(EVT_CHART_DRAG_DONE, e);
    }
    if (r.overlayChanged || r.zoomed) ShowOverlay();
}

void ChartPanel::OnLeftDoubleClick(wxMouseEvent& event) {
    if (!IsZoomed()) return;
    ChartEvent e;
    e.pixel = event.GetPosition();
    Send(EVT_CHART_UNZOOM_REQUEST, e);
}

void ChartPanel::OnRightUp(wxMouseEvent& event) {
    ChartEvent e;
    e.pixel = event.GetPosition();
    // The event carries the data position under the pointer, or nothing when the chart has no
    // area.
    e.data = PixelToData(e.pixel);
    Send(EVT_CHART_CONTEXT_MENU, e);
}

void ChartPanel::OnLeave(wxMouseEvent&) {
    if (interaction_.IsDragging()) return;  // the capture keeps the drag going
    if (interaction_.Leave().overlayChanged) ShowOverlay();
}

void ChartPanel::OnCaptureLost(wxMouseCaptureLostEvent&) {
    // When the capture is taken away mid-drag, the drag is abandoned and the overlay is repainted
    // without its box.
    interaction_.CancelDrag();
    ShowOverlay();
}

void ChartPanel::OnKeyDown(wxKeyEvent& event) {
    ChartEvent e;
    e.keyCode = event.GetKeyCode();
    Send(EVT_CHART_KEY, e);
    // Skip passes the key on to wx's default handling after the owner has seen it.
    event.Skip();
}

}  // namespace platform::chart
