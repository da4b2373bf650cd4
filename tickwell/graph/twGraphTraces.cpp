/*
 * Builds the chart model for one graph page of the shot in hand. A TraceBuilder holds the build's
 * state, layout plan, document and chart for one call. On the first shot of a page it lays out the
 * stacked Y axes, their area shares and a block of black traces, and records each axis index and
 * first trace subset in the GraphState. By page mode it then draws the coil page, the resistance
 * page or the usual travel and band traces, reading each channel into the shared g_samples buffer
 * just before filling its trace. Last it reloads the read-out buffers and, when the document keeps
 * read-outs, copies them for each shot.
 */
#include "tickwell/graph/twGraphTraces.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ostaline/graph/ostaChartPageHelpers.h"
#include "ostaline/graph/ostaContactBars.h"
#include "ostaline/graph/ostaRecordedSamples.h"
#include "ostaline/records/record/ostaPlanUnits.h"
#include "tickwell/graph/twGraphPalette.h"
#include "tickwell/graph/twGraphState.h"
#include "tickwell/graph/twGraphVelocity.h"
#include "tickwell/records/analysis/twShotAnalysis.h"
#include "tickwell/records/analysis/twTravelAnalysis.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/files/twShotFile.h"
#include "tickwell/records/helpers/twDebugLog.h"
#include "tickwell/records/record/twShotHelpers.h"

// Filled only by LoadPageMeasurements, with the first current and first voltage channel, so the
// trace drawing, which passes every channel through g_samples, leaves them alone.
std::uint8_t g_currentSamples[kSampleBufferSize];
std::uint8_t g_voltageSamples[kSampleBufferSize];

namespace {

using platform::chart::HorizontalLine;
using platform::chart::kNullValue;
using platform::chart::LabelSide;
using platform::chart::Trace;
using platform::chart::YAxis;

constexpr std::uint32_t kOpaqueBlack = 0xFF000000;
// Contacts stack in bands of 1000 / 2.5 / 12 on the 0-1000 contact axis,
// from 500 (a single shot), 600 (the first overlay shot) or 400 (later ones).
constexpr double kContactBand = 1000.0 / 2.5 / 12.0;
// The middle of the coil marks on the contact axis, halfway up its 0-1000 range.
constexpr double kCoilMarkY = 500.0;
// A palette code handed to TraceColorOn for the resistance trace, in place of a channel's own
// code.
constexpr int kResistanceColourCode = 99;

// Half heights of Tickwell's timing bars.
double BarHalfHeight(BarState state) {
    switch (state) {
        case BarState::Closed: return 6.0;
        case BarState::Resistor: return 3.0;
        case BarState::Open: break;
    }
    // Open, and any state not listed, ends here with the thinnest bar: a closed bar is six times
    // as tall and a resistor bar three times.
    return 1.0;
}

// Trace counts per axis kind for the page; for a single shot v2 is 1 when a V2 channel exists and
// 0 otherwise.
struct Counts {
    int contacts = 0, travels = 0, voltages = 0, v2 = 0, currents = 0;
};

// Lives for one Build call. background_ is worked out once from the document colours, so every
// Colour lookup is matched against the same background.
class TraceBuilder {
public:
    explicit TraceBuilder(ChartBuild& build)
        : s_(build.state),
          plan_(build.layoutPlan),
          document_(build.document),
          chart_(build.chart),
          background_(GraphBackground(build.document.colours)) {}

    void Build();

private:
    // True for a page that is not an overlay, and for shot 0 of an overlay; only then are the axes
    // and traces reset, so later overlay shots draw into the traces kept for them.
    bool FirstShot() const { return !document_.IsOverlay() || s_.overlayShot == 0; }
    Counts PageCounts() const;
    void SetUpAxes(const Counts& counts);
    std::uint32_t Colour(int code) const { return TraceColorOn(plan_, code, background_); }
    int CodeAt(int index) const { return g_shotState.channels[index].code; }
    // Clamping keeps a negative or oversized header count from driving a byte-per-sample Fill past
    // the end of the sample buffer.
    int SampleCount() const {
        return std::clamp<int>(g_shotState.sampleCount, 0, static_cast<int>(kSampleBufferSize));
    }
    Trace* TraceAt(int subset) { return ChartTrace(chart_, subset); }
    YAxis* AxisAt(int axis) { return ChartAxis(chart_, axis); }
    void SetRange(int axis, double min, double max) { SetAxisRange(chart_, axis, min, max); }
    void SetSubsetColour(int subset, std::uint32_t colour);
    template <class PointY>
    void Fill(int subset, int count, PointY pointY);
    void AddLabel(int axis, double y, std::string text, LabelSide side);

