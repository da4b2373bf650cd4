/*
 * Builds one graph page of a shot, or of an overlay of up to two shots, into a ChartModel. Build
 * resets the shared GraphWork state and clears the chart. It then turns the plan's page-row slot
 * numbers into shot channel indexes; for the coil and resistance pages and for overlays, it first
 * rewrites those rows. BuildChartPage lays out the axes once, then adds travel, contact, voltage,
 * V2-marker, current, resistance and coil-bar traces. Each kind owns a run of subsets starting at
 * its *First index in work_, and an overlay's second shot fills the run after the first's.
 * LeaveBuffersForView then loads the buffers the view's cursor read-out uses.
 */
#include "ostaline/graph/ostaGraphPages.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ostaline/graph/ostaChannelPalette.h"
#include "ostaline/graph/ostaChartPageHelpers.h"
#include "ostaline/graph/ostaContactBars.h"
#include "ostaline/records/record/ostaPlanUnits.h"

namespace {

using platform::chart::ChartModel;
using platform::chart::HorizontalLine;
using platform::chart::kNullValue;
using platform::chart::LabelSide;
using platform::chart::LineStyle;
using platform::chart::PlotMethod;
using platform::chart::RectAnnotation;
using platform::chart::Trace;
using platform::chart::YAxis;

// Page row slots (plan pageChannels) and the numbers each kind may hold.
constexpr int kContactSlots = 12;
// Slots 0-11 hold contact numbers, 12-13 voltages, 14-15 currents and 16-18 travels. A row's third
// voltage is kept apart, in pageVoltage3.
constexpr int kVoltageSlot = 12, kCurrentSlot = 14, kTravelSlot = 16;
constexpr int kMaxContactNumber = 24, kMaxVoltageNumber = 3, kMaxCurrentNumber = 2, kMaxTravelNumber = 6;
// Channel codes by kind and number.
constexpr int ContactCode(int n) { return n; }
// Contacts 1-24 are codes 1-24, voltages 1-3 are codes 25-27, travels 1-6 are codes 28-33 and
// currents 1-2 are codes 96-97.
constexpr int VoltageCode(int n) { return 24 + n; }
constexpr int CurrentCode(int n) { return 95 + n; }
constexpr int TravelCode(int n) { return 27 + n; }
constexpr int kProbeCode = 98;
constexpr int kResistanceCode = 251;
// The colour setup keeps the dynamic resistance's colour under this code
// (the plan has no entry for 251).
constexpr int kResistanceColourCode = 99;

// The colourIndex that makes GetChannelColor take the plan's custom colour instead of a palette
// entry.
constexpr std::uint16_t kCustomColour = 0xFFFF;
constexpr std::uint32_t kOpaqueBlack = 0xFF000000;

// Contact axis: bands of 100/3 from 500 (600 and 400 for the two shots of
// an overlay) on a 0-1000 axis; the resistance page's axis runs -50 to 2050.
constexpr double kContactBand = 100.0 / 3.0;
constexpr int kTravelPointStep = 50;    // travel and current traces: every 50th sample
constexpr int kVelocityPointStep = 25;  // the velocity curve: every 25th

// Any other value, 0 included, draws a thin line.
LineStyle LineStyleOf(int graphLineType) {
    if (graphLineType == 1) return LineStyle::Medium;
    if (graphLineType == 2) return LineStyle::Thick;
    return LineStyle::Thin;
}

// Trace counts of a page: contacts, travels, currents, voltages, V2 markers.
struct TraceCounts {
    int contacts = 0, travels = 0, currents = 0, voltages = 0, markers = 0;
};

class PageBuilder {
public:
    // work_ is bound to record.graphWork, so everything a build leaves in work_ stays on the
    // record between calls.
    PageBuilder(ostaGlobals& record, const GraphPageDocument& document, const GraphPageSettings& settings,
                ChartModel& chart)
        : record_(record), work_(record.graphWork), document_(document), settings_(settings), chart_(chart) {}

    void Build();

private:
    bool IsOverlay() const { return !document_.overlay.empty(); }
    // Only the first two overlay slots are ever drawn, however many the document holds.
    int OverlayShotCount() const { return static_cast<int>(std::min<std::size_t>(document_.overlay.size(), 2)); }
    // The analysis of the shot being built.
    const ShotResults* Results() const {
        // Outside an overlay, document_.results can be null. Callers test it before use.
        return IsOverlay() ? &document_.overlay[work_.overlayShot].results : document_.results;
    }
    // The plan of the shot being built (its manual stroke and units).
    const TestPlanRecord& ShotPlan() const {
        return IsOverlay() ? document_.overlay[work_.overlayShot].plan : record_.plan;
    }
    // Pages from kCoilPage on always read row 0, which Build or SetOverlayLayout has just
    // rewritten for them.
    int PageRow() const { return work_.page >= kCoilPage ? 0 : work_.page; }
    // The end of the time axis; the end of the shot being built, by its own
    // rate, may come before it in an overlay.
    double EndTime() const { return 1000.0 * work_.periodUnits; }
    // Uses record_.plan's rate flags, which LoadOverlayShot has set to those of the shot being
    // built.
    double ShotEndTime() const { return 1000.0 * SamplePeriodMultiplier(record_.plan); }
    std::uint32_t ChannelColour(int code) const {
        return GetChannelColor(record_.plan, code, settings_.colorBackground);
    }

