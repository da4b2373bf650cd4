#pragma once
// A graph page of the results view as a chart model: the page's fixed look
// (title, axis titles, colours), its tables (the cursor read-out on screen,
// the page title, the shot's results) and its traces. A page build replaces
// the whole chart; the view keeps its GraphState and its chart model and
// hands them in.

#include <string>

#include "platform/chart/chart_model.h"
#include "tickwell/graph/twGraphDocument.h"
#include "tickwell/graph/twGraphState.h"

inline constexpr int kReadoutColumnCount = 7;

// The first 25 characters of a shot name as shown (NameForDisplay): the
// shot names of the tables.
std::string ShortLabel(const std::string& text);

// The settings common to every page: "File: <title up to its first '.'>"
// off screen, no title on screen; the axis titles.
void CreateChart(platform::chart::ChartModel& chart, const GraphDocument& document, bool offScreen);

// One complete page `page` (0-5) of the document: on screen the read-out
// table first, then the page title and the results table; off screen (page
// bitmaps) no read-out. state takes the page and the build's bookkeeping.
void BuildChartPage(GraphState& state, int page, const GraphDocument& document, bool offScreen,
                    platform::chart::ChartModel& chart);

// The results table: the shot's name, its contact and resistor times, its
// travel results; an overlay lists its shots only.
platform::chart::Table BuildResultsTable(const GraphDocument& document);

// The traces of page `page`: the document's plan and shot state become the
// shot in hand (g_testPlan, g_shotState) and the page is laid out and built.
void FillChartPage(GraphState& state, int page, const GraphDocument& document, platform::chart::ChartModel& chart);

// The on-screen chart built anew for the view's page.
void RebuildChart(GraphState& state, int page, const GraphDocument& document, platform::chart::ChartModel& chart);
// Unzoom is offered while the chart is zoomed.
bool CanUnzoomChart(const platform::chart::ChartModel* chart);
// A zoomed chart is unzoomed and rebuilt; false when it was not zoomed.
bool UnzoomChart(GraphState& state, int page, const GraphDocument& document, platform::chart::ChartModel& chart);
