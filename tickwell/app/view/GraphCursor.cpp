/*
 * Runs the graph cursor drawn through a GraphPen over the plot area. The cursor is a vertical
 * line, or a band from anchorX to x while a measurement is active. GraphCommand is the single
 * entry point: it sets the mode (zoom, travel or read-out), moves the cursor by its step, records
 * marks, redraws it, and calls ReadOut to write the time, distance and velocity texts below the
 * plot. Two marks, or one in read-out mode, finish a measurement: a zoom narrows and saves the
 * GraphState zoom window, and a travel prints the velocity over the marked span. The GraphCursor
 * fields carry all state between calls.
 */
#include "tickwell/app/view/GraphCursor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ostaline/records/analysis/ostaTravelCore.h"
#include "tickwell/records/record/twShotHelpers.h"

namespace tickwell {

namespace {

// The first zoom text counts cycles of a fixed 16.66 ms, whatever the line frequency.
constexpr double kZoomTextCycleMs = 16.66;
// A cursor started from the keys begins this far right of the plot's left edge.
constexpr int kKeyCursorIndent = 20;
// With shift held, Left and Right move the cursor 10 units instead of 1.
constexpr int kShiftStep = 10;
// Where the texts stand below the plot area.
constexpr int kCursorTextX = 200;
constexpr int kReadoutTextX = 110;
constexpr int kMeasureTextX = 150;
constexpr int kFirstTextRow = 20;
constexpr int kSecondTextRow = 35;
constexpr int kStrokeTextY = 3;
constexpr int kOverlayStrokeTextX = 310;

// snprintf cuts output longer than 511 characters.
template <typename... Args>
std::string Format(const char* format, Args... args) {
    char text[512];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

// Maps x to a sample index: the fraction of the plot width (never below 0), times zoomSpan,
// rounded, plus zoomStart. For a plot from 100 to 500, x 300, zoomStart 1000 and zoomSpan 2000,
// this gives 0.5 and 2000. The fraction is returned as well for the overlay's second shot.
int IndexAt(int x, const GraphState& state, double& fraction) {
    fraction = std::max(0.0, static_cast<double>(x - state.plotRect.left) / (state.plotRect.right - state.plotRect.left));
    return static_cast<int>(fraction * state.zoomSpan + 0.5) + state.zoomStart;
}

// The two marks may come in either order.
void EndZoom(GraphCursor& cursor, GraphState& state) {
    cursor.markCount = 0;
    const int lo = std::min(cursor.marks[0], cursor.marks[1]);
    const int hi = std::max(cursor.marks[0], cursor.marks[1]);
    cursor.valid = 0;
    // Marks in a plot area without width cannot be told apart either.
    if (lo == hi || state.plotRect.right <= state.plotRect.left) {
        // Equal marks reset the window to the whole range, 0 to zoomMax.
        state.zoomStart = 0;
        state.zoomEnd = state.zoomMax;
    } else {
        const double width = state.plotRect.right - state.plotRect.left;
        const int start = state.zoomStart;
        // Marks are mapped against the current zoomStart and zoomSpan, so each zoom narrows the
        // window already shown.
        const int first = static_cast<int>(state.zoomSpan * (lo - state.plotRect.left) / width + 0.5) + start;
        const int last = static_cast<int>(state.zoomSpan * (hi - state.plotRect.left) / width + 0.5) + start;
        // The state snaps outward to whole hundreds of milliseconds.
        const int t1 = static_cast<int>(IndexToTime(first));
        const int t2 = static_cast<int>(IndexToTime(last));
        // For example, 1234 ms and 1567 ms widen to 1200 and 1600, and the window becomes
        // TimeToIndex(1200)+1 to TimeToIndex(1600)+1.
        state.zoomStart = TimeToIndex((t1 / 100) * 100) + 1;
        state.zoomEnd = TimeToIndex((t2 / 100) * 100 + 100) + 1;
    }
    // The span is recomputed for both branches before SaveZoomWindow stores the window.
    state.zoomSpan = state.zoomEnd - state.zoomStart;
    SaveZoomWindow(state);
}

// Each trace's delta distance is first divided by DisplayPerBase, and it stays divided for the
// text. The velocity is then that distance over VelocityScale, per second. For example, 5 units
// over 50 ms with scale 1 gives 100. Marks at the same time give 0.
void EndTravel(GraphCursor& cursor, GraphCommandContext& context) {
    GraphSamples& samples = context.samples;
    double velocity[3] = {};
    for (int k = 0; k < 3; ++k) {
        cursor.deltaDistance[k] /= samples.DisplayPerBase(k);
        velocity[k] = cursor.deltaTime == 0.0
                          ? 0.0
                          : (cursor.deltaDistance[k] / samples.VelocityScale()) / (cursor.deltaTime / 1000.0);
        // Past what a form prints, as the read-out has it: not measured.
        velocity[k] = travel::Measured(
            samples.ConvertVelocity(cursor.deltaTime, cursor.deltaDistance[k], velocity[k], k));
    }
    const std::string vu = samples.VelocityUnit();
    const std::string du = samples.DistanceUnit();
    const double* d = cursor.deltaDistance;
    std::string text;
    // A travel count of 0 or above 3 falls through to the three-trace text.
    switch (samples.TravelCount()) {
        case 1:
            text = Format("Velocity=%3.2lf%s Delta-T=%3.2lfms Delta-D=%3.2lf%s       ", velocity[0], vu.c_str(),
                          cursor.deltaTime, d[0], du.c_str());
            break;
        case 2:
            text = Format("Velocity=(V1=%3.2lf, V2=%3.2lf)%s Delta-T=%3.2lfms Delta-D=(D1=%3.2lf, D2=%3.2lf)%s       ",
                          velocity[0], velocity[1], vu.c_str(), cursor.deltaTime, d[0], d[1], du.c_str());
            break;
        default:
            text = Format(
                "Velocity=(V1=%3.2lf, V2=%3.2lf, V3=%3.2lf)%s Delta-T=%3.2lfms "
                "Delta-D=(D1=%3.2lf, D2=%3.2lf, D3=%3.2lf)%s       ",
                velocity[0], velocity[1], velocity[2], vu.c_str(), cursor.deltaTime, d[0], d[1], d[2], du.c_str());
            break;
    }
    context.pen.TextOut(kMeasureTextX, context.state.plotRect.bottom + kSecondTextRow, text);
    // After a travel, the cursor goes back to read-out mode with no marks.
    cursor.mode = kCursorReadout;
    cursor.markCount = 0;
}

// The flags are cleared before the mode is ended. A read-out mode measurement ends with nothing
// drawn.
void EndMeasurement(GraphCursor& cursor, GraphCommandContext& context) {
    cursor.active = 0;
    cursor.finished = 0;
    cursor.fromMouse = 0;
    if (cursor.mode == kCursorZoom) EndZoom(cursor, context.state);
    else if (cursor.mode == kCursorTravel) EndTravel(cursor, context);
}

std::string TravelText(int travelCount, double time, const double* d, const double* v, const std::string& du,
                       const std::string& vu) {
    switch (travelCount) {
        case 2:
            return Format("T=%3.2lfms D=(D1=%3.2lf, D2=%3.2lf)%s V=(V1=%3.2lf, V2=%3.2lf)%s           ", time, d[0],
                          d[1], du.c_str(), v[0], v[1], vu.c_str());
        case 3:
            return Format(
                "T=%3.2lfms D=(D1=%3.2lf, D2=%3.2lf, D3=%3.2lf)%s V=(V1=%3.2lf, V2=%3.2lf, V3=%3.2lf)%s          ",
                time, d[0], d[1], d[2], du.c_str(), v[0], v[1], v[2], vu.c_str());
        default:  // one trace, and a page without travel traces
            return Format("T=%3.2lfms D=%3.2lf%s V=%3.2lf%s          ", time, d[0], du.c_str(), v[0], vu.c_str());
    }
}

// On a resistance page, the resistance replaces the current and voltage text and the function
// returns. An overlay appends a second value taken at the second shot's index.
void DrawReadout(const GraphCursor& cursor, const double* velocity, GraphCommandContext& context) {
    GraphSamples& samples = context.samples;
    GraphPen& pen = context.pen;
    const int row = context.state.plotRect.bottom + kFirstTextRow;
    const bool overlay = samples.Overlay();
    pen.TextOut(kReadoutTextX, row, Format("T = %3.2lf ms    ", cursor.cursorTime));
    const std::string du = samples.DistanceUnit();
    const std::string vu = samples.VelocityUnit();
    // An overlay shows one stroke for each of its two shots. Otherwise the travel count is clamped
    // to 1 to 3.
    const int strokes = overlay ? 2 : std::clamp(samples.TravelCount(), 1, 3);
    for (int k = 0; k < strokes; ++k) {
        pen.TextOut(overlay ? kOverlayStrokeTextX : kReadoutTextX, kStrokeTextY,
                    Format("    Stroke %d = %3.2lf %s V = %3.2lf %s    ", k + 1, cursor.cursorDistance[k], du.c_str(),
                           velocity[k], vu.c_str()));
    }
    const int second = cursor.sampleIndex2;
    if (samples.ResistancePage()) {
        std::string text = Format("    Res %d u-Ohms    ", samples.Resistance(cursor.sampleIndex));
        if (overlay) text += Format("    Res %d u-Ohms    ", samples.Resistance(second));
        pen.TextOut(kReadoutTextX, row, text);
        return;
    }
    std::string current = Format("    I = %3.3lf A    ", samples.Current(cursor.sampleIndex));
    std::string voltage = Format("    VLT = %3d    ", samples.Voltage(cursor.sampleIndex));
    if (overlay) {
        current += Format("    I = %3.3lf A    ", samples.Current(second));
        voltage += Format("    VLT = %3d    ", samples.Voltage(second));
    }
    pen.TextOut(kReadoutTextX, row, current + voltage);
}

void ReadOut(GraphCursor& cursor, GraphCommandContext& context) {
    GraphState& state = context.state;
    GraphSamples& samples = context.samples;
    double fraction = 0.0;
    cursor.sampleIndex = IndexAt(cursor.x, state, fraction);
    if (samples.Overlay()) cursor.sampleIndex2 = samples.SecondShotIndex(fraction);
    // A cursor still on the same sample writes nothing again, which lastIndex guards across calls.
    if (cursor.sampleIndex == cursor.lastIndex) return;
    cursor.lastIndex = cursor.sampleIndex;
    cursor.cursorTime = IndexToTime(cursor.sampleIndex);
    cursor.cursorDistance[0] = samples.Distance(0, cursor.sampleIndex);

    double velocity[3] = {};
    // In read-out mode at the plot's right edge, velocities stay 0 and only stroke 1's distance is
    // refreshed. In an overlay, trace 1 reads the second shot's index.
    if (cursor.mode == kCursorTravel || (cursor.mode == kCursorReadout && cursor.x != state.plotRect.right)) {
        const int traces = samples.Overlay() ? 2 : 3;
        for (int k = 0; k < traces; ++k) {
            const int index = samples.Overlay() && k == 1 ? cursor.sampleIndex2 : cursor.sampleIndex;
            cursor.cursorDistance[k] = samples.Distance(k, index);
            velocity[k] = samples.Velocity(k, index);
        }
    }

    const int belowPlot = state.plotRect.bottom;
    // Without a mark, zoom shows the time and its cycles (33.32 ms reads 2.00 cy), read-out draws
    // the read-out, and travel writes nothing yet.
    if (cursor.markCount == 0) {
        if (cursor.mode == kCursorZoom) {
            context.pen.TextOut(kCursorTextX, belowPlot + kFirstTextRow,
                                Format("T1=%3.2lfms/%2.2lfcy     ", cursor.cursorTime,
                                       cursor.cursorTime / kZoomTextCycleMs));
        } else if (cursor.mode == kCursorReadout) {
            DrawReadout(cursor, velocity, context);
        }
        return;
    }
    // With one mark held, the deltas are measured from the time and distances stored at that mark.
    cursor.deltaTime = std::fabs(cursor.cursorTime - cursor.markTime);
    std::string text;
    if (cursor.mode == kCursorTravel) {
        for (int k = 0; k < 3; ++k) cursor.deltaDistance[k] = std::fabs(cursor.cursorDistance[k] - cursor.markDistance[k]);
        text = TravelText(samples.TravelCount(), cursor.cursorTime, cursor.cursorDistance, velocity,
                          samples.DistanceUnit(), samples.VelocityUnit());
    } else {
        text = Format("T2=%3.2lfms Delta-T=%3.2lfms      ", cursor.cursorTime, cursor.deltaTime);
    }
    context.pen.TextOut(kMeasureTextX, belowPlot + kSecondTextRow, text);
}

}  // namespace

// Resets every cursor field to its default.
void GraphCursorInit(GraphCursor& cursor) { cursor = GraphCursor{}; }

void GraphCursorLine(int x, const GraphState& state, GraphPen& pen) {
    pen.DrawLine(x, state.plotRect.top, x, state.plotRect.bottom);
}

// Erasing draws the last shape again at drawnX in draw mode 1: the band if one was shown, else the
// line. It does nothing when no cursor is shown.
void GraphCursorErase(GraphCursor& cursor, const GraphState& state, GraphPen& pen) {
    pen.SetLineStyle(1);
    pen.SetDrawMode(1);
    if (cursor.shown) {
        if (cursor.bandShown) pen.DrawRect(cursor.anchorX, state.plotRect.top, cursor.drawnX, state.plotRect.bottom);
        else GraphCursorLine(cursor.drawnX, state, pen);
    }
    cursor.shown = 0;
}

// Draw always erases first, so only one cursor shape is on the plot at a time. bandShown and
// drawnX record what the next erase must redraw.
void GraphCursorDraw(GraphCursor& cursor, const GraphState& state, GraphPen& pen) {
    pen.SetLineStyle(1);
    pen.SetDrawMode(1);
    GraphCursorErase(cursor, state, pen);
    cursor.bandShown = cursor.active ? 1 : 0;
    if (cursor.active) pen.DrawRect(cursor.anchorX, state.plotRect.top, cursor.x, state.plotRect.bottom);
    else GraphCursorLine(cursor.x, state, pen);
    cursor.shown = 1;
    pen.SetDrawMode(0);
    cursor.drawnX = cursor.x;
}

// Starting is ignored while a measurement is active. A start from the keys places the cursor 20
// units right of the plot's left edge, and any earlier marks are dropped.
void GraphCursorStart(GraphCursor& cursor, GraphCommandContext& context) {
    if (cursor.active) return;
    cursor.active = 1;
    cursor.finished = 0;
    if (!cursor.fromMouse) cursor.x = cursor.drawnX = context.state.plotRect.left + kKeyCursorIndent;
    cursor.markCount = 0;
    GraphCursorErase(cursor, context.state, context.pen);
    cursor.valid = 1;
}

void GraphCommand(GraphCursor& cursor, int command, GraphCommandContext& context) {
    GraphState& state = context.state;
    cursor.step = context.shift ? kShiftStep : 1;
    switch (command) {
        case kGraphStartZoom:
            cursor.mode = kCursorZoom;
            GraphCursorStart(cursor, context);
            context.samples.LoadTravel();
            break;
        case kGraphStartTravel:
            cursor.mode = kCursorTravel;
            GraphCursorStart(cursor, context);
            context.samples.LoadTravel();
            break;
        case kGraphPrepareReadout:
            context.samples.LoadReadout();
            cursor.mode = kCursorReadout;
            break;
        case kGraphMark:
            if (!cursor.active) break;
            // A mark is taken only while active. The second mark, or the first in read-out mode,
            // sets finished, so at most two marks are stored.
            cursor.marks[cursor.markCount] = cursor.x;
            ++cursor.markCount;
            if (cursor.markCount == 2 || cursor.mode == kCursorReadout) {
                cursor.finished = 1;
                GraphCursorErase(cursor, state, context.pen);
            } else {
                // The first mark keeps the time and distances that later deltas are measured from.
                cursor.markTime = cursor.cursorTime;
                std::copy(std::begin(cursor.cursorDistance), std::end(cursor.cursorDistance), cursor.markDistance);
            }
            break;
        case kGraphErase: GraphCursorErase(cursor, state, context.pen); break;
        case kGraphLeft:
            if (cursor.active && cursor.x - cursor.step >= state.plotRect.left) cursor.x -= cursor.step;
            break;
        case kGraphRight:
            if (cursor.active && cursor.x + cursor.step <= state.plotRect.right) cursor.x += cursor.step;
            break;
        default: break;
    }
    // A finished cursor was already erased when it was marked, so it is not drawn again.
    if (command != kGraphErase && !cursor.finished) GraphCursorDraw(cursor, state, context.pen);
    // Finishing ends the measurement and returns without a read-out, and finished is cleared for
    // the next command.
    if (cursor.finished) {
        if (cursor.active) EndMeasurement(cursor, context);
        cursor.finished = 0;
        return;
    }
    // A plot area whose right edge is 0 has not been laid out, so nothing is read out.
    if (state.plotRect.right == 0) return;
    ReadOut(cursor, context);
}

}  // namespace tickwell
