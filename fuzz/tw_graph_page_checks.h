#pragma once
// Each of Tickwell's graph pages of a document's records, as the results view
// makes them under the records in hand: built off screen as the report's page
// pictures are made, laid out and drawn; built on screen, keeping each shot's
// read-out samples, with the cursor read-out taken across the time axis from
// those samples. Checks: those of chart_checks.h; a page keeps no more of a
// channel's samples than a shot's channel holds, and whole 16-bit words of
// travel and resistance.

#include <string>
#include <vector>

#include "fuzz/chart_checks.h"
#include "fuzz/fuzz_support.h"
#include "tickwell/app/document/TimerDocRecords.h"
#include "tickwell/app/view/ViewReadout.h"
#include "tickwell/graph/twChartPages.h"
#include "tickwell/records/analysis/twShotAnalysis.h"
#include "tickwell/records/record/twGlobals.h"

namespace fuzz {

// Each channel of a shot has its own count of samples, and a page keeps each
// channel's own (a travel's last sample is its rest reference); the kept
// sampleCount is only the count of the channel read last. So a channel kept
// may be longer than that count, never longer than a shot's channel holds.
inline void CheckKeptSamples(const std::vector<PageReadoutSamples>& kept) {
    constexpr std::size_t most = kSampleCap;
    for (const PageReadoutSamples& samples : kept) {
        if (samples.current.size() > most || samples.voltage.size() > most)
            Fail("a page kept more samples than a channel holds");
        for (const auto* words : {&samples.travel[0], &samples.travel[1], &samples.travel[2], &samples.resistance})
            if (words->size() % 2 != 0 || words->size() / 2 > most)
                Fail("a page kept a travel or resistance cut in a word or longer than a channel holds");
    }
}

// A shot opened as its document opens it and analysed as its view does;
// false when the shot does not open.
inline bool OpenAnalysedShot(tickwell::TimerDocRecords& records, const std::string& path) {
    if (!tickwell::OpenShotRecords(records, path)) return false;
    const tickwell::RecordsInHandScope inHand(records);
    tickwell::AnalyzeShot(records.results);
    return true;
}

inline void CheckTickwellPages(const tickwell::TimerDocRecords& records, bool overlay, const std::string& title) {
    const tickwell::RecordsInHandScope inHand(records);
    std::vector<GraphOverlayShot> overlayShots;
    static std::vector<PageReadoutSamples> kept;
    for (int page = 0; page < 6; ++page) {
        GraphState state;
        GraphReset(state, records.shotState);
        platform::chart::ChartModel chart;
        BuildChartPage(state, page, tickwell::RecordsGraphDocument(records, overlay, title, overlayShots, nullptr),
                       true, chart);
        CheckChartLayout(chart);
        DrawChart(chart);

        GraphState screenState;
        GraphReset(screenState, records.shotState);
        platform::chart::ChartModel screen;
        kept.clear();
        const GraphDocument document = tickwell::RecordsGraphDocument(records, overlay, title, overlayShots, &kept);
        BuildChartPage(screenState, page, document, false, screen);
        CheckChartLayout(screen, false);
        CheckKeptSamples(kept);
        if (screen.tables.empty()) Fail("a page on screen has no read-out table");
        const tickwell::ViewReadoutSource source(screenState, kept, records, document);
        const std::vector<tickwell::ReadoutShot> shots = tickwell::ReadoutShots(kept, records, overlay, title);
        tickwell::ReadoutState readout;
        for (bool measureMode : {false, true}) {
            for (const ReadoutMove& move : ReadoutMoves(screen)) {
                tickwell::FillCursorReadout(move.t, move.dragging, measureMode, shots, source, readout,
                                            screen.tables[0]);
                CheckReadoutTable(screen.tables[0], static_cast<int>(shots.size()));
            }
        }
    }
}

}  // namespace fuzz
