#pragma once
// The one drawing routine of the chart engine: screen, images, PDF pages and
// printing all draw a model through Render on a cairo context whose user
// units are the viewport's (pixels, or points on paper).
//
// A chart is drawn in two layers. The static layer (background, axes,
// traces, annotations) changes only with the model; the overlay (tables,
// cursor line, the box being dragged) changes with every mouse move. The
// panel caches a picture of the static layer and draws the overlay over it.

#include <cairo.h>

#include <optional>
#include <string>

#include "platform/chart/chart_layout.h"
#include "platform/chart/chart_model.h"

namespace platform::chart {

struct Viewport {
    double width = 0;
    double height = 0;
};

struct RenderOptions {
    bool printing = false;        // leaves out the tables marked hideWhenPrinting
    double minFontSize = 0;       // the smallest normal text size (ComputeLayout)
    bool drawStatic = true;
    bool drawOverlay = true;
    std::optional<double> cursorX;  // pixel column of the cursor line
    std::optional<RectF> dragBox;   // the box being dragged, in pixels
};

// Text widths of the chart's font through cairo.
class CairoTextMetrics : public TextMetrics {
public:
    CairoTextMetrics(cairo_t* cr, std::string family) : cr_(cr), family_(std::move(family)) {}
    double Width(std::string_view text, double size, bool bold) const override;

private:
    cairo_t* cr_;
    std::string family_;
};

// Lays the chart out for the viewport and draws the layers asked for.
// Returns the layout used, for pixel-to-data conversion.
ChartLayout Render(cairo_t* cr, const ChartModel& model, const Viewport& viewport,
                   const RenderOptions& options = {});

// Only the overlay, over a static layer drawn before with this layout.
void RenderOverlay(cairo_t* cr, const ChartModel& model, const ChartLayout& layout,
                   const RenderOptions& options);

}  // namespace platform::chart