    // The plan is packed: its page rows are reached element by element.
    void ClearPageRows() {
        // Zeroes every slot of all rows, so only the numbers the caller then sets are shown.
        for (int row = 0; row < kGraphPages; ++row)
            for (int slot = 0; slot < kPageSlots; ++slot) record_.plan.pageChannels[row][slot] = 0;
    }
    void SetSlot(int row, int slot, int number) {
        // Numbers are stored unchecked; SelectPageChannels drops any outside a kind's range.
        record_.plan.pageChannels[row][slot] = static_cast<std::uint16_t>(number);
    }
    void SetOverlayLayout();
    void SelectPageChannels(int row);
    void CountOverlayTraces();
    void LoadOverlayShot(int shot);
    void SetOverlayColours();
    TraceCounts PageCounts() const;
    void BuildChartPage();
    void SetUpAxes(const TraceCounts& counts);
    void LeaveBuffersForView();

    void AddTravelTraces(bool withVelocity, int contactCount);
    bool AddTravelTrace(int k, std::uint32_t colour, bool withVelocity, int contactCount);
    void AddPageTraces(const TraceCounts& counts);
    void AddContactTrace(int k, int row);
    void AddVoltageTrace(int k, int row, int voltageCount);
    bool AddV2MarkerTrace();
    bool AddCurrentTrace(int k, int row);
    void AddResistanceTrace();
    void AddCoilBars();

    Trace* TraceAt(int subset) { return ChartTrace(chart_, subset); }
    YAxis* AxisAt(int axis) { return ChartAxis(chart_, axis); }
    void SetRange(int axis, double min, double max) { SetAxisRange(chart_, axis, min, max); }
    // Points at the times of the shot's samples; y from the function, or the
    // null value where it gives none.
    template <class PointY>
    void FillTrace(int subset, int count, PointY pointY);
    void AddBar(int axis, double start, double end, double y, double halfHeight, std::uint32_t colour);
    void AddLineLabel(int axis, double y, std::string label) {
        chart_.horizontalLines.push_back({axis, y, OpaqueChartColour(kOpaqueBlack), std::move(label), LabelSide::Right, false});
        ++work_.lineLabelCount;
    }
    bool Load(int row, std::uint8_t* dest) { return record_.LoadChannel(row, dest) != 0; }
    // Clamped so a damaged sample count can never index past a channel buffer. A negative count
    // gives 0.
    int SampleCount() const { return std::clamp<int>(record_.shot.sampleCount, 0, kChannelBufferSize); }

