/*
 * Drives ChartInteraction over the demo page, laid out at 1000×700 with fixed-width metrics, and
 * checks cursor reports, drag-to-zoom and unzoom, measure mode, and presses that do not become
 * drags. The fixture's Drag sends a press, a move to the midpoint, a move to the end and a
 * release. The midpoint move is where dragging is expected to begin, and the release is what
 * applies a zoom to the model.
 */
#include <gtest/gtest.h>

#include "platform/chart/chart_interaction.h"
#include "platform/chart/demo/sample_pages.h"

namespace platform::chart {
namespace {

class Interaction : public testing::Test {
protected:
    // Members are initialised in declaration order, so model is built before the layout computed
    // from it.
    Interaction() : model(samples::DemoPage()), layout(ComputeLayout(model, 1000, 700, FixedWidthMetrics())) {}

    // A pixel inside area 0 at fractions of its size.
    PointF At(double fx, double fy, int area = 0) const {
        const RectF& a = layout.areas[area];
        return {a.x + fx * a.w, a.y + fy * a.h};
    }
    InteractionResult Drag(PointF from, PointF to) {
        chart.LeftDown(from.x, from.y, layout);
        chart.MouseMove((from.x + to.x) / 2, (from.y + to.y) / 2, layout);
        EXPECT_TRUE(chart.IsDragging());
        chart.MouseMove(to.x, to.y, layout);
        return chart.LeftUp(to.x, to.y, layout, model);
    }

    ChartModel model;
    ChartLayout layout;
    ChartInteraction chart;
};

TEST_F(Interaction, CursorMovesReportDataCoordinates) {
    const PointF p = At(0.25, 0.5, 1);
    const InteractionResult r = chart.MouseMove(p.x, p.y, layout);
    ASSERT_TRUE(r.cursorMoved && r.cursor);
    EXPECT_EQ(r.cursor->area, 1);
    EXPECT_EQ(r.cursor->axis, 2);
    // Axis 2 is the current band (-10 to 265), so half the area's height reads 127.5.
    EXPECT_NEAR(r.cursor->x, 25.0, 1e-9);  // the demo's x runs 0-100 ms
    EXPECT_NEAR(r.cursor->y, (265 + -10) / 2.0, 1e-9);
    EXPECT_EQ(chart.CursorPixelX(), p.x);
    EXPECT_FALSE(chart.IsDragging());
    chart.Leave();
    // After Leave there is no cursor column left to draw.
    EXPECT_FALSE(chart.CursorPixelX());
}

TEST_F(Interaction, DragZoomsTheTimeAxisAndUnzoomRestoresIt) {
    // From 0.2 to 0.4 of the 0–100 ms window, the drag zooms to 20–40 ms.
    const InteractionResult r = Drag(At(0.2, 0.2), At(0.4, 0.6));
    EXPECT_TRUE(r.dragDone);
    EXPECT_TRUE(r.zoomed);
    EXPECT_FALSE(chart.IsDragging());
    ASSERT_TRUE(IsZoomed(model));
    EXPECT_NEAR(model.VisibleX().min, 20.0, 1e-9);
    EXPECT_NEAR(model.VisibleX().max, 40.0, 1e-9);
    EXPECT_EQ(r.box.axis, 0);
    EXPECT_LT(r.box.y0, r.box.y1);

    Unzoom(model);
    EXPECT_FALSE(IsZoomed(model));
    EXPECT_EQ(model.VisibleX().max, 100.0);
}

TEST_F(Interaction, MeasureModeReportsTheBoxWithoutZooming) {
    chart.SetMeasureMode(true);
    // Dragged leftwards and past the area's bottom: the box is ordered and kept in the area.
    const InteractionResult r = Drag(At(0.6, 0.5), At(0.3, 1.5));
    EXPECT_TRUE(r.dragDone);
    EXPECT_FALSE(r.zoomed);
    EXPECT_FALSE(IsZoomed(model));
    EXPECT_NEAR(r.box.x0, 30.0, 1e-9);
    EXPECT_NEAR(r.box.x1, 60.0, 1e-9);
    EXPECT_NEAR(r.box.y0, layout.axes[0].scale.d0, 1e-9);  // clamped to the bottom edge
}

TEST_F(Interaction, ClicksAndPressesOutsideThePlotAreNoDrags) {
    const PointF p = At(0.5, 0.5);
    chart.LeftDown(p.x, p.y, layout);
    // A one-pixel move from a press inside the plot does not start a drag.
    chart.MouseMove(p.x + 1, p.y + 1, layout);
    EXPECT_FALSE(chart.IsDragging());
    EXPECT_FALSE(chart.LeftUp(p.x + 1, p.y + 1, layout, model).dragDone);

    // A press in the margin never starts a drag, even when the pointer then moves into the plot.
    chart.LeftDown(2, 2, layout);  // in the margin
    chart.MouseMove(p.x, p.y, layout);
    EXPECT_FALSE(chart.IsDragging());
    EXPECT_FALSE(chart.LeftUp(p.x, p.y, layout, model).dragDone);
    EXPECT_FALSE(IsZoomed(model));
}

}  // namespace
}  // namespace platform::chart
