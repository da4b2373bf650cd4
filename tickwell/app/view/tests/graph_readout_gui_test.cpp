// The graph pages of the results view under Xvfb, each value compared with
// what the fixture's samples give: the cursor read-out of a five-travel shot
// on its first and second page, an overlay of shots sampled at different
// rates, an overlay of two five-travel shots read page by page, the
// velocities of overlay pairs whose plans differ in every velocity setting,
// the page bitmap of a shot under the built-in plan, the chart's text in a
// laptop-sized window, and the menu's Export Text, Scale to Fit and
// Resistor Thresholds.

#include <gtest/gtest.h>
#include <wx/menu.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "platform/chart/chart_panel.h"
#include "platform/image/image_file.h"
#include "testsupport/gui_test_main/chart_cells.h"
#include "testsupport/gui_test_main/gui_probe.h"
#include "testsupport/gui_test_main/gui_test_main.h"
#include "testsupport/gui_test_main/screenshot.h"
#include "testsupport/records/plan_builder.h"
#include "testsupport/records/shot_file_builder.h"
#include "testsupport/records/velocity_plan_shots.h"
#include "testsupport/records/velocity_sweep_shots.h"
#include "tickwell/app/document/CTimerDoc.h"
#include "tickwell/app/shell/TimerCommands.h"
#include "tickwell/app/view/CTimerView.h"
#include "tickwell/app/view/tests/view_gui_fixture.h"
#include "tickwell/app/view/CursorReadout.h"
#include "tickwell/records/analysis/twTravelAnalysis.h"
#include "ostaline/records/record/ostaPlanUnits.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/helpers/twStrings.h"
#include "tickwell/records/record/twGlobals.h"

namespace {

using platform::chart::ChartEvent;
using testsupport::PlanBuilder;
using testsupport::ShotFileBuilder;

constexpr int kSamples = 12000;
constexpr double kFastPeriod = 0.05, kSlowPeriod = 0.5;  // ms a sample at the plan's rate 0 and 0x40

void PageSlot(PlanBuilder& plan, int page, int slot, int number) {
    plan.U16(1200 + 2 * (19 * page + slot), static_cast<std::uint16_t>(number));
}

std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}
std::string List(const std::vector<double>& values) {
    std::string text = "(";
    for (std::size_t i = 0; i < values.size(); ++i) text += (i ? ", " : "") + Format("%3.2lf", values[i]);
    return text + ")";
}

// One travel's samples and what the read-out makes of them at an index.
struct Travel {
    std::vector<std::uint16_t> samples;

    double Stroke(int index, bool startsClosed) const {
        const int reference = samples[startsClosed ? 0 : samples.size() - 1];
        return g_displayFactor * std::abs(samples[index] - reference) / g_countsPerUnit;
    }
    // The speed over two samples either side, averaged over five indexes.
    double Velocity(int index, double period) const {
        const int n = static_cast<int>(samples.size());
        const auto at = [&](int i) {
            double sum = 0.0;
            for (int other : {std::max(i - 2, 0), std::min(i + 2, n - 1)}) {
                const double d = std::abs(samples[i] - samples[other]) / g_countsPerUnit;
                sum += d / g_velocityScale / (2 * period / 1000.0);
            }
            return sum / 2.0;
        };
        return (at(index) + at(index - 1) + at(index + 1) + at(index - 2) + at(index + 2)) / 5.0;
    }
};

class GraphReadoutGuiTest : public ViewGuiTest {
protected:
    void SetUp() override {
        ViewGuiTest::SetUp();
        // Five travels, each at its own speed through the ramp round 110 ms.
        const int slopes[5] = {4, 2, 1, 8, 3};
        for (int t = 0; t < 5; ++t) {
            travels[t].samples = testsupport::TravelRamp(kSamples, 1800, 2600, 100, 100 + 800 * slopes[t]);
        }
    }

    // A CLOSE shot with contacts 1 up to lastContact, V1, I1 and travels
    // T1-T5 (the fixture's own unless others are given); its plan shows T1-T3
    // on the first page and T4, T5 on the second.
    std::string WriteFiveTravelShot(const std::string& name, const Travel (&shotTravels)[5], int lastContact = 1,
                                    bool resistors = false) {
        PlanBuilder plan;
        PageSlot(plan, 0, 0, 1);
        PageSlot(plan, 0, 12, 1);
        PageSlot(plan, 0, 14, 1);
        for (int t = 0; t < 3; ++t) PageSlot(plan, 0, 16 + t, t + 1);
        PageSlot(plan, 1, 0, 1);
        PageSlot(plan, 1, 16, 4);
        PageSlot(plan, 1, 17, 5);
        ShotFileBuilder shot;
        shot.SetForm(ShotFileBuilder::Form::Tickwell)
            .Type(1)
            .Resistor(resistors ? 1 : 0)
            .Plan(plan);
        for (int c = 1; c <= lastContact; ++c) shot.Channel(c, testsupport::ContactTrace(kSamples, {2000}, 255, 0));
        shot.Channel(25, testsupport::AnalogWave(kSamples, 150, 60, 700))
            .Channel(96, testsupport::AnalogWave(kSamples, 128, 100, 900));
        for (int t = 0; t < 5; ++t) shot.Channel(28 + t, shotTravels[t].samples);
        return shot.Write(folder / name);
    }
    std::string WriteFiveTravelShot(const std::string& name) { return WriteFiveTravelShot(name, travels); }

    void ExpectEveryTableWholeAtLaptopSize(const std::string& shot);

    CTimerView* Open(const std::string& path) {
        auto* document = dynamic_cast<CTimerDoc*>(app->OpenDocumentFile(path));
        return document ? dynamic_cast<CTimerView*>(document->GetFirstView()) : nullptr;
    }

    // The mouse moved over the chart's first plot area at time t.
    static void MoveMouseTo(CTimerView& view, double t) {
        platform::chart::ChartPanel& chart = *view.Chart();
        const platform::chart::ChartLayout& layout = chart.CurrentLayout();
        const auto& area = layout.areas.at(0);
        wxMouseEvent motion(wxEVT_MOTION);
        motion.m_x = static_cast<int>(layout.x.ToPixel(t) + 0.5);
        motion.m_y = static_cast<int>(area.y + area.h / 2);
        motion.SetEventObject(&chart);
        chart.GetEventHandler()->ProcessEvent(motion);
    }
    // The chart's cursor notification at exactly time t.
    static void CursorAt(CTimerView& view, double t) {
        ChartEvent event(platform::chart::EVT_CHART_CURSOR);
        event.data = platform::chart::DataPoint{0, 0, t, 0.0};
        event.SetEventObject(view.Chart());
        view.Chart()->GetEventHandler()->ProcessEvent(event);
    }
    // The overlay of THREE.DAT and ONE.DAT in the shot folder, in either order; its view.
    CTimerView* OpenThreeAndOne(bool threeFirst) {
        wxDocument* document = app->OpenOverlayDocument(
            threeFirst ? std::vector<std::string>{"THREE\t01/02/26", "ONE\t01/02/26"}
                       : std::vector<std::string>{"ONE\t01/02/26", "THREE\t01/02/26"});
        return document ? dynamic_cast<CTimerView*>(document->GetFirstView()) : nullptr;
    }
    // The chart's cursor notification at time t while the user drags from the last time.
    static void DragTo(CTimerView& view, double t) {
        ChartEvent event(platform::chart::EVT_CHART_CURSOR);
        event.data = platform::chart::DataPoint{0, 0, t, 0.0};
        event.dragging = true;
        event.SetEventObject(view.Chart());
        view.Chart()->GetEventHandler()->ProcessEvent(event);
    }
    static std::string Cell(CTimerView& view, int row, int column) {
        return view.Chart()->Model().tables.at(0).Cell(row, column).text;
    }

    // The sample the read-out reads at the time shown in its time cell.
    static int ShownIndex(CTimerView& view, double period) {
        const double t = std::atof(Cell(view, 1, tickwell::kReadoutTime).c_str());
        return std::max(0, static_cast<int>(std::trunc(t / period)) - 1);
    }

