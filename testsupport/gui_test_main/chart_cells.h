#pragma once
// Which cells of a chart's table show their text cut: measured with the
// chart's own font as the renderer draws them (a padding in from the cell's
// left, clipped to the cell), on the chart as last laid out. The heading row
// may end in an ellipsis by design and is not judged.

#include <cairo.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/chart/chart_layout.h"
#include "platform/chart/chart_model.h"
#include "platform/chart/chart_renderer.h"

namespace testsupport {

// "row, column: text" of each cut cell of table `table`.
inline std::vector<std::string> CutTableCells(const platform::chart::ChartModel& model,
                                              const platform::chart::ChartLayout& layout, std::size_t table) {
    constexpr double kTextInset = 0.35;  // of the font size, as the renderer draws a cell's text
    std::vector<std::string> cut;
    if (table >= model.tables.size() || table >= layout.tables.size()) return {"no such table"};
    const platform::chart::Table& cells = model.tables[table];
    const platform::chart::TableLayout& laid = layout.tables[table];
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    cairo_t* cr = cairo_create(surface);
    {
        const platform::chart::CairoTextMetrics metrics(cr, model.fontFamily);
        for (int r = cells.headingRow ? 1 : 0; r < cells.rows; ++r) {
            for (int c = 0; c < cells.columns && c < static_cast<int>(laid.columnLeft.size()); ++c) {
                const std::string& text = cells.Cell(r, c).text;
                if (text.empty()) continue;
                const platform::chart::RectF box = laid.CellRect(r, c);
                const double right = box.x + laid.fontSize * kTextInset + metrics.Width(text, laid.fontSize, false);
                if (right > box.Right() + 0.5 || box.Right() > layout.width + 0.5)
                    cut.push_back(std::to_string(r) + ", " + std::to_string(c) + ": " + text);
            }
        }
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return cut;
}

}  // namespace testsupport
