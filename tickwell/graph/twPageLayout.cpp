/*
 * Decides which channels each graph page shows, then drives the page build. A page row of the
 * plan's table names channel numbers by slot kind. ForEachPageChannel turns each in-range number
 * into a channel code and looks it up in a shot header. LayoutGraphPage uses those lookups to fill
 * GraphState's display lists from g_shotState, and CountOverlayPageChannels uses them to total
 * channels over the overlay shots. BuildPageDisplayList writes the fixed coil, resistance and
 * overlay layouts into a scratch copy of the document's plan. It then lays out and builds once, or
 * once per overlay shot with that shot made the shot in hand.
 */
#include "tickwell/graph/twPageLayout.h"

#include <algorithm>
#include <memory>

#include "tickwell/graph/twGraphTraces.h"
#include "tickwell/records/analysis/twTravelAnalysis.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/record/twShotHelpers.h"

namespace {

// Numbers a slot of each kind may hold, and their channel codes.
constexpr int kMaxContactNumber = 24, kMaxVoltageNumber = 3, kMaxCurrentNumber = 2, kMaxTravelNumber = 6;
// Contact numbers 1-24 are their own codes; the others are offset, e.g. voltage 2 is code 26,
// current 1 is code 96, travel 1 is code 28.
constexpr int ContactCode(int n) { return n; }
constexpr int VoltageCode(int n) { return 24 + n; }
constexpr int CurrentCode(int n) { return 95 + n; }
constexpr int TravelCode(int n) { return 27 + n; }

// Every page from the coil page on reads row 0, so the fixed coil and resistance layouts are
// written into row 0 only.
int SlotRow(int page) { return page >= kCoilGraphPage ? 0 : page; }
bool IsGraphPage(int page) { return page >= 0 && page < kGraphPageCount; }

// The slots of a page row; a number outside its kind's range names nothing.
struct PageSlots {
    // Zero-filled, and 0 is outside every kind's range, so an unset slot names no channel.
    std::uint16_t slot[kPageSlots] = {};
};
PageSlots SlotsOf(const TestPlanRecord& plan, int row) {
    PageSlots slots;
    for (int s = 0; s < kPageSlots; ++s) slots.slot[s] = plan.pageChannels[row][s];
    return slots;
}
bool InRange(int n, int max) { return n >= 1 && n <= max; }

enum class SlotKind { Contact, Voltage, Current, Travel };

// Calls visit(kind, number, code, index) for each channel the page row names
// and the shot holds, in slot order: contacts, voltages, currents, travels.
template <class Visit>
void ForEachPageChannel(const PageSlots& slots, const ShotHeaderState& shot, Visit visit) {
    struct SlotRange {
        SlotKind kind;
        int first, count, maxNumber;
        int (*code)(int);
    };
    // Voltage slots are 12-13, current 14-15 and travel 16-18. The table's order is the order in
    // which visit sees channels.
    static constexpr SlotRange kRanges[] = {
        {SlotKind::Contact, 0, kContactSlotCount, kMaxContactNumber, ContactCode},
        {SlotKind::Voltage, kVoltageSlot, 2, kMaxVoltageNumber, VoltageCode},
        {SlotKind::Current, kCurrentSlot, 2, kMaxCurrentNumber, CurrentCode},
        {SlotKind::Travel, kTravelSlot, 3, kMaxTravelNumber, TravelCode},
    };
    for (const SlotRange& range : kRanges) {
        for (int s = range.first; s < range.first + range.count; ++s) {
            const int n = slots.slot[s];
            int index = 0;
            // A number in range whose code the shot lacks is skipped silently, and index is only
            // meaningful when the lookup succeeds.
            if (InRange(n, range.maxNumber) && FindChannelInState(range.code(n), &index, shot)) {
                visit(range.kind, n, range.code(n), index);
            }
        }
    }
}

// Clears every row, not just row 0, so nothing from the plan's own table survives next to a fixed
// layout.
void ClearPageTable(TestPlanRecord& plan) {
    for (int row = 0; row < kGraphPages; ++row)
        for (int s = 0; s < kPageSlots; ++s) plan.pageChannels[row][s] = 0;
}
void SetSlot(TestPlanRecord& plan, int row, int slot, int number) {
    plan.pageChannels[row][slot] = static_cast<std::uint16_t>(number);
}

// Overlays show a fixed set on pages 0-3: contacts 1-3, V1, I1, T1; 4-6,
// V2, T2; 7-9, T3; 10-12, V1.
void SetOverlayLayout(TestPlanRecord& plan) {
    // Three contacts a row: row 0 gets 1-3, row 1 gets 4-6, and so on.
    for (int row = 0; row < kGraphPages; ++row)
        for (int c = 0; c < 3; ++c) SetSlot(plan, row, c, 3 * row + c + 1);
    SetSlot(plan, 0, kVoltageSlot, 1);
    SetSlot(plan, 0, kCurrentSlot, 1);
    SetSlot(plan, 0, kTravelSlot, 1);
    SetSlot(plan, 1, kVoltageSlot, 2);
    SetSlot(plan, 1, kTravelSlot, 2);
    SetSlot(plan, 2, kTravelSlot, 3);
    SetSlot(plan, 3, kVoltageSlot, 1);
}

// The overlay's colours: every trace of shot n in that shot's display colour.
void SetOverlayColours(TestPlanRecord& plan, const GraphColours& colours, int n) {
    // Every code gets shot n's colour, so all of that shot's traces draw alike whatever channel
    // they are.
    for (int code = 0; code < kPlanChannelCodes; ++code) {
        plan.channelDisplay[code].colourIndex = static_cast<std::uint16_t>(colours.shotIndex[n]);
        plan.channelDisplay[code].traceOption = static_cast<std::int16_t>(colours.overlaySecondIndex);
        plan.customColour[code] = colours.shotRgb[n];
    }
}

}  // namespace