    // Picks the item of the top-level menu as the menu does when clicked.
    void PickMenuItem(const wxString& menuTitle, const wxString& itemText) {
        wxMenuBar* bar = app->mainFrame->GetMenuBar();
        ASSERT_NE(bar, nullptr);
        const int at = bar->FindMenu(menuTitle);
        ASSERT_NE(at, wxNOT_FOUND) << menuTitle;
        wxMenu* menu = bar->GetMenu(static_cast<std::size_t>(at));
        const int id = menu->FindItem(itemText);
        ASSERT_NE(id, wxNOT_FOUND) << itemText;
        menu->UpdateUI();
        ASSERT_TRUE(menu->IsEnabled(id)) << itemText;
        const wxMenuItem* item = menu->FindItem(id);
        EXPECT_TRUE(menu->SendEvent(id, item->IsCheckable() ? !item->IsChecked() : -1));
    }

    Travel travels[5];
};

TEST_F(GraphReadoutGuiTest, TheReadOutShowsEachTravelOfThePageInTravelOrder) {
    HC_REQUIRE_DISPLAY();
    CTimerView* view = Open(WriteFiveTravelShot("FIVE.DAT"));
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->Pages().graphMode, 1);
    const bool closed = view->GetDocument()->records.shotState.initiallyClosed != 0;
    ASSERT_TRUE(testsupport::WaitFor([&] { return view->Chart()->CurrentLayout().areas.size() > 0; }));

    MoveMouseTo(*view, 110.0);
    int index = ShownIndex(*view, kFastPeriod);
    ASSERT_GT(index, 1800);
    ASSERT_LT(index, 2600) << "inside every ramp";
    EXPECT_EQ(Cell(*view, 1, tickwell::kReadoutStroke),
              List({travels[0].Stroke(index, closed), travels[1].Stroke(index, closed), travels[2].Stroke(index, closed)}));
    EXPECT_EQ(Cell(*view, 1, tickwell::kReadoutVelocity),
              List({travels[0].Velocity(index, kFastPeriod), travels[1].Velocity(index, kFastPeriod),
                    travels[2].Velocity(index, kFastPeriod)}));

    // The second page lists T4 and T5: the read-out follows it.
    view->HandleViewKey(WXK_PAGEDOWN);
    ASSERT_EQ(view->Pages().graphPage, 1);
    MoveMouseTo(*view, 115.0);
    index = ShownIndex(*view, kFastPeriod);
    const std::string page2 = List({travels[3].Stroke(index, closed), travels[4].Stroke(index, closed)});
    EXPECT_EQ(Cell(*view, 1, tickwell::kReadoutStroke), page2);
    EXPECT_NE(page2, List({travels[3].Stroke(index, closed), travels[1].Stroke(index, closed)}));
    EXPECT_EQ(Cell(*view, 1, tickwell::kReadoutVelocity),
              List({travels[3].Velocity(index, kFastPeriod), travels[4].Velocity(index, kFastPeriod)}));
}

// A shot sampled every 0.5 ms laid over one sampled every 0.05 ms: each is
// drawn and read by its own rate.
TEST_F(GraphReadoutGuiTest, AnOverlayOfShotsAtDifferentRatesDrawsAndReadsEachByItsOwnRate) {
    HC_REQUIRE_DISPLAY();
    const auto write = [&](const std::string& name, std::uint8_t rate, int edge, int wave) {
        PlanBuilder plan;
        plan.RateFlags(rate);
        ShotFileBuilder shot;
        shot.SetForm(ShotFileBuilder::Form::Tickwell)
            .Type(1)
            .Plan(plan)
            .Channel(1, testsupport::ContactTrace(kSamples, {edge}, 255, 0))
            .Channel(25, testsupport::AnalogWave(kSamples, 150, 60, wave))
            .Channel(96, testsupport::AnalogWave(kSamples, 128, 100, wave))
            .Channel(28, travels[0].samples);
        shot.Write(folder / name);
        return shot;
    };
    write("FAST.DAT", 0, 2000, 700);
    write("SLOW.DAT", 0x40, 220, 300);
    const std::vector<std::uint16_t> slowCurrent = testsupport::AnalogWave(kSamples, 128, 100, 300);
    const std::vector<std::uint16_t> slowVoltage = testsupport::AnalogWave(kSamples, 150, 60, 300);
    auto* document = dynamic_cast<CTimerDoc*>(app->OpenOverlayDocument({"FAST\t01/02/26", "SLOW\t01/02/26"}));
    ASSERT_NE(document, nullptr);
    auto* view = dynamic_cast<CTimerView*>(document->GetFirstView());
    ASSERT_NE(view, nullptr);
    const platform::chart::ChartModel& chart = view->Chart()->Model();
    EXPECT_DOUBLE_EQ(chart.xAxis.max, 10000.0) << "the axis spans the longer shot";

    // The second shot's contact (its first page's second contact trace)
    // changes state where its analysis, which places its bars, says.
    const GraphState& graph = view->GetGraphState();
    const auto& contact = chart.traces.at(static_cast<std::size_t>(graph.contactFirstSubset - 1));
    double step = -1.0;
    for (std::size_t p = 1; p < contact.y.size() && step < 0; ++p)
        if (contact.y[p] != contact.y[0]) step = contact.x[p];
    const tickwell::AnalysisResults& slow = (*document->records.slots)[1].results;
    ASSERT_GT(slow.contactCount, 0);
    EXPECT_NEAR(step, 110.0, kSlowPeriod);
    EXPECT_NEAR(slow.contacts[0].closeMain, step, kSlowPeriod) << "the bar starts on the step";

    // At 110 ms each shot reads its own sample: index 2199 of the first, 219 of the second.
    CursorAt(*view, 110.0);
    const auto current = [](int sample) { return Format("%.2lf", std::abs(sample - 128) * 0.164); };
    EXPECT_EQ(Cell(*view, 2, tickwell::kReadoutCurrent), current(slowCurrent[219]));
    EXPECT_EQ(Cell(*view, 2, tickwell::kReadoutVoltage), std::to_string(slowVoltage[219]));
    EXPECT_EQ(Cell(*view, 1, tickwell::kReadoutCurrent),
              current(testsupport::AnalogWave(kSamples, 128, 100, 700)[2199]));
    // Beyond the shorter shot (600 ms) the longer (6000 ms) still reads; past
    // a shot's last sample its cells are blank.
    // At 3300 ms the shorter shot's sample number passes 16 bits: wrapped,
    // it would name an early sample of it.
    for (const double t : {3000.0, 3300.0}) {
        CursorAt(*view, t);
        EXPECT_FALSE(Cell(*view, 2, tickwell::kReadoutStroke).empty()) << t;
        EXPECT_EQ(Cell(*view, 1, tickwell::kReadoutStroke), "") << t;
        EXPECT_EQ(Cell(*view, 1, tickwell::kReadoutCurrent), "") << t;
    }
    CursorAt(*view, 7000.0);
    EXPECT_EQ(Cell(*view, 2, tickwell::kReadoutStroke), "");
}

// Two five-travel shots of different travels laid over each other, the
// second with two contacts more, so that its travels lie elsewhere in its
// directory: on each page every shot's row reads that shot's own travels.
TEST_F(GraphReadoutGuiTest, AnOverlayOfFiveTravelShotsReadsEachShotsOwnTravelsOnEveryPage) {
    HC_REQUIRE_DISPLAY();
    Travel others[5];
    const int slopes[5] = {3, 7, 5, 1, 6};
    for (int t = 0; t < 5; ++t) {
        others[t].samples = testsupport::TravelRamp(kSamples, 1700, 2500, 300, 300 + 700 * slopes[t]);
    }
    WriteFiveTravelShot("FIRST.DAT", travels);
    WriteFiveTravelShot("SECOND.DAT", others, 3);
    auto* document = dynamic_cast<CTimerDoc*>(app->OpenOverlayDocument({"FIRST\t01/02/26", "SECOND\t01/02/26"}));
    ASSERT_NE(document, nullptr);
    auto* view = dynamic_cast<CTimerView*>(document->GetFirstView());
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(document->Kind(), tickwell::DocKind::Overlay);
    ASSERT_TRUE(testsupport::WaitFor([&] { return view->Chart()->CurrentLayout().areas.size() > 0; }));
    const Travel* shots[2] = {travels, others};
    const bool closed[2] = {(*document->records.slots)[0].state.initiallyClosed != 0,
                            (*document->records.slots)[1].state.initiallyClosed != 0};

    // The overlay's pages: T1 on the first, T2 on the second, T3 on the
    // third, T1-T3 on the coil page.
    const struct {
        int page;
        std::vector<int> shownTravels;
    } pages[] = {{0, {0}}, {1, {1}}, {2, {2}}, {kCoilGraphPage, {0, 1, 2}}};
    for (const auto& page : pages) {
        SCOPED_TRACE(page.page);
        for (int press = 0; press < kGraphPageCount && view->Pages().graphPage != page.page; ++press) {
            view->HandleViewKey(WXK_PAGEDOWN);
        }
        ASSERT_EQ(view->Pages().graphPage, page.page);
        // Half a sample period off a sample's start, so that the time shown
        // to three decimals names the sample read.
        CursorAt(*view, 112.025);
        const int index = ShownIndex(*view, kFastPeriod);
        ASSERT_GT(index, 1800);
        ASSERT_LT(index, 2500) << "inside every ramp";
        for (int k = 0; k < 2; ++k) {
            std::vector<double> strokes;
            for (int t : page.shownTravels) strokes.push_back(shots[k][t].Stroke(index, closed[k]));
            EXPECT_EQ(Cell(*view, k + 1, tickwell::kReadoutStroke),
                      strokes.size() == 1 ? Format("%3.2lf", strokes[0]) : List(strokes))
                << "shot " << k + 1;
            // An overlay shot's velocity is that of the page's first travel.
            const double velocity = shots[k][page.shownTravels[0]].Velocity(index, kFastPeriod);
            const std::string speed = Cell(*view, k + 1, tickwell::kReadoutVelocity);
            EXPECT_EQ(speed.substr(0, speed.find(',')),
                      strokes.size() == 1 ? Format("%3.2lf", velocity) : "(" + Format("%3.2lf", velocity))
                << "shot " << k + 1;
        }
    }
}

