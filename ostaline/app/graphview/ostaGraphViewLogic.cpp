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

std::span<const std::uint8_t> Span(std::span<const std::uint8_t> buffer) { return buffer; }

// How one shot's travel counts read as distances: from where the shot rests
// (its first sample when it starts closed, else its last recorded one), by
// its own plan's unit factors and manual stroke.
struct TravelScale {
    bool startsClosed = false;
    int lastSample = 0;
    double countsPerUnit = 0.0;
    double distanceFactor = 0.0;  // manual stroke factor times display factor
};

TravelScale ShotTravelScale(const ostaGlobals& record, const ShotHeaderState& shot) {
    return {shot.initiallyClosed != 0, std::max(0, shot.sampleCount - 1), record.countsPerUnit,
            record.strokeScale * record.displayFactor};
}

// An overlay shot's own scale: the record's factors are the document's
// first shot's, whose state, length and units the other shot need not share.
TravelScale SlotTravelScale(const OverlaySlot& slot) {
    const UnitSystemInfo& units = GetUnitSystemInfo(slot.plan.unitSystem);
    const double strokeScale =
        ManualStrokeScale(slot.plan, slot.travelSamples, slot.state.sampleCount, units.countsPerUnit);
    return {slot.state.initiallyClosed != 0, std::max(0, slot.state.sampleCount - 1), units.countsPerUnit,
            strokeScale * units.displayFactor};
}

double TravelDistance(const TravelScale& scale, std::span<const std::uint8_t> buffer, int index) {
    if (scale.countsPerUnit == 0.0) return 0.0;
    const int reference = Word(buffer, scale.startsClosed ? 0 : scale.lastSample);
    return (std::abs(reference - Word(buffer, index)) / scale.countsPerUnit) * scale.distanceFactor;
}

