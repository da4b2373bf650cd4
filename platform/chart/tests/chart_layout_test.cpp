#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/chart/chart_layout.h"

namespace platform::chart {
namespace {

const FixedWidthMetrics kMetrics;

ChartModel ModelWithAxes(int axisCount, std::vector<int> axesPerArea, std::vector<double> proportions) {
    ChartModel model;
    for (int i = 0; i < axisCount; ++i) {
        YAxis axis;
        axis.manualRange = true;
        axis.min = 0;
        axis.max = 100;
        axis.title = "Axis";
        model.axes.push_back(axis);
    }
    model.axesPerArea = std::move(axesPerArea);
    model.areaProportions = std::move(proportions);
    return model;
}

TEST(ChartLayout, StacksAreasByProportionsAndSharedAxes) {
    struct Case {
        const char* name;
        int axes;
        std::vector<int> axesPerArea;
        std::vector<double> proportions;
        std::vector<double> expectedShares;  // of the height left after the gaps
        std::vector<int> areaOfAxis;
    };
    const Case cases[] = {
        {"travel over contacts", 2, {2}, {1.0}, {1.0}, {0, 0}},
        {"two areas", 2, {}, {0.8, 0.2}, {0.8, 0.2}, {0, 1}},
        {"three", 3, {}, {0.85, 0.1, 0.05}, {0.85, 0.1, 0.05}, {0, 1, 2}},
        {"four", 4, {}, {0.7, 0.2, 0.05, 0.05}, {0.7, 0.2, 0.05, 0.05}, {0, 1, 2, 3}},
        {"shared then four", 5, {2, 1, 1, 1}, {0.7, 0.2, 0.05, 0.05}, {0.7, 0.2, 0.05, 0.05}, {0, 0, 1, 2, 3}},
        {"halves", 2, {}, {0.5, 0.5}, {0.5, 0.5}, {0, 1}},
        {"thirds that sum to 0.99", 3, {}, {0.33, 0.33, 0.33}, {1 / 3.0, 1 / 3.0, 1 / 3.0}, {0, 1, 2}},
        {"missing share", 3, {}, {0.5, 0.5}, {0.5 / (1 + 1 / 3.0), 0.5 / (1 + 1 / 3.0), (1 / 3.0) / (1 + 1 / 3.0)},
         {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ChartModel model = ModelWithAxes(c.axes, c.axesPerArea, c.proportions);
        const ChartLayout layout = ComputeLayout(model, 1280, 1024, kMetrics);
        ASSERT_EQ(layout.areas.size(), c.expectedShares.size());
        const std::size_t n = layout.areas.size();
        const double gap = n > 1 ? layout.areas[1].y - layout.areas[0].Bottom() : 0;
        const double shared = layout.plot.h - gap * (n - 1);
        EXPECT_DOUBLE_EQ(layout.areas.front().y, layout.plot.y);
        EXPECT_NEAR(layout.areas.back().Bottom(), layout.plot.Bottom(), 1e-9);
        for (std::size_t i = 0; i < n; ++i) {
            EXPECT_NEAR(layout.areas[i].h, shared * c.expectedShares[i], 1e-6) << "area " << i;
            EXPECT_EQ(layout.areas[i].x, layout.plot.x);
            EXPECT_EQ(layout.areas[i].w, layout.plot.w);
            if (i > 0) {
                EXPECT_NEAR(layout.areas[i].y - layout.areas[i - 1].Bottom(), gap, 1e-9);
            }
        }
        for (int a = 0; a < c.axes; ++a) EXPECT_EQ(layout.axes[a].area, c.areaOfAxis[a]) << "axis " << a;
    }
}

TEST(ChartLayout, SecondAxisOfASharedAreaHasItsOwnScaleAtTheRight) {
    ChartModel model = ModelWithAxes(2, {2}, {1.0});
    model.axes[1].min = -50;
    model.axes[1].max = 2050;
    const ChartLayout layout = ComputeLayout(model, 800, 600, kMetrics);
    EXPECT_FALSE(layout.axes[0].scaleAtRight);
    EXPECT_TRUE(layout.axes[1].scaleAtRight);
    const RectF& area = layout.areas[0];
    EXPECT_NEAR(layout.axes[0].scale.ToPixel(100), area.y, 1e-9);
    EXPECT_NEAR(layout.axes[1].scale.ToPixel(2050), area.y, 1e-9);
    EXPECT_NEAR(layout.axes[1].scale.ToPixel(-50), area.Bottom(), 1e-9);
    // The right scale's grid numbers take room at the right.
    const ChartLayout single = ComputeLayout(ModelWithAxes(1, {}, {}), 800, 600, kMetrics);
    EXPECT_GT(800 - area.Right(), 800 - single.areas[0].Right());

    // Labels of lines at the right stand after the right scale's numbers, not over them.
    EXPECT_TRUE(layout.HasRightScale(0));
    model.horizontalLines.push_back({1, 500.0, {}, "C12", LabelSide::Right, false});
    const ChartLayout labelled = ComputeLayout(model, 800, 600, kMetrics);
    EXPECT_GE(800 - labelled.areas[0].Right(), layout.rightScaleWidth + kMetrics.Width("C12", labelled.fontSize, false));
}

TEST(ChartLayout, PixelToDataAndBackWithinHalfAPixel) {
    ChartModel model = ModelWithAxes(3, {2, 1}, {0.8, 0.2});
    model.xAxis.min = 0;
    model.xAxis.max = 20000;
    for (bool zoomed : {false, true}) {
        if (zoomed) model.zoom = XRange{1234.5, 1240.25};
        const ChartLayout layout = ComputeLayout(model, 1280, 1024, kMetrics);
        const double pixelX = (layout.x.d1 - layout.x.d0) / layout.plot.w;  // data per pixel
        for (const RectF& area : layout.areas) {
            for (double fx : {0.0, 0.3, 0.77, 1.0}) {
                const double px = area.x + fx * area.w, py = area.y + (1 - fx) * area.h;
                const auto data = layout.PixelToData(px, py);
                ASSERT_TRUE(data);
                const PointF back = layout.DataToPixel(data->axis, data->x, data->y);
                EXPECT_NEAR(back.x, px, 0.5);
                EXPECT_NEAR(back.y, py, 0.5);
                // Data to the pixel grid and back lands within half a pixel's worth of data.
                const double snapped = std::round(layout.x.ToPixel(data->x));
                EXPECT_LE(std::abs(layout.x.ToData(snapped) - data->x), 0.5 * pixelX + 1e-9);
            }
        }
        EXPECT_DOUBLE_EQ(layout.PixelToData(layout.plot.x, layout.plot.y)->x, zoomed ? 1234.5 : 0.0);
    }
    // Between two areas the nearer area answers.
    const ChartLayout layout = ComputeLayout(model, 1280, 1024, kMetrics);
    const double between = layout.areas[0].Bottom() + 1;
    EXPECT_EQ(layout.AreaAt(layout.plot.x + 10, between), -1);
    EXPECT_EQ(layout.PixelToData(layout.plot.x + 10, between)->area, 0);
    EXPECT_FALSE(ComputeLayout(ChartModel{}, 100, 100, kMetrics).PixelToData(50, 50));
}

TEST(ChartLayout, TicksAndGridNumbers) {
    const Ticks ms = NiceTicks(0, 1000, 11);
    EXPECT_EQ(ms.step, 100);
    ASSERT_EQ(ms.values.size(), 11u);
    EXPECT_EQ(ms.values.back(), 1000);

    // A fixed range that few numbers fit still shows two of them, not
    // only the one its coarsest step would leave (a short current area).
    for (int count : {2, 3}) {
        const Ticks few = NiceTicks(-10, 265, count);
        EXPECT_GE(few.values.size(), 2u) << count;
        EXPECT_LE(few.values.size(), static_cast<std::size_t>(count)) << count;
        for (double v : few.values) EXPECT_TRUE(v >= -10 && v <= 265) << v;
    }
    EXPECT_EQ(NiceTicks(0, 1000, 2).values, (std::vector<double>{0, 1000}));

    const Ticks fine = NiceTicks(-0.35, 0.1, 10);
    EXPECT_DOUBLE_EQ(fine.step, 0.05);
    EXPECT_EQ(FormatTick(fine.values.front(), fine.step), "-0.35");
    EXPECT_EQ(FormatTick(-1e-17, 0.05), "0.00");

    struct Case {
        double value, step;
        const char* text;
    };
    for (const Case& c : {Case{2.5, 0.5, "2.5"}, Case{-4.0, 1, "-4"}, Case{12000, 2000, "12000"},
                          Case{0.125, 0.005, "0.125"}, Case{-0.0, 1, "0"}})
        EXPECT_EQ(FormatTick(c.value, c.step), c.text) << c.value;

}

// A travel axis drawn wholly below zero reads distances without a sign; one
// that reaches above zero reads every number signed, so that no two of its
// numbers read alike; any other axis is always signed.
TEST(ChartLayout, TravelAxisNumbersReadWithoutSignOnlyWhenTheScaleLiesBelowZero) {
    struct Case {
        bool travel;
        double min, max;
        const char* texts;
    };
    const Case cases[] = {{true, -0.4, 0.0, "0.4 0.3 0.2 0.1 0.0"},
                          {true, -0.4, 0.2, "-0.4 -0.2 0.0 0.2"},
                          {true, 0.0, 0.4, "0.0 0.1 0.2 0.3 0.4"},
                          {false, -0.4, 0.0, "-0.4 -0.3 -0.2 -0.1 0.0"}};
    for (const Case& c : cases) {
        YAxis axis;
        axis.unsignedBelowZero = c.travel;
        const Ticks ticks = NiceTicks(c.min, c.max, 5);
        std::string texts;
        for (double v : ticks.values) texts += (texts.empty() ? "" : " ") + AxisTickText(axis, ticks, v);
        EXPECT_EQ(texts, c.texts) << c.min << " to " << c.max;
    }
}

TEST(ChartLayout, AutomaticRangeCoversTheDataAndSkipsNulls) {
    ChartModel model;
    YAxis axis;
    axis.traceCount = 1;
    model.axes = {axis};
    Trace t;
    const std::vector<float> x = {0, 1, 2, 3};
    const std::vector<float> y = {kNullValue, -3.2f, 7.9f, kNullValue};
    t.SetData(x, y);
    model.traces = {t};
    const ChartLayout layout = ComputeLayout(model, 800, 600, kMetrics);
    const LinearScale& s = layout.axes[0].scale;
    EXPECT_LE(s.d0, -3.2);
    EXPECT_GT(s.d0, -10.0);  // -999 did not widen it
    EXPECT_GE(s.d1, 7.9);
    EXPECT_EQ(layout.axes[0].ticks.values.front(), s.d0);
    EXPECT_EQ(layout.axes[0].ticks.values.back(), s.d1);
}

TEST(ChartLayout, UnusableRangesFallBackToFiniteScales) {
    ChartModel model = ModelWithAxes(2, {}, {});
    model.axes[0].min = std::nan("");
    model.axes[1].min = model.axes[1].max = 5;  // empty manual range: from the data instead
    model.xAxis.min = model.xAxis.max = 3;
    model.zoom = XRange{std::nan(""), 10};
    const ChartLayout layout = ComputeLayout(model, 640, 480, kMetrics);
    EXPECT_EQ(layout.x.d0, 0.0);
    EXPECT_EQ(layout.x.d1, 1.0);
    for (const AxisLayout& axis : layout.axes) {
        EXPECT_TRUE(std::isfinite(axis.scale.d0) && std::isfinite(axis.scale.d1));
        EXPECT_LT(axis.scale.d0, axis.scale.d1);
    }
}

TEST(ChartLayout, TablesTakeTheirPlacesAndPrintingLeavesOutScreenTables) {
    ChartModel model = ModelWithAxes(1, {}, {});
    Table readout, title, results;
    readout.Resize(2, 3);
    readout.columnWidths = {10, 10, 10};
    readout.position = TablePosition::TopCenter;
    readout.hideWhenPrinting = true;
    title.Resize(1, 1);
    title.SetText(0, 0, "Page 1");
    title.fontScale = 1.6;
    results.Resize(5, 2);
    results.columnWidths = {13, 14};
    results.position = TablePosition::Right;
    model.tables = {readout, title, results};

    const ChartLayout screen = ComputeLayout(model, 1280, 1024, kMetrics);
    const TableLayout& r = screen.tables[0];
    const TableLayout& t = screen.tables[1];
    const TableLayout& side = screen.tables[2];
    ASSERT_TRUE(r.shown && t.shown && side.shown);
    EXPECT_NEAR(r.rect.w, 30 * kMetrics.Width("0", r.fontSize, false), 1e-9);
    EXPECT_LT(t.rect.x, r.rect.x);                      // the title is at the left
    EXPECT_NEAR(r.rect.x + r.rect.w / 2, 640, 1e-9);     // the read-out centred
    EXPECT_GT(t.fontSize, r.fontSize);
    EXPECT_LE(std::max(r.rect.Bottom(), t.rect.Bottom()), screen.plot.y);
    EXPECT_GE(side.rect.x, screen.plot.Right());
    EXPECT_EQ(side.rect.y, screen.plot.y);

    const ChartLayout printed = ComputeLayout(model, 1280, 1024, kMetrics, true);
    EXPECT_FALSE(printed.tables[0].shown);
    EXPECT_TRUE(printed.tables[1].shown);
}

// A table at the right with more rows than the chart's height holds shows
// them in blocks side by side: every row stands inside the chart, no two
// cells overlap, and a table that fits keeps one block.
TEST(ChartLayout, ATallTableAtTheRightWrapsItsRowsIntoBlocks) {
    for (const int rows : {10, 150, 400}) {
        SCOPED_TRACE(rows);
        ChartModel model = ModelWithAxes(1, {}, {});
        Table results;
        results.Resize(rows, 2);
        for (int r = 0; r < rows; ++r) results.SetText(r, 0, "C" + std::to_string(r));
        results.columnWidths = {6, 20};
        results.position = TablePosition::Right;
        model.tables = {results};
        const ChartLayout layout = ComputeLayout(model, 1366, 600, kMetrics);
        const TableLayout& t = layout.tables[0];
        EXPECT_EQ(t.Blocks(rows) > 1, rows > 10);
        EXPECT_GE(t.rect.x, layout.plot.Right());
        RectF last{};
        for (int r = 0; r < rows; ++r) {
            const RectF cell = t.CellRect(r, 1);
            EXPECT_GE(cell.y, t.rect.y - 1e-9) << r;
            EXPECT_LE(cell.Bottom(), std::min(t.rect.Bottom(), 600.0) + 1e-9) << r;
            EXPECT_LE(cell.Right(), t.rect.Right() + 1e-9) << r;
            if (r > 0) {
                EXPECT_TRUE(cell.y >= last.Bottom() - 1e-9 || cell.x >= last.Right() - 1e-9) << r;
            }
            last = cell;
        }
    }
}

// A wrapped table with sections starts each block at a section, level with
// the first block's first section, and keeps each heading with its rows: a
// box of three head rows, two sections of 27 rows (a heading, a gap, 24
// rows, a gap) and one of 6, at heights that fit one, two or three blocks
// and one whose block is shorter than a section.
TEST(ChartLayout, AWrappedTableStartsEachBlockAtASectionLevelWithTheFirst) {
    const std::vector<int> sections = {3, 30, 57};
    const int rows = 63;
    Table results;
    results.Resize(rows, 2);
    for (int r = 0; r < rows; ++r) results.SetText(r, 0, "R" + std::to_string(r));
    results.columnWidths = {6, 20};
    results.position = TablePosition::Right;
    results.sectionStarts = sections;
    for (const int height : {2000, 500, 300, 200}) {
        SCOPED_TRACE(height);
        ChartModel model = ModelWithAxes(1, {}, {});
        model.tables = {results};
        const ChartLayout layout = ComputeLayout(model, 1366, height, kMetrics);
        const TableLayout& t = layout.tables[0];
        const RectF firstHeading = t.CellRect(sections[0], 0);
        int blocksStartingAtASection = 0;
        for (std::size_t b = 1; b < t.blockFirstRow.size(); ++b) {
            const int first = t.blockFirstRow[b];
            const bool atSection = std::find(sections.begin(), sections.end(), first) != sections.end();
            blocksStartingAtASection += atSection;
            if (atSection) {
                EXPECT_DOUBLE_EQ(t.CellRect(first, 0).y, firstHeading.y) << "block " << b;
            }
        }
        for (const int heading : sections) {
            EXPECT_DOUBLE_EQ(t.CellRect(heading + 1, 0).y, t.CellRect(heading, 0).y + t.rowHeight)
                << "heading " << heading << " apart from its first row";
        }
        for (int r = 0; r < rows; ++r) EXPECT_LE(t.CellRect(r, 1).Bottom(), height + 1e-9) << r;
        if (height == 2000) {
            EXPECT_EQ(t.Blocks(rows), 1);
        }
        if (height == 500 || height == 300) {
            EXPECT_EQ(blocksStartingAtASection, t.Blocks(rows) - 1);
            // Beside the first section's rows stand the second's, row for row.
            for (int k = 0; k < 27; ++k) {
                EXPECT_DOUBLE_EQ(t.CellRect(30 + k, 0).y, t.CellRect(3 + k, 0).y) << k;
                EXPECT_GT(t.CellRect(30 + k, 0).x, t.CellRect(3 + k, 0).x) << k;
            }
        }
    }
}

// A table above the plot that would overlap the others of its row starts a
// row under them: the page title never lies on the read-out. The width the
// tables need side by side is where they share one row.
TEST(ChartLayout, ATableWithoutRoomBesideTheOthersGoesUnderThem) {
    ChartModel model = ModelWithAxes(1, {}, {});
    Table readout, title;
    readout.Resize(2, 2);
    readout.columnWidths = {40, 40};
    title.Resize(1, 1);
    title.SetText(0, 0, "Page 1");
    title.position = TablePosition::TopRight;
    model.tables = {readout, title};
    const double needed = TopTablesWidth(model, 1024, kMetrics);

    for (const double width : {needed, needed - 1}) {
        const ChartLayout layout = ComputeLayout(model, width, 1024, kMetrics);
        const RectF& r = layout.tables[0].rect;
        const RectF& t = layout.tables[1].rect;
        const bool oneRow = width >= needed;
        EXPECT_EQ(t.y == r.y, oneRow) << width;
        EXPECT_TRUE(t.x >= r.Right() || t.y >= r.Bottom()) << "the title lies on the read-out at " << width;
        EXPECT_LE(t.Right(), width) << width;
        EXPECT_LE(std::max(r.Bottom(), t.Bottom()), layout.plot.y) << width;
    }
}

// A read-out wider than the chart narrows what its headings need beyond
// their values, so that it stays inside the chart; no column gets narrower
// than its values or its given width. One that fits keeps its widths.
TEST(ChartLayout, ATableWiderThanTheChartNarrowsItsHeadingsNotItsValues) {
    ChartModel model = ModelWithAxes(1, {}, {});
    Table readout;
    readout.Resize(2, 3);
    readout.headingRow = true;
    const char* headings[] = {"A very long heading", "Another long heading", "Short"};
    const char* values[] = {"1.00", "(100.00, 97.79)", "12345678901234567890"};
    for (int c = 0; c < 3; ++c) {
        readout.SetText(0, c, headings[c]);
        readout.SetText(1, c, values[c]);
    }
    readout.columnWidths = {8, 0, 0};
    model.tables = {readout};
    const double needed = TopTablesWidth(model, 1024, kMetrics);
    const double fs = ComputeLayout(model, needed, 1024, kMetrics).tables[0].fontSize;
    const double average = kMetrics.Width("0", fs, false);

    const ChartLayout wide = ComputeLayout(model, needed + 50, 1024, kMetrics);
    for (double width : {needed - 40, needed - 120, 100.0}) {
        SCOPED_TRACE(width);
        const ChartLayout layout = ComputeLayout(model, width, 1024, kMetrics);
        const TableLayout& t = layout.tables[0];
        for (int c = 0; c < 3; ++c) {
            const double valueWidth = kMetrics.Width(values[c], t.fontSize, false);
            EXPECT_GE(t.columnWidth[c] + 1e-9, valueWidth) << values[c];
            EXPECT_LE(t.columnWidth[c], wide.tables[0].columnWidth[c] + 1e-9);
        }
        EXPECT_GE(t.columnWidth[0] + 1e-9, 8 * average);
        const double least = t.columnLeast[0] + t.columnLeast[1] + t.columnLeast[2];
        // Inside the chart while its values fit; never narrower than they need.
        EXPECT_NEAR(t.rect.w, std::max(least, width - 2 * (t.rect.x)), 1e-6);
        EXPECT_NEAR(t.columnLeft[2] + t.columnWidth[2] - t.columnLeft[0], t.rect.w, 1e-9);
    }
}

// A text longer than its room is cut at a whole character and ends in an
// ellipsis that still fits; one that fits stays whole.
TEST(ChartLayout, ALongTextIsFittedWithAnEllipsis) {
    const FixedWidthMetrics metrics(1.0);  // one unit a character at size 1
    const std::string ellipsis = "\xE2\x80\xA6";
    const struct {
        const char* text;
        double width;
        std::string fitted;
    } cases[] = {
        {"Shot 1", 6, "Shot 1"},
        {"Shot - OPEN-CLOSE-OPEN", 8, "Shot - " + ellipsis},
        {"\xCE\x94\xCE\x94\xCE\x94", 2.5, "\xCE\x94" + ellipsis},
        {"Shot", 0.5, ellipsis},
    };
    for (const auto& c : cases) EXPECT_EQ(FittedText(c.text, c.width, 1.0, false, metrics), c.fitted) << c.text;
}

// A column's given width is its least: a heading wider than it widens it,
// so that headings never run into one another.
TEST(ChartLayout, ATableColumnTakesTheWidthItsWidestTextNeeds) {
    ChartModel model = ModelWithAxes(1, {}, {});
    Table readout;
    readout.Resize(2, 3);
    readout.headingRow = true;
    readout.SetText(0, 0, "Current (A)");
    readout.SetText(0, 1, "V");
    readout.columnWidths = {4, 4, 4};
    // A value past its column's limit widens it no further than that.
    readout.SetText(1, 2, "Shot - OPEN-CLOSE-OPEN 12-15-2026 #001");
    readout.columnLimits = {0, 0, 10};
    model.tables = {readout};
    const TableLayout t = ComputeLayout(model, 1280, 1024, kMetrics).tables[0];
    const double cellPadding = 2 * 0.35 * t.fontSize;
    EXPECT_NEAR(t.columnWidth[0], kMetrics.Width("Current (A)", t.fontSize, true) + cellPadding, 1e-9);
    EXPECT_NEAR(t.columnWidth[1], 4 * kMetrics.Width("0", t.fontSize, false), 1e-9);
    EXPECT_NEAR(t.columnWidth[2], 10 * kMetrics.Width("0", t.fontSize, false) + cellPadding, 1e-9);
    EXPECT_NEAR(t.columnLeft[1], t.columnLeft[0] + t.columnWidth[0], 1e-9);
}

// The text size follows the chart's height, but never falls below the
// smallest size asked for (on screen, the desktop's small text); the model's
// font scale applies to either.
TEST(ChartLayout, TheTextSizeKeepsTheSmallestSizeAskedFor) {
    ChartModel model = ModelWithAxes(1, {}, {});
    EXPECT_NEAR(ComputeLayout(model, 900, 550, kMetrics).fontSize, 6.0, 1e-9);
    EXPECT_NEAR(ComputeLayout(model, 900, 550, kMetrics, false, 11.0).fontSize, 11.0, 1e-9);
    EXPECT_NEAR(ComputeLayout(model, 1280, 2200, kMetrics, false, 11.0).fontSize, 20.0, 1e-9);
    model.fontScale = 0.5;
    EXPECT_NEAR(ComputeLayout(model, 900, 550, kMetrics, false, 11.0).fontSize, 5.5, 1e-9);
}

}  // namespace
}  // namespace platform::chart