// A CLOSE shot of contact 1, V1, I1 and the fixture's travels T1 up to
// `travelCount`; pages 1-4 list what `pages` gives: for each, its voltage,
// current and travel numbers (a contact on every page).
struct PageChannels {
    bool voltage = false, current = false;
    std::vector<int> travels;
};

// Pages that show T2 only, T3 only, no travel, V1 only and I1 only, paged to
// after the travel pages, in a single shot and an overlay of a three-travel
// and a one-travel shot in either order: every cell equals the trace drawn at
// that time (a single shot's page without a travel reads 0.00, an overlay row
// without that travel is blank), and a Manual Velocity drag either way reads
// each row's own move.
TEST_F(GraphReadoutGuiTest, EveryReadoutCellOfEveryPageIsThatOfItsOwnTraces) {
    HC_REQUIRE_DISPLAY();
    const auto write = [&](const std::string& name, int travelCount, const std::vector<PageChannels>& pages) {
        PlanBuilder plan;
        for (int page = 0; page < static_cast<int>(pages.size()); ++page) {
            PageSlot(plan, page, 0, 1);
            if (pages[page].voltage) PageSlot(plan, page, 12, 1);
            if (pages[page].current) PageSlot(plan, page, 14, 1);
            for (std::size_t t = 0; t < pages[page].travels.size(); ++t)
                PageSlot(plan, page, 16 + static_cast<int>(t), pages[page].travels[t]);
        }
        ShotFileBuilder shot;
        shot.SetForm(ShotFileBuilder::Form::Tickwell).Type(1).Plan(plan);
        shot.Channel(1, testsupport::ContactTrace(kSamples, {2000}, 255, 0))
            .Channel(25, testsupport::AnalogWave(kSamples, 150, 60, 700))
            .Channel(96, testsupport::AnalogWave(kSamples, 128, 100, 900));
        for (int t = 0; t < travelCount; ++t) shot.Channel(28 + t, travels[t].samples);
        return shot.Write(folder / name);
    };
    const std::vector<double> times = {60.0, 105.025, 112.025, 300.0};
    const std::vector<std::uint16_t> voltage = testsupport::AnalogWave(kSamples, 150, 60, 700);
    const std::vector<std::uint16_t> current = testsupport::AnalogWave(kSamples, 128, 100, 900);
    const auto amperes = [&](int i) { return Format("%.2lf", std::abs(current[i] - 128) * 0.164); };
    const auto list = [](const std::vector<std::string>& values) {
        if (values.size() == 1) return values[0];
        std::string text = "(";
        for (std::size_t i = 0; i < values.size(); ++i) text += (i ? ", " : "") + values[i];
        return text + ")";
    };

    // Single shots: each page's cells, paged to in order.
    const std::vector<PageChannels> layouts[] = {
        {{true, true, {1, 2, 3}}, {false, false, {2}}, {false, false, {3}}, {true, false, {}}},
        {{true, true, {1, 2, 3}}, {true, false, {}}, {false, true, {}}, {false, false, {3, 1}}}};
    for (std::size_t l = 0; l < std::size(layouts); ++l) {
        CTimerView* view = Open(write("PAGES" + std::to_string(l) + ".DAT", 3, layouts[l]));
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(testsupport::WaitFor([&] { return view->Chart()->CurrentLayout().areas.size() > 0; }));
        const bool closed = view->GetDocument()->records.shotState.initiallyClosed != 0;
        for (int page = 0; page < static_cast<int>(layouts[l].size()); ++page) {
            SCOPED_TRACE("layout " + std::to_string(l) + ", page " + std::to_string(page + 1));
            ASSERT_EQ(view->Pages().graphPage, page);
            const PageChannels& shown = layouts[l][page];
            for (const double t : times) {
                CursorAt(*view, t);
                const int i = ShownIndex(*view, kFastPeriod);
                SCOPED_TRACE(i);
                EXPECT_EQ(Cell(*view, 1, tickwell::kReadoutVoltage), shown.voltage ? std::to_string(voltage[i]) : "0");
                EXPECT_EQ(Cell(*view, 1, tickwell::kReadoutCurrent), shown.current ? amperes(i) : "0.00");
                std::vector<std::string> strokes, speeds;
                for (int n : shown.travels) {
                    strokes.push_back(Format("%3.2lf", travels[n - 1].Stroke(i, closed)));
                    speeds.push_back(Format("%3.2lf", travels[n - 1].Velocity(i, kFastPeriod)));
                }
                EXPECT_EQ(Cell(*view, 1, tickwell::kReadoutStroke), strokes.empty() ? "0.00" : list(strokes));
                EXPECT_EQ(Cell(*view, 1, tickwell::kReadoutVelocity), speeds.empty() ? "0.00" : list(speeds));
            }
            view->HandleViewKey(WXK_PAGEDOWN);
        }
        EXPECT_TRUE(view->GetDocument()->GetDocumentManager()->CloseDocument(view->GetDocument(), true));
    }

    // Overlays of a three-travel and a one-travel shot: T1, T2 and T3 pages, then the coil page.
    write("THREE.DAT", 3, {{true, true, {1, 2, 3}}});
    write("ONE.DAT", 1, {{true, true, {1}}});
    for (const bool threeFirst : {true, false}) {
        SCOPED_TRACE(threeFirst ? "three first" : "one first");
        CTimerView* view = OpenThreeAndOne(threeFirst);
        ASSERT_NE(view, nullptr);
        auto* document = dynamic_cast<CTimerDoc*>(view->GetDocument());
        ASSERT_TRUE(testsupport::WaitFor([&] { return view->Chart()->CurrentLayout().areas.size() > 0; }));
        const int threeRow = threeFirst ? 1 : 2, oneRow = threeFirst ? 2 : 1;
        const bool closed = (*document->records.slots)[0].state.initiallyClosed != 0;
        const struct {
            int page;
            std::vector<int> travels;
        } pages[] = {{0, {1}}, {1, {2}}, {2, {3}}, {kCoilGraphPage, {1, 2, 3}}};
        for (const auto& page : pages) {
            SCOPED_TRACE("page " + std::to_string(page.page + 1));
            while (view->Pages().graphPage != page.page) view->HandleViewKey(WXK_PAGEDOWN);
            for (const double t : times) {
                CursorAt(*view, t);
                const int i = ShownIndex(*view, kFastPeriod);
                SCOPED_TRACE(i);
                std::vector<std::string> strokes, oneStrokes, speeds, oneSpeeds;
                for (std::size_t k = 0; k < page.travels.size(); ++k) {
                    const int n = page.travels[k];
                    strokes.push_back(Format("%3.2lf", travels[n - 1].Stroke(i, closed)));
                    speeds.push_back(Format("%3.2lf", travels[n - 1].Velocity(i, kFastPeriod)));
                    oneStrokes.push_back(n == 1 ? strokes.back() : "");
                    oneSpeeds.push_back(n == 1 ? speeds.back() : "");
                }
                EXPECT_EQ(Cell(*view, threeRow, tickwell::kReadoutStroke), list(strokes));
                EXPECT_EQ(Cell(*view, threeRow, tickwell::kReadoutVelocity), list(speeds));
                const bool hasAny = page.travels[0] == 1;
                EXPECT_EQ(Cell(*view, oneRow, tickwell::kReadoutStroke), hasAny ? list(oneStrokes) : "");
                EXPECT_EQ(Cell(*view, oneRow, tickwell::kReadoutVelocity), hasAny ? list(oneSpeeds) : "");
            }
            // A Manual Velocity drag either way: each row its own move.
            if (!(view->measureMode != 0)) PickMenuItem("Display", "Measure Mode");
            for (const auto& [from, to] : {std::pair{100.025, 115.025}, std::pair{115.025, 100.025}}) {
                CursorAt(*view, from);
                const int a = ShownIndex(*view, kFastPeriod);
                DragTo(*view, to);
                const int b = static_cast<int>(std::trunc(to / kFastPeriod)) - 1;
                std::vector<std::string> moves, oneMoves;
                for (int n : page.travels) {
                    moves.push_back("\xCE\x94 " + Format("%3.2lf", std::fabs(travels[n - 1].Stroke(b, closed) -
                                                                             travels[n - 1].Stroke(a, closed))));
                    oneMoves.push_back(n == 1 ? moves.back() : "");
                }
                EXPECT_EQ(Cell(*view, threeRow, tickwell::kReadoutStroke), list(moves)) << from;
                EXPECT_EQ(Cell(*view, oneRow, tickwell::kReadoutStroke), page.travels[0] == 1 ? list(oneMoves) : "")
                    << from;
            }
            PickMenuItem("Display", "Measure Mode");
            ASSERT_FALSE((view->measureMode != 0));
        }
        EXPECT_TRUE(document->GetDocumentManager()->CloseDocument(document, true));
    }
}

