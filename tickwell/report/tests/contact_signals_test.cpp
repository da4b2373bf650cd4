// Contact times of shots whose contacts carry what breakers show in the
// field, read by both programs through the values their reports are written
// from: glitches of one and three samples, chatter, close and opening
// bounces followed by a completed and by a failed operation, slow edges,
// contacts already in the operation's state at the first samples, and
// operations near the record's end, over every shot type with and without
// resistors, the three rates and five record lengths.
//
// The expected time of each operation is where the generator settled the
// contact: the first sample of the state it then keeps (after its last
// bounce; on a slow edge the first sample past the level the operation is
// judged by), in each program's own sample-to-time rule, or not found where
// the generator placed no operation. A glitch or a bounce never counts.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/records/shot_file_builder.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/testobject/CTimerTest.h"
#include "tickwell/records/tests/tw_fixture.h"
#include "tickwell/report/ResultsReport.h"
#include "tickwell/report/tests/ostaline_values.h"
#include "tickwell/report/tests/report_forms.h"

namespace {

using testsupport::ShotFileBuilder;

constexpr std::uint16_t kClosed = 0;
constexpr std::uint16_t kOpen = 255;
constexpr std::uint16_t kOnResistor = 200;  // between the closed band and a resistor shot's open level
constexpr std::uint16_t kMid = 120;         // a plain shot: out of the closed band, below the open and make levels
constexpr std::uint16_t kLowMid = 60;       // a plain shot: out of the closed band, below the make level

// The levels an operation is judged by (the plan chooses no resistor range).
constexpr int kClosedBand = 17;       // at or below: the main contact closed
constexpr int kPlainOpenLevel = 150;  // at or above: fully open, plain shot
constexpr int kResOpenLevel = 244;    // at or above: fully open, resistor shot
constexpr int kMakeLevel = 100;       // below: a plain contact made

struct Rate {
    const char* name;
    std::uint8_t flag;
    double ms;  // the sample period the flag names (doubled on a low-rate record)
    int per;    // 0.05 ms periods in one period of this rate
};
const Rate kRates[] = {{"0.05 ms", 0x00, 0.05, 1}, {"0.5 ms", 0x40, 0.5, 10}, {"1 ms", 0x01, 1.0, 20}};

struct Length {
    const char* name;
    int samples;
    bool oldFormat;  // identifier 0xAB01
};
const Length kLengths[] = {
    {"full", 20000, false}, {"low rate", 10000, false}, {"old format", 8000, true}, {"8000", 8000, false}, {"short", 6000, false}};

enum class Op { Open, Close };
struct ShotType {
    const char* name;
    std::uint16_t code;
    std::vector<Op> ops;
};
const ShotType kTypes[] = {{"OPEN", 0, {Op::Open}},
                           {"CLOSE", 1, {Op::Close}},
                           {"O-C", 2, {Op::Open, Op::Close}},
                           {"C-O", 3, {Op::Close, Op::Open}},
                           {"O-C-O", 4, {Op::Open, Op::Close, Op::Open}}};

// Report value slots (main, resistor) of operation j of a type.
std::pair<int, int> Slots(const ShotType& type, std::size_t j) {
    if (j == 2) return {4, 5};
    return type.ops[j] == Op::Open ? std::pair{0, 1} : std::pair{2, 3};
}

// Each program's time of sample k (ms). A search runs to the channel's own
// last sample (no fixed bound in ms); no operation is placed at the first
// samples.
double TickwellTime(int k, const Rate& rate, const Length& length) {
    const bool low = length.samples < 12000;
    const double period = low && length.oldFormat ? 0.125 : rate.ms * (low ? 2.0 : 1.0);
    return k * period;
}
double OstalineTime(int k, const Rate& rate, const Length& length) {
    const bool low = length.samples < 12000;
    const double period = rate.ms * (low ? 2.0 : 1.0);
    return low ? k * period : (k + 1) * period;
}

// ---- The signal shapes of contact 1.
enum class Kind { Clean, Glitch, Still, Bounce, Slow, Early, EarlyWithinWindow, NearEnd };
struct Shape {
    std::string name;
    Kind kind = Kind::Clean;
    int width = 1;   // glitch or bounce width, samples
    int count = 1;   // bounces, or glitches of a chatter burst
    int level = 0;   // glitch: a sample value, or -1 the opposite state; bounce: see Generate
    int where = 0;   // glitch: 0 before the first operation, 1 between operations, 2 after the last, 3 just
                     // before each operation; bounce: the operation it follows
    int follow = 0;  // bounce: 0 the shot completes, 1 the next operation fails, 2 the contact falls back
    int gap = 0;     // bounce: samples in the new state between bounces (0: the width)
    int slow = 1;    // samples of each edge
    int from = 0;    // early: the first sample in the first operation's state
    int hold = 0;    // near the end: samples the last operation's state holds before the last sample
    int then = 0;    // early: 0 the contact moves no more, 1 it goes on with the later operations, 2 it
                     // is in that state for the first `from` samples only and then operates
};

// What one contact's samples are and what each report slot should read
// (a sample index, -1 not found, -2 not checked).
struct Contact {
    std::vector<std::uint16_t> samples;
    int expected[6] = {-1, -1, -1, -1, -1, -1};
};

struct Setting {
    const ShotType* type;
    bool resistor;
    const Rate* rate;
    const Length* length;
};

// `ms` milliseconds in samples of the rate the plan names, at least one.
int Samples(double ms, const Rate& rate) { return std::max(1, static_cast<int>(std::lround(ms / rate.ms))); }

class Writer {
public:
    Writer(const Setting& s, bool startsClosed) : n_(s.length->samples) {
        c_.samples.assign(n_, startsClosed ? kClosed : kOpen);
        if (!s.resistor && s.type->code == 0) c_.expected[1] = -2;  // OPEN's fully-open edge: not checked
    }
    void Fill(int from, int to, std::uint16_t level) {
        for (int i = std::max(0, from); i < std::min(to, n_); ++i) c_.samples[i] = level;
    }
    // From level `a` to `b` over `slow` samples starting at `at`, then b to
    // the end; the first sample at which `past` holds.
    int Edge(int at, std::uint16_t a, std::uint16_t b, int slow, const std::function<bool(int)>& past) {
        int first = -1;
        for (int j = 0; j < slow; ++j) {
            const int v = a + (static_cast<int>(b) - a) * (j + 1) / slow;
            c_.samples[at + j] = static_cast<std::uint16_t>(v);
            if (first < 0 && past(v)) first = at + j;
        }
        Fill(at + slow, n_, b);
        return first;
    }
    Contact& contact() { return c_; }
    int n() const { return n_; }

private:
    int n_;
    Contact c_;
};

// Where the operations of a shot are placed (sample indices).
std::vector<int> Placement(const Setting& s, const Shape& shape) {
    const int n = s.length->samples;
    std::vector<int> at = {n / 5, n / 2, 4 * n / 5};
    at.resize(s.type->ops.size());
    if (shape.kind == Kind::NearEnd) {
        // The last operation settles `hold` samples before the last sample (and its resistor 5 ms before that).
        at.back() = n - shape.hold - Samples(5.0, *s.rate);
    }
    return at;
}

// Glitch values beside the opposite state: on each side of the closed band's
// edge, of the make level and of the open level, and a resistor's level.
std::vector<int> GlitchValues(bool resistor) {
    if (resistor) return {-1, 17, 18, 200, 243, 244};
    return {-1, 17, 18, 60, 99, 100, 120, 149, 150};
}

// Contact 1 of a shot under a shape.
Contact Generate(const Setting& s, const Shape& shape) {
    const ShotType& type = *s.type;
    const bool startsClosed = type.ops[0] == Op::Open;
    Writer w(s, startsClosed);
    const int n = w.n();
    const std::vector<int> at = Placement(s, shape);
    const int dwell = Samples(5.0, *s.rate);
    const int slow = shape.kind == Kind::Slow ? shape.slow : 1;
    const int openLevel = s.resistor ? kResOpenLevel : kPlainOpenLevel;
    const auto aboveClosed = [](int v) { return v > kClosedBand; };
    const auto inClosed = [](int v) { return v <= kClosedBand; };
    const auto fullyOpen = [&](int v) { return v >= openLevel; };
    const auto notOpen = [&](int v) { return v < openLevel; };
    const auto made = [](int v) { return v < kMakeLevel; };

    std::size_t performed = type.ops.size();
    if (shape.kind == Kind::Still) performed = 0;
    if (shape.kind == Kind::Bounce && shape.follow == 1) performed = std::min<std::size_t>(performed, shape.where + 1);
    const bool early = shape.kind == Kind::Early || shape.kind == Kind::EarlyWithinWindow;
    if (early && shape.then == 2) {
        w.Fill(0, shape.from, startsClosed ? kOpen : kClosed);
    } else if (early) {
        // In the first operation's state from sample `from`: no operation there.
        w.Fill(shape.from, n, startsClosed ? kOpen : kClosed);
        if (shape.then == 0) return w.contact();
    }
    for (std::size_t j = (early && shape.then != 2 ? 1 : 0); j < performed; ++j) {
        const auto [mainSlot, resSlot] = Slots(type, j);
        const bool bounced = shape.kind == Kind::Bounce && static_cast<std::size_t>(shape.where) == j;
        const int gap = shape.gap > 0 ? shape.gap : shape.width;  // in the new state between bounces
        const int train = bounced ? shape.count * (shape.width + gap) : 0;
        const int a = at[j];
        int mainAt = -1, res = -1;
        if (type.ops[j] == Op::Open) {
            if (s.resistor) {
                // Bounces back to the closed level while on the resistor (0), to the open level
                // then (1: the main contact stays parted), or back to the resistor level once fully
                // open (2: the resistor parts after them).
                const int stage = bounced && shape.level != 2 ? train + dwell : dwell;
                mainAt = w.Edge(a, kClosed, kOnResistor, slow, aboveClosed);
                const int partsAt = a + slow + stage;
                res = w.Edge(partsAt, kOnResistor, kOpen, slow, fullyOpen);
                if (bounced && shape.level != 2) {
                    const std::uint16_t to = shape.level == 0 ? kClosed : kOpen;
                    for (int b = 0; b < shape.count; ++b)
                        w.Fill(a + slow + b * (shape.width + gap), a + slow + b * (shape.width + gap) + shape.width, to);
                    if (to == kClosed) mainAt = a + slow + train - gap;  // the first sample after the last bounce
                    if (shape.follow == 2) {  // falls back closed after its bounces
                        w.Fill(a + slow + train, n, kClosed);
                        return w.contact();
                    }
                } else if (bounced) {
                    const int from = partsAt + slow;
                    for (int b = 0; b < shape.count; ++b)
                        w.Fill(from + b * (shape.width + gap), from + b * (shape.width + gap) + shape.width, kOnResistor);
                    res = from + train - gap;
                }
            } else {
                mainAt = w.Edge(a, kClosed, kOpen, slow, aboveClosed);
                if (bounced) {
                    const std::uint16_t to = shape.level == 0 ? kClosed : kMid;
                    for (int b = 0; b < shape.count; ++b)
                        w.Fill(a + slow + b * (shape.width + gap), a + slow + b * (shape.width + gap) + shape.width, to);
                    if (to == kClosed) mainAt = a + slow + train - gap;
                    if (shape.follow == 2) {
                        w.Fill(a + slow + train, n, kClosed);
                        return w.contact();
                    }
                }
            }
        } else {
            int touch = a;
            if (s.resistor) {
                // Bounces after the main contact touches, to the open (0) or resistor (1) level,
                // or back to the open level while on the resistor (2: the main contact touches after them).
                const bool onResistor = bounced && shape.level == 2;
                res = w.Edge(a, kOpen, kOnResistor, slow, notOpen);
                touch = a + slow + dwell + (onResistor ? train : 0);
                mainAt = w.Edge(touch, kOnResistor, kClosed, slow, inClosed);
                if (onResistor) {
                    for (int b = 0; b < shape.count; ++b)
                        w.Fill(a + slow + b * (shape.width + gap), a + slow + b * (shape.width + gap) + shape.width, kOpen);
                    res = a + slow + train - gap;
                }
            } else {
                mainAt = w.Edge(a, kOpen, kClosed, slow, made);
            }
            if (bounced && !(s.resistor && shape.level == 2)) {
                const std::uint16_t to =
                    shape.level == 0 ? kOpen : s.resistor ? kOnResistor : shape.level == 1 ? kMid : kLowMid;
                const int from = touch + slow;
                for (int b = 0; b < shape.count; ++b)
                    w.Fill(from + b * (shape.width + gap), from + b * (shape.width + gap) + shape.width, to);
                if (to >= kMakeLevel) mainAt = from + train - gap;  // the first sample after the last bounce
                if (s.resistor && to == kOpen) res = mainAt;
                if (shape.follow == 2) {
                    w.Fill(from + train, n, kOpen);
                    return w.contact();
                }
            }
        }
        w.contact().expected[mainSlot] = mainAt;
        if (s.resistor) w.contact().expected[resSlot] = res;
    }
    if (shape.kind == Kind::Glitch || shape.kind == Kind::Still) {
        // Glitches (a burst of `count` of them 2 widths apart: chatter) at
        // the chosen places; none within 600 samples after an operation.
        std::vector<int> places;
        const int gap = n / 10;
        if (shape.where == 0 || shape.kind == Kind::Still) places.push_back(at[0] - gap);
        if (shape.where == 1 || shape.kind == Kind::Still)
            for (std::size_t j = 0; j < at.size(); ++j)
                if (j + 1 < at.size() || shape.kind == Kind::Still) places.push_back(at[j] + 2 * gap);
        if (shape.where == 2 || shape.kind == Kind::Still) places.push_back(std::min(at.back() + 2 * gap + gap / 5, n - gap / 2));
        if (shape.where == 3)
            for (int a : at) places.push_back(a - Samples(3.0, *s.rate) - 2 * shape.count * shape.width);
        for (int p : places) {
            if (p < 0 || p >= n) continue;  // a place past either end of a short record
            const bool closed = w.contact().samples[p] <= kClosedBand;
            const std::uint16_t level = shape.level >= 0 ? shape.level : closed ? kOpen : kClosed;
            for (int b = 0; b < shape.count; ++b) w.Fill(p + 2 * b * shape.width, p + (2 * b + 1) * shape.width, level);
        }
        // Halfway through each stage on the resistor, one sample at the level the stage's end leads to.
        if (shape.where == 4)
            for (std::size_t j = 0; j < at.size(); ++j)
                w.Fill(at[j] + dwell / 2, at[j] + dwell / 2 + 1, type.ops[j] == Op::Close ? kClosed : kOpen);
    }
    return w.contact();
}

const char* const kPlaces[] = {"before", "between operations", "after", "just before each operation",
                               "on the resistor before each edge that ends it"};
const char* const kFollows[] = {", completed", ", next fails", ", falls back"};

// Samples one short of the shortest window (5.6 ms, 10 ms at the slow rates)
// on full records; 0 on others, where a sample is twice as long.
int UnderWindow(const Setting& s) {
    if (s.length->samples < 12000) return 0;
    return s.rate->per == 1 ? 111 : s.rate->per == 10 ? 19 : 9;
}

// Glitch or bounce widths in samples: a sample, 3 samples (glitches) or
// the longest field bounce (1 ms, 3 ms at the slow rates), and on records
// at the full rate 5 ms and the longest run under the shortest window
// (5.6 ms, 10 ms at the slow rates).
std::vector<int> Widths(const Setting& s, bool bounce) {
    const int wide = s.rate->per == 1 ? 20 : s.rate->per == 10 ? 6 : 3;
    std::vector<int> widths = {1, bounce ? wide : 3};
    if (s.length->samples >= 12000) {
        if (bounce) widths.push_back(s.rate->per == 1 ? 100 : s.rate->per == 10 ? 10 : 5);
        widths.push_back(UnderWindow(s));
    }
    return widths;
}

// The shapes of one row family.
std::vector<Shape> Shapes(Kind kind, const Setting& s) {
    std::vector<Shape> shapes;
    const int wide = s.rate->per == 1 ? 20 : s.rate->per == 10 ? 6 : 3;  // 1 ms; 3 ms at the slow rates
    const int ops = static_cast<int>(s.type->ops.size());
    switch (kind) {
    case Kind::Clean:
        shapes.push_back({"clean"});
        break;
    case Kind::Glitch:
    case Kind::Still:
        for (int width : Widths(s, false))
            for (int level : GlitchValues(s.resistor))
                for (int where = 0; where < (kind == Kind::Still ? 1 : 4); ++where) {
                    if (where == 1 && ops == 1) continue;
                    Shape g{"", kind, width, 1, level, where};
                    g.name = std::string(kind == Kind::Still ? "still contact, " : "") + std::to_string(width) +
                             "-sample glitch " + (level < 0 ? std::string("to the opposite state") : "at " + std::to_string(level)) + " " +
                             kPlaces[where];
                    shapes.push_back(g);
                }
        if (kind == Kind::Glitch && s.resistor) shapes.push_back({std::string("1-sample glitch ") + kPlaces[4], kind, 1, 1, -1, 4});
        // Chatter: ten one-sample glitches a sample apart.
        for (int where = 0; where < (kind == Kind::Still ? 1 : 4); ++where) {
            if (where == 1 && ops == 1) continue;
            shapes.push_back({std::string("chatter ") + kPlaces[where], kind, 1, 10, -1, where});
        }
        break;
    case Kind::Bounce:
        for (int where = 0; where < ops; ++where)
            for (int count : {1, 3, 10})
                for (int width : Widths(s, true))
                    for (int level : {0, 1, 2})
                        for (int follow : {0, 1, 2}) {
                            if (follow == 1 && where + 1 == ops) continue;
                            if (count == 10 && width > wide) continue;
                            // A level out of the closed band below the make level: a plain close's bounce.
                            if (level == 2 && !s.resistor && s.type->ops[where] == Op::Open) continue;
                            // A contact that falls back was never in the new state longer than one
                            // bounce: its bounces go back to the old state.
                            if (follow == 2 && level != 0) continue;
                            for (int gap : {0, width == 1 && count > 1 ? UnderWindow(s) : -1}) {
                                if (gap < 0) continue;
                                Shape b{"", Kind::Bounce, width, count, level, where, follow, gap};
                                b.name = std::to_string(count) + " bounces of " + std::to_string(width) +
                                         " samples" + (gap ? " " + std::to_string(gap) + " apart" : "") + " to level " +
                                         std::to_string(level) + " after operation " + std::to_string(where + 1) +
                                         kFollows[follow];
                                shapes.push_back(b);
                            }
                        }
        break;
    case Kind::Slow:
        for (int slow : {5, 20, 50}) {
            Shape e{"edges of " + std::to_string(slow) + " samples", Kind::Slow};
            e.slow = slow;
            shapes.push_back(e);
        }
        break;
    case Kind::Early:
    case Kind::EarlyWithinWindow: {
        // From the first samples; or after fewer samples than the shortest window (5.6 ms,
        // 10 ms at the slow rates): 10 samples, and one sample short of the window on full records.
        std::vector<int> froms = {0, 1, 5};
        if (kind == Kind::EarlyWithinWindow) {
            froms.clear();
            if (s.rate->per != 20) froms.push_back(10);
            if (UnderWindow(s) > 0) froms.push_back(UnderWindow(s));
        }
        for (int from : froms)
            for (int then : {0, 1, 2}) {
                if ((then == 1 && ops == 1) || (then == 2 && from == 0)) continue;
                Shape e{"in the first operation's state " +
                            (then == 2 ? "for the first " + std::to_string(from) + " samples, then operates"
                                       : "from sample " + std::to_string(from) + (then == 0 ? ", stays" : ", then operates")),
                        kind};
                e.from = from;
                e.then = then;
                shapes.push_back(e);
            }
        break;
    }
    case Kind::NearEnd:
        // Held for the longest window with some to spare, or for 20 samples: a window
        // longer than what is left of the record ends at its last sample.
        for (int hold : {s.rate->per == 1 ? 700 : 100, 20}) {
            Shape e{"last operation settled " + std::to_string(hold) + " samples before the end", Kind::NearEnd};
            e.hold = hold;
            shapes.push_back(e);
        }
        break;
    }
    return shapes;
}

// A clean contact 2 beside contact 1, operating at the same places.
Contact Reference(const Setting& s) { return Generate(s, {"clean"}); }

testsupport::PlanBuilder Plan(const Setting& s) {
    testsupport::PlanBuilder plan;
    plan.RateFlags(s.rate->flag);
    return plan;
}

std::string Write(const Setting& s, const Contact& c1, const Contact& c2, bool ostalineForm, const std::string& path) {
    ShotFileBuilder shot;
    shot.SetForm(ostalineForm ? ShotFileBuilder::Form::Ostaline : ShotFileBuilder::Form::Tickwell)
        .Type(s.type->code)
        .Resistor(s.resistor ? 1 : 0)
        .Plan(Plan(s))
        .Identifier(s.length->oldFormat ? 0xAB01 : 0xAB04)
        .Channel(1, c1.samples)
        .Channel(2, c2.samples);
    return shot.Write(path);
}

const char* kSlotNames[] = {"open", "open resistor", "close", "close resistor", "second open", "second open resistor"};

struct Reading {
    double times[2][6] = {};  // contact 1 and 2
};

std::string Describe(const Setting& s, const Shape& shape, bool ostalineForm) {
    return std::string(s.type->name) + (s.resistor ? " with resistors" : "") + ", " + s.rate->name + ", " +
           s.length->name + ", " + (ostalineForm ? "Ostaline's" : "Tickwell's") + " file: " + shape.name;
}

class ContactSignalsTest : public TickwellGlobalsTest {
protected:
    testsupport::TempDir dir;
    platform::ScopedScriptedUi ui;

