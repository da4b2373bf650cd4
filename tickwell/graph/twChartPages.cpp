/*
 * Builds one graph page of the results view as a chart model. BuildChartPage replaces the whole
 * chart through CreateChart and colours it from the display settings. It then appends its tables
 * in a fixed order: the read-out (on screen only), the page title and the results box.
 * FillChartPage then copies the document's plan and shot into the globals g_testPlan and
 * g_shotState before BuildPageDisplayList adds the traces. Last, the travel axis that build
 * reported gets its unit title. RebuildChart and UnzoomChart repeat the on-screen build for the
 * view's page.
 */
#include "tickwell/graph/twChartPages.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "ostaline/graph/ostaChartPageHelpers.h"
#include "platform/text/cp1252.h"
#include "tickwell/graph/twGraphPalette.h"
#include "tickwell/graph/twPageLayout.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/helpers/twDesktop.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/record/twShotHelpers.h"
#include "tickwell/records/testobject/twReportContacts.h"

using platform::chart::ChartModel;
using platform::chart::Color;
using platform::chart::Table;

namespace {

constexpr std::size_t kShortLabelLength = 25;
// Contact rows of the results box are capped at this count, whatever the analysis claims.
constexpr int kResultsTableContacts = tickwell::kMaxContactResults;

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Text longer than the 255 characters the buffer holds is cut by vsnprintf, which still ends it
// with a terminator.
std::string Format(const char* format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// Keeps only the 0x00BBGGRR bits, so a stray top byte cannot reach the chart: 0xFF0000FF becomes
// 0x0000FF.
Color Opaque(std::uint32_t colorref) { return Color::FromColorRef(colorref & 0xFFFFFF); }

// Shot n's colour as its traces show it.
std::uint32_t ShotColour(const GraphColours& colours, int n) {
    // The palette colour is passed through VisibleOn against the graph background, the same step
    // traces take, so the label matches what is drawn.
    return VisibleOn(GetPaletteColor(colours.shotIndex[n], colours.shotRgb[n]), GraphBackground(colours));
}

void AddReadoutTable(ChartModel& chart, const GraphDocument& document) {
    Table table;
    const int shots = document.ShotCount();
    // One heading row plus one row per shot: an overlay of three shots gives four rows.
    table.Resize(shots + 1, kReadoutColumnCount);
    const std::string headings[kReadoutColumnCount] = {"Shot",
                                                       "Time",
                                                       "Current (A)",
                                                       "Voltage (V)",
                                                       Format("Stroke (%s)", g_distanceUnit),
                                                       Format("Velocity (%s)", g_velocityUnit),
                                                       "Resistance (uOhms)"};
    for (int column = 0; column < kReadoutColumnCount; ++column) table.SetText(0, column, headings[column]);
    // The time column holds a dragged time: the time, a delta and the difference (20000 ms at the most).
    table.columnWidths = {30, 21, 14, 14, 28, 28, 28};
    table.headingRow = true;
    table.position = platform::chart::TablePosition::TopLeft;
    table.hideWhenPrinting = true;
    for (int k = 0; k < shots; ++k) {
        for (int column = 0; column < kReadoutColumnCount; ++column)
            table.Cell(k + 1, column).background = Color::Rgb(0xC8C8C8);
        // GraphColours holds two shot colours, so only the first two shots' labels are coloured,
        // and only when several shots are shown.
        if (shots > 1 && k < 2) table.Cell(k + 1, 0).textColor = Opaque(ShotColour(document.colours, k));
    }
    chart.tables.push_back(std::move(table));
}

void AddPageTitle(ChartModel& chart, int page, Color foreground, Color background) {
    Table title;
    title.Resize(1, 1);
    // Pages are counted from 0 in the state and from 1 on screen: page 0 reads "Page 1".
    title.SetText(0, 0, Format("Page %d", page + 1));
    title.background = background;
    title.textColor = foreground;
    title.border = false;
    title.position = platform::chart::TablePosition::TopRight;
    title.hideWhenPrinting = true;
    chart.tables.push_back(std::move(title));
}

// The operations of a test type, as the contact heading names them.
std::string OperationHeading(std::uint32_t shotType) {
    // Each operation name is padded to seven characters and separated by four spaces, the
    // separator OperationTimes puts between times; an unknown shot type gives an empty heading.
    switch (shotType) {
        case 0: return Format("%-7s", "Open");
        case 1: return Format("%-7s", "Close");
        case 2: return Format("%-7s    %-7s", "Open", "Close");
        case 3: return Format("%-7s    %-7s", "Close", "Open");
        case 4: return Format("%-7s    %-7s     %-7s", "Open", "Close", "Open");
        default: return "";
    }
}

// The times of one contact in operation order, main contact or resistor, as
// every form reads them ("not found" for a time not found).
std::string OperationTimes(const ReportValues& values, const ReportContact& contact, bool resistor) {
    std::string text;
    // The four-space separator goes only between times, so a type with no operations gives an
    // empty string.
    for (const int kind : OperationKinds(values.shotType)) {
        if (!text.empty()) text += "    ";
        text += ContactTimeText(values, contact, ContactTimeSlot(kind, resistor));
    }
    return text;
}

// Writes label and value pairs down the two columns from row 1, one row per call, and Skip leaves
// blank rows. Headings are coloured black and recorded as section starts only while the row lies
// inside the table.
class ResultsTableWriter {
public:
    explicit ResultsTableWriter(Table& table) : table_(table) {}
    void Row(const std::string& label, const std::string& value, bool heading = false) {
        table_.SetText(row_, 0, label);
        table_.SetText(row_, 1, value);
        if (heading && row_ < table_.rows) {
            table_.Cell(row_, 0).textColor = platform::chart::kBlack;
            table_.Cell(row_, 1).textColor = platform::chart::kBlack;
            // A heading begins a section: a wrapped box keeps it with its rows.
            table_.sectionStarts.push_back(row_);
        }
        ++row_;
    }
    void Skip(int rows = 1) { row_ += rows; }

private:
    Table& table_;
    int row_ = 1;  // row 0 stays empty
};

}  // namespace

std::string ShortLabel(const std::string& text) {
    // Truncates the display form of the name to 25 characters.
    return platform::Utf8Left(platform::NameForDisplay(text), kShortLabelLength);
}

void CreateChart(ChartModel& chart, const GraphDocument& document, bool offScreen) {
    // A fresh model drops every table, axis and zoom of the previous page, so each build starts
    // empty.
    chart = ChartModel{};
    // "shot12.tw" becomes "shot12"; the title is set only off screen, for page images.
    const std::string name = CutAtFirstDot(document.title);
    chart.title = offScreen ? "File: " + platform::NameForDisplay(name) : std::string();
    chart.xAxis.title = "Time (ms)";
}

Table BuildResultsTable(const GraphDocument& document) {
    const tickwell::AnalysisResults* res = document.results;
    // Counts are clamped so that a bad analysis count cannot index past the result arrays; without
    // results both are 0.
    const int n = res ? std::clamp<int>(static_cast<int>(res->contactCount), 0, kResultsTableContacts) : 0;
    const int m = res ? std::clamp<int>(static_cast<int>(res->travelCount), 0, tickwell::kMaxTravelResults) : 0;
    const bool resistor = res && res->resistorFlag;
    // A multi-operation shot measures no stroke: its box has no Actual Stroke section.
    const bool manualStroke =
        res && !res->multiOperation && document.plan && document.plan->ManualStrokeOn(g_displayFactor);
    // Each section takes its entries plus a heading, a blank row after it and a blank row after
    // the entries (n + 3). The final 3 cover the empty row 0, the shot row and its blank. For
    // example, n = 4 with resistor and m = 2 without manual stroke gives 7 + 7 + 5 + 3 = 22 rows.
    int rows = (n + 3) + (resistor ? n + 3 : 0) + (m > 0 ? m + 3 : 0) + (manualStroke ? m + 3 : 0) + 3;
    // The overlay list uses rows 1 to ShotCount, so it needs at least that many rows plus row 0.
    if (document.IsOverlay()) rows = std::max(rows, document.ShotCount() + 3);

    Table table;
    table.Resize(rows, 2);
    // Columns fit their texts: three operation times are wider than the fixed widths.
    table.background = Color::Rgb(0xF0F0F0);
    table.position = platform::chart::TablePosition::Right;
    ResultsTableWriter write(table);

    if (document.IsOverlay()) {
        for (int k = 0; k < document.ShotCount(); ++k)
            write.Row(Format("Shot #%d:", k + 1), ShortLabel(document.overlay[k].name));
        // An overlay box lists its shots and nothing more.
        return table;
    }
    write.Row("Shot:", ShortLabel(document.title));
    write.Skip();
    // Without an analysis the box shows only the shot's name.
    if (!res) return table;

    if (n > 0) {
        ReportValues values;
        // Without a plan a default plan record is used, so the contact values are still filled.
        tickwell::FillContactReportValues(*res, document.plan ? *document.plan : TestPlanRecord{}, values);
        const std::string heading = OperationHeading(res->shotType);
        write.Row("Contact (ms)", heading, true);
        write.Skip();
        for (int i = 0; i < n; ++i) write.Row(Format("C%d", i + 1), OperationTimes(values, values.contacts[i], false));
        write.Skip();
        if (resistor) {
            write.Row("Resistor (ms)", heading, true);
            write.Skip();
            for (int i = 0; i < n; ++i)
                write.Row(Format("R%d", i + 1), OperationTimes(values, values.contacts[i], true));
            write.Skip();
        }
    }
    if (m > 0) {
        // A multi-operation shot reports only peak-to-peak travel, while others report stroke and
        // velocity.
        write.Row("Travel", res->multiOperation ? Format("Peak to Peak (%s)", g_distanceUnit)
                                                : Format("Stroke (%s)    Velocity (%s)", g_distanceUnit, g_velocityUnit),
                  true);
        write.Skip();
        for (int j = 0; j < m; ++j) {
            const tickwell::TravelResult& t = res->travel[j];
            std::string value;
            // Distances are scaled by g_displayFactor into the shown unit; velocity is printed as
            // stored.
            if (res->multiOperation) value = Format("%2.2lf", t.totalTravel * g_displayFactor);
            else if (manualStroke)
                value = Format("%2.2lf               %2.2lf", document.plan->manualStrokeValue * g_displayFactor, t.velocity);
            else value = Format("%2.2lf               %2.2lf", t.stroke * g_displayFactor, t.velocity);
            write.Row(Format("T%d", j + 1), value);
        }
        if (manualStroke) {
            write.Skip();
            write.Row("", Format("Actual Stroke (%s)", g_distanceUnit), true);
            write.Skip();
            for (int j = 0; j < m; ++j)
                write.Row(Format("T%d", j + 1), Format("%2.2lf", res->travel[j].stroke * g_displayFactor));
        }
    }
    return table;
}

void FillChartPage(GraphState& state, int page, const GraphDocument& document, ChartModel& chart) {
    // Without both a plan and a shot state no traces are built and the globals keep their values.
    if (!document.plan || !document.shot) return;
    // The page build reads the shot in hand from these globals, so this overwrites whatever shot
    // they held before.
    g_testPlan = *document.plan;
    g_shotState = *document.shot;
    state.page = page;
    BuildPageDisplayList(state, document, chart);
}

void BuildChartPage(GraphState& state, int page, const GraphDocument& document, bool offScreen, ChartModel& chart) {
    state.page = page;
    CreateChart(chart, document, offScreen);
    const GraphColours& colours = document.colours;
    const Color foreground = Opaque(GetPaletteColor(colours.foregroundIndex, colours.foreground));
    const Color background = Opaque(GraphBackground(colours));
    chart.foreground = foreground;
    chart.background = background;
    chart.plotBackground = background;
    // The cursor read-out is only for the screen; page images never carry it.
    if (!offScreen) AddReadoutTable(chart, document);
    AddPageTitle(chart, page, foreground, background);
    chart.tables.push_back(BuildResultsTable(document));
    FillChartPage(state, page, document, chart);
    // The travel axis is -1 when the page lacks one, and the range check also covers a build that
    // left fewer axes.
    if (state.travelAxis >= 0 && state.travelAxis < static_cast<int>(chart.axes.size()))
        chart.axes[state.travelAxis].title = Format("Travel (%s)", g_distanceUnit);
}

void RebuildChart(GraphState& state, int page, const GraphDocument& document, ChartModel& chart) {
    BuildChartPage(state, page, document, false, chart);
}

// A null chart is never unzoomable.
bool CanUnzoomChart(const ChartModel* chart) { return chart && chart->zoom.has_value(); }

bool UnzoomChart(GraphState& state, int page, const GraphDocument& document, ChartModel& chart) {
    if (!CanUnzoomChart(&chart)) return false;
    // The zoom is cleared before the rebuild so that the chart comes back at its full window.
    chart.zoom.reset();
    RebuildChart(state, page, document, chart);
    return true;
}