// A shot of the overlay read-out table: its units, travels (each at its
// own speed and stroke), velocity method and manual stroke, with or without
// V1 and I1. Its plan lays out its pages as the overlay does: V1, I1 and T1
// on page 1, T2 on page 2, T3 on page 3.
struct RowShot {
    const char* name;
    std::uint16_t units;
    int travels;
    std::uint16_t velocityMode;
    double velocityConstant;
    double manualStroke;  // stored units; 0: none
    bool analogs;
};

// The numbers of a stroke or velocity cell ("v" or "(v1, v2, ...)", each
// perhaps after the measuring prefix); a blank value is none.
std::vector<std::optional<double>> CellValues(std::string text) {
    std::vector<std::optional<double>> values;
    if (text.empty()) return values;
    if (text.front() == '(') text = text.substr(1, text.size() - 2);
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(", ", start);
        std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (item.rfind("\xCE\x94 ", 0) == 0) item = item.substr(3);
        values.push_back(item.empty() ? std::nullopt : std::optional<double>(std::atof(item.c_str())));
        if (comma == std::string::npos) break;
        start = comma + 2;
    }
    return values;
}

// Ordered overlay pairs of shots that differ in units, travels, velocity
// method (distance over time, C over time, C x distance over stroke, C over
// C2) and manual stroke: on each page, at several times and in a Manual
// Velocity drag either way, each row's voltage, current, strokes and
// velocities are those of its shot alone, in the units of the shot shown
// (the first); a channel or travel the row's shot lacks is blank.
TEST_F(GraphReadoutGuiTest, EachOverlayRowReadsAndMeasuresAsItsShotAlone) {
    HC_REQUIRE_DISPLAY();
    const RowShot shots[] = {{"ENG3", kUnitsEnglish, 3, 0, 0.0, 0.0, true},
                             {"MET1", kUnitsMetric, 1, 2, 7.0, 0.0, false},
                             {"MET3", kUnitsMetric, 3, 2, 5.0, 3.0, true},
                             {"ENG1", kUnitsEnglish, 1, 1, 40.0, 0.0, true},
                             {"DEG3", kUnitsDegrees, 3, 3, 12.0, 0.0, false}};
    const auto write = [&](const RowShot& row) {
        PlanBuilder plan;
        plan.Units(row.units).VelocityMode(row.velocityMode, row.velocityConstant);
        plan.F64(2028, 4.0);  // C2 of the fourth method
        if (row.manualStroke != 0.0) plan.ManualStroke(row.manualStroke);
        for (int operation : {0, 1}) plan.TravelPoint(operation, 1, 1, 25.0, 0).TravelPoint(operation, 2, 1, 75.0, 0);
        PageSlot(plan, 0, 0, 1);
        PageSlot(plan, 0, 12, 1);
        PageSlot(plan, 0, 14, 1);
        for (int t = 0; t < 3; ++t) PageSlot(plan, t, 16, t + 1);
        ShotFileBuilder shot;
        shot.SetForm(ShotFileBuilder::Form::Tickwell).Type(1).Plan(plan);
        shot.Channel(1, testsupport::ContactTrace(kSamples, {2000}, 255, 0));
        if (row.analogs) {
            shot.Channel(25, testsupport::AnalogWave(kSamples, 150, 60, 700))
                .Channel(96, testsupport::AnalogWave(kSamples, 128, 100, 900));
        }
        // Each travel its own stroke, so that the third method's stroke is the travel's own.
        for (int t = 0; t < row.travels; ++t)
            shot.Channel(28 + t, testsupport::TravelRamp(kSamples, 1800, 2600, 100, 100 + 800 * (t + 2)));
        shot.Write(folder / (std::string(row.name) + ".DAT"));
    };
    constexpr double kTimes[] = {60.025, 105.025, 112.025};
    constexpr std::pair<double, double> kDrags[] = {{100.025, 115.025}, {115.025, 100.025}};
    using Cells = std::vector<std::string>;  // voltage, current, stroke, velocity at each time, then each drag
    const auto readPage = [&](CTimerView& view, int row) {
        Cells cells;
        if (view.measureMode != 0) PickMenuItem("Display", "Measure Mode");
        for (const double t : kTimes) {
            CursorAt(view, t);
            for (int column : {tickwell::kReadoutVoltage, tickwell::kReadoutCurrent, tickwell::kReadoutStroke,
                               tickwell::kReadoutVelocity})
                cells.push_back(Cell(view, row, column));
        }
        PickMenuItem("Display", "Measure Mode");
        for (const auto& [from, to] : kDrags) {
            CursorAt(view, from);
            DragTo(view, to);
            cells.push_back(Cell(view, row, tickwell::kReadoutStroke));
            cells.push_back(Cell(view, row, tickwell::kReadoutVelocity));
        }
        PickMenuItem("Display", "Measure Mode");
        return cells;
    };
    const auto showPage = [](CTimerView& view, int page) {
        for (int press = 0; press < kGraphPageCount && view.Pages().graphPage != page; ++press)
            view.HandleViewKey(WXK_PAGEDOWN);
        return view.Pages().graphPage == page;
    };

    // Each shot alone: its pages of T1, T2 and T3.
    std::map<std::string, std::vector<Cells>> alone;
    for (const RowShot& row : shots) {
        write(row);
        CTimerView* view = Open((folder / (std::string(row.name) + ".DAT")));
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(testsupport::WaitFor([&] { return view->Chart()->CurrentLayout().areas.size() > 0; }));
        for (int page = 0; page < row.travels; ++page) {
            ASSERT_TRUE(showPage(*view, page));
            alone[row.name].push_back(readPage(*view, 1));
        }
        EXPECT_TRUE(view->GetDocument()->GetDocumentManager()->CloseDocument(view->GetDocument(), true));
    }

    const std::pair<int, int> pairs[] = {{0, 1}, {1, 0}, {2, 3}, {3, 2}, {0, 4}, {4, 2}};
    for (const auto& [first, second] : pairs) {
        const RowShot* pair[2] = {&shots[first], &shots[second]};
        SCOPED_TRACE(std::string(pair[0]->name) + " + " + pair[1]->name);
        auto* document = dynamic_cast<CTimerDoc*>(app->OpenOverlayDocument(
            {std::string(pair[0]->name) + "\t01/02/26", std::string(pair[1]->name) + "\t01/02/26"}));
        ASSERT_NE(document, nullptr);
        auto* view = dynamic_cast<CTimerView*>(document->GetFirstView());
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(testsupport::WaitFor([&] { return view->Chart()->CurrentLayout().areas.size() > 0; }));
        const UnitSystemInfo& shown = GetUnitSystemInfo(pair[0]->units);
        for (int page = 0; page < 3; ++page) {
            ASSERT_TRUE(showPage(*view, page));
            for (int k = 0; k < 2; ++k) {
                const RowShot& row = *pair[k];
                SCOPED_TRACE(std::string(row.name) + ", page " + std::to_string(page + 1));
                const Cells now = readPage(*view, k + 1);
                if (page >= row.travels) {
                    for (const std::string& cell : now) EXPECT_EQ(cell, "") << "a travel the shot lacks";
                    continue;
                }
                const Cells& own = alone[row.name][static_cast<std::size_t>(page)];
                ASSERT_EQ(now.size(), own.size());
                // Counts meet the shown units: distances and velocities by their own ratios.
                const UnitSystemInfo& units = GetUnitSystemInfo(row.units);
                const double distanceRatio =
                    (units.countsPerUnit / units.displayFactor) / (shown.countsPerUnit / shown.displayFactor);
                const double velocityRatio =
                    (units.countsPerUnit * units.velocityScale) / (shown.countsPerUnit * shown.velocityScale);
                for (std::size_t c = 0; c < own.size(); ++c) {
                    const bool analog = c < 4 * std::size(kTimes) && c % 4 < 2;
                    if (analog) {
                        // Page 1's V1 and I1; a shot without them is blank, as is every other page's.
                        EXPECT_EQ(now[c], page == 0 && row.analogs ? own[c] : "") << "cell " << c;
                        continue;
                    }
                    const bool stroke = c < 4 * std::size(kTimes) ? c % 4 == 2 : c % 2 == 0;
                    const double ratio = stroke ? 1.0 / distanceRatio : 1.0 / velocityRatio;
                    const auto values = CellValues(now[c]);
                    const auto ownValues = CellValues(own[c]);
                    ASSERT_EQ(values.size(), 1u) << now[c];
                    ASSERT_EQ(ownValues.size(), 1u) << own[c];
                    ASSERT_TRUE(values[0] && ownValues[0]) << now[c] << " / " << own[c];
                    if (ratio == 1.0) {
                        EXPECT_EQ(now[c], own[c]) << "cell " << c;
                    } else {
                        EXPECT_NEAR(*values[0], *ownValues[0] / ratio, 0.006 / ratio + 0.006) << "cell " << c << ": " << now[c] << " / " << own[c];
                    }
                }
            }
        }
        EXPECT_TRUE(document->GetDocumentManager()->CloseDocument(document, true));
    }
}