    Reading ReadTickwell(const std::string& path) {
        Reading r;
        CTimerTest test;
        EXPECT_EQ(test.Load(path), 1);
        ReportValues values;
        test.FillReportValues(values);
        for (std::size_t c = 0; c < values.contacts.size() && c < 2; ++c)
            for (int i = 0; i < 6; ++i) r.times[c][i] = values.contacts[c].times[i];
        return r;
    }
    Reading ReadOstaline(const std::string& path) {
        Reading r;
        const OstalineReading reading = ReadOstalineValues(path);
        for (std::size_t c = 0; c < reading.values.contacts.size() && c < 2; ++c)
            for (int i = 0; i < 6; ++i) r.times[c][i] = reading.values.contacts[c].times[i];
        return r;
    }

    // Every row of the family, both programs; rows that read otherwise are
    // gathered by program and shape and shown, a few of each.
    void Sweep(Kind kind) {
        std::map<std::string, std::vector<std::string>> wrong;
        int row = 0;
        for (const ShotType& type : kTypes)
            for (bool resistor : {false, true})
                for (const Rate& rate : kRates)
                    for (const Length& length : kLengths) {
                        const Setting s{&type, resistor, &rate, &length};
                        const Contact c2 = Reference(s);
                        for (const Shape& shape : Shapes(kind, s)) {
                            const Contact c1 = Generate(s, shape);
                            const bool ostalineForm = (row++ % 2) == 1;
                            const std::string path = Write(s, c1, c2, ostalineForm, dir / "SHOT1.DAT");
                            for (const bool ostaline : {false, true}) {
                                const Reading r = ostaline ? ReadOstaline(path) : ReadTickwell(path);
                                for (int c = 0; c < 2; ++c) {
                                    const Contact& contact = c == 0 ? c1 : c2;
                                    for (int slot = 0; slot < 6; ++slot) {
                                        const int k = contact.expected[slot];
                                        if (k == -2) continue;
                                        const double want = k < 0 ? 0.0
                                                            : ostaline ? OstalineTime(k, rate, length)
                                                                       : TickwellTime(k, rate, length);
                                        if (std::fabs(r.times[c][slot] - want) < 1e-6) continue;
                                        char line[512];
                                        std::snprintf(line, sizeof line, "%s: C%d %s reads %.3f, placed %s", Describe(s, shape, ostalineForm).c_str(),
                                                      c + 1, kSlotNames[slot], r.times[c][slot],
                                                      k < 0 ? "none (not found)" : (std::to_string(want) + " (sample " + std::to_string(k) + ")").c_str());
                                        wrong[std::string(ostaline ? "Ostaline" : "Tickwell") + " | " + type.name +
                                              (resistor ? " R" : "") + " | " + shape.name]
                                            .push_back(line);
                                    }
                                }
                            }
                        }
                    }
        RecordProperty("shots", row);
        std::size_t rows = 0;
        for (const auto& [group, lines] : wrong) {
            rows += lines.size();
            std::string shown;
            for (std::size_t i = 0; i < lines.size() && i < 2; ++i) shown += "\n    " + lines[i];
            ADD_FAILURE() << group << ": " << lines.size() << " values" << shown;
        }
        EXPECT_EQ(rows, 0u);
    }
};

TEST_F(ContactSignalsTest, CleanOperationsReadTheirFirstSample) { Sweep(Kind::Clean); }
TEST_F(ContactSignalsTest, GlitchesAndChatterAreNoOperation) { Sweep(Kind::Glitch); }
TEST_F(ContactSignalsTest, ContactsThatNeverMoveReadNotFoundWhateverTheirGlitches) { Sweep(Kind::Still); }
TEST_F(ContactSignalsTest, BouncedOperationsReadTheSampleAfterTheLastBounce) { Sweep(Kind::Bounce); }
TEST_F(ContactSignalsTest, SlowEdgesReadTheFirstSamplePastTheLevel) { Sweep(Kind::Slow); }
TEST_F(ContactSignalsTest, ContactsInTheOperationsStateFromTheStartReadNoOperation) { Sweep(Kind::Early); }
// Fails: both programs take a state that held 10 samples from the record's
// start for a settled one, at every rate, where the shortest window is 112
// samples at 0.05 ms and 20 (10 ms) at 0.5 ms: a contact closed for samples
// 0-9 and open from sample 10 on an OPEN shot at 0.05 ms reads an opening at
// 0.500 ms (Tickwell) and 0.550 ms (Ostaline).
TEST_F(ContactSignalsTest, ContactsInTheOperationsStateWithinTheWindowFromTheStartReadNoOperation) {
    Sweep(Kind::EarlyWithinWindow);
}
TEST_F(ContactSignalsTest, OperationsNearTheRecordsEndReadTheirFirstSample) { Sweep(Kind::NearEnd); }

}  // namespace

