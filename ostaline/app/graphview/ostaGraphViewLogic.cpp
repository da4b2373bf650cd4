#include "ostaline/app/graphview/ostaGraphViewLogic.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>

#include "ostaline/graph/ostaChannelPalette.h"
#include "ostaline/graph/ostaPageBitmaps.h"
#include "ostaline/graph/ostaRecordedSamples.h"
#include "ostaline/records/analysis/ostaChannelCodes.h"
#include "ostaline/records/analysis/ostaTravelCore.h"
#include "ostaline/records/record/ostaBytes.h"
#include "ostaline/records/record/ostaPlanUnits.h"
#include "platform/chart/chart_output.h"
#include "platform/text/cp1252.h"

using platform::chart::ChartModel;
using platform::chart::Color;
using platform::chart::Table;

namespace {

constexpr const char* kDelta = "\xCE\x94";  // the Greek capital delta, UTF-8
constexpr std::uint32_t kReadoutBackground = 0xD7D7D7;  // the read-out table's light grey
constexpr double kShotNameChars = 16;
constexpr double kTimeChars = 20;  // "10000.000 <delta> 10000.000"

// Fixed-point text in the C locale.
std::string Fixed(double value, int decimals) {
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::string Utf8(const char* cp1252) { return platform::Cp1252ToUtf8(cp1252 ? cp1252 : ""); }

// Samples read from a buffer that may be shorter than the index asks: a
// sample outside it reads as none.
int Byte(std::span<const std::uint8_t> buffer, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < buffer.size() ? buffer[index] : -1;
}
int Word(std::span<const std::uint8_t> buffer, int index) {
    if (index < 0 || 2 * static_cast<std::size_t>(index) + 1 >= buffer.size()) return 0;
    return GetSample16(buffer.data(), static_cast<std::size_t>(index));
}

// Whether the shot has a channel coded from first to last.
bool HasChannel(const ostaGlobals& record, int first, int last) {
    for (int code = first; code <= last; ++code)
        if (record.FindChannel(code)) return true;
    return false;
}
constexpr int kV1Code = 25, kV3Code = 27, kI1Code = 96, kI2Code = 97;  // the voltages and currents
constexpr int kTravelChannels = 6;

// The entry the travel analysis gives channel T(k + 1) of the shot: the travel
// channels before it in its directory; -1 when the shot has no such channel.
int TravelEntry(const ShotHeaderState& shot, int k) {
    const int rows = std::min<int>(shot.channelCount, kMaxShotChannels);
    int entry = 0;
    for (int row = 0; row < rows; ++row) {
        const int code = static_cast<int>(shot.channels[row].code);
        if (code == kCodeFirstTravel + k) return entry < kMaxTravelResults ? entry : -1;
        if (IsTravelCode(code)) ++entry;
    }
    return -1;
}

// Where one read-out row's cells come from: its own shot's channels, the
// travels with their own manual-stroke factors.
struct ReadoutRow {
    std::string name;
    const OverlaySlot* slot = nullptr;  // the overlay shot; null for a single shot
    int recorded = 0;                   // samples the shot recorded
    double samplePeriod = 1.0;
    bool startsClosed = false;
    std::span<const std::uint8_t> current, voltage, resistance;
    bool hasCurrent = false, showsCurrent = false;  // the shot has it, the page draws it
    bool hasVoltage = false, showsVoltage = false;
    // Channels T1 to T6 (an overlay draws T1 to T3 only; a single shot has
    // T4 to T6 where its page draws them).
    std::array<std::span<const std::uint8_t>, kTravelChannels> travels;
    std::array<bool, kTravelChannels> hasTravel{};
    std::array<double, kTravelChannels> strokeScale{1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
    int pageTravels = 0;                  // travel traces the shot has on the page
    // The channel (0-5 for T1-T6) of each of the page's travel traces in the
    // order they are drawn; -1 past them.
    std::array<int, 3> shownChannel{0, 1, 2};
    // The shot's analysis entry (ShotResults::travels) of each channel; -1 for none.
    std::array<int, kTravelChannels> entry{};
    // The shot's own plan (its velocity method and constants), analysis and
    // units: Manual Velocity works a move out as the shot alone does, then
    // shows it in the document's units.
    const TestPlanRecord* plan = nullptr;
    const ShotResults* results = nullptr;
    UnitSystemInfo units{};
};

// The document's units, those of its headings.
UnitSystemInfo DocumentUnits(const ostaGlobals& record) {
    return {record.distanceUnitText, record.velocityUnitText, record.countsPerUnit, record.velocityScale,
            record.displayFactor};
}

std::vector<ReadoutRow> ReadoutRows(const ostaGlobals& record, const GraphViewSource& source, int shots) {
    const GraphWork& work = record.graphWork;
    std::vector<ReadoutRow> rows(static_cast<std::size_t>(std::max(shots, 0)));
    for (int shot = 0; shot < shots; ++shot) {
        ReadoutRow& row = rows[shot];
        if (source.IsOverlay()) {
            // The overlay pages draw V1, I1 and T1-T3 of each shot, the
            // resistance page T1 only.
            const OverlaySlot& slot = source.overlay[shot];
            const bool resistancePage = work.page == kResistancePage;
            row.name = slot.name;
            row.slot = &slot;
            row.recorded = slot.state.sampleCount;
            row.samplePeriod = ostaGlobals::SamplePeriod(slot.plan, slot.state);
            row.startsClosed = slot.state.initiallyClosed != 0;
            row.current = slot.i1Samples;
            row.voltage = slot.v1Samples;
            row.resistance = slot.resistanceSamples;
            row.hasCurrent = slot.hasI1;
            row.showsCurrent = slot.hasI1 && !resistancePage;
            row.hasVoltage = slot.hasV1;
            row.showsVoltage = slot.hasV1 && !resistancePage;
            for (int k = 0; k < 3; ++k) {
                row.travels[k] = slot.TravelSamples(k);
                row.hasTravel[k] = slot.hasTravel[k];
                row.strokeScale[k] = TravelChannelStrokeScale(slot.plan, row.travels[k], row.recorded);
                if (row.hasTravel[k] && (k == 0 || !resistancePage)) ++row.pageTravels;
            }
            for (int k = 0; k < kTravelChannels; ++k) row.entry[k] = TravelEntry(slot.state, k);
            row.plan = &slot.plan;
            row.results = &slot.results;
            row.units = GetUnitSystemInfo(slot.plan.unitSystem);
        } else {
            const ostaGlobals& document = *source.record;
            row.name = source.title;
            row.recorded = document.shot.sampleCount;
            row.samplePeriod = record.SamplePeriod();
            row.startsClosed = document.shot.initiallyClosed != 0;
            row.current = work.currentSamples;
            row.voltage = work.voltageSamples;
            row.resistance = work.resistanceSamples;
            row.showsCurrent = work.pageCurrentCount != 0;
            row.hasCurrent = row.showsCurrent || HasChannel(record, kI1Code, kI2Code);
            row.showsVoltage = work.pageVoltageCount != 0;
            row.hasVoltage = row.showsVoltage || HasChannel(record, kV1Code, kV3Code);
            row.travels = {std::span<const std::uint8_t>(record.samples), work.travel2Samples, work.travel3Samples,
                           work.travel4to6Samples[0], work.travel4to6Samples[1], work.travel4to6Samples[2]};
            row.hasTravel = {work.travelLoaded != 0, work.travel2Loaded != 0, work.travel3Loaded != 0,
                             work.travel4to6Loaded[0] != 0, work.travel4to6Loaded[1] != 0, work.travel4to6Loaded[2] != 0};
            for (int k = 0; k < kTravelChannels; ++k) {
                row.strokeScale[k] = TravelChannelStrokeScale(record.plan, row.travels[k], row.recorded);
                row.entry[k] = TravelEntry(document.shot, k);
            }
            row.pageTravels = work.pageTravelCount;
            // A page may draw T2 to T6 without T1: its cells follow the page.
            for (int k = 0; k < 3; ++k) {
                const int channel = k < work.pageTravelCount ? work.pageTravels[k].code - kCodeFirstTravel : -1;
                row.shownChannel[k] = channel >= 0 && channel < kTravelChannels ? channel : -1;
            }
            row.plan = &record.plan;
            row.results = source.results;
            row.units = DocumentUnits(record);
        }
    }
    return rows;
}

// As many travels in every row as the shot with the most has on the page.
int ShownTravelCount(const std::vector<ReadoutRow>& rows) {
    int travelCount = 0;
    for (const ReadoutRow& row : rows) travelCount = std::max(travelCount, row.pageTravels);
    return travelCount;
}

// Travel k of the row at sample i, in the document's shown unit: from where
// the shot rests (its first sample when it starts closed, else its last
// recorded one), by the document's units and the channel's own manual-stroke
// factor, as its trace is drawn. None past the recording or for a travel the
// shot does not have.
std::optional<double> TravelDistance(const ostaGlobals& record, const ReadoutRow& row, int k, int i) {
    const std::span<const std::uint8_t> samples = RecordedSamples(row.travels[k], row.recorded, 2);
    if (!row.hasTravel[k] || i < 0 || 2 * static_cast<std::size_t>(i) + 1 >= samples.size()) return std::nullopt;
    if (record.countsPerUnit == 0.0) return 0.0;
    const int reference = Word(samples, row.startsClosed ? 0 : row.recorded - 1);
    return (std::abs(reference - Word(samples, i)) / record.countsPerUnit) *
           (row.strokeScale[k] * record.displayFactor);
}

// Travel k's velocity at sample i in the document's velocity unit, from the
// same samples and factor as its distance, differentiated over the shot's own
// period.
double TravelVelocity(ostaGlobals& record, const ReadoutRow& row, int k, int i) {
    GraphWork& work = record.graphWork;
    const double strokeScale = record.strokeScale;
    const std::uint8_t rateFlags = record.plan.rateFlags;
    const std::uint32_t lowRate = record.shot.lowRate;
    record.strokeScale = row.strokeScale[k];
    if (row.slot) {
        record.plan.rateFlags = row.slot->plan.rateFlags;
        record.shot.lowRate = row.slot->state.lowRate;
    }
    work.overlayTravelSamples = row.travels[k].data();
    work.overlaySampleCount = row.recorded;
    const double velocity = AverageVelocity(record, i, kVelocityTravel1);
    work.overlayTravelSamples = nullptr;
    work.overlaySampleCount = 0;
    record.plan.rateFlags = rateFlags;
    record.shot.lowRate = lowRate;
    record.strokeScale = strokeScale;
    return velocity;
}

// "v", or "(v1, v2)" and "(v1, v2, v3)" for pages with more travels; a
// travel the row lacks is blank, and a row with none of them reads nothing.
std::string TravelList(const std::array<std::optional<double>, 3>& values, int travelCount,
                       const std::string& prefix) {
    const int shown = std::clamp(travelCount, 1, 3);
    if (std::none_of(values.begin(), values.begin() + shown, [](const auto& v) { return v.has_value(); })) return "";
    const auto value = [&](int k) { return values[k] ? prefix + Fixed(*values[k], 2) : std::string(); };
    std::string text = shown > 1 ? "(" : "";
    text += value(0);
    for (int k = 1; k < shown; ++k) text += ", " + value(k);
    if (shown > 1) text += ")";
    return text;
}

// Characters of a UTF-8 text.
double CharacterCount(const std::string& text) {
    return static_cast<double>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// The stroke and velocity columns as wide as their values for the page's
// travels, a move in measure mode included.
void FitTravelColumns(Table& table, int travelCount) {
    const std::array<std::optional<double>, 3> widest{88.88, 88.88, 88.88};
    table.columnWidths[4] = CharacterCount(TravelList(widest, travelCount, std::string(kDelta) + " "));
    table.columnWidths[5] = CharacterCount(TravelList(widest, travelCount, ""));
}

void AddReadoutTable(ChartModel& chart, const ostaGlobals& record, const GraphViewSource& source,
                     const OstaAppSettings& settings) {
    Table table;
    table.Resize(source.TestCount() + 1, kReadoutColumns);
    const std::string headings[kReadoutColumns] = {"Shot",
                                                   "Time",
                                                   "Current (A)",
                                                   "Voltage (V)",
                                                   "Stroke (" + Utf8(record.distanceUnitText) + ")",
                                                   "Velocity (" + Utf8(record.velocityUnitText) + ")",
                                                   "Resistance (uOhms)"};
    for (int column = 0; column < kReadoutColumns; ++column) table.SetText(0, column, headings[column]);
    // Least widths, in characters, for the values that come with the cursor
    // (the headings widen their columns themselves): a name (longer ones are
    // cut short in the cell) and a dragged time; the travel columns follow
    // the page's travels once it is built.
    table.columnWidths = {kShotNameChars, kTimeChars, 0, 0, 0, 0, 0};
    table.columnLimits = {kShotNameChars};
    table.headingRow = true;
    table.background = Color::FromColorRef(kReadoutBackground);
    table.textColor = platform::chart::kBlack;
    table.position = platform::chart::TablePosition::TopLeft;
    table.hideWhenPrinting = true;
    if (source.IsOverlay()) {
        const std::uint32_t colours[2] = {settings.colorOverlay1, settings.colorOverlay2};
        for (int shot = 0; shot < source.TestCount() && shot < 2; ++shot) {
            // The shot's name in its traces' colour, unless that colour can
            // hardly be read on the table (white, say).
            const std::uint32_t colour = VisibleOn(colours[shot] & 0xFFFFFF, kReadoutBackground, g_channelPalette);
            table.Cell(shot + 1, 0).textColor = Color::FromColorRef(colour);
        }
    }
    chart.tables.push_back(std::move(table));
}

void AddPageTitle(ChartModel& chart, int page, const OstaAppSettings& settings) {
    Table title;
    title.Resize(1, 1);
    title.SetText(0, 0, "Page " + std::to_string(page + 1));
    title.background = Color::FromColorRef(settings.colorBackground);
    title.textColor = Color::FromColorRef(settings.colorForeground);
    title.border = false;
    title.position = platform::chart::TablePosition::TopRight;
    title.hideWhenPrinting = true;
    chart.tables.push_back(std::move(title));
}

}  // namespace

int ChartWidthInView(int viewWidth, int gridWidthToFit, int tablesWidthToFit, int gridLeastWidth) {
    constexpr int kChartShare = 75;  // percent of the view's width
    const int chart = viewWidth * kChartShare / 100;
    const int beside = viewWidth - std::min(std::max(viewWidth - chart, gridWidthToFit), viewWidth / 2);
    const int wanted = std::max(beside, std::min(tablesWidthToFit, viewWidth));
    return std::max(0, std::min(wanted, viewWidth - std::clamp(gridLeastWidth, 0, viewWidth)));
}

void SyncRecordFromDocument(ostaGlobals& record, const ostaGlobals& document) {
    record.plan = document.plan;
    record.shot = document.shot;
    record.frameBuffer = document.frameBuffer;
    record.codedChannel = document.codedChannel;
    record.samples = document.samples;
    record.frameStartConsumed = document.frameStartConsumed;
    record.distanceUnitText = document.distanceUnitText;
    record.velocityUnitText = document.velocityUnitText;
    record.countsPerUnit = document.countsPerUnit;
    record.velocityScale = document.velocityScale;
    record.strokeScale = document.strokeScale;
    record.displayFactor = document.displayFactor;
    record.devicePlanMode = document.devicePlanMode;
}

void SetupGraphPage(ostaGlobals& record, const GraphViewSource& source, const OstaAppSettings& settings, int page,
                    bool offScreen, ChartModel& chart) {
    chart = ChartModel{};
    record.graphWork.page = page;
    chart.title = offScreen ? "File: " + platform::NameForDisplay(CutAtFirstDot(source.title)) : std::string();
    chart.fontScale = ChartFontScale(settings.FontSize);
    chart.foreground = Color::FromColorRef(settings.colorForeground);
    chart.background = Color::FromColorRef(settings.colorBackground);
    chart.plotBackground = chart.background;
    if (!offScreen) AddReadoutTable(chart, record, source, settings);
    AddPageTitle(chart, page, settings);

    GraphPageSettings pageSettings;
    pageSettings.colorBackground = settings.colorBackground;
    pageSettings.colorOverlay1 = settings.colorOverlay1;
    pageSettings.colorOverlay2 = settings.colorOverlay2;
    pageSettings.DisplayVelocityCurve = settings.DisplayVelocityCurve;
    pageSettings.GraphLineType = settings.GraphLineType;
    BuildGraphPages(record, {source.results, source.overlay}, pageSettings, chart);
    // The columns fit the widest row, whichever shot was built last.
    if (!offScreen) {
        const int travels = source.record ? ShownTravelCount(ReadoutRows(record, source, source.TestCount()))
                                          : record.graphWork.pageTravelCount;
        FitTravelColumns(chart.tables.front(), travels);
    }

    chart.xAxis.title = "Time (ms)";
    const int travelAxis = record.graphWork.travelAxis;
    if (travelAxis >= 0 && travelAxis < static_cast<int>(chart.axes.size())) {
        chart.axes[travelAxis].title = "Travel (" + Utf8(record.distanceUnitText) + ")";
    }
}

void UpdateCursorReadout(ostaGlobals& record, const GraphViewSource& source, double t, bool dragging, bool clear,
                         bool measureMode, CursorReadoutState& state, Table& table) {
    if (!dragging) state.anchorTime = t;
    const double dt = std::fabs(state.anchorTime - t);
    const int shots = std::min(source.TestCount(), table.rows - 1);
    const double axisEnd = 1000.0 * GraphPeriodUnits(record.plan, source.overlay);

    if (clear || !(t >= 0.0 && t <= axisEnd) || !source.record) {
        for (int row = 1; row <= shots; ++row) {
            for (int column = 0; column < kReadoutColumns; ++column) table.SetText(row, column, "");
        }
        return;
    }

    table.SetText(1, 1, dragging ? Fixed(t, 3) + " " + kDelta + " " + Fixed(dt, 3) : Fixed(t, 3) + " ");
    state.cursorTime = t;
    const GraphWork& work = record.graphWork;
    const UnitSystemInfo document = DocumentUnits(record);
    const std::vector<ReadoutRow> rows = ReadoutRows(record, source, shots);
    const int travelCount = ShownTravelCount(rows);

    for (int shot = 0; shot < shots; ++shot) {
        const ReadoutRow& row = rows[shot];
        table.SetText(shot + 1, 0, platform::NameForDisplay(CutAtFirstDot(row.name)));

        // Each shot's sample at t, by its own sample period. Past the shot's
        // last sample the buffers hold no recording: those cells stay blank.
        const int i = PastSixteenBitSampleNumbers(t, row.samplePeriod) ? std::max(row.recorded, 0)
                                                                        : ostaGlobals::TimeToIndex(t, row.samplePeriod);
        std::string current;
        if (row.showsCurrent) {
            const int c = Byte(RecordedSamples(row.current, row.recorded, 1), i);
            if (c >= 0) current = Fixed(std::abs(c - 128) * 0.164, 2);
        } else if (row.hasCurrent) {
            current = Fixed(0.0, 2);
        }
        table.SetText(shot + 1, 2, current);
        std::string voltage;
        if (row.showsVoltage) {
            const int v = Byte(RecordedSamples(row.voltage, row.recorded, 1), i);
            if (v >= 0) voltage = std::to_string(v);
        } else if (row.hasVoltage) {
            voltage = "0";
        }
        table.SetText(shot + 1, 3, voltage);

        // The contact override's wipe takes the travel by channel; the cells
        // show the page's travels in the order they are drawn.
        std::array<std::optional<double>, kTravelChannels> byChannel{};
        for (int k = 0; k < kTravelChannels; ++k) byChannel[k] = TravelDistance(record, row, k, i);
        if (shot == 0)
            for (int k = 0; k < 3; ++k) state.firstShotTravel[k] = byChannel[k].value_or(0.0);
        std::array<std::optional<double>, 3> distances{};
        std::array<std::optional<double>, 3> velocities{};
        for (int k = 0; k < 3; ++k) {
            const int channel = row.shownChannel[k];
            if (channel < 0 || !byChannel[channel]) continue;
            distances[k] = byChannel[channel];
            velocities[k] = TravelVelocity(record, row, channel, i);
        }
        std::array<std::optional<double>, 3>& anchor = state.anchorTravel[std::min(shot, 1)];
        if (!dragging) anchor = distances;

        std::string prefix;
        std::array<std::optional<double>, 3> shownDistances = distances;
        std::array<std::optional<double>, 3> shownVelocities = velocities;
        if (measureMode && dragging) {
            prefix = std::string(kDelta) + " ";
            for (int k = 0; k < 3; ++k) {
                // A move is read between two recorded distances of the row's
                // own travel, in the document's units, as its trace shows them.
                shownDistances[k].reset();
                shownVelocities[k].reset();
                if (!distances[k] || !anchor[k]) continue;
                const double move = std::fabs(*distances[k] - *anchor[k]);
                // Worked out in the shot's own units by its own plan and
                // analysis, as the shot alone reads it, then converted.
                const UnitSystemInfo& own = row.units;
                const TestPlanRecord& plan = *row.plan;
                const double stored = move * ShownDistanceRatio(document, own) / own.displayFactor;
                double u = 0.0;
                if (dt != 0.0) u = stored / own.velocityScale / (dt / 1000.0);
                switch (plan.VelocityModeApplied()) {
                case 1:
                    u = dt != 0.0 ? plan.velocityConstant / dt : 0.0;
                    break;
                case 2: {
                    // The move is scaled by the channel's manual-stroke
                    // factor, so it is taken over the stroke scaled alike:
                    // the manual stroke where the plan sets one.
                    const int channel = row.shownChannel[k];
                    const int entry = row.entry[channel];
                    const double stroke = (row.results && entry >= 0 ? row.results->travels[entry].stroke : 0.0) *
                                          row.strokeScale[channel];
                    u = stroke != 0.0 ? stored / stroke * plan.velocityConstant : 0.0;
                    break;
                }
                case 3:
                    u = plan.velocityConstant2 != 0.0 ? plan.velocityConstant / plan.velocityConstant2 : 0.0;
                    break;
                default:
                    break;
                }
                u *= VelocityRatio(own, document);
                shownDistances[k] = move;
                shownVelocities[k] = u;
            }
        }

        // A velocity that the plan's manual stroke or constants (over a
        // short drag, or in a finer unit) carry past what a form prints
        // reads as not measured, as the analysis has it.
        for (std::optional<double>& velocity : shownVelocities)
            if (velocity) velocity = travel::Measured(*velocity);

        // A single shot's page without a travel reads 0 there.
        if (!row.slot && row.pageTravels == 0 && i >= 0 && i < row.recorded)
            shownDistances[0] = shownVelocities[0] = 0.0;
        const std::string strokeText = TravelList(shownDistances, travelCount, prefix);
        const std::string velocityText = TravelList(shownVelocities, travelCount, "");
        table.SetText(shot + 1, 4, strokeText);
        table.SetText(shot + 1, 5, velocityText);
        if (dragging) {
            state.measureTips = {"Time: " + prefix + " " + Fixed(dt, 2),
                                 "Distance: " + strokeText + " " + Utf8(record.distanceUnitText),
                                 "Velocity: " + velocityText + " " + Utf8(record.velocityUnitText)};
        }

        std::string resistance;
        if (work.page == kResistancePage) {
            const auto samples = RecordedSamples(row.resistance, row.recorded, 2);
            if (i >= 0 && 2 * static_cast<std::size_t>(i) + 1 < samples.size())
                resistance = std::to_string(std::min(Word(samples, i), 20000) / 10);
        }
        table.SetText(shot + 1, 6, resistance);
    }
}

bool SaveGraphPageBitmap(ostaGlobals& record, const GraphViewSource& source, const OstaAppSettings& settings,
                         const std::string& path, int page, const ChartModel* zoomedOnScreen) {
    if (zoomedOnScreen) return WriteGraphPageBitmap(*zoomedOnScreen, path);
    ChartModel offScreen;
    SetupGraphPage(record, source, settings, page, true, offScreen);
    return WriteGraphPageBitmap(offScreen, path);
}

std::vector<std::shared_ptr<const platform::image::Image>> SaveGraphPageBitmaps(
    const ostaGlobals& viewRecord, const GraphViewSource& source, const OstaAppSettings& settings,
    const std::vector<ostaPageImageRequest>& requests, int zoomedPage, const ChartModel* zoomedOnScreen,
    std::string* failure) {
    // Each page is built in a record of its own. A single shot's pages are
    // built on the threads that draw them, their records reading the channels
    // from the shot file's bytes, read here once: no thread opens the file or
    // has a failure to tell. Otherwise (an overlay, whose pages read other
    // shots' files, or a file that cannot be read now) the charts are built
    // here one after the other, and only drawn in parallel.
    const ShotHeaderState& shot = source.record ? source.record->shot : viewRecord.shot;
    const std::optional<std::vector<std::uint8_t>> shotBytes =
        source.IsOverlay() ? std::nullopt : ReadFileBytes(shot.FilePath());
    const auto buildPage = [&](int page, ChartModel& chart) {
        auto pageRecord = std::make_unique<ostaGlobals>(viewRecord);
        std::optional<ShotBytesInUse> inMemory;
        if (shotBytes) inMemory.emplace(*pageRecord, *shotBytes);
        if (source.record) SyncRecordFromDocument(*pageRecord, *source.record);
        SetupGraphPage(*pageRecord, source, settings, page, true, chart);
    };

    std::vector<ChartModel> charts(shotBytes ? 0 : requests.size());
    std::vector<GraphPageBitmapJob> jobs;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const ostaPageImageRequest& request = requests[i];
        if (zoomedOnScreen && request.page == zoomedPage) {
            jobs.push_back({zoomedOnScreen, request.imageName, {}});
        } else if (shotBytes) {
            jobs.push_back({nullptr, request.imageName,
                            [&, page = request.page](ChartModel& chart) { buildPage(page, chart); }});
        } else {
            buildPage(request.page, charts[i]);
            jobs.push_back({&charts[i], request.imageName, {}});
        }
    }
    return WriteGraphPageBitmaps(jobs, failure);
}
