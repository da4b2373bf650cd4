/*
 * Builds two chart models purely from arithmetic, so the same pages come out on every run without
 * reading a shot file. DemoPage and LargestPage each start from ShotPage's title, font and time
 * axis. They fill traces over the shared time vector from Times(), using TravelSamples,
 * ContactSamples or inline formulas, then add axes, the area split, annotations and tables. A
 * single Noise is passed by reference through successive calls, so the order of those calls fixes
 * every noisy sample. Sparse traces leave kNullValue in samples that carry no value.
 */
#include "platform/chart/demo/sample_pages.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::chart::samples {
namespace {

// 1000 / 2.5 / 12 ≈ 33.33 units, so DemoPage's three contact bar lines sit inside 250 to 350 of
// the hidden contact scale.
constexpr double kBand = 1000.0 / 2.5 / 12;  // contact band on the 0-1000 axis

// A small deterministic noise source, so pages are the same on every run.
class Noise {
public:
    // A linear congruential step, wrapping modulo 2^32 through unsigned overflow. Bits from 16 up
    // are reduced modulo 2*span+1 and shifted, giving values from -span to span. With span 3 the
    // results run from -3 to 3; with span 0 they are always 0.
    int Next(int span) {
        state_ = state_ * 1103515245u + 12345u;
        return static_cast<int>((state_ >> 16) % static_cast<std::uint32_t>(2 * span + 1)) - span;
    }

private:
    // Every new Noise starts from this seed, so each one repeats the same sequence.
    std::uint32_t state_ = 1;
};

// x[i] = i * 0.05 ms, so 20,000 samples run from 0 to 999.95 ms.
std::vector<float> Times() {
    std::vector<float> x(kSamples);
    for (int i = 0; i < kSamples; ++i) x[i] = static_cast<float>(i * kPeriodMs);
    return x;
}

// A breaker's stroke: rest, a smooth move of `stroke` between 20 and 60 ms,
// overtravel and settling. Every `every`th sample and the last carry a value.
std::vector<float> TravelSamples(double stroke, double startMs, int every) {
    // All samples start null. With every = 10, samples 0, 10, …, 19990 plus the last one (19999)
    // get values: 2001 in all.
    std::vector<float> y(kSamples, kNullValue);
    for (int i = 0; i < kSamples; ++i) {
        if (i % every != 0 && i != kSamples - 1) continue;
        const double t = i * kPeriodMs;
        double d = 0;
        if (t > startMs) {
            // u runs from 0 to 1 over the 40 ms after startMs, and the half-cosine takes d
            // smoothly from 0 to stroke. With stroke 4.2 and start 22, t = 42 gives u = 0.5 and d
            // = 2.1.
            const double u = std::min(1.0, (t - startMs) / 40.0);
            d = stroke * (1 - std::cos(u * 3.14159265)) / 2;
            // After the move, an overshoot of 8% of the stroke is added; it decays with a 25 ms
            // time constant and oscillates with a period of about 25 ms (2π·4).
            if (u >= 1) d += stroke * 0.08 * std::exp(-(t - startMs - 40) / 25) * std::sin((t - startMs - 40) / 4);
        }
        // Negated, so travel lies below zero, where TravelAxis's unsignedBelowZero reads the
        // numbers without a sign.
        y[i] = static_cast<float>(-d);
    }
    return y;
}

// A contact's 8-bit waveform (0 closed, 255 open) drawn in band k of n:
// closed until openMs, bouncing for 2 ms, then open.
std::vector<float> ContactSamples(int k, int n, double openMs, Noise& noise) {
    std::vector<float> y(kSamples);
    // Bands of 500/n units stack from 500 to 1000 with k = 0 at the top. With n = 6 each band is
    // 83.33 units, band 0 starts at 916.67 and band 5 at 500.
    const double y0 = (n - k - 1) * (500.0 / n) + 500;
    for (int i = 0; i < kSamples; ++i) {
        const double t = i * kPeriodMs;
        // Closed (0) before openMs. For the 2 ms after, (i/7)%2 alternates between 0 and 255 every
        // 7 samples (0.35 ms). After that it stays open (255).
        int s = t < openMs ? 0 : (t < openMs + 2 && (i / 7) % 2) ? 0 : 255;
        // Clamping keeps the noisy value a valid byte: closed samples read 0 to 3, open ones 252
        // to 255.
        s = std::clamp(s + noise.Next(3), 0, 255);
        // A closed contact sits 0.7 of a band above y0 and an open one sits at y0. For n = 6,
        // closed lies 58.33 units up.
        y[i] = static_cast<float>((1 - s / 255.0) * (500.0 / n) * 0.7 + y0);
    }
    return y;
}

Trace MakeTrace(std::string label, Color color, const std::vector<float>& x, const std::vector<float>& y) {
    Trace t;
    t.label = std::move(label);
    t.color = color;
    t.SetData(x, y);
    return t;
}

const Color kPalette[] = {Color::Rgb(0xC00000), Color::Rgb(0x008000), Color::Rgb(0x0000C0),
                          Color::Rgb(0x808000), Color::Rgb(0x800080), Color::Rgb(0x008080),
                          Color::Rgb(0xFF8000), Color::Rgb(0x404040)};

// No manualRange is set, so the travel scale follows the data.
YAxis TravelAxis(int traces) {
    YAxis axis;
    axis.traceCount = traces;
    axis.title = "Travel (in.)";
    axis.unsignedBelowZero = true;
    return axis;
}

// A fixed, hidden 0–1000 scale with no grid. Contact waveforms use its upper half and the bars and
// labels lie below them on the same axis.
YAxis ContactAxis(int traces) {
    YAxis axis;
    axis.traceCount = traces;
    axis.manualRange = true;
    axis.min = 0;
    axis.max = 1000;
    axis.showScale = false;
    axis.gridLines = false;
    return axis;
}

YAxis BandAxis(int traces, std::string title, double min, double max) {
    YAxis axis;
    axis.traceCount = traces;
    axis.title = std::move(title);
    axis.manualRange = true;
    axis.min = min;
    axis.max = max;
    return axis;
}

// Closed, resistor and open bars of one contact on its band line.
void AddBars(ChartModel& model, int axis, double lineY, Color color, double openMs) {
    // Each bar spans lineY ± half on the given axis: full height 16 while closed, 8 for the 4 ms
    // resistor interval, and 4 from then until 1000.
    const struct {
        double from, to, half;
    } bars[] = {{0, openMs, 8}, {openMs, openMs + 4, 4}, {openMs + 4, 1000, 2}};
    for (const auto& b : bars) model.rects.push_back({axis, b.from, lineY + b.half, b.to, lineY - b.half, color});
}

Table ReadoutTable(int shots) {
    Table table;
    // Row 0 holds the headings, followed by one row for each shot.
    table.Resize(shots + 1, 7);
    const char* headings[] = {"Shot", "Time", "Current (A)", "Voltage (V)", "Stroke (in.)", "Velocity (ft/s)",
                              "Resistance (uOhms)"};
    for (int c = 0; c < 7; ++c) table.SetText(0, c, headings[c]);
    // Widths are counted in digit widths; the layout multiplies them by the width of "0".
    table.columnWidths = {25, 20, 10, 10, 20, 20, 20};
    table.headingRow = true;
    table.background = Color::Rgb(0xD7D7D7);
    table.position = TablePosition::TopCenter;
    table.hideWhenPrinting = true;
    // Only the first two cells of the first shot row get placeholder text.
    table.SetText(1, 0, "SHOT");
    table.SetText(1, 1, "12.500 \xCE\x94 3.250");  // UTF-8 capital delta
    return table;
}

Table PageTitleTable(int page) {
    Table table;
    table.Resize(1, 1);
    table.SetText(0, 0, "Page " + std::to_string(page));
    table.fontScale = 1.6;
    table.background = kWhite;
    table.border = false;
    table.position = TablePosition::TopLeft;
    table.hideWhenPrinting = true;
    return table;
}

// Title, font and time axis as the programs set them for a shot file.
ChartModel ShotPage() {
    ChartModel model;
    model.title = "File: SHOT";
    model.fontFamily = "Arial";
    model.fontScale = 1.5;
    model.xAxis.title = "Time (ms)";
    return model;
}

}  // namespace