// A three-travel and a one-travel shot overlaid, in either order, in a
// 1180 x 800 and a 1600 x 1200 frame: every read-out cell shows whole, on each
// page, the cursor on the ramps and in a Manual Velocity drag. With
// HC_SCREENSHOT_DIR set, each chart is saved there as a PNG to look at.
TEST_F(GraphReadoutGuiTest, AnOverlayOfThreeTravelsAndOneShowsEveryReadoutCellWhole) {
    HC_REQUIRE_DISPLAY();
    WriteFiveTravelShot("THREE.DAT");
    {
        PlanBuilder plan;
        PageSlot(plan, 0, 0, 1);
        PageSlot(plan, 0, 16, 1);
        ShotFileBuilder shot;
        shot.SetForm(ShotFileBuilder::Form::Tickwell).Type(1).Plan(plan);
        shot.Channel(1, testsupport::ContactTrace(kSamples, {2000}, 255, 0)).Channel(28, travels[3].samples);
        shot.Write(folder / "ONE.DAT");
    }
    for (const bool threeFirst : {true, false}) {
        for (const wxSize frame : {wxSize(1180, 800), wxSize(1600, 1200)}) {
            const std::string where = std::string(threeFirst ? "three first, " : "one first, ") +
                                      std::to_string(frame.x) + " x " + std::to_string(frame.y);
            CTimerView* view = OpenThreeAndOne(threeFirst);
            ASSERT_NE(view, nullptr);
            wxDocument* document = view->GetDocument();
            app->mainFrame->SetSize(frame);
            platform::chart::ChartPanel& chart = *view->Chart();
            ASSERT_TRUE(testsupport::WaitFor([&] {
                return chart.IsShownOnScreen() && chart.GetSize().x > frame.x * 3 / 4 && chart.GetSize().x <= frame.x;
            })) << where;
            for (int page = 0; page < kGraphPageCount; ++page) {
                while (view->Pages().graphPage != page) view->HandleViewKey(WXK_PAGEDOWN);
                for (const bool measure : {false, true}) {
                    if ((view->measureMode != 0) != measure) PickMenuItem("Display", "Measure Mode");
                    CursorAt(*view, 100.025);
                    if (measure) DragTo(*view, 130.025);
                    else CursorAt(*view, 112.025);
                    for (const std::string& cut : testsupport::CutTableCells(chart.Model(), chart.CurrentLayout(), 0))
                        ADD_FAILURE() << "cut: " << cut << ", page " << page + 1 << ", " << where;
                }
                if (page == kCoilGraphPage)
                    testsupport::SaveScreenshot(&chart, "tw-overlay-" + std::to_string(frame.x) +
                                                            (threeFirst ? "-three" : "-one"));
            }
            if (view->measureMode != 0) PickMenuItem("Display", "Measure Mode");
            EXPECT_TRUE(document->GetDocumentManager()->CloseDocument(document, true));
        }
    }
}

// The built-in plan gives every channel the colour of the default
// background: its traces are still drawn, off the background.
TEST_F(GraphReadoutGuiTest, APageOfAShotUnderTheBuiltInPlanShowsItsTraces) {
    HC_REQUIRE_DISPLAY();
    std::string unused;
    const TestPlanRecord builtIn = DefaultTestPlan(unused);
    ASSERT_EQ(+builtIn.channelDisplay[28].colourIndex, 7);
    PlanBuilder plan;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&builtIn);
    for (std::size_t i = 0; i < 5491; ++i) plan.U8(i, bytes[i]);
    ShotFileBuilder shot;
    shot.SetForm(ShotFileBuilder::Form::Tickwell)
        .Type(1)
        .Plan(plan)
        .Channel(25, testsupport::AnalogWave(kSamples, 150, 60, 700))
        .Channel(28, travels[0].samples);
    CTimerView* view = Open(shot.Write(folder / "BUILTIN.DAT"));
    ASSERT_NE(view, nullptr);
    const std::string path = folder / "PAGE1.BMP";
    view->SaveGraphPageBitmap(path, 0);
    const auto image = platform::image::LoadImageFile(path);
    ASSERT_TRUE(image);
    // The traces take black, the last palette entry off the grey background,
    // and cross the plot; nothing else inside the plot is dark.
    const auto dark = [](std::uint32_t rgb) {
        return (rgb >> 16 & 0xFF) < 0x60 && (rgb >> 8 & 0xFF) < 0x60 && (rgb & 0xFF) < 0x60;
    };
    int rowsWithTrace = 0;
    for (int y = image->height / 10; y < image->height * 8 / 10; ++y) {
        bool marked = false;
        for (int x = image->width / 5; x < image->width * 4 / 5 && !marked; ++x) marked = dark(image->At(x, y));
        rowsWithTrace += marked;
    }
    EXPECT_GT(rowsWithTrace, image->height / 3) << "the traces run down the upright page";
}

// In a 1366 x 768 main window the chart's text - axis numbers, the read-out's
// heading, the results box - is no smaller than the desktop's small text, and
// every table that grew with it stands whole inside the chart, clear of the
// other tables and of the plot, its texts inside its cells as drawn on the
// window, on both pages of the shot; also for a shot of 24 contacts with
// resistors, whose results box has more rows than the chart is high.
TEST_F(GraphReadoutGuiTest, InALaptopSizedWindowTheChartTextIsReadableAndEveryTableWhole) {
    HC_REQUIRE_DISPLAY();
    for (const int contacts : {1, 24}) {
        SCOPED_TRACE(contacts);
        ExpectEveryTableWholeAtLaptopSize(WriteFiveTravelShot(contacts == 1 ? "FIVE.DAT" : "MANY.DAT", travels,
                                                              contacts, contacts > 1));
    }
}