    bool BuildBandTraces();
    bool DrawChannelTrace(bool contact, int position, int index);
    void DrawContactTrace(int position, int code);
    void DrawVoltageTrace(int position);
    bool DrawV2Trace(int index);
    bool DrawCurrentTrace(int index, int position);
    bool BuildTravelTraces();
    bool DrawTravelTrace(const TravelTraceEntry& entry, std::uint32_t colour, bool velocity, int subset);
    void BuildCoilPage();
    void DrawCoilMarks(int index);
    void DrawResistanceTrace();
    void AddSegment(BarState state, double start, double end, double middle, double halfHeight, std::uint32_t colour,
                    bool openAsLine);
    void LoadMeasurementBuffers();

    // Written here (axis indices, first subsets, contact rows, annotation count) and read back by
    // later shots of an overlay and by the read-outs.
    GraphState& s_;
    const TestPlanRecord& plan_;
    const GraphDocument& document_;
    platform::chart::ChartModel& chart_;
    std::uint32_t background_;
};

// An overlay takes the totals over all its shots, so each axis gets a trace slot for every
// overlaid shot.
Counts TraceBuilder::PageCounts() const {
    if (document_.IsOverlay()) {
        return {s_.overlayContacts, s_.overlayTravels, s_.overlayVoltages, s_.overlayV2, s_.overlayCurrents};
    }
    return {s_.contactCount, s_.travelCount, s_.voltageCount, s_.v2Channel >= 0 ? 1 : 0, s_.currentCount};
}

// Only the first kMaxGraphSubsets traces take a colour; later ones stay black.
void TraceBuilder::SetSubsetColour(int subset, std::uint32_t colour) {
    if (subset >= kMaxGraphSubsets) return;
    if (Trace* trace = TraceAt(subset)) trace->color = OpaqueChartColour(colour);
}

template <class PointY>
void TraceBuilder::Fill(int subset, int count, PointY pointY) {
    // A null trace is skipped. A count of 0 empties the trace, which bar-drawn contacts and the
    // coil marks use so that only their annotations show.
    Trace* trace = TraceAt(subset);
    if (!trace) return;
    trace->x.resize(count);
    trace->y.resize(count);
    for (int p = 0; p < count; ++p) {
        // x is the time of sample p; y comes from the caller's lambda, which may return kNullValue
        // to leave a gap.
        trace->x[p] = static_cast<float>(IndexToTime(p));
        trace->y[p] = pointY(p);
    }
}

// A label at one edge of the axis ("|R" or "|L" in the chart's own terms),
// without a line.
void TraceBuilder::AddLabel(int axis, double y, std::string text, LabelSide side) {
    chart_.horizontalLines.push_back({axis, y, OpaqueChartColour(kOpaqueBlack), std::move(text), side, false});
}

void TraceBuilder::Build() {
    // Travel traces show the measured distances; only the read-outs scale
    // each travel by its own manual-stroke factor.
    const Counts counts = PageCounts();
    // Later overlay shots reuse the axis indices and subsets that shot 0 stored in s_.
    if (FirstShot()) SetUpAxes(counts);

    // The modes are checked in this order, so a state with both flags set draws the coil page.
    if (s_.coilPageMode) {
        BuildCoilPage();
    } else if (s_.resistancePageMode) {
        DrawResistanceTrace();
        BuildTravelTraces();
    } else {
        BuildTravelTraces();
        BuildBandTraces();
    }

    // Runs last because every trace draw has overwritten g_samples with its own channel.
    LoadMeasurementBuffers();
}

void TraceBuilder::SetUpAxes(const Counts& counts) {
    const bool specialPage = s_.coilPageMode || s_.resistancePageMode;
    // An axis the page does not have is -1.
    s_.axisCount = 0;
    // Every axis starts out absent; only the addAxis calls below give it an index.
    s_.currentAxis = s_.voltageAxis = s_.v2Axis = s_.travelAxis = s_.contactAxis = -1;
    s_.currentFirstSubset = s_.voltageFirstSubset = s_.v2FirstSubset = s_.travelFirstSubset = 0;
    s_.contactFirstSubset = 0;
    s_.annotationCount = 0;

    ClearChartPlot(chart_, GraphEndTime());

    int total = 0;
    // Appends an axis and hands it the next index and the next run of trace subsets. For example,
    // 2 travels and 3 contacts give the travel axis index 0 with subsets 0-1 and the contact axis
    // index 1 with subsets 2 onwards.
    const auto addAxis = [&](int traces, std::int32_t& axis, std::int32_t& first) {
        axis = s_.axisCount++;
        first = total;
        total += traces;
        YAxis y;
        y.traceCount = traces;
        chart_.axes.push_back(std::move(y));
    };
    bool contactAxis = false;
    if (counts.travels > 0 || counts.contacts > 0) {
        if (counts.travels > 0) addAxis(counts.travels, s_.travelAxis, s_.travelFirstSubset);
        // A contact axis is needed even without contacts on coil and resistance pages, and for a
        // single travel when velocity is plotted, since the velocity curve is drawn on it.
        contactAxis = specialPage || (counts.travels == 1 && g_systemConfig.plotVelocity);
        if (counts.contacts > 0 || contactAxis) {
            // Extra slots after the contacts hold the velocity curve or the resistance trace: none
            // when the axis is only there for contacts, 2 for an overlay resistance page,
            // otherwise 1.
            const int extra = !contactAxis ? 0 : s_.resistancePageMode && document_.IsOverlay() ? 2 : 1;
            addAxis(counts.contacts + extra, s_.contactAxis, s_.contactFirstSubset);
            // From here on contactAxis means the axis exists, which the area shares and the range
            // below rely on.
            contactAxis = true;
        }
    }
    if (counts.currents > 0) addAxis(counts.currents, s_.currentAxis, s_.currentFirstSubset);
    if (counts.voltages > 0) addAxis(counts.voltages, s_.voltageAxis, s_.voltageFirstSubset);
    if (counts.v2 > 0) addAxis(counts.v2, s_.v2Axis, s_.v2FirstSubset);

    Trace blank;
    blank.color = OpaqueChartColour(kOpaqueBlack);
    // total is the sum of all axis trace counts, so every subset handed out above has a trace,
    // black until a draw colours it.
    chart_.traces.assign(total, blank);
    if (counts.travels > 0) chart_.axes[s_.travelAxis].unsignedBelowZero = true;
    // V2 is an on/off level, so it is plotted as steps rather than joined points.
    if (counts.v2 > 0) chart_.axes[s_.v2Axis].plot = platform::chart::PlotMethod::Steps;

    // Shares of the height from the top; travels and contacts share the first area.
    if (s_.axisCount > 1) {
        if (counts.travels == 0 && counts.contacts == 0 && !contactAxis) {
            const int kinds = (counts.currents > 0) + (counts.voltages > 0) + (counts.v2 > 0);
            chart_.areaProportions = kinds == 1 ? std::vector<double>{1.0}
                                     : kinds == 2 ? std::vector<double>{0.5, 0.5}
                                                  : std::vector<double>{0.33, 0.33, 0.33};
        } else {
            const bool sharedTop = counts.travels > 0 && contactAxis;
            // Travel and contact axes that are the only two share one area: shares {1.0} with
            // axesPerArea {2}.
            if (s_.axisCount == 2) chart_.areaProportions = sharedTop ? std::vector<double>{1.0} : std::vector<double>{0.8, 0.2};
            else if (s_.axisCount == 3) chart_.areaProportions = {0.85, 0.1, 0.05};
            else chart_.areaProportions = {0.8, 0.1, 0.05, 0.05};
            chart_.axesPerArea.assign(s_.axisCount, 1);
            // The travel and contact axes count as one area holding 2 axes, so one entry is
            // dropped to keep one entry per area.
            if (sharedTop) {
                chart_.axesPerArea[0] = 2;
                chart_.axesPerArea.pop_back();
            }
        }
    }
    if (contactAxis) {
        // The resistance trace runs from 0 to 2000; the range leaves a 50 margin at each end.
        if (s_.resistancePageMode) SetRange(s_.contactAxis, -50.0, 2050.0);
        else SetRange(s_.contactAxis, 0.0, 1000.0);
    }
}

bool TraceBuilder::BuildBandTraces() {
    const Counts counts = PageCounts();
    if (counts.contacts + counts.voltages + counts.currents == 0) return true;
    if (counts.contacts > 0) SetRange(s_.contactAxis, 0.0, 1000.0);

    bool good = true;
    // Contacts past kMaxContactRows still get a trace, but no row entry.
    s_.contactRowCount = std::min(s_.contactCount, kMaxContactRows);
    // The loop stops at the first channel that fails to read, and good then holds back the voltage
    // and current draws below.
    for (int i = 0; i < s_.contactCount && good; ++i) {
        if (Trace* trace = TraceAt(s_.contactFirstSubset + i)) trace->label = NumberedLabel("C%d", i + 1);
        good = DrawChannelTrace(true, i, s_.contactChannels[i]);
    }
    // Only the first listed voltage is drawn; a second keeps its trace empty.
    if (s_.voltageCount > 0 && good) {
        SetSubsetColour(s_.voltageFirstSubset, Colour(CodeAt(s_.voltageChannels[0])));
        good = DrawChannelTrace(false, 0, s_.voltageChannels[0]);
    }
    // V2 is drawn whatever the earlier reads returned, and its result then decides whether the
    // currents are drawn.
    if (s_.v2Channel >= 0) good = DrawV2Trace(s_.v2Channel);
    for (int i = 0; i < s_.currentCount && good; ++i) good = DrawCurrentTrace(s_.currentChannels[i], i);
    return good;
}

bool TraceBuilder::DrawChannelTrace(bool contact, int position, int index) {
    // On a failed read the trace is left as it was and the caller stops.
    if (!ReadShotChannel(index, g_samples)) return false;
    if (contact) DrawContactTrace(position, CodeAt(index));
    else DrawVoltageTrace(position);
    return true;
}

void TraceBuilder::AddSegment(BarState state, double start, double end, double middle, double halfHeight,
                              std::uint32_t colour, bool openAsLine) {
    // An open state drawn as a line becomes a flat line at middle. Everything else becomes a
    // filled bar from middle - halfHeight to middle + halfHeight. annotationCount adds 2 per line
    // and 3 per bar.
    if (state == BarState::Open && openAsLine) {
        chart_.lines.push_back({s_.contactAxis, start, middle, end, middle, OpaqueChartColour(colour)});
        s_.annotationCount += 2;
        return;
    }
    platform::chart::RectAnnotation bar;
    bar.axis = s_.contactAxis;
    bar.x0 = start;
    bar.y0 = middle + halfHeight;
    bar.x1 = end;
    bar.y1 = middle - halfHeight;
    bar.fill = OpaqueChartColour(colour);
    chart_.rects.push_back(bar);
    s_.annotationCount += 3;
}

void TraceBuilder::DrawContactTrace(int position, int code) {
    const int subset = s_.contactFirstSubset + position;
    // Example: a single shot with 3 contacts has a band of about 33.3. Position 0 gets y0 = 2 ×
    // 33.3 + 500 = 566.7 and middle 583.3; position 2 gets y0 = 500 and middle 516.7. The first
    // contact therefore sits on top.
    const double base = !document_.IsOverlay() ? 500.0 : s_.overlayShot == 0 ? 600.0 : 400.0;
    const double y0 = (s_.contactCount - position - 1) * kContactBand + base;
    const double middle = y0 + kContactBand / 2.0;
    const std::uint32_t colour = Colour(code);
    SetSubsetColour(subset, colour);
    if (position < kMaxContactRows) {
        // Stores the band's top and bottom as whole numbers, with the channel code less one.
        s_.contactRows[position] = {static_cast<std::int32_t>(y0 + kContactBand), static_cast<std::int32_t>(y0),
                                    code - 1};
    }

    // Bars are drawn only for a code inside the plan's display table whose onOffTrace flag is set;
    // any other code draws the sampled trace.
    const bool bars = code >= 0 && code < kPlanChannelCodes && plan_.channelDisplay[code].onOffTrace != 0;
    if (!bars) {
        const std::uint8_t* s = g_samples;
        // A raw 0 plots at y0 + 0.7 × band and a raw 255 at y0, so the trace uses the lower 70% of
        // its band, with low readings drawn high.
        Fill(subset, SampleCount(), [&](int p) { return static_cast<float>((1.0 - s[p] / 255.0) * kContactBand * 0.7 + y0); });
    } else {
        // Timing bars from the contact's times in the analysis of this shot.
        Fill(subset, 0, [](int) { return kNullValue; });
        // The times stay zero when there are no results or no result for this code, and
        // ContactBars builds the bars from those.
        double measured[6] = {};
        const tickwell::AnalysisResults* results = document_.ResultsOf(s_.overlayShot);
        int entry = 0;
        if (results && tickwell::FindContactResult(*results, code, &entry)) {
            const tickwell::ContactResult& c = results->contacts[entry];
            const double times[6] = {c.openMain, c.openResistor, c.closeMain, c.closeResistor, c.reopenMain, c.reopenResistor};
            std::copy(std::begin(times), std::end(times), measured);
        }
        // -1 is passed as the shot type when the shot has no analysis results.
        const int shotType = results ? static_cast<int>(results->shotType) : -1;
        for (const ContactBar& bar : ContactBars(shotType, g_shotState.resistorFlag != 0, measured, GraphEndTime(),
                                                 UnmeasuredContact::StartingState))
            AddSegment(bar.state, bar.start, bar.end, middle, BarHalfHeight(bar.state), colour, true);
    }
    // The label carries the channel code, while the trace label set in BuildBandTraces carries the
    // position plus one.
    AddLabel(s_.contactAxis, middle, NumberedLabel("C%d", code), LabelSide::Right);
}

void TraceBuilder::DrawVoltageTrace(int position) {
    const int subset = s_.voltageFirstSubset + position;
    if (YAxis* axis = AxisAt(s_.voltageAxis)) axis->title = NumberedLabel("V%d", position + 1);
    const int n = SampleCount();
    const std::uint8_t* s = g_samples;
    Fill(subset, n, [&](int p) { return static_cast<float>(s[p]); });
    int lowest = 255, highest = 0;
    for (int p = 0; p < n; ++p) {
        lowest = std::min<int>(lowest, s[p]);
        highest = std::max<int>(highest, s[p]);
    }
    // Without samples the range falls back to -30..265. Example: samples from 100 to 200 give a
    // range of 70..265 and a label at 150.
    if (n == 0) lowest = highest = 0;
    SetRange(s_.voltageAxis, lowest - 30.0, 265.0);
    // The label halfway between the lowest and highest sample, on the trace.
    if (s_.overlayShot == 0) AddLabel(s_.voltageAxis, (highest + lowest) / 2.0, "V1", LabelSide::Left);
}

bool TraceBuilder::DrawV2Trace(int index) {
    if (!ReadShotChannel(index, g_samples)) return false;
    const std::uint32_t colour = Colour(CodeAt(index));
    SetSubsetColour(s_.v2FirstSubset, colour);
    SetRange(s_.v2Axis, -10.0, 10.0);
    const std::uint8_t* s = g_samples;
    // Any nonzero sample plots as 3 and zero as 0, so V2 shows as an on/off step inside the
    // -10..10 range.
    Fill(s_.v2FirstSubset, SampleCount(), [&](int p) { return s[p] == 0 ? 0.0f : 3.0f; });
    // Unlike the labels, this entry draws a zero line in the channel's colour.
    chart_.horizontalLines.push_back({s_.v2Axis, 0.0, OpaqueChartColour(colour), "", LabelSide::Right, true});
    AddLabel(s_.v2Axis, 0.0, "V2", LabelSide::Left);
    return true;
}

bool TraceBuilder::DrawCurrentTrace(int index, int position) {
    if (!ReadShotChannel(index, g_samples)) return false;
    const int subset = s_.currentFirstSubset + position;
    SetSubsetColour(subset, Colour(CodeAt(index)));
    if (YAxis* axis = AxisAt(s_.currentAxis)) axis->title = NumberedLabel("I%d", position + 1);
    SetRange(s_.currentAxis, -3.0, 13.0);
    const int n = SampleCount();
    const std::uint8_t* s = g_samples;
    // The distance from the 128 midpoint, scaled to 0-10 over the full byte range: 128 gives 0, 0
    // gives 5.02 and 255 gives 4.98.
    const auto level = [&](int p) { return std::abs(s[p] - 128) / 255.0 * 10.0; };
    double lowest = 0.0, highest = 0.0;
    for (int p = 0; p < n; ++p) {
        // The first sample seeds lowest and highest; with no samples both stay 0 and the label
        // sits at 0.
        lowest = p == 0 ? level(p) : std::min(lowest, level(p));
        highest = p == 0 ? level(p) : std::max(highest, level(p));
    }
    const int step = ThinStepOfShot(kThinStep, g_testPlan, g_shotState);
    Fill(subset, n, [&](int p) {
        // Example: step 50 over 1000 samples keeps points 0, 50, ..., 950 and 999; every other
        // point becomes a gap.
        return p % step == 0 || p == n - 1 ? static_cast<float>(level(p)) : kNullValue;
    });
    if (s_.overlayShot == 0) AddLabel(s_.currentAxis, (highest + lowest) / 2.0, "I", LabelSide::Left);
    return true;
}

bool TraceBuilder::BuildTravelTraces() {
    // The velocity curve is drawn only on a page that is not an overlay, with exactly one travel
    // and velocity plotting switched on, the same test SetUpAxes uses to add the curve's slot.
    const bool velocity = !document_.IsOverlay() && s_.travelCount == 1 && g_systemConfig.plotVelocity;
    for (int i = 0; i < s_.travelCount && i < kMaxGraphTravels; ++i) {
        const TravelTraceEntry& entry = s_.travelTraces[i];
        const std::uint32_t colour = Colour(static_cast<int>(entry.code));
        const int subset = s_.travelFirstSubset + i;
        SetSubsetColour(subset, colour);
        if (Trace* trace = TraceAt(subset)) trace->label = NumberedLabel("T%d", static_cast<int>(entry.code) - 27);
        // Stops at the first travel whose channel fails to read; the remaining travels keep empty
        // traces.
        if (!DrawTravelTrace(entry, colour, velocity, subset)) return false;
    }
    return true;
}

bool TraceBuilder::DrawTravelTrace(const TravelTraceEntry& entry, std::uint32_t colour, bool velocity, int subset) {
    if (!ReadShotChannel(static_cast<int>(entry.index), g_samples)) return false;
    // The buffer holds one sample more than the trace: the last, repeated.
    const int n = std::min(SampleCount(), static_cast<int>(kSampleBufferSize / 2) - 1);
    if (n <= 0) return true;
    g_samples[2 * n] = g_samples[2 * (n - 1)];
    g_samples[2 * n + 1] = g_samples[2 * (n - 1) + 1];
    // Each sample is a little-endian 16-bit count.
    const auto word = [](int p) { return g_samples[2 * p] | g_samples[2 * p + 1] << 8; };

    const bool closed = g_shotState.initiallyClosed != 0;
    // Distance is measured from the first sample of an initially closed shot, and from the last
    // sample otherwise. Example with 10 counts per unit and factor 1: closed, reference 1000, word
    // 900 plots 10; open, reference 900, word 1000 also plots 10.
    const int reference = word(closed ? 0 : n - 1);
    double vMax = 0.0;
    const int step = ThinStepOfShot(kThinStep, g_testPlan, g_shotState);
    Fill(subset, n, [&](int p) {
        if (p % step != 0 && p != n - 1) return kNullValue;
        const double d = g_countsPerUnit != 0.0 ? g_displayFactor * (reference - word(p)) / g_countsPerUnit : 0.0;
        // vMax is taken only over the points kept by the thinning step, because thinned points
        // return before this line.
        if (velocity) vMax = std::max(vMax, AveragedVelocity(s_, p, 1));
        return static_cast<float>(closed ? d : -d);
    });
    if (!velocity) return true;

    // The scale gives 30% headroom above the fastest drawn velocity; with no movement it stays 0.
    const double vScale = vMax > 0.0 ? 1.3 * vMax : 0.0;
    DebugLog("Max velocity for graph is %lf\n", vScale);
    if (vScale == 0.0) {
        DebugLog("Max vel is zero bail out\n");
        return true;
    }
    // The velocity curve in the contact axis's subset kept after the contacts.
    const int curve = s_.contactFirstSubset + s_.contactCount;
    SetSubsetColour(curve, colour);
    const int velocityStep = ThinStepOfShot(kVelocityThinStep, g_testPlan, g_shotState);
    Fill(curve, n, [&](int p) {
        if (p % velocityStep != 0 && p != n - 1) return kNullValue;
        // Example: v equal to vMax gives v / (1.3 × vMax) × 500 = 384.6, so the point plots at
        // 115.4 for a closed shot and 884.6 for an open one, around the axis middle of 500.
        const double v = AveragedVelocity(s_, p, 1) / vScale * 500.0;
        return static_cast<float>(closed ? 500.0 - v : 500.0 + v);
    });
    return true;
}

void TraceBuilder::BuildCoilPage() {
    int coil = 0;
    const tickwell::AnalysisResults* results = document_.ResultsOf(s_.overlayShot);
    // Coil marks need the coil channel, analysis results and a shot whose results have
    // multiOperation set to 0.
    const bool marks = FindChannel(kCoilChannelCode, &coil) && results && results->multiOperation == 0;
    // The first listed voltage and current; a page without one skips it.
    if (s_.voltageCount > 0) {
        SetSubsetColour(s_.voltageFirstSubset, Colour(CodeAt(s_.voltageChannels[0])));
        DrawChannelTrace(false, 0, s_.voltageChannels[0]);
    }
    if (s_.currentCount > 0) DrawCurrentTrace(s_.currentChannels[0], 0);
    // Runs after the voltage and current reads, and DrawCoilMarks reads the coil channel into
    // g_samples again itself.
    if (marks) DrawCoilMarks(coil);
    BuildTravelTraces();
    BuildBandTraces();
}

void TraceBuilder::DrawCoilMarks(int index) {
    // Called only from BuildCoilPage after it has checked that ResultsOf returned results for this
    // shot, so results is dereferenced below without a check.
    if (s_.contactAxis < 0 || !ReadShotChannel(index, g_samples)) return;
    const tickwell::AnalysisResults* results = document_.ResultsOf(s_.overlayShot);
    const double t = IndexToTime(static_cast<std::int32_t>(results->coilStartIndex));
    const std::uint32_t colour = Colour(kCoilChannelCode);
    // Empties the contact axis's first trace so that only the two mark bars show there.
    Fill(s_.contactFirstSubset, 0, [](int) { return kNullValue; });
    constexpr double kClosedHalf = 6.0, kOpenHalf = 1.0;
    const bool closed = g_shotState.initiallyClosed != 0;
    const BarState first = closed ? BarState::Closed : BarState::Open;
    const BarState second = closed ? BarState::Open : BarState::Closed;
    const auto half = [&](BarState state) { return state == BarState::Closed ? kClosedHalf : kOpenHalf; };
    // The marks split at the coil start time t. An initially closed shot shows a tall closed bar
    // up to t and a thin open bar after it, and an initially open shot the reverse. Open is drawn
    // as a bar here, not as a line.
    AddSegment(first, 0.0, t, kCoilMarkY, half(first), colour, false);
    AddSegment(second, t, GraphEndTime(), kCoilMarkY, half(second), colour, false);
    AddLabel(s_.contactAxis, kCoilMarkY, "CT", LabelSide::Right);
}

void TraceBuilder::DrawResistanceTrace() {
    int index = 0;
    if (s_.contactAxis < 0 || !FindChannel(kResistanceChannelCode, &index) || !ReadShotChannel(index, g_samples)) {
        return;
    }
    // Each overlay shot takes its own slot, counted from the contact axis's first subset.
    const int subset = s_.contactFirstSubset + s_.overlayShot;
    SetSubsetColour(subset, Colour(kResistanceColourCode));
    if (YAxis* axis = AxisAt(s_.contactAxis)) axis->title = "Resistance";
    const int n = std::min(SampleCount(), static_cast<int>(kSampleBufferSize / 2));
    Fill(subset, n, [](int p) {
        const int s = g_samples[2 * p] | g_samples[2 * p + 1] << 8;
        // Counts are capped at 20000 and scaled to 0-2000: 5000 plots at 500 and 30000 at 2000. A
        // zero count is left as a gap.
        return s == 0 ? kNullValue : static_cast<float>(std::min(s, 20000) / 20000.0 * 2000.0);
    });
}

// What the read-outs take their values from; an empty list reads nothing.
// The first current, the first voltage and the first travel are read afresh
// (the traces have used g_samples for every channel). With kept, each channel
// read is also copied there, as many samples as it has.
void LoadPageMeasurements(GraphState& s, PageReadoutSamples* kept = nullptr) {
    // Returns 1 or 0, which is stored in the loaded flags. With kept, only the recorded samples
    // are copied, at 1 or 2 bytes each.
    const auto load = [kept](int index, std::uint8_t* buffer, int bytesPerSample, std::vector<std::uint8_t>* copy) {
        if (!ReadShotChannel(index, buffer)) return 0;
        if (kept) {
            const auto recorded = RecordedSamples({buffer, kSampleBufferSize}, g_shotState.sampleCount, bytesPerSample);
            copy->assign(recorded.begin(), recorded.end());
        }
        return 1;
    };
    PageReadoutSamples scratch;
    // Without kept the results go to a scratch copy, so the same code runs in both cases; either
    // way they are reset first.
    PageReadoutSamples& to = kept ? *kept : scratch;
    to = PageReadoutSamples{};
    // Current, voltage and travel 1 are reloaded on every call. Resistance and travels 2 and 3
    // load only while their flag is still 0.
    s.currentLoaded = s.currentCount > 0 ? load(s.currentChannels[0], g_currentSamples, 1, &to.current) : 0;
    s.voltageLoaded = s.voltageCount > 0 ? load(s.voltageChannels[0], g_voltageSamples, 1, &to.voltage) : 0;
    int index = 0;
    if (s.resistancePageMode && !s.resistanceLoaded && FindChannel(kResistanceChannelCode, &index))
        s.resistanceLoaded = load(index, g_resistanceSamples, 2, &to.resistance);
    const auto travel = [&](int trace, std::uint8_t* buffer) {
        if (!load(static_cast<int>(s.travelTraces[trace].index), buffer, 2, &to.travel[trace])) return 0;
        // The shot's own plan is in hand: each travel keeps its own factor,
        // its manual stroke and measured stroke both in the shot's own units
        // (an overlay's page is drawn in the shown shot's).
        const int n = std::clamp<int>(g_shotState.sampleCount, 0, static_cast<int>(kSampleBufferSize / 2));
        const UnitSystemInfo& own = GetUnitSystemInfo(g_testPlan.unitSystem);
        const std::size_t k = static_cast<std::size_t>(trace);
        to.travelFactor[k] = tickwell::OverrideFactor(g_testPlan, buffer, n, own.countsPerUnit, own.displayFactor);
        to.travelEntry[k] = tickwell::TravelEntryOf(static_cast<int>(s.travelTraces[trace].index));
        return 1;
    };
    // Travel 1 goes back into g_samples, which after the build therefore holds travel 1 for the
    // velocity functions.
    s.travel1Loaded = s.travelCount > 0 ? travel(0, g_samples) : 0;
    if (!s.travel2Loaded && s.travelCount > 1) s.travel2Loaded = travel(1, g_travel2Samples);
    if (!s.travel3Loaded && s.travelCount > 2) s.travel3Loaded = travel(2, g_travel3Samples);
    to.sampleCount = g_shotState.sampleCount;
    to.travelCount = s.travelCount;
}

void TraceBuilder::LoadMeasurementBuffers() {
    std::vector<PageReadoutSamples>* readout = document_.readout;
    if (!readout) {
        LoadPageMeasurements(s_);
        return;
    }
    // One entry per overlay shot, or entry 0 for a single shot; the list grows to fit the index.
    const std::size_t shot = static_cast<std::size_t>(document_.IsOverlay() ? s_.overlayShot : 0);
    if (readout->size() <= shot) readout->resize(shot + 1);
    LoadPageMeasurements(s_, &(*readout)[shot]);
}

}  // namespace

int ThinStepOfShot(int fineStep, const TestPlanRecord& plan, const ShotHeaderState& shot) {
    // && binds tighter than ||, so either a low-rate shot or a plan with either rate flag gives 1.
    return shot.lowRate || plan.rateFlags & (kRateHalfMs | kRateOneMs) ? 1 : fineStep;
}

double GraphEndTime() { return 1000.0 * SamplePeriodMultiplier(g_testPlan); }

double GraphEndTime(const GraphDocument& document) {
    const auto endOf = [](const TestPlanRecord& plan) { return 1000.0 * SamplePeriodMultiplier(plan); };
    // A document without its own plan falls back to the global plan. For an overlay whose shots
    // have multipliers 1 and 2, the end is 2000 ms.
    double end = document.plan ? endOf(*document.plan) : GraphEndTime();
    if (!document.IsOverlay()) return end;
    for (const GraphOverlayShot& shot : document.overlay)
        if (shot.plan) end = std::max(end, endOf(*shot.plan));
    return end;
}

// A fresh builder for each call, with nothing kept between calls apart from what it writes into
// the build's state and chart.
void BuildChartTraces(ChartBuild& build) { TraceBuilder(build).Build(); }