std::string TravelList(const std::array<double, 3>& values, int travelCount, const std::string& prefix) {
    std::string text = travelCount > 1 ? "(" : "";
    text += prefix + Fixed(values[0], 2);
    if (travelCount > 1) text += ", " + prefix + Fixed(values[1], 2);
    if (travelCount > 2) text += ", " + prefix + Fixed(values[2], 2);
    if (travelCount > 1) text += ")";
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
    const std::array<double, 3> widest{88.88, 88.88, 88.88};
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

int ChartWidthInView(int viewWidth, int gridWidthToFit, int tablesWidthToFit) {
    constexpr int kChartShare = 75;  // percent of the view's width
    const int chart = viewWidth * kChartShare / 100;
    const int beside = viewWidth - std::min(std::max(viewWidth - chart, gridWidthToFit), viewWidth / 2);
    return std::max(beside, std::min(tablesWidthToFit, viewWidth));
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
    chart.title = offScreen ? "File: " + Utf8(CutAtFirstDot(source.title).c_str()) : std::string();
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
    if (!offScreen) FitTravelColumns(chart.tables.front(), record.graphWork.pageTravelCount);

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
    const ostaGlobals& document = *source.record;
    const TestPlanRecord& plan = record.plan;

    for (int shot = 0; shot < shots; ++shot) {
        const int row = shot + 1;
        const OverlaySlot* slot = source.IsOverlay() ? &source.overlay[shot] : nullptr;
        table.SetText(row, 0, Utf8(CutAtFirstDot(slot ? slot->name : source.title).c_str()));

        // Each shot's sample at t, by its own sample period. Past the shot's
        // last sample the buffers hold no recording: those cells stay blank.
        const int recorded = slot ? slot->state.sampleCount : document.shot.sampleCount;
        const double samplePeriod = slot ? ostaGlobals::SamplePeriod(slot->plan, slot->state) : record.SamplePeriod();
        const int i = PastSixteenBitSampleNumbers(t, samplePeriod) ? std::max(recorded, 0)
                                                                   : ostaGlobals::TimeToIndex(t, samplePeriod);
        std::string current = Fixed(0.0, 2);
        if (work.pageCurrentCount != 0) {
            const int c = Byte(RecordedSamples(slot ? Span(slot->i1Samples) : Span(work.currentSamples), recorded, 1), i);
            current = c >= 0 ? Fixed(std::abs(c - 128) * 0.164, 2) : std::string();
        }
        table.SetText(row, 2, current);
        std::string voltage = "0";
        if (work.pageVoltageCount != 0) {
            const int v = Byte(RecordedSamples(slot ? Span(slot->v1Samples) : Span(work.voltageSamples), recorded, 1), i);
            voltage = v >= 0 ? std::to_string(v) : std::string();
        }
        table.SetText(row, 3, voltage);

        const std::span<const std::uint8_t> buffers[3] = {
            slot ? std::span<const std::uint8_t>(slot->travelSamples) : std::span<const std::uint8_t>(record.samples),
            work.travel2Samples, work.travel3Samples};
        const bool travelRecorded = i >= 0 && 2 * static_cast<std::size_t>(i) + 1 <
                                                  RecordedSamples(buffers[0], recorded, 2).size();
        const TravelScale scale = slot ? SlotTravelScale(*slot) : ShotTravelScale(record, document.shot);
        std::array<double, 3> distances{};
        for (int k = 0; k < 3; ++k) distances[k] = TravelDistance(scale, buffers[k], i);

        std::array<double, 3> velocities{};
        if (slot) {
            // The overlay shot's travel, differentiated over its own period.
            const std::uint8_t rateFlags = record.plan.rateFlags;
            const std::uint32_t lowRate = record.shot.lowRate;
            record.plan.rateFlags = slot->plan.rateFlags;
            record.shot.lowRate = slot->state.lowRate;
            record.graphWork.overlayTravelSamples = slot->travelSamples.data();
            record.graphWork.overlaySampleCount = slot->state.sampleCount;
            velocities[0] = AverageVelocity(record, i, kVelocityTravel1);
            record.graphWork.overlayTravelSamples = nullptr;
            record.graphWork.overlaySampleCount = 0;
            record.plan.rateFlags = rateFlags;
            record.shot.lowRate = lowRate;
        } else {
            velocities[0] = AverageVelocity(record, i, kVelocityTravel1);
            velocities[1] = AverageVelocity(record, i, kVelocityTravel2);
            velocities[2] = AverageVelocity(record, i, kVelocityTravel3);
        }

        if (shot == 0) state.firstShotTravel = distances;
        if (!dragging) state.anchorTravel = distances;

        std::string prefix;
        std::array<double, 3> shownDistances = distances;
        std::array<double, 3> shownVelocities = velocities;
        if (measureMode && dragging) {
            prefix = std::string(kDelta) + " ";
            for (int k = 0; k < 3; ++k) {
                // A move between distances out of range (a travel scale that
                // overflows) is no distance: it reads 0, as such a velocity does.
                double move = std::fabs(distances[k] - state.anchorTravel[k]);
                if (!std::isfinite(move)) move = 0.0;
                const double stored = record.displayFactor != 0.0 ? move / record.displayFactor : 0.0;
                double u = 0.0;
                if (dt != 0.0 && record.velocityScale != 0.0) u = stored / record.velocityScale / (dt / 1000.0);
                switch (plan.velocityMode) {
                case 1:
                    u = dt != 0.0 ? plan.velocityConstant / dt : 0.0;
                    break;
                case 2: {
                    const double stroke = source.results ? source.results->travels[k].stroke : 0.0;
                    u = stroke != 0.0 ? stored / stroke * plan.velocityConstant : 0.0;
                    break;
                }
                case 3:
                    u = plan.velocityConstant2 != 0.0 ? plan.velocityConstant / plan.velocityConstant2 : 0.0;
                    break;
                default:
                    break;
                }
                // Velocity constants out of range (a NaN, or a huge one over
                // a short drag) give no velocity: it reads 0.
                if (!std::isfinite(u)) u = 0.0;
                shownDistances[k] = move;
                shownVelocities[k] = u;
            }
        }

        const int travelCount = work.pageTravelCount;
        const std::string strokeText = TravelList(shownDistances, travelCount, prefix);
        const std::string velocityText = TravelList(shownVelocities, travelCount, "");
        table.SetText(row, 4, travelRecorded ? strokeText : std::string());
        table.SetText(row, 5, travelRecorded ? velocityText : std::string());
        if (dragging) {
            state.measureTips = {"Time: " + prefix + " " + Fixed(dt, 2),
                                 "Distance: " + strokeText + " " + Utf8(record.distanceUnitText),
                                 "Velocity: " + velocityText + " " + Utf8(record.velocityUnitText)};
        }

        std::string resistance;
        if (work.page == kResistancePage) {
            const auto samples = RecordedSamples(slot ? Span(slot->resistanceSamples) : Span(work.resistanceSamples), recorded, 2);
            if (i >= 0 && 2 * static_cast<std::size_t>(i) + 1 < samples.size())
                resistance = std::to_string(std::min(Word(samples, i), 20000) / 10);
        }
        table.SetText(row, 6, resistance);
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