void GraphReadoutGuiTest::ExpectEveryTableWholeAtLaptopSize(const std::string& shot) {
    CTimerView* view = Open(shot);
    ASSERT_NE(view, nullptr);
    app->mainFrame->SetSize(1366, 768);
    platform::chart::ChartPanel& chart = *view->Chart();
    // The chart fills the document's window inside the frame.
    ASSERT_TRUE(testsupport::WaitFor([&] {
        const wxSize size = chart.GetSize();
        return chart.IsShownOnScreen() && size.x > 1200 && size.x <= 1366 && size.y > 400 && size.y < 768;
    })) << chart.GetSize().x << " x " << chart.GetSize().y;
    const double smallText = platform::chart::DesktopSmallTextSize();
    const auto overlap = [](const platform::chart::RectF& a, const platform::chart::RectF& b) {
        return a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() && b.y < a.Bottom();
    };

    for (int page = 0; page < 2; ++page) {
        const platform::chart::ChartLayout& layout = chart.CurrentLayout();
        ASSERT_EQ(layout.tables.size(), 3u) << "read-out, page title and results box";
        EXPECT_GE(layout.fontSize, smallText - 1e-9) << "axis numbers, page " << page;
        EXPECT_GT(layout.plot.w, layout.width / 2) << "the traces keep most of the width";
        for (std::size_t i = 0; i < layout.tables.size(); ++i) {
            const platform::chart::TableLayout& table = layout.tables[i];
            ASSERT_TRUE(table.shown) << i;
            EXPECT_GE(table.fontSize, smallText - 1e-9) << "table " << i << ", page " << page;
            EXPECT_TRUE(table.rect.x >= 0 && table.rect.y >= 0 && table.rect.Right() <= layout.width &&
                        table.rect.Bottom() <= layout.height)
                << "table " << i << " cut off, page " << page;
            EXPECT_FALSE(overlap(table.rect, layout.plot)) << "table " << i << " on the plot, page " << page;
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(overlap(table.rect, layout.tables[j].rect)) << i << " on " << j << ", page " << page;
        }
        // The results box's texts end inside their cells as shown: the strip
        // just inside the right edge of each of its blocks of rows holds no ink.
        chart.Update();
        const platform::chart::TableLayout& results = layout.tables[2];
        const platform::chart::RectF& box = results.rect;
        const int rows = chart.Model().tables.at(2).rows;
        const int blocks = results.Blocks(rows);
        for (int block = 0; block < blocks; ++block) {
            const int right = static_cast<int>(box.x + (blocks > 1 ? (block + 1) * results.blockWidth : box.w));
            const wxImage strip = testsupport::ShownImage(
                &chart, wxRect(right - 3, static_cast<int>(box.y) + 2, 2, static_cast<int>(box.h) - 4));
            int inked = 0;
            for (int y = 0; y < strip.GetHeight(); ++y)
                for (int x = 0; x < strip.GetWidth(); ++x)
                    inked += strip.GetRed(x, y) < 0xC0 || strip.GetGreen(x, y) < 0xC0 || strip.GetBlue(x, y) < 0xC0;
            EXPECT_EQ(inked, 0) << "a text of the results box runs into its edge, block " << block << ", page " << page;
        }
        // Every row of the results box, the last contact's and resistor's among them, lies inside the chart.
        for (int r = 0; r < rows; ++r) {
            const platform::chart::RectF cell = results.CellRect(r, 1);
            EXPECT_TRUE(cell.x >= 0 && cell.y >= 0 && cell.Right() <= layout.width && cell.Bottom() <= layout.height)
                << "results row " << r << " cut off, page " << page;
        }
        view->HandleViewKey(WXK_PAGEDOWN);
    }
    wxDocument* document = view->GetDocument();
    EXPECT_TRUE(document->GetDocumentManager()->CloseDocument(document, true));
}

TEST_F(GraphReadoutGuiTest, ExportTextScaleToFitAndResistorThresholdsAreOnTheMenus) {
    HC_REQUIRE_DISPLAY();
    CTimerView* view = Open(WriteFiveTravelShot("FIVE.DAT"));
    ASSERT_NE(view, nullptr);

    const std::string exported = folder / "FIVE.TXT";
    ui->fileAnswers = {exported};
    PickMenuItem("File", "Export Text...");
    ASSERT_EQ(ui->fileRequests.size(), 1u);
    EXPECT_EQ(ui->fileRequests[0].defaultExt, "txt");
    EXPECT_EQ(testsupport::ReadFile(exported), testsupport::ReadFile(TW_VIEW_GOLDEN_DIR "/five_travel_export.txt"));

    PickMenuItem("Display", "Scale to Fit");
    EXPECT_TRUE(view->FitToWindow());
    PickMenuItem("Display", "Scale to Fit");
    EXPECT_FALSE(view->FitToWindow()) << "the fixed page is the default and comes back";

    PickMenuItem("File", "Resistor Thresholds...");
    ASSERT_FALSE(ui->shown.empty());
    EXPECT_EQ(ui->shown.back().text.rfind("Contacts", 0), 0u) << ui->shown.back().text;
}

}  // namespace

// A manual stroke of 3.0 in. over T1 of 2.0 in. and T2 of 4.0 in., the page
// listing T2 first: each travel reads by its own factor (1.5 and 0.75), so
// both read the manual stroke at the open position and each its own scaled
// speed on its ramp; the traces keep the measured distances.
TEST_F(GraphReadoutGuiTest, EachTravelOfAManualStrokeShotReadsByItsOwnFactor) {
    HC_REQUIRE_DISPLAY();
    PlanBuilder plan;
    plan.ManualStroke(3.0);
    PageSlot(plan, 0, 0, 1);
    PageSlot(plan, 0, 16, 2);
    PageSlot(plan, 0, 17, 1);
    ShotFileBuilder shot;
    shot.SetForm(ShotFileBuilder::Form::Tickwell)
        .Type(1)
        .Plan(plan)
        .Channel(1, testsupport::ContactTrace(kSamples, {2300}, 255, 0))
        .Channel(28, testsupport::TravelRamp(kSamples, 2000, 2400, 1000, 1400))
        .Channel(29, testsupport::TravelRamp(kSamples, 2000, 2800, 1000, 1800));
    CTimerView* view = Open(shot.Write(folder / "MANUAL.DAT"));
    ASSERT_NE(view, nullptr);
    CursorAt(*view, 50.0);
    EXPECT_EQ(Cell(*view, 1, tickwell::kReadoutStroke), "(3.00, 3.00)");
    CursorAt(*view, 110.0);
    EXPECT_EQ(Cell(*view, 1, tickwell::kReadoutVelocity), "(6.25, 12.50)");
    const platform::chart::Trace& t2 = view->Chart()->Model().traces.at(0);
    ASSERT_FALSE(t2.y.empty());
    EXPECT_FLOAT_EQ(std::fabs(t2.y[0]), 4.0f) << "T2 drawn at its measured 4.0 in.";
}