void LayoutGraphPage(GraphState& state, const TestPlanRecord& plan) {
    // The counts and loaded flags are reset before the page check, so a page outside the graph
    // range ends with an empty display list.
    state.contactCount = state.travelCount = state.voltageCount = state.currentCount = 0;
    state.v2Channel = -1;
    // The measurement buffers hold the previous page's channels until the build reads this page's.
    state.travel1Loaded = state.travel2Loaded = state.travel3Loaded = 0;
    state.currentLoaded = state.voltageLoaded = state.resistanceLoaded = 0;
    state.pageTraceCount = 0;
    if (!IsGraphPage(state.page)) return;

    ForEachPageChannel(SlotsOf(plan, SlotRow(state.page)), g_shotState, [&](SlotKind kind, int n, int code, int index) {
        switch (kind) {
        case SlotKind::Contact: state.contactChannels[state.contactCount++] = index; break;
        case SlotKind::Voltage:
            // V2 is kept apart from the voltage list. If both voltage slots name 2, the later slot
            // wins, and V2 never counts toward voltageCount.
            if (n == 2) state.v2Channel = index;
            else state.voltageChannels[state.voltageCount++] = index;
            break;
        case SlotKind::Current: state.currentChannels[state.currentCount++] = index; break;
        case SlotKind::Travel:
            // Travels keep their code with their index, unlike the other kinds, which keep only
            // the index.
            state.travelTraces[state.travelCount++] = {static_cast<std::uint32_t>(code), static_cast<std::uint32_t>(index)};
            break;
        }
    });
    // V2 is not in this total.
    state.pageTraceCount = state.contactCount + state.voltageCount + state.currentCount + state.travelCount;
}

void CountOverlayPageChannels(GraphState& state, const TestPlanRecord& plan, const GraphDocument& document) {
    state.overlayContacts = state.overlayTravels = state.overlayVoltages = state.overlayV2 = state.overlayCurrents = 0;
    if (!IsGraphPage(state.page)) return;
    const PageSlots slots = SlotsOf(plan, SlotRow(state.page));
    for (const GraphOverlayShot& overlayShot : document.overlay) {
        // Overlay entries without a shot add nothing to the counts.
        if (!overlayShot.shot) continue;
        ForEachPageChannel(slots, *overlayShot.shot, [&](SlotKind kind, int n, int, int) {
            switch (kind) {
            case SlotKind::Contact: ++state.overlayContacts; break;
            case SlotKind::Voltage: ++(n == 2 ? state.overlayV2 : state.overlayVoltages); break;
            case SlotKind::Current: ++state.overlayCurrents; break;
            case SlotKind::Travel: ++state.overlayTravels; break;
            }
        });
    }
}