namespace {

// A few rows as the text results file (Tickwell) and the XML report and its
// companions (Ostaline) print them, with their marks: a found time within
// the plan's limits passes, a time not found fails.
struct PrintedRow {
    const char* type;
    bool resistor;
    int rate;
    Kind kind;
    std::function<bool(const Shape&)> pick;
};

class ContactSignalsFormsTest : public ContactSignalsTest {};

TEST_F(ContactSignalsFormsTest, PrintedTimesAndMarksAreThePlacedOnes) {
    const auto named = [](const std::string& name) { return [name](const Shape& shape) { return shape.name == name; }; };
    const std::vector<PrintedRow> rows = {
        {"OPEN", false, 0, Kind::Still, named("still contact, 1-sample glitch to the opposite state before")},
        {"C-O", true, 0, Kind::Bounce, named("1 bounces of 1 samples to level 1 after operation 1, next fails")},
        {"OPEN", false, 0, Kind::Glitch, named("1-sample glitch to the opposite state after")},
        {"O-C-O", false, 2, Kind::Bounce, named("3 bounces of 5 samples to level 0 after operation 1, completed")},
        {"C-O", false, 2, Kind::Early, named("in the first operation's state from sample 1, stays")},
        {"O-C", true, 1, Kind::Slow, named("edges of 20 samples")},
    };
    for (const PrintedRow& row : rows) {
        const ShotType& type = *std::find_if(std::begin(kTypes), std::end(kTypes),
                                             [&](const ShotType& t) { return std::string(t.name) == row.type; });
        const Rate& rate = kRates[row.rate];
        const Setting s{&type, row.resistor, &rate, &kLengths[0]};
        const std::vector<Shape> shapes = Shapes(row.kind, s);
        const auto shape = std::find_if(shapes.begin(), shapes.end(), row.pick);
        ASSERT_NE(shape, shapes.end());
        SCOPED_TRACE(Describe(s, *shape, true));
        const Contact c1 = Generate(s, *shape);
        const Contact c2 = Reference(s);

        testsupport::PlanBuilder plan = Plan(s);
        for (int limit : {0, 3, 6, 9}) plan.ContactLimit(limit, 1.0).ContactLimit(limit + 1, 19000.0);
        plan.PassFailCheck(1);
        ShotFileBuilder shot;
        shot.SetForm(ShotFileBuilder::Form::Ostaline).Type(type.code).Resistor(row.resistor ? 1 : 0).Plan(plan);
        shot.Channel(1, c1.samples).Channel(2, c2.samples);
        const std::string path = shot.Write(dir / "SHOT1.DAT");

        CTimerTest test;
        ASSERT_EQ(test.Load(path), 1);
        SetUnits();
        tickwell::ResultsReport report;
        report.Attach(nullptr, &test.results);
        const report_forms::Form text = report_forms::TextForm(report.ShotTextReport());
        const std::vector<report_forms::NamedForm> ostaline = report_forms::OstalineForms(path, dir.path());
        ASSERT_FALSE(ostaline.empty());

        for (std::size_t j = 0; j < type.ops.size(); ++j) {
            const auto [mainSlot, resSlot] = Slots(type, j);
            const char* operation = j == 2 ? "OPEN #2" : type.ops[j] == Op::Open ? "OPEN" : "CLOSE";
            for (const bool resistorRow : {false, true}) {
                if (resistorRow && !row.resistor) continue;
                const std::string title = std::string(resistorRow ? "RESISTOR (" : "CONTACT (") + operation + ")";
                for (int c = 0; c < 2; ++c) {
                    const int k = (c == 0 ? c1 : c2).expected[resistorRow ? resSlot : mainSlot];
                    const auto printed = [&](double t) {
                        char text[32];
                        std::snprintf(text, sizeof text, "%.3f", t);
                        return k < 0 ? std::string("not found") : std::string(text);
                    };
                    const auto check = [&](const report_forms::Form& form, const std::string& who, double t) {
                        const auto found = form.find({title, c + 1});
                        if (found == form.end()) {
                            ADD_FAILURE() << who << " shows no row " << title << " C" << c + 1;
                            return;
                        }
                        EXPECT_EQ(found->second.time, printed(t)) << who << ": " << title << " C" << c + 1;
                        if (found->second.mark && j < 2) {
                            EXPECT_EQ(*found->second.mark, k < 0 ? "F" : "P") << who << ": " << title << " C" << c + 1;
                        }
                    };
                    check(text, "Tickwell's text results file", k < 0 ? 0.0 : TickwellTime(k, rate, kLengths[0]));
                    for (const report_forms::NamedForm& form : ostaline)
                        check(form.form, form.name, k < 0 ? 0.0 : OstalineTime(k, rate, kLengths[0]));
                }
            }
        }
    }
}

}  // namespace