namespace {

using testsupport::VelocityPlanShot;

// The generated shots in every ordered pair: alone, each shot's
// Velocity cell at the cursor reads each travel's ramp speed and a Manual
// Velocity drag either way its method's value worked out from that travel's
// ramp; overlaid (T1 on the first page, T2 on the second), every row reads
// the same values converted into the document's (first shot's) units, as
// that shot alone does, and a travel its shot lacks is blank.
TEST_F(GraphReadoutGuiTest, EveryOverlayRowReadsItsOwnPlansVelocityInTheDocumentsUnits) {
    HC_REQUIRE_DISPLAY();
    constexpr double kTimes[] = {150.025, 222.525, 290.025};
    constexpr std::pair<double, double> kDrags[] = {{170.025, 200.025}, {200.025, 170.025}, {120.025, 280.025}};
    const std::vector<VelocityPlanShot>& shots = testsupport::VelocityPlanShots();
    using Values = std::map<int, std::vector<double>>;  // by travel, each time and drag in turn
    // The row's values of the travels the page lists in its cell, in order.
    const auto readRow = [&](CTimerView& view, int row, const VelocityPlanShot& shot, std::uint16_t shown,
                             const std::vector<int>& listed, const std::string& where) {
        Values values;
        const double ratio = VelocityPlanShot::VelocityRatio(shot.units, shown);
        const double tolerance = 0.0051 + 1e-9 * ratio;
        const auto expect = [&](const std::function<double(int)>& value, const std::string& what) {
            const std::string text = Cell(view, row, tickwell::kReadoutVelocity);
            // A cell that lists no value of the row is blank.
            std::vector<std::optional<double>> cell = CellValues(text);
            if (cell.empty()) cell.resize(listed.size());
            ASSERT_EQ(cell.size(), listed.size()) << shot.name << " " << where << " " << what << ": " << text;
            for (std::size_t j = 0; j < listed.size(); ++j) {
                const int k = listed[j];
                if (k >= shot.Travels()) {
                    EXPECT_FALSE(cell[j].has_value()) << shot.name << " " << where << " " << what << ": " << text;
                    continue;
                }
                ASSERT_TRUE(cell[j].has_value()) << shot.name << " " << where << " " << what << ": " << text;
                EXPECT_NEAR(*cell[j], VelocityPlanShot::Shown(value(k) * ratio),
                            tolerance + VelocityPlanShot::Rounding(*cell[j]))
                    << shot.name << " T" << k + 1 << " " << where << " " << what << ": " << text;
                values[k].push_back(*cell[j]);
            }
        };
        if (view.measureMode != 0) PickMenuItem("Display", "Measure Mode");
        for (const double t : kTimes) {
            CursorAt(view, t);
            expect([&](int k) { return shot.Speed(k); }, "at " + std::to_string(t));
        }
        PickMenuItem("Display", "Measure Mode");
        for (const auto& [from, to] : kDrags) {
            CursorAt(view, from);
            DragTo(view, to);
            expect([&](int k) { return shot.DragVelocity(std::abs(to - from), k); },
                   "drag " + std::to_string(from) + " to " + std::to_string(to));
        }
        PickMenuItem("Display", "Measure Mode");
        return values;
    };

    std::map<std::string, Values> alone;
    for (const VelocityPlanShot& shot : shots) {
        shot.File(ShotFileBuilder::Form::Tickwell).Write(folder / shot.FileName());
        CTimerView* view = Open(folder / shot.FileName());
        ASSERT_NE(view, nullptr) << shot.name;
        std::vector<int> travels;
        for (int k = 0; k < shot.Travels(); ++k) travels.push_back(k);
        alone[shot.name] = readRow(*view, 1, shot, shot.units, travels, "alone");
        EXPECT_TRUE(view->GetDocument()->GetDocumentManager()->CloseDocument(view->GetDocument(), true));
    }
    for (const VelocityPlanShot& first : shots) {
        for (const VelocityPlanShot& second : shots) {
            if (&first == &second) continue;
            const VelocityPlanShot* pair[2] = {&first, &second};
            auto* document = dynamic_cast<CTimerDoc*>(app->OpenOverlayDocument(
                {std::string(first.name) + "\t01/02/26", std::string(second.name) + "\t01/02/26"}));
            ASSERT_NE(document, nullptr) << first.name << " + " << second.name;
            auto* view = dynamic_cast<CTimerView*>(document->GetFirstView());
            ASSERT_NE(view, nullptr);
            const std::uint16_t shown = first.units;
            EXPECT_EQ(Cell(*view, 0, tickwell::kReadoutVelocity),
                      std::string("Velocity (") + GetUnitSystemInfo(shown).velocityUnitText + ")");
            // An overlay's first page draws each shot's T1, its second page T2.
            const int pages = std::max(first.Travels(), second.Travels());
            for (int page = 0; page < pages; ++page) {
                if (page > 0) view->HandleViewKey(WXK_PAGEDOWN);
                ASSERT_EQ(view->Pages().graphPage, page);
                const std::string where =
                    std::string("in ") + first.name + " + " + second.name + " page " + std::to_string(page + 1);
                for (int s = 0; s < 2; ++s) {
                    const Values rows = readRow(*view, s + 1, *pair[s], shown, {page}, where);
                    if (page >= pair[s]->Travels()) continue;
                    const double ratio = VelocityPlanShot::VelocityRatio(pair[s]->units, shown);
                    const std::vector<double>& own = alone[pair[s]->name][page];
                    const std::vector<double> now = rows.count(page) ? rows.at(page) : std::vector<double>{};
                    EXPECT_EQ(now.size(), own.size()) << pair[s]->name << " " << where;
                    for (std::size_t v = 0; v < now.size() && now.size() == own.size(); ++v)
                        EXPECT_NEAR(now[v], VelocityPlanShot::Shown(own[v] * ratio),
                                    0.0051 * ratio + 0.0051 + VelocityPlanShot::Rounding(now[v]))
                            << pair[s]->name << " " << where << ", value " << v << " against the shot alone";
                }
            }
            EXPECT_TRUE(document->GetDocumentManager()->CloseDocument(document, true));
        }
    }
}

}  // namespace

// The largest distance the read-out can show: a travel whose ends lie one
// count apart (the measured stroke the manual stroke scales) and that swings
// 65534 counts away from where it rests between them, under manual strokes at
// the edge of their range and past it, in every unit system and in an overlay
// shown in a unit finer than the shot's own. A manual stroke the plan applies
// scales each count by itself over one count; any other leaves the counts as
// measured; every stroke and move reads its value.
TEST_F(GraphReadoutGuiTest, TheFarthestTravelUnderAnyManualStrokeReadsItsValue) {
    HC_REQUIRE_DISPLAY();
    constexpr double kRest = 25.025, kPeak = 250.025;  // samples 0-1000 rest at 0, 3000-8000 at 65535
    constexpr double kPeakCounts = 65534.0;              // from the resting last sample, 1
    const auto write = [&](const std::string& name, std::uint16_t units, double manualStroke) {
        PlanBuilder plan;
        plan.Units(units);
        if (manualStroke != 0.0) plan.ManualStroke(manualStroke);
        PageSlot(plan, 0, 0, 1);
        PageSlot(plan, 0, 16, 1);
        std::vector<std::uint16_t> travel = testsupport::TravelRamp(kSamples, 1000, 3000, 0, 65535);
        std::fill(travel.begin() + 8000, travel.end(), 1);
        ShotFileBuilder shot;
        shot.SetForm(ShotFileBuilder::Form::Tickwell)
            .Type(1)
            .Plan(plan)
            .Channel(1, testsupport::ContactTrace(kSamples, {2300}, 255, 0))
            .Channel(28, travel);
        return shot.Write(folder / (name + ".DAT"));
    };
    const double kMax = TestPlanRecord::kMaxManualStroke;
    // Counts of the shot's own travel to the shown distance.
    const auto shown = [&](double counts, std::uint16_t own, std::uint16_t page, double manualStroke) {
        const UnitSystemInfo& o = GetUnitSystemInfo(own);
        const UnitSystemInfo& p = GetUnitSystemInfo(page);
        const bool applied = manualStroke > 0.0 && manualStroke <= kMax && manualStroke * o.displayFactor <= kMax;
        const double perCount = applied ? manualStroke * o.countsPerUnit : 1.0;  // one measured count
        return counts * perCount / p.countsPerUnit * p.displayFactor;
    };
    const auto fixed2 = [](double value) {
        char text[64];
        std::snprintf(text, sizeof text, "%.2f", value);
        return std::string(text);
    };
    // Row's stroke cell in a Manual Velocity drag.
    const auto measure = [&](CTimerView& view, int row, double from, double to) {
        PickMenuItem("Display", "Measure Mode");
        CursorAt(view, from);
        DragTo(view, to);
        const std::string cell = Cell(view, row, tickwell::kReadoutStroke);
        PickMenuItem("Display", "Measure Mode");
        return cell;
    };
    for (const std::uint16_t units : {kUnitsEnglish, kUnitsMetric, kUnitsDegrees}) {
        for (const double stroke : {kMax / 10.0, kMax, std::nextafter(kMax, 1e300), 1e300,
                                    std::numeric_limits<double>::max(), HUGE_VAL}) {
            SCOPED_TRACE("units " + std::to_string(units) + ", manual stroke " + std::to_string(stroke));
            CTimerView* view = Open(write("SWING", units, stroke));
            ASSERT_NE(view, nullptr);
            ASSERT_TRUE(testsupport::WaitFor([&] { return view->Chart()->CurrentLayout().areas.size() > 0; }));
            CursorAt(*view, kPeak);
            EXPECT_EQ(Cell(*view, 1, tickwell::kReadoutStroke), fixed2(shown(kPeakCounts, units, units, stroke)));
            CursorAt(*view, kRest);
            EXPECT_EQ(Cell(*view, 1, tickwell::kReadoutStroke), fixed2(shown(1.0, units, units, stroke)));
            EXPECT_EQ(measure(*view, 1, kRest, kPeak),
                      "\xCE\x94 " + fixed2(shown(kPeakCounts - 1.0, units, units, stroke)));
            EXPECT_TRUE(view->GetDocument()->GetDocumentManager()->CloseDocument(view->GetDocument(), true));
        }
    }
    // An English shot under the largest manual stroke it applies, overlaid on
    // a shot in degrees: its counts read in the page's finer degrees.
    write("DEG", kUnitsDegrees, 0.0);
    write("ENG", kUnitsEnglish, kMax);
    auto* document = dynamic_cast<CTimerDoc*>(app->OpenOverlayDocument({"DEG\t01/02/26", "ENG\t01/02/26"}));
    ASSERT_NE(document, nullptr);
    auto* view = dynamic_cast<CTimerView*>(document->GetFirstView());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(testsupport::WaitFor([&] { return view->Chart()->CurrentLayout().areas.size() > 0; }));
    CursorAt(*view, kPeak);
    EXPECT_EQ(Cell(*view, 2, tickwell::kReadoutStroke), fixed2(shown(kPeakCounts, kUnitsEnglish, kUnitsDegrees, kMax)));
    EXPECT_EQ(measure(*view, 2, kRest, kPeak),
              "\xCE\x94 " + fixed2(shown(kPeakCounts - 1.0, kUnitsEnglish, kUnitsDegrees, kMax)));
    EXPECT_TRUE(document->GetDocumentManager()->CloseDocument(document, true));
}