// Each trace is built over the full 20,000 samples and then cut to the 100 ms window before the
// axes and annotations are added.
ChartModel DemoPage() {
    ChartModel model = ShotPage();
    model.xAxis.min = 0;
    model.xAxis.max = 100;  // a 100 ms window keeps the demo's few thousand points apart
    const std::vector<float> x = Times();

    // A 4.2 in. stroke starting at 22 ms, with a value on every 10th sample.
    std::vector<float> travel = TravelSamples(4.2, 22, 10);
    model.traces.push_back(MakeTrace("T1", kPalette[2], x, travel));
    Noise noise;
    // With n = 6, the three contacts take the top three bands of the upper half and open 1.5 ms
    // apart.
    const double opens[] = {30, 31.5, 33};
    for (int k = 0; k < 3; ++k) {
        // Palette index 2 belongs to the travel trace, so the contacts use 0, 1 and 3.
        model.traces.push_back(MakeTrace("C" + std::to_string(k + 1), kPalette[k == 2 ? 3 : k], x,
                                         ContactSamples(k, 6, opens[k], noise)));
    }
    std::vector<float> current(kSamples, kNullValue);
    for (int i = 0; i < kSamples; i += 10) {
        const double t = i * kPeriodMs;
        // The current is zero before 5 ms, then rises toward 200 with a 4 ms time constant (t = 9
        // gives about 126.4). From 25 ms it decays from 200 with a 3 ms time constant.
        current[i] = static_cast<float>(t < 5 ? 0 : t < 25 ? 200 * (1 - std::exp(-(t - 5) / 4)) : 200 * std::exp(-(t - 25) / 3));
    }
    model.traces.push_back(MakeTrace("I1", kPalette[4], x, current));
    // 2000 samples at 0.05 ms cover 0 to 99.95 ms. This also drops the travel trace's last-sample
    // value.
    for (Trace& t : model.traces) t.x.resize(2000), t.y.resize(2000);  // the 100 ms shown

    // axesPerArea {2, 1} puts travel and contacts together in area 0 and current alone in area 1,
    // which gets 20% of the height.
    model.axes = {TravelAxis(1), ContactAxis(3), BandAxis(1, "I1", -10, 265)};
    model.axesPerArea = {2, 1};
    model.areaProportions = {0.8, 0.2};

    for (int k = 0; k < 3; ++k) {
        // k = 0 gives 2·33.33 + 250 + 16.67 = 333.33; k = 2 gives 266.67.
        const double lineY = (2 - k) * kBand + 250 + kBand / 2;
        // The index is 1 + k because trace 0 is the travel trace.
        AddBars(model, 1, lineY, model.traces[1 + k].color, opens[k]);
        model.horizontalLines.push_back({1, lineY, kBlack, "C" + std::to_string(k + 1), LabelSide::Right, false});
    }
    model.horizontalLines.push_back({2, 0, kBlack, "I1", LabelSide::Left, false});
    // A translucent box on the travel axis from 60 to 75 ms between -1 and -3 in., with the
    // measurement text box at its right edge.
    model.rects.push_back({0, 60, -1.0, 75, -3.0, Color::Rgb(0xFFFFFF, 0x55), Color::Rgb(0x000000, 0x55)});
    model.textBoxes.push_back({0, 75, -2.0, {"Time: \xCE\x94 15.00", "Distance: \xCE\x94 1.23 in.", "Velocity: 4.56 ft/s"}});

    // The read-out must stay first, because its index is kReadoutTable.
    model.tables = {ReadoutTable(1), PageTitleTable(1)};
    model.showLegend = true;
    return model;
}