void BuildPageDisplayList(GraphState& state, const GraphDocument& document, platform::chart::ChartModel& chart) {
    // Reset on every build, so a mode set for the coil or resistance page does not carry over to
    // another page.
    state.coilPageMode = state.resistancePageMode = state.overlayShot = 0;
    // The layouts are written here, never into the document's plan.
    auto scratch = std::make_unique<TestPlanRecord>(*document.plan);
    ChartBuild build{state, *scratch, document, chart};
    const bool coilPage = state.page == kCoilGraphPage;
    const bool resistancePage = state.page == kResistanceGraphPage;

    if (!document.IsOverlay()) {
        state.overlayContacts = state.overlayTravels = state.overlayVoltages = state.overlayV2 = 0;
        state.overlayCurrents = 0;
        // A single-shot coil page shows V1, I1 and T1; a resistance page shows T1-T3.
        if (coilPage) {
            ClearPageTable(*scratch);
            SetSlot(*scratch, 0, kVoltageSlot, 1);
            SetSlot(*scratch, 0, kCurrentSlot, 1);
            SetSlot(*scratch, 0, kTravelSlot, 1);
            state.coilPageMode = 1;
        } else if (resistancePage) {
            ClearPageTable(*scratch);
            for (int t = 0; t < 3; ++t) SetSlot(*scratch, 0, kTravelSlot + t, t + 1);
            state.resistancePageMode = 1;
        }
        // Any other page keeps the plan's own table, copied unchanged.
        LayoutGraphPage(state, *scratch);
        BuildChartTraces(build);
        return;
    }

    ClearPageTable(*scratch);
    if (coilPage) {
        state.coilPageMode = 1;
        // The overlay coil page adds T2 and T3 to the single-shot set, while the overlay
        // resistance page shows T1 alone.
        for (int t = 0; t < 3; ++t) SetSlot(*scratch, 0, kTravelSlot + t, t + 1);
        SetSlot(*scratch, 0, kVoltageSlot, 1);
        SetSlot(*scratch, 0, kCurrentSlot, 1);
    } else if (resistancePage) {
        state.resistancePageMode = 1;
        SetSlot(*scratch, 0, kTravelSlot, 1);
    } else {
        SetOverlayLayout(*scratch);
    }
    // Counted once over all overlay shots, before any shot is laid out.
    CountOverlayPageChannels(state, *scratch, document);

    // Each shot's traces follow the earlier shots' on the same axes; two
    // shots at most, each in its display colour.
    const int shots = std::min<int>(static_cast<int>(document.overlay.size()), 2);
    const ShotHeaderState* first = document.overlay[0].shot;
    for (int n = 0; n < shots; ++n) {
        const ShotHeaderState* shot = document.overlay[n].shot;
        // If the first shot is missing, no shot is drawn at all.
        if (!shot || !first) continue;
        // Each shot is drawn by its own plan's rate.
        const ShotInHandScope inHand(document.overlay[n].plan ? *document.overlay[n].plan : g_testPlan, *shot);
        state.overlayShot = n;
        UseOverlayShotState(state, document, n);
        LayoutGraphPage(state, *scratch);
        // Colours are written after the layout and before the build, so each shot's traces take
        // its colour.
        SetOverlayColours(*scratch, document.colours, n);
        BuildChartTraces(build);
        // The subset starts advance by what this shot added. For example, shot 0 with 3 contacts
        // moves contactFirstSubset up by 3, so shot 1's contacts follow on the same axes.
        state.travelFirstSubset += state.travelCount;
        state.contactFirstSubset += state.contactCount;
        state.voltageFirstSubset += state.voltageCount;
        // At most one V2 per shot, so the V2 start moves by one.
        if (state.v2Channel >= 0) ++state.v2FirstSubset;
        state.currentFirstSubset += state.currentCount;
    }
    // The view's zoom window stays in the first shot's samples.
    OverlayZoomWindow(state, document, 0);
    // The time axis spans the longest shot.
    chart.xAxis.max = GraphEndTime(document);
}
