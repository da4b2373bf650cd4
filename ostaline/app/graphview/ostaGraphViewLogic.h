#pragma once
// What the graph view decides without a window: the view's own copy of the
// document's record, the chart model of one graph page (the builder's traces
// with the view's title, colours, fonts, read-out table and page title), the
// cursor read-out's cells for a time on the chart, and the page bitmaps of
// the XML report (the measuring box and the bitmap writer are the graph
// library's, which Tickwell shares).

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "ostaline/app/settings/OstaAppSettings.h"
#include "ostaline/graph/OverlaySlot.h"
#include "ostaline/graph/ostaChartPageHelpers.h"
#include "ostaline/graph/ostaGraphPages.h"
#include "ostaline/records/record/ShotResults.h"
#include "ostaline/records/record/ostaGlobals.h"
#include "ostaline/records/reports/ostaXmlReport.h"
#include "platform/chart/chart_interaction.h"
#include "platform/chart/chart_model.h"
#include "platform/image/image.h"

// What the view reads of its document.
struct GraphViewSource {
    std::string title;                      // the document's title (the shot's file name)
    bool planDocument = false;
    const ostaGlobals* record = nullptr;    // the record of the document's test
    const ShotResults* results = nullptr;   // the document's analysis
    std::span<const OverlaySlot> overlay;   // the overlaid shots; empty for a single shot

    bool IsOverlay() const { return !overlay.empty(); }
    int TestCount() const { return IsOverlay() ? static_cast<int>(overlay.size()) : 1; }
};

// The read-out table is the chart's first table on screen, the page title
// the one after it (the only one off screen).
inline constexpr int kReadoutColumns = 7;

// The chart's width in a view of that width: three quarters, less what the
// shot-header grid beside it needs beyond the last quarter (its labels and
// values whole), up to half the view; more where its tables above the plot
// need it, but never so much that the grid has less than its least width
// (its labels and numbers whole): the tables narrow their headings first.
int ChartWidthInView(int viewWidth, int gridWidthToFit, int tablesWidthToFit = 0, int gridLeastWidth = 0);

// Copies the document's plan, shot, sample buffers, unit texts and factors
// and device-plan mode into the view's record; its graph state, operate text
// and path stay.
void SyncRecordFromDocument(ostaGlobals& record, const ostaGlobals& document);

// Builds graph page `page` of the source into chart: the record takes the
// page, the builder draws the traces, the view adds title, colours, tables
// and axis titles. On screen the read-out table comes first; off screen
// (page bitmaps) the chart carries "File: <title>" and no read-out.
void SetupGraphPage(ostaGlobals& record, const GraphViewSource& source, const OstaAppSettings& settings, int page,
                    bool offScreen, platform::chart::ChartModel& chart);

// The state the read-out keeps between mouse moves.
struct CursorReadoutState {
    double anchorTime = 0.0;                 // ms, where the current drag began
    // Each row's travels 1-3 there; none where the row had no recording of
    // that travel at the anchor.
    std::array<std::array<std::optional<double>, 3>, 2> anchorTravel{};
    std::array<double, 3> firstShotTravel{}; // travels 1-3 of the first shot at the cursor
    double cursorTime = 0.0;                 // ms, of the last valid read-out
    std::array<std::string, 3> measureTips;  // time, distance, velocity lines of the measuring box
};

// The read-out at time t (ms) into the read-out table: rows 1.. are the
// shots; emptied when clear is set or t lies outside the time axis. The
// record is the one the page was built in (its buffers are read).
void UpdateCursorReadout(ostaGlobals& record, const GraphViewSource& source, double t, bool dragging, bool clear,
                         bool measureMode, CursorReadoutState& state, platform::chart::Table& table);

// The report's bitmap of page `page`: the chart on screen when it is given
// (the user zoomed that page), else the page built off screen in the record.
bool SaveGraphPageBitmap(ostaGlobals& record, const GraphViewSource& source, const OstaAppSettings& settings,
                         const std::string& path, int page, const platform::chart::ChartModel* zoomedOnScreen);

// The report's bitmaps of several pages at once, drawn in parallel: each page
// built off screen in a copy of the view's record refreshed from the
// document's, except page zoomedPage, drawn from the chart on screen when
// that is given. For each request the picture written (null where none was,
// and failure, if given, tells why).
std::vector<std::shared_ptr<const platform::image::Image>> SaveGraphPageBitmaps(
    const ostaGlobals& viewRecord, const GraphViewSource& source, const OstaAppSettings& settings,
    const std::vector<ostaPageImageRequest>& requests, int zoomedPage,
    const platform::chart::ChartModel* zoomedOnScreen, std::string* failure = nullptr);