ChartModel LargestPage() {
    ChartModel model = ShotPage();
    const std::vector<float> x = Times();
    Noise noise;

    // The static_assert keeps the total at 40 traces; the extra 1 is the velocity trace V.
    constexpr int kTravels = 6, kContacts = 27, kCurrents = 2, kVoltages = 4;
    static_assert(kTravels + kContacts + 1 + kCurrents + kVoltages == 40);
    for (int k = 0; k < kTravels; ++k)
        model.traces.push_back(MakeTrace("T" + std::to_string(k + 1), kPalette[k % 8], x,
                                         TravelSamples(3.0 + 0.3 * k, 20 + k, 50)));
    for (int k = 0; k < kContacts; ++k)
        model.traces.push_back(MakeTrace("C" + std::to_string(k + 1), kPalette[(k + 3) % 8], x,
                                         ContactSamples(k, kContacts, 25 + 0.8 * k, noise)));
    std::vector<float> velocity(kSamples, kNullValue);
    // A value every 25th sample: 800 points.
    for (int i = 0; i < kSamples; i += 25) velocity[i] = static_cast<float>(500 + 300 * std::sin(i / 2000.0));
    model.traces.push_back(MakeTrace("V", kPalette[0], x, velocity));
    for (int k = 0; k < kCurrents; ++k) {
        std::vector<float> y(kSamples, kNullValue);
        for (int i = 0; i < kSamples; ++i)
            if (i % 50 == 0 || i == kSamples - 1) y[i] = static_cast<float>(128 + 100 * std::sin(i / (300.0 + 40 * k)));
        model.traces.push_back(MakeTrace("I" + std::to_string(k + 1), kPalette[k], x, y));
    }
    for (int k = 0; k < kVoltages; ++k) {
        std::vector<float> y(kSamples);
        for (int i = 0; i < kSamples; ++i)
            y[i] = static_cast<float>(130 + 90 * std::sin(i / (150.0 + 30 * k)) + noise.Next(4));
        model.traces.push_back(MakeTrace("V" + std::to_string(k + 1), kPalette[k + 4], x, y));
    }

    // The trace counts 6, 28, 2 and 4 add up to 40 in the order the traces were pushed. That is
    // why the velocity trace V counts toward the contact axis.
    model.axes = {TravelAxis(kTravels), ContactAxis(kContacts + 1), BandAxis(kCurrents, "I", -10, 265),
                  BandAxis(kVoltages, "V", 0, 265)};
    model.axesPerArea = {2, 1, 1};
    model.areaProportions = {0.85, 0.1, 0.05};

    // 27 contacts x 9 bars + 27 labels + 30 lines = 300 annotations.
    const double band = 500.0 / kContacts;
    for (int k = 0; k < kContacts; ++k) {
        const double lineY = (kContacts - k - 1) * band + 500 + band / 2;
        // Three bar sets per contact, opening at 100 + k, 400 + k and 700 + k, give 9 rectangles
        // each: 243 in all.
        for (int b = 0; b < 3; ++b) AddBars(model, 1, lineY, model.traces[kTravels + k].color, 100 + 300 * b + k);
        model.horizontalLines.push_back({1, lineY, kBlack, "C" + std::to_string(k + 1), LabelSide::Right, false});
    }
    // Thirty sloping grey lines on the contact axis, each from (30i, 0) to (30i + 10, 400).
    for (int i = 0; i < 30; ++i)
        model.lines.push_back({1, 30.0 * i, 0, 30.0 * i + 10, 400, Color::Rgb(0x808080, 0x80)});

    Table results;
    // Row 0 is left empty; rows 1 to 29 are named C1 to C29.
    results.Resize(30, 2);
    results.columnWidths = {13, 14};
    results.position = TablePosition::Right;
    for (int r = 1; r < 30; ++r) {
        results.SetText(r, 0, "C" + std::to_string(r));
        results.SetText(r, 1, "12.345    45.678");
    }
    // The read-out has rows for two shots and stays at kReadoutTable.
    model.tables = {ReadoutTable(2), results};
    return model;
}

}  // namespace platform::chart::samples