namespace {

// Ostaline's contacts of a live test (plan header flag 0x02, one edge search
// a contact, the contact's channel high while it is present): a contact that
// comes (a shot starting open) or goes (starting closed) at a fifth of the
// record reads that sample's time; one that came or went at the first
// sample or the one after reads none.
// Fails: on CLOSE and C-O a contact absent at sample 0 only and present from
// sample 1 reads its operation at sample 1 (0.100 ms at 0.05 ms).
TEST_F(ContactSignalsTest, LiveTestContactsReadTheirEdgeAndNoneAtTheFirstSamples) {
    std::vector<std::string> wrong;
    for (const ShotType& type : kTypes)
        for (const Rate& rate : kRates)
            for (const Length& length : kLengths) {
                const Setting s{&type, false, &rate, &length};
                const int n = length.samples;
                const bool startsClosed = type.ops[0] == Op::Open;
                for (const int from : {0, 1, n / 5}) {
                    std::vector<std::uint16_t> samples(n, startsClosed ? 0 : 255);
                    std::fill(samples.begin(), samples.begin() + from, startsClosed ? 255 : 0);
                    testsupport::PlanBuilder plan = Plan(s);
                    plan.HeaderFlags(0x02);
                    ShotFileBuilder shot;
                    shot.SetForm(ShotFileBuilder::Form::Ostaline).Type(type.code).Plan(plan);
                    shot.Identifier(length.oldFormat ? 0xAB01 : 0xAB04).Channel(1, samples);
                    const Reading r = ReadOstaline(shot.Write(dir / "SHOT1.DAT"));
                    const int slot = Slots(type, 0).first;
                    const double want = from < n / 5 ? 0.0 : OstalineTime(from, rate, length);
                    if (std::fabs(r.times[0][slot] - want) > 1e-6)
                        wrong.push_back(std::string(type.name) + ", " + rate.name + ", " + length.name + ", changes at sample " +
                                        std::to_string(from) + ": reads " + std::to_string(r.times[0][slot]) + ", placed " +
                                        std::to_string(want));
                }
            }
    for (std::size_t i = 0; i < wrong.size() && i < 200; ++i) ADD_FAILURE() << wrong[i];
    EXPECT_EQ(wrong.size(), 0u);
}

}  // namespace