namespace {

using testsupport::ReadoutValues;
using testsupport::VelocitySweepShot;

// Every cell of the rows holds printable numbers only, and the velocity
// cell of `row` lists the travels `listed`, each expected(k) shown in units
// `ratio` times the shot's own (0.00 where no form prints it); a travel the
// shot lacks is blank.
void ExpectSweepRow(CTimerView& view, int rows, int row, const VelocitySweepShot& shot, double ratio,
                    const std::vector<int>& listed, const std::function<double(int)>& expected,
                    const std::string& where) {
    const auto& table = view.Chart()->Model().tables.at(0);
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c < tickwell::kReadoutColumns; ++c)
            EXPECT_TRUE(testsupport::AllNumbersPrintable(table.Cell(r, c).text))
                << where << " row " << r << " column " << c << ": " << table.Cell(r, c).text;
    EXPECT_EQ(testsupport::VelocityCellFault(table.Cell(row, tickwell::kReadoutVelocity).text, shot, ratio, listed,
                                             expected),
              "")
        << where;
}

// Each shot of the generated velocity sweep alone: the cursor at rest, on
// the ramps and after them, held while dragging, and Manual Velocity drags of
// none, one sample, ten, most of the ramp and the whole record (rest to rest),
// either way; then overlaid on the shot of the next unit system, each page
// (T1, T2, T3 of both) at rest, on the ramps and in drags. No cell holds a
// number a form cannot print; a velocity past 14 integer digits reads 0.00;
// every other velocity is the ramp's worked out by hand.
TEST_F(GraphReadoutGuiTest, EveryReadoutCellOfTheVelocitySweepIsPrintableAndReadsTheRamp) {
    HC_REQUIRE_DISPLAY();
    const std::vector<VelocitySweepShot> shots = testsupport::VelocitySweepShots();
    for (const VelocitySweepShot& shot : shots) shot.File(ShotFileBuilder::Form::Tickwell).Write(folder / shot.FileName());

    for (const VelocitySweepShot& shot : shots) {
        const std::string where = shot.Description();
        CTimerView* view = Open(folder / shot.FileName());
        ASSERT_NE(view, nullptr) << where;
        if (view->measureMode != 0) PickMenuItem("Display", "Measure Mode");
        std::vector<int> listed;
        for (int k = 0; k < shot.travels; ++k) listed.push_back(k);
        const double period = shot.Period();
        const auto time = [&](int sample) { return (sample + 0.2) * period; };
        const int start = shot.RampStart(), end = start + shot.RampSamples(), middle = start + shot.RampSamples() / 2;

        for (const int i : {10, middle, end + 100, shot.samples - 10}) {
            CursorAt(*view, time(i));
            const bool onRamp = i > start && i < end;
            ExpectSweepRow(*view, 1, 1, shot, 1.0, listed, [&](int k) { return onRamp ? shot.RampSpeed(k) : 0.0; },
                           where + " at sample " + std::to_string(i));
        }
        // Held: a drag without Manual Velocity reads the cursor's velocity.
        CursorAt(*view, time(10));
        DragTo(*view, time(middle));
        ExpectSweepRow(*view, 1, 1, shot, 1.0, listed, [&](int k) { return shot.RampSpeed(k); }, where + " held");

        PickMenuItem("Display", "Measure Mode");
        const int quarter = start + shot.RampSamples() / 4;
        const std::pair<int, int> drags[] = {{quarter, quarter}, {quarter, quarter + 1}, {quarter + 1, quarter}, {quarter, quarter + 10},
                                             {start + 5, end - 5},   {end - 5, start + 5},   {0, shot.samples - 1},
                                             {shot.samples - 1, 0}};
        for (const auto& [from, to] : drags) {
            CursorAt(*view, time(from));
            DragTo(*view, time(to));
            const double dt = std::abs(time(to) - time(from));
            ExpectSweepRow(*view, 1, 1, shot, 1.0, listed,
                           [&](int k) {
                               return shot.DragVelocity(k, std::abs(shot.Count(k, to) - shot.Count(k, from)), dt);
                           },
                           where + " drag " + std::to_string(from) + " to " + std::to_string(to));
        }
        PickMenuItem("Display", "Measure Mode");
        EXPECT_TRUE(view->GetDocument()->GetDocumentManager()->CloseDocument(view->GetDocument(), true));
    }

    // Overlays: times and drags (ms) on the ramps of every rate, and rest to
    // rest over the shortest record (800 ms).
    const int count = static_cast<int>(shots.size());
    const std::pair<double, double> drags[] = {{170.02, 170.02}, {150.52, 151.02}, {151.02, 150.52}, {170.02, 200.02},
                                               {200.02, 170.02}, {0.02, 799.02},   {799.02, 0.02}};
    for (int a = 0; a < count; ++a) {
        const VelocitySweepShot* pair[2] = {&shots[a], &shots[(a + 3 + 3 * (a % 2)) % count]};
        const std::string where = "overlay of " + pair[0]->Description() + " and " + pair[1]->Description();
        auto* document = dynamic_cast<CTimerDoc*>(
            app->OpenOverlayDocument({pair[0]->name + "\t01/02/26", pair[1]->name + "\t01/02/26"}));
        ASSERT_NE(document, nullptr) << where;
        auto* view = dynamic_cast<CTimerView*>(document->GetFirstView());
        ASSERT_NE(view, nullptr);
        if (view->measureMode != 0) PickMenuItem("Display", "Measure Mode");
        const std::uint16_t shown = pair[0]->units;
        const int pages = std::max(pair[0]->travels, pair[1]->travels);
        for (int page = 0; page < pages; ++page) {
            if (page > 0) view->HandleViewKey(WXK_PAGEDOWN);
            ASSERT_EQ(view->Pages().graphPage, page) << where;
            const std::string onPage = where + " page " + std::to_string(page + 1);
            for (const double t : {50.02, 150.02}) {
                CursorAt(*view, t);
                for (int s = 0; s < 2; ++s)
                    ExpectSweepRow(*view, 2, s + 1, *pair[s], VelocitySweepShot::VelocityRatio(pair[s]->units, shown),
                                   {page}, [&](int k) { return t > 100.5 ? pair[s]->RampSpeed(k) : 0.0; },
                                   onPage + " row " + std::to_string(s + 1) + " at " + std::to_string(t));
            }
            PickMenuItem("Display", "Measure Mode");
            for (const auto& [from, to] : drags) {
                CursorAt(*view, from);
                DragTo(*view, to);
                for (int s = 0; s < 2; ++s) {
                    const VelocitySweepShot& shot = *pair[s];
                    const auto index = [&](double t) { return static_cast<int>(t / shot.Period()); };
                    ExpectSweepRow(*view, 2, s + 1, shot, VelocitySweepShot::VelocityRatio(shot.units, shown), {page},
                                   [&](int k) {
                                       const int moved =
                                           std::abs(shot.Count(k, index(to)) - shot.Count(k, index(from)));
                                       return shot.DragVelocity(k, moved, std::abs(to - from));
                                   },
                                   onPage + " row " + std::to_string(s + 1) + " drag " + std::to_string(from) +
                                       " to " + std::to_string(to));
                }
            }
            PickMenuItem("Display", "Measure Mode");
        }
        EXPECT_TRUE(document->GetDocumentManager()->CloseDocument(document, true));
    }
}

}  // namespace
