#pragma once
// The measuring cursor of a graph page and the commands that drive it,
// without a window: a left-button press and release take two marks and zoom
// between them, a right-button press and release measure travel and velocity
// between them, a button message with no button down reads out at the
// pointer, and Left and Right move a running cursor. Positions are x
// coordinates of the 800 x 600 logical graph page, bounded by the plot
// rectangle of the view's graph state; the cursor draws through a GraphPen
// and reads the shot through GraphSamples.

#include <string>

#include "tickwell/graph/twGraphState.h"

namespace tickwell {

// Command codes (the view's key and mouse handlers send these).
inline constexpr int kGraphNone = 0;             // draw and read out at x
inline constexpr int kGraphMark = 0x0D;          // take a mark
inline constexpr int kGraphErase = 0x1B;         // erase the line or band
inline constexpr int kGraphLeft = 0x25;
inline constexpr int kGraphRight = 0x27;
inline constexpr int kGraphStartZoom = 0x70;     // left button down
inline constexpr int kGraphStartTravel = 0x71;   // right button down
inline constexpr int kGraphPrepareReadout = 0x72;

inline constexpr int kCursorZoom = 0;
inline constexpr int kCursorTravel = 1;
inline constexpr int kCursorReadout = 3;

struct GraphCursor {
    int active = 0;      // a zoom window or travel measurement is running
    int finished = 0;    // the mark that completes a measurement was taken
    int valid = 1;       // 0 after a zoom: the view repaints the page
    int x = 0;
    int drawnX = 0;
    int step = 1;        // 1, or 10 while Shift is held
    int markCount = 0;
    double markTime = 0.0;
    double markDistance[3] = {};
    double cursorTime = 0.0;
    double cursorDistance[3] = {};
    int sampleIndex = 0;
    int sampleIndex2 = 0;  // in the second shot of an overlay
    int lastIndex = 0;
    int marks[2] = {};
    int mode = kCursorZoom;
    int fromMouse = 0;
    int anchorX = 0;     // where the mouse button went down
    int bandShown = 0;   // what is drawn is a band from anchorX to drawnX
    int shown = 0;
    // The measurement deltas of the last read-out: held between commands
    // for the end of a travel measurement.
    double deltaTime = 0.0;
    double deltaDistance[3] = {};
};

void GraphCursorInit(GraphCursor& cursor);


// The drawing the cursor does on the page.
class GraphPen {
public:
    virtual ~GraphPen() = default;
    // 1 draws by inverting (drawing twice removes), 0 plainly.
    virtual void SetDrawMode(int mode) = 0;
    virtual void SetLineStyle(int style) = 0;
    virtual void DrawLine(int x0, int y0, int x1, int y1) = 0;
    virtual void DrawRect(int left, int top, int right, int bottom) = 0;
    virtual void TextOut(int x, int y, const std::string& text) = 0;
};

// What the cursor reads of the shot on the page.
class GraphSamples {
public:
    virtual ~GraphSamples() = default;
    // Travel 1 into its buffer (zoom and travel measurements).
    virtual void LoadTravel() = 0;
    // The page's current, voltage, resistance and travel channels (read-out).
    virtual void LoadReadout() = 0;
    virtual int TravelCount() const = 0;
    virtual bool Overlay() const = 0;
    virtual bool ResistancePage() const = 0;
    // Sample index of x in the second shot of an overlay.
    virtual int SecondShotIndex(double fraction) const = 0;
    // Distance (display units) and averaged velocity of travel trace 0-2 at the index.
    virtual double Distance(int trace, int index) const = 0;
    virtual double Velocity(int trace, int index) const = 0;
    // The plan's velocity method applied to a measured velocity of trace k.
    virtual double ConvertVelocity(double deltaTime, double deltaDistance, double velocity, int trace) const = 0;
    // Shown distance of travel trace 0-2 back to the plan's base unit, and
    // base units per velocity unit.
    virtual double DisplayPerBase(int trace) const = 0;
    virtual double VelocityScale() const = 0;
    virtual std::string DistanceUnit() const = 0;
    virtual std::string VelocityUnit() const = 0;
    // Read-out values at an index: amperes, the raw voltage byte, micro-ohms.
    virtual double Current(int index) const = 0;
    virtual int Voltage(int index) const = 0;
    virtual int Resistance(int index) const = 0;
};

// The graph state gives the plot area (plotRect) and the zoom window.
struct GraphCommandContext {
    GraphState& state;
    GraphPen& pen;
    GraphSamples& samples;
    bool shift = false;  // Shift is held
};

// Runs one command on the cursor (see the codes above).
void GraphCommand(GraphCursor& cursor, int command, GraphCommandContext& context);

// Starts a zoom window or travel measurement when none runs.
void GraphCursorStart(GraphCursor& cursor, GraphCommandContext& context);
// A line from the top to the bottom of the plot area at x.
void GraphCursorLine(int x, const GraphState& state, GraphPen& pen);
// Removes what the cursor drew (drawing it again in invert mode).
void GraphCursorErase(GraphCursor& cursor, const GraphState& state, GraphPen& pen);
// Erases, then draws the band (running measurement) or the line at x.
void GraphCursorDraw(GraphCursor& cursor, const GraphState& state, GraphPen& pen);

}  // namespace tickwell
