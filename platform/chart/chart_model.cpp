/*
 * Keeps the model's small rules. Point lists are cut to the shorter span, and a resize resets
 * every table cell. Writes outside a table are dropped, traces go to axes by running trace counts,
 * and the x range comes from the zoom, then the axis, then 0..1.
 */
#include "platform/chart/chart_model.h"

#include <algorithm>
#include <cmath>

namespace platform::chart {

void Trace::SetData(std::span<const float> xs, std::span<const float> ys) {
    const std::size_t n = std::min(xs.size(), ys.size());
    x.assign(xs.begin(), xs.begin() + n);
    y.assign(ys.begin(), ys.begin() + n);
}

void Table::Resize(int rowCount, int columnCount) {
    rows = std::max(0, rowCount);
    columns = std::max(0, columnCount);
    cells.assign(static_cast<std::size_t>(rows) * columns, TableCell{});
}

void Table::SetText(int row, int column, std::string text) {
    if (row < 0 || row >= rows || column < 0 || column >= columns) return;
    Cell(row, column).text = std::move(text);
}

int ChartModel::AxisOfTrace(int trace) const {
    if (axes.empty()) return -1;
    int first = 0;
    for (int a = 0; a < static_cast<int>(axes.size()); ++a) {
        // Negative counts add nothing: with counts 2, -1, 3, traces 0 and 1 go to axis 0 and
        // traces 2 to 4 go to axis 2.
        first += std::max(0, axes[a].traceCount);
        if (trace < first) return a;
    }
    return static_cast<int>(axes.size()) - 1;
}

XRange ChartModel::VisibleX() const {
    auto usable = [](double min, double max) { return max > min && std::isfinite(min) && std::isfinite(max); };
    if (zoom && usable(zoom->min, zoom->max)) return *zoom;
    if (usable(xAxis.min, xAxis.max)) return {xAxis.min, xAxis.max};
    return {0.0, 1.0};
}

}  // namespace platform::chart