    ostaGlobals& record_;
    GraphWork& work_;
    const GraphPageDocument& document_;
    const GraphPageSettings& settings_;
    ChartModel& chart_;
};

void PageBuilder::Build() {
    // The previous build's overlay, mode and shot state is reset before the chart is cleared, so
    // none of it carries into this page.
    std::fill(std::begin(work_.overlayDone), std::end(work_.overlayDone), 0);
    work_.coilPageMode = 0;
    work_.resistancePageMode = 0;
    work_.overlayShot = 0;
    work_.overlayTravelSamples = nullptr;
    work_.overlaySampleCount = 0;
    // first() needs a count no larger than the overlay's size, which OverlayShotCount's min
    // guarantees.
    work_.periodUnits = GraphPeriodUnits(record_.plan, document_.overlay.first(OverlayShotCount()));

    ClearChartPlot(chart_, EndTime());
    // An out-of-range page leaves the chart cleared, with no axes or traces.
    if (work_.page < 0 || work_.page >= kGraphPageCount) return;

    if (!IsOverlay()) {
        std::fill(std::begin(work_.overlayTotals), std::end(work_.overlayTotals), 0);
        if (work_.page == kCoilPage) {
            ClearPageRows();
            // These writes change the record's own plan: the coil page then shows V1, I1 and T1
            // from row 0.
            SetSlot(0, kVoltageSlot, 1);
            SetSlot(0, kCurrentSlot, 1);
            SetSlot(0, kTravelSlot, 1);
            work_.coilPageMode = 1;
        } else if (work_.page == kResistancePage) {
            ClearPageRows();
            // The resistance page puts T1, T2 and T3 into the three travel slots.
            for (int t = 0; t < 3; ++t) SetSlot(0, kTravelSlot + t, t + 1);
            work_.resistancePageMode = 1;
        }
        SelectPageChannels(PageRow());
        BuildChartPage();
        return;
    }

    // The overlay lays out a fixed set of channels and counts both shots' traces to size the axes.
    // It then builds each shot in turn.
    SetOverlayLayout();
    CountOverlayTraces();
    for (int shot = 0; shot < OverlayShotCount(); ++shot) {
        // Set before the shot is built, so Results, ShotPlan, the colours and the contact base all
        // read this shot.
        work_.overlayShot = shot;
        LoadOverlayShot(shot);
        SelectPageChannels(PageRow());
        SetOverlayColours();
        BuildChartPage();
        // The next shot's traces of each kind follow this shot's on the same axis.
        work_.overlayDone[0] += work_.pageContactCount;
        work_.overlayDone[1] += work_.pageTravelCount;
        work_.overlayDone[2] += work_.pageVoltageCount;
        work_.overlayDone[3] += work_.pageCurrentCount;
        // Moving each *First index past this shot's traces places the second shot's traces in the
        // subsets after the first's. Those subsets exist because SetUpAxes ran once, with both
        // shots' totals. With 3 contacts per shot, shot 0 draws into contactFirst+0..2 and shot 1
        // into +3..5.
        work_.contactFirst += work_.pageContactCount;
        work_.travelFirst += work_.pageTravelCount;
        work_.voltageFirst += work_.pageVoltageCount;
        work_.currentFirst += work_.pageCurrentCount;
        if (work_.v2MarkerChannel >= 0) ++work_.v2First;
    }
}

// Overlays show a fixed set: V1, I1, T1-T3 on the coil page, T1 on the
// resistance page, contacts 1-3, V1, I1 and T1-T3 on pages 0-3.
void PageBuilder::SetOverlayLayout() {
    ClearPageRows();
    const bool coilPage = work_.page == kCoilPage;
    if (work_.page == kResistancePage) {
        SetSlot(0, kTravelSlot, 1);
        work_.resistancePageMode = 1;
        return;
    }
    // The coil page fills only row 0 and no contacts. Every other page fills all rows alike, so
    // whichever row PageRow picks holds the set.
    for (int row = 0; row < (coilPage ? 1 : kGraphPages); ++row) {
        if (!coilPage)
            for (int c = 0; c < 3; ++c) SetSlot(row, c, c + 1);
        SetSlot(row, kVoltageSlot, 1);
        SetSlot(row, kCurrentSlot, 1);
        for (int t = 0; t < 3; ++t) SetSlot(row, kTravelSlot + t, t + 1);
    }
    work_.coilPageMode = coilPage ? 1 : 0;
}

// Resets the page counts and the loaded flags, then maps each slot number to a shot channel index
// with FindChannel. A number whose channel the shot lacks is skipped, so a count can be below the
// number of filled slots.
void PageBuilder::SelectPageChannels(int row) {
    work_.pageContactCount = 0;
    work_.pageVoltageCount = 0;
    work_.pageCurrentCount = 0;
    work_.pageTravelCount = 0;
    work_.v2MarkerChannel = -1;
    work_.travelLoaded = 0;
    work_.currentLoaded = 0;
    work_.voltageLoaded = 0;
    std::uint16_t slots[kPageSlots];
    // The row is copied element by element out of the packed plan.
    for (int s = 0; s < kPageSlots; ++s) slots[s] = record_.plan.pageChannels[row][s];
    // Numbers outside a kind's range name no channel of that kind.
    const auto find = [&](int n, int maxNumber, int code, int& index) {
        // The range test comes first, so FindChannel is never asked for another kind's code.
        // Voltage number 5, for instance, would be code 29, which is T2.
        return n >= 1 && n <= maxNumber && record_.FindChannel(code, &index) != 0;
    };
    int index = 0;
    for (int s = 0; s < kContactSlots; ++s) {
        const int n = slots[s];
        if (find(n, kMaxContactNumber, ContactCode(n), index)) work_.pageContacts[work_.pageContactCount++] = index;
    }
    const std::uint32_t voltage3 = record_.plan.pageVoltage3[row];
    const int voltages[3] = {slots[kVoltageSlot], slots[kVoltageSlot + 1],
                             voltage3 <= kMaxVoltageNumber ? static_cast<int>(voltage3) : 0};
    for (int n : voltages) {
        if (!find(n, kMaxVoltageNumber, VoltageCode(n), index)) continue;
        // When deviceSeriesShot is 0, V2 becomes a step-marker trace on an axis of its own, not a
        // voltage trace. If V2 is named twice, the last one found is kept.
        if (n == 2 && record_.plan.deviceSeriesShot == 0) {
            work_.v2MarkerChannel = index;
        } else {
            work_.pageVoltages[work_.pageVoltageCount++] = index;
        }
    }
    for (int s = kCurrentSlot; s < kCurrentSlot + 2; ++s) {
        const int n = slots[s];
        if (find(n, kMaxCurrentNumber, CurrentCode(n), index)) work_.pageCurrents[work_.pageCurrentCount++] = index;
    }
    for (int s = kTravelSlot; s < kTravelSlot + 3; ++s) {
        const int n = slots[s];
        if (find(n, kMaxTravelNumber, TravelCode(n), index))
            work_.pageTravels[work_.pageTravelCount++] = {TravelCode(n), index};
    }
}

// The totals over both shots of the overlay fix the axes before the first
// shot's traces are added.
void PageBuilder::CountOverlayTraces() {
    // Each shot is loaded in turn so that FindChannel sees that shot's channels. The totals are in
    // the order contacts, travels, voltages, markers, currents.
    std::fill(std::begin(work_.overlayTotals), std::end(work_.overlayTotals), 0);
    for (int shot = 0; shot < OverlayShotCount(); ++shot) {
        LoadOverlayShot(shot);
        SelectPageChannels(PageRow());
        work_.overlayTotals[0] += work_.pageContactCount;
        work_.overlayTotals[1] += work_.pageTravelCount;
        work_.overlayTotals[2] += work_.pageVoltageCount;
        work_.overlayTotals[3] += work_.v2MarkerChannel >= 0 ? 1 : 0;
        work_.overlayTotals[4] += work_.pageCurrentCount;
    }
}

// Channel lookups and loads now read the overlay shot's file, and its
// samples are placed by its own sample period.
void PageBuilder::LoadOverlayShot(int shot) {
    const OverlaySlot& slot = document_.overlay[shot];
    // Overwrites the record's shot state and rate flags. Nothing here restores them, so after an
    // overlay build the record holds the last shot loaded.
    record_.shot = slot.state;
    record_.plan.rateFlags = slot.plan.rateFlags;
    // This mode makes AddCurrentTrace take a current's range from its samples.
    record_.devicePlanMode = slot.devicePlanFlag ? 1u : 0u;
}

void PageBuilder::SetOverlayColours() {
    const std::uint32_t colour = work_.overlayShot == 0 ? settings_.colorOverlay1 : settings_.colorOverlay2;
    // Every channel gets the same shot colour, so the two shots are told apart by colour, not by
    // channel. This rewrites the plan's own colour table.
    for (int code = 0; code < kPlanChannelCodes; ++code) {
        record_.plan.channelDisplay[code].colourIndex = kCustomColour;
        record_.plan.customColour[code] = colour;
    }
}

TraceCounts PageBuilder::PageCounts() const {
    if (IsOverlay()) {
        const std::int32_t* t = work_.overlayTotals;
        // Reorders overlayTotals (contacts, travels, voltages, markers, currents) into TraceCounts
        // (contacts, travels, currents, voltages, markers).
        return {t[0], t[1], t[4], t[2], t[3]};
    }
    return {work_.pageContactCount, work_.pageTravelCount, work_.pageCurrentCount, work_.pageVoltageCount,
            work_.v2MarkerChannel >= 0 ? 1 : 0};
}

void PageBuilder::BuildChartPage() {
    const TraceCounts counts = PageCounts();
    const bool firstShot = work_.overlayShot == 0;
    // Axes and subsets are created only for shot 0, which is also the only shot outside an
    // overlay, and are sized by the counts over all shots.
    if (firstShot) SetUpAxes(counts);

    if (work_.page == kCoilPage) {
        // The probe bars, then the travel (whose velocity curve takes the
        // bars' subset) and the voltage and current traces.
        if (record_.FindChannel(kProbeCode) && Results() && Results()->isDual == 0) AddCoilBars();
        AddTravelTraces(!IsOverlay(), counts.contacts);
        AddPageTraces(counts);
    } else if (work_.page == kResistancePage) {
        AddResistanceTrace();
        // No velocity curve here: its subset is the resistance trace's.
        AddTravelTraces(false, counts.contacts);
    } else {
        AddTravelTraces(!IsOverlay(), counts.contacts);
        AddPageTraces(counts);
    }
    LeaveBuffersForView();
}

void PageBuilder::SetUpAxes(const TraceCounts& counts) {
    // The contact axis holds extra subsets. On the coil page it has one, for the bars or the
    // velocity curve. On the resistance page it has one for the resistance trace, or two in an
    // overlay, one per shot. Elsewhere it has one for the velocity curve, but only when one travel
    // is shown and the setting is on.
    int extra = 0;  // further subsets of the contact axis
    if (work_.page == kCoilPage || work_.page == kResistancePage) {
        extra = IsOverlay() && work_.page == kResistancePage ? 2 : 1;
    } else if (counts.travels == 1 && settings_.DisplayVelocityCurve) {
        extra = 1;
    }
    int axis = 0, subset = 0;
    // Gives a kind its axis and a run of subsets, or axis -1 when it has no traces; first is set
    // even then. Take 1 travel, 3 contacts plus a velocity subset, and 1 current: travel gets axis
    // 0 and subset 0, contact gets axis 1 and subsets 1-4, current gets axis 2 and subset 5.
    const auto add = [&](int traceCount, std::int32_t& axisNumber, std::int32_t& first) {
        axisNumber = -1;
        first = subset;
        if (traceCount == 0) return;
        axisNumber = axis++;
        subset += traceCount;
        YAxis y;
        y.traceCount = traceCount;
        chart_.axes.push_back(std::move(y));
    };
    add(counts.travels, work_.travelAxis, work_.travelFirst);
    add(counts.contacts + extra, work_.contactAxis, work_.contactFirst);
    add(counts.currents, work_.currentAxis, work_.currentFirst);
    add(counts.voltages, work_.voltageAxis, work_.voltageFirst);
    add(counts.markers, work_.v2Axis, work_.v2First);
    work_.axisCount = axis;
    work_.annotationCount = 0;
    work_.lineLabelCount = 0;

    // Every subset starts empty and black, in the line weight of the settings.
    Trace blank;
    blank.color = OpaqueChartColour(kOpaqueBlack);
    blank.line = LineStyleOf(settings_.GraphLineType);
    // subset is now the total over all kinds, so every later TraceAt index within a kind's run is
    // valid.
    chart_.traces.assign(subset, blank);
    if (YAxis* travel = AxisAt(work_.travelAxis)) {
        // A travel drawn below zero reads its distances without a sign.
        travel->unsignedBelowZero = true;
    }
    if (YAxis* marker = AxisAt(work_.v2Axis)) marker->plot = PlotMethod::Steps;

    // Stacked areas from the top: travel and contact axes share the first.
    if (work_.axisCount >= 2) {
        const bool sharedTop = work_.travelAxis >= 0 && work_.contactAxis >= 0;
        if (work_.travelAxis < 0 && work_.contactAxis < 0) {
            if (work_.axisCount == 1) chart_.areaProportions = {1.0};
            else if (work_.axisCount == 2) chart_.areaProportions = {0.5, 0.5};
            else chart_.areaProportions = {0.33, 0.33, 0.33};
        } else {
            if (work_.axisCount == 2 && sharedTop) chart_.areaProportions = {1.0};
            else if (work_.axisCount == 2) chart_.areaProportions = {0.8, 0.2};
            else if (work_.axisCount == 3) chart_.areaProportions = {0.85, 0.1, 0.05};
            else chart_.areaProportions = {0.7, 0.2, 0.05, 0.05};
            chart_.axesPerArea.assign(work_.axisCount, 1);
            if (sharedTop) {
                chart_.axesPerArea[0] = 2;
                chart_.axesPerArea.pop_back();
            }
        }
    }
    if (work_.contactAxis >= 0) {
        // The resistance trace maps its samples to 0-2000, and the margins of 50 keep its extremes
        // off the plot's edges.
        if (work_.page == kResistancePage) SetRange(work_.contactAxis, -50.0, 2050.0);
        else SetRange(work_.contactAxis, 0.0, 1000.0);
    }
}

template <class PointY>
void PageBuilder::FillTrace(int subset, int count, PointY pointY) {
    Trace* trace = TraceAt(subset);
    if (!trace) return;
    // The trace always gets count points, many of them kNullValue, so point i stays the sample at
    // index i.
    trace->x.resize(count);
    trace->y.resize(count);
    for (int i = 0; i < count; ++i) {
        trace->x[i] = static_cast<float>(record_.IndexToTime(i));
        trace->y[i] = pointY(i);
    }
}

void PageBuilder::AddBar(int axis, double start, double end, double y, double halfHeight, std::uint32_t colour) {
    RectAnnotation bar;
    bar.axis = axis;
    bar.x0 = start;
    // y0 is the top and y1 the bottom. A bar at y 516.7 with half height 8 spans 524.7 down to
    // 508.7.
    bar.y0 = y + halfHeight;
    bar.x1 = end;
    bar.y1 = y - halfHeight;
    bar.fill = OpaqueChartColour(colour);
    chart_.rects.push_back(bar);
    work_.annotationCount += 3;  // the chart control's three annotations of a bar
}

void PageBuilder::AddTravelTraces(bool withVelocity, int contactCount) {
    // Drawn only when the caller allows it, the setting is on and exactly one travel is on the
    // page. This matches the extra contact subset SetUpAxes reserves.
    withVelocity = withVelocity && settings_.DisplayVelocityCurve && work_.pageTravelCount == 1;
    for (int k = 0; k < work_.pageTravelCount; ++k) {
        const std::uint32_t colour = ChannelColour(work_.pageTravels[k].code);
        if (Trace* trace = TraceAt(work_.travelFirst + k)) {
            trace->color = OpaqueChartColour(colour);
            // code - 27 gives the travel number: code 28 is T1.
            trace->label = NumberedLabel("T%d", work_.pageTravels[k].code - 27);
        }
        // A failed load stops the remaining travels. Their subsets keep the colour and label just
        // set, but have no points.
        if (!AddTravelTrace(k, colour, withVelocity, contactCount)) break;
    }
}

bool PageBuilder::AddTravelTrace(int k, std::uint32_t colour, bool withVelocity, int contactCount) {
    std::uint8_t* s = record_.samples.data();
    if (!Load(work_.pageTravels[k].channelIndex, s)) return false;
    // Each sample takes two bytes. Capping n at half the buffer minus one leaves room for the
    // copied sample at index n.
    const int n = std::min(SampleCount(), static_cast<int>(kChannelBufferSize / 2) - 1);
    if (n < 1) return true;
    // The sample one past the end repeats the last one, so a read at n sees a flat end.
    SetSample16(s, n, GetSample16(s, n - 1));
    // This channel's own manual-stroke factor, for its trace and its velocities.
    record_.strokeScale = TravelChannelStrokeScale(ShotPlan(), record_.samples, n);
    const bool closed = record_.shot.initiallyClosed != 0;
    // Distances are taken from the first sample for a shot that starts closed, and from the last
    // for one that starts open. For an open start, the result is negated.
    const int reference = GetSample16(s, closed ? 0 : n - 1);
    const double scale = record_.displayFactor * record_.strokeScale;
    double vmax = 0.0;
    FillTrace(work_.travelFirst + k, n, [&](int i) {
        // Only every 50th sample and the last carry a point. With n = 1000, those are 0, 50, ...,
        // 950 and 999.
        if (i % kTravelPointStep != 0 && i != n - 1) return kNullValue;
        const float d = static_cast<float>((reference - GetSample16(s, i)) / record_.countsPerUnit) *
                        static_cast<float>(scale);
        // The peak velocity is taken only at the drawn points, because the other samples return
        // before reaching this line.
        if (withVelocity) vmax = std::max(vmax, AverageVelocity(record_, i, kVelocityTravel1));
        return closed ? d : -d;
    });
    // No curve without a positive peak, which also keeps vs from being 0 below.
    if (!withVelocity || vmax <= 0.0) return true;

    // The velocity curve on the contact axis: 500 at rest, rising (or, for a
    // shot that starts open, falling) by 500 at 1.3 times the peak velocity.
    const int subset = work_.contactFirst + contactCount;
    if (Trace* trace = TraceAt(subset)) trace->color = OpaqueChartColour(colour);
    const double vs = 1.3 * vmax;
    FillTrace(subset, n, [&](int i) {
        if (i % kVelocityPointStep != 0 && i != n - 1) return kNullValue;
        const double v = AverageVelocity(record_, i, kVelocityTravel1);
        // At v = vmax this gives 500 ∓ 500 / 1.3, about 115 or 885, inside the 0-1000 contact
        // axis.
        return static_cast<float>(closed ? 500.0 - 500.0 * v / vs : 500.0 + 500.0 * v / vs);
    });
    return true;
}

void PageBuilder::AddPageTraces(const TraceCounts& counts) {
    // Uses the page's totals, so in an overlay the test covers both shots.
    if (counts.contacts + counts.voltages + counts.currents == 0) return;
    for (int k = 0; k < work_.pageContactCount; ++k) {
        // The trace label counts positions on the page, while the line label added in
        // AddContactTrace shows the channel code.
        if (Trace* trace = TraceAt(work_.contactFirst + k)) trace->label = NumberedLabel("C%d", k + 1);
        const int row = work_.pageContacts[k];
        // A failed load ends the whole method: later contacts, voltages, the marker and the
        // currents stay undrawn.
        if (!Load(row, record_.samples.data())) return;
        AddContactTrace(k, row);
    }
    if (work_.voltageAxis >= 0) SetRange(work_.voltageAxis, 0.0, 1000.0);
    for (int k = 0; k < work_.pageVoltageCount; ++k) {
        const int row = work_.pageVoltages[k];
        const int code = record_.shot.channels[row].code;
        if (Trace* trace = TraceAt(work_.voltageFirst + k)) {
            trace->color = OpaqueChartColour(ChannelColour(code));
            // code - 24 gives the voltage number: code 25 is V1.
            trace->label = NumberedLabel("V%d", code - 24);
        }
        if (!Load(row, record_.samples.data())) return;
        AddVoltageTrace(k, row, counts.voltages);
    }
    if (work_.v2MarkerChannel >= 0) {
        const int code = record_.shot.channels[work_.v2MarkerChannel].code;
        if (Trace* trace = TraceAt(work_.v2First)) trace->color = OpaqueChartColour(ChannelColour(code));
        // A failed marker load also skips the currents.
        if (!AddV2MarkerTrace()) return;
    }
    for (int k = 0; k < work_.pageCurrentCount; ++k)
        if (!AddCurrentTrace(k, work_.pageCurrents[k])) return;
}

void PageBuilder::AddContactTrace(int k, int row) {
    const int code = record_.shot.channels[row].code;
    // Contacts stack downward from the base. With 3 contacts and a base of 500, k = 0 starts at
    // 566.7 and k = 2 at 500. In an overlay, shot 0 sits from 600 and shot 1 from 400.
    const double shotBase = !IsOverlay() ? 500.0 : work_.overlayShot == 0 ? 600.0 : 400.0;
    const double y0 = (work_.pageContactCount - k - 1) * kContactBand + shotBase;
    const double labelY = y0 + kContactBand / 2.0;
    const std::uint32_t colour = ChannelColour(code);
    const int subset = work_.contactFirst + k;
    if (Trace* trace = TraceAt(subset)) trace->color = OpaqueChartColour(colour);

    // A waveform contact spans 70% of its band, with sample 0 at the top: 0 gives y0 + 23.3 and
    // 255 gives y0.
    if (record_.plan.channelDisplay[code].onOffTrace == 0) {
        const std::uint8_t* s = record_.samples.data();
        FillTrace(subset, SampleCount(), [&](int i) {
            return static_cast<float>((1.0 - s[i] / 255.0) * kContactBand * 0.7 + y0);
        });
    } else {
        // Bars from the contact's measured times, found by contact number.
        double measured[6] = {};
        if (const ShotResults* results = Results()) {
            // The clamp keeps a damaged contact count from reading past contacts.
            const int count = std::clamp<int>(results->contactCount, 0, kMaxShotChannels);
            for (int c = 0; c < count; ++c) {
                if (results->contacts[c].channel == code) {
                    std::copy(std::begin(results->contacts[c].measured), std::end(results->contacts[c].measured),
                              measured);
                    break;
                }
            }
        }
        // Bars end at this shot's own end, which in an overlay can come before the axis end.
        for (const ContactBar& bar : ContactBars(static_cast<int>(record_.shot.shotType),
                                                 record_.shot.resistorFlag != 0, measured, ShotEndTime(),
                                                 UnmeasuredContact::OneOpenBar))
            AddBar(work_.contactAxis, bar.start, bar.end, labelY, ContactBarHalfHeight(bar.state), colour);
    }
    AddLineLabel(work_.contactAxis, labelY, NumberedLabel("C%d", code));
}

void PageBuilder::AddVoltageTrace(int k, int row, int voltageCount) {
    const ChannelEntry entry = record_.shot.channels[row];
    // Only the low byte of the stored min and max is used.
    const int lo = entry.minSample & 0xFF;
    const int hi = entry.maxSample & 0xFF;
    const double band = 1000.0 / voltageCount;
    const double base = (voltageCount - k - 1) * band;
    const std::uint8_t* s = record_.samples.data();
    FillTrace(work_.voltageFirst + k, SampleCount(), [&](int i) {
        // Equal min and max give f = 0. Each voltage gets a band of 1000 / count and is drawn
        // across 10% to 70% of it: with 2 voltages, k = 0 is drawn from 550 to 850 in the 500-1000
        // band.
        const double f = hi == lo ? 0.0 : static_cast<double>(s[i] - lo) / (hi - lo);
        return static_cast<float>(base + 0.1 * band + 0.6 * band * f);
    });
    // Labelled only for shot 0, so an overlay is not labelled twice. With 2 voltages, k = 0 is
    // labelled at 0.75 × 750 = 562.5.
    if (work_.overlayShot == 0) AddLineLabel(work_.voltageAxis, 0.75 * (base + band / 2.0), NumberedLabel("V%d", entry.code - 24));
}

bool PageBuilder::AddV2MarkerTrace() {
    if (!Load(work_.v2MarkerChannel, record_.samples.data())) return false;
    SetRange(work_.v2Axis, -10.0, 10.0);
    const std::uint8_t* s = record_.samples.data();
    // Any non-zero sample steps to 3 on the -10..10 axis.
    FillTrace(work_.v2First, SampleCount(), [&](int i) { return s[i] != 0 ? 3.0f : 0.0f; });
    const Trace* trace = TraceAt(work_.v2First);
    // A line at 0 in the marker's colour, counted as a line label like the "V2" label that
    // follows.
    chart_.horizontalLines.push_back(
        {work_.v2Axis, 0.0, trace ? trace->color : OpaqueChartColour(kOpaqueBlack), "", LabelSide::Right, true});
    ++work_.lineLabelCount;
    AddLineLabel(work_.v2Axis, 0.0, "V2");
    return true;
}

bool PageBuilder::AddCurrentTrace(int k, int row) {
    std::uint8_t* s = record_.samples.data();
    if (!Load(row, s)) return false;
    const int n = SampleCount();
    const ChannelEntry entry = record_.shot.channels[row];
    int lo = entry.minSample;
    int hi = entry.maxSample;
    // In this mode the range comes from the samples themselves, not from the channel entry.
    if (record_.devicePlanMode && n > 0) {
        const auto [min, max] = std::minmax_element(s, s + n);
        lo = *min;
        hi = *max;
    }
    // The amplitude is the larger distance of min or max from 128. Min 40 and max 200 give max(88,
    // 72) = 88.
    int amplitude = std::max(std::abs(hi - 128), std::abs(lo - 128));
    // On the coil and resistance pages, an overlay uses the larger of the two shots' scales from
    // their I1 samples instead.
    if (IsOverlay() && work_.page >= kCoilPage) {
        // One scale for both shots: the larger of their amplitude scales.
        amplitude = 0;
        for (int shot = 0; shot < OverlayShotCount(); ++shot) {
            const OverlaySlot& slot = document_.overlay[shot];
            const int count = std::clamp<int>(slot.currentCount, 0, kChannelBufferSize);
            amplitude = std::max(amplitude, AutoScaleAmplitude(slot.i1Samples.data(), count));
        }
    }
    const int subset = work_.currentFirst + k;
    if (Trace* trace = TraceAt(subset)) trace->color = OpaqueChartColour(ChannelColour(entry.code));
    // Titled by position, so with two currents the second one's title is left on the shared axis.
    if (YAxis* axis = AxisAt(work_.currentAxis)) axis->title = NumberedLabel("I%d", k + 1);
    SetRange(work_.currentAxis, -10.0, 265.0);
    // The distance from 128 is scaled so the amplitude reaches 255: with amplitude 88, sample 216
    // gives 255. An amplitude of 0 gives a flat 0.
    const auto level = [&](int i) { return amplitude == 0 ? 0.0 : 255.0 * std::abs(s[i] - 128) / amplitude; };
    double lowest = 255.0;
    // lowest runs over every sample, not only the drawn ones, and places the "I" label.
    for (int i = 0; i < n; ++i) lowest = std::min(lowest, level(i));
    FillTrace(subset, n, [&](int i) {
        return i % kTravelPointStep == 0 || i == n - 1 ? static_cast<float>(level(i)) : kNullValue;
    });
    if (work_.overlayShot == 0) AddLineLabel(work_.currentAxis, lowest, "I");
    return true;
}

void PageBuilder::AddResistanceTrace() {
    if (YAxis* axis = AxisAt(work_.contactAxis)) axis->title = "Resistance";
    int row = 0;
    if (!record_.FindChannel(kResistanceCode, &row) || !Load(row, record_.samples.data())) return;
    // One subset per shot, matching the two extra subsets SetUpAxes reserves in a resistance
    // overlay.
    const int subset = work_.contactFirst + work_.overlayShot;
    if (Trace* trace = TraceAt(subset)) trace->color = OpaqueChartColour(ChannelColour(kResistanceColourCode));
    const std::uint8_t* s = record_.samples.data();
    // The samples are 16-bit, so at most half the buffer's bytes count as samples.
    FillTrace(subset, std::min(SampleCount(), static_cast<int>(kChannelBufferSize / 2)), [&](int i) {
        const std::uint16_t v = GetSample16(s, i);
        // A zero sample gives no point. The scale maps 20000 to 2000, so 5000 is drawn at 500.
        return v != 0 ? static_cast<float>(v / 20000.0 * 2000.0) : kNullValue;
    });
}

// Two bars on the contact axis, split at the coil-current probe time:
// closed then open for a shot that starts closed, else the reverse.
void PageBuilder::AddCoilBars() {
    int row = 0;
    if (!record_.FindChannel(kProbeCode, &row) || !Load(row, record_.samples.data())) return;
    // The probe's sample index is turned into ms.
    const double t = record_.IndexToTime(Results()->probeIndex);
    const std::uint32_t colour = ChannelColour(kProbeCode);
    if (Trace* trace = TraceAt(work_.contactFirst)) trace->color = OpaqueChartColour(colour);
    constexpr double kY = 500.0, kClosedHalf = 6.0, kOpenHalf = 1.0;
    const bool closed = record_.shot.initiallyClosed != 0;
    // The closed stretch is drawn with half height 6 and the open one with half height 1.
    AddBar(work_.contactAxis, 0.0, t, kY, closed ? kClosedHalf : kOpenHalf, colour);
    AddBar(work_.contactAxis, t, ShotEndTime(), kY, closed ? kOpenHalf : kClosedHalf, colour);
    AddLineLabel(work_.contactAxis, kY, "CT");
}

// The buffers the view's cursor read-out takes its values from: the page's
// first current and voltage, channel 251, the shot's travels T1 to T3
// (whatever the page shows: the read-out reads each by its channel), each
// zero and its flag clear where the shot has none, and those of T4 to T6 the
// page draws. All exist after a build.
void PageBuilder::LeaveBuffersForView() {
    // Replaces a buffer shorter than kChannelBufferSize with zeros; a buffer that is long enough
    // keeps its contents.
    const auto ensure = [](std::vector<std::uint8_t>& buffer) {
        if (buffer.size() < kChannelBufferSize) buffer.assign(kChannelBufferSize, 0);
        return buffer.data();
    };
    // Every buffer is made full size first, so the data pointers taken below stay valid.
    for (std::vector<std::uint8_t>* buffer : {&work_.currentSamples, &work_.voltageSamples, &work_.resistanceSamples,
                                              &work_.travel2Samples, &work_.travel3Samples})
        ensure(*buffer);
    if (work_.pageCurrentCount > 0) work_.currentLoaded = Load(work_.pageCurrents[0], ensure(work_.currentSamples));
    if (work_.pageVoltageCount > 0) work_.voltageLoaded = Load(work_.pageVoltages[0], ensure(work_.voltageSamples));
    int row = 0;
    if (work_.page == kResistancePage && !work_.resistanceLoaded && record_.FindChannel(kResistanceCode, &row))
        work_.resistanceLoaded = Load(row, ensure(work_.resistanceSamples));
    std::int32_t* loaded[3] = {&work_.travelLoaded, &work_.travel2Loaded, &work_.travel3Loaded};
    // T1 goes into record_.samples, overwriting whatever the last trace loaded there.
    std::uint8_t* buffers[3] = {record_.samples.data(), work_.travel2Samples.data(), work_.travel3Samples.data()};
    for (int k = 0; k < 3; ++k) {
        *loaded[k] = record_.FindChannel(TravelCode(k + 1), &row) && Load(row, buffers[k]) ? 1 : 0;
        if (!*loaded[k]) std::fill(buffers[k], buffers[k] + kChannelBufferSize, 0);
    }
    for (int k = 0; k < 3; ++k) {
        std::uint8_t* buffer = ensure(work_.travel4to6Samples[k]);
        const int code = TravelCode(k + 4);
        // T4 to T6 are loaded only when this page drew them.
        const auto drawn = std::find_if(work_.pageTravels, work_.pageTravels + work_.pageTravelCount,
                                        [code](const GraphTravelTrace& trace) { return trace.code == code; });
        work_.travel4to6Loaded[k] =
            drawn != work_.pageTravels + work_.pageTravelCount && Load(drawn->channelIndex, buffer) ? 1 : 0;
        if (!work_.travel4to6Loaded[k]) std::fill(buffer, buffer + kChannelBufferSize, 0);
    }
    // The stroke scale is recomputed from T1 as it now sits in record_.samples, or set to 1.0 when
    // T1 did not load.
    record_.strokeScale =
        work_.travelLoaded ? TravelChannelStrokeScale(ShotPlan(), record_.samples, record_.shot.sampleCount) : 1.0;
}

}  // namespace

double TravelChannelStrokeScale(const TestPlanRecord& shotPlan, std::span<const std::uint8_t> samples,
                                int sampleCount) {
    // The counts per unit come from the shot plan's own unit system.
    return ManualStrokeScale(shotPlan, samples, sampleCount, GetUnitSystemInfo(shotPlan.unitSystem).countsPerUnit);
}

int GraphPeriodUnits(const TestPlanRecord& plan, std::span<const OverlaySlot> overlay) {
    // A plan at 1 overlaid on a shot at 20 gives 20.
    int units = SamplePeriodMultiplier(plan);
    for (const OverlaySlot& slot : overlay) units = std::max(units, SamplePeriodMultiplier(slot.plan));
    return units;
}

void BuildGraphPages(ostaGlobals& record, const GraphPageDocument& document, const GraphPageSettings& settings,
                     platform::chart::ChartModel& chart) {
    // A fresh PageBuilder for each call. Everything it leaves behind is in record, its graphWork,
    // and chart.
    PageBuilder(record, document, settings, chart).Build();
}
