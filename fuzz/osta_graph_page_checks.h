#pragma once
// Each of Ostaline's graph pages of a source: built off screen into a chart
// from the view's record as the report's page pictures are made, laid out and
// drawn, and built on screen with its cursor read-out, with the checks of
// chart_checks.h.

#include <span>
#include <string>

#include "fuzz/chart_checks.h"
#include "fuzz/fuzz_support.h"
#include "ostaline/app/graphview/ostaGraphViewLogic.h"
#include "ostaline/records/reports/ostaTest.h"

namespace fuzz {

// The view's copy of the document's record, of its own storage.
struct OstaViewRecord : ostaGlobals {};

// The pages of the test's document, titled as its file; with overlay slots,
// the pages of the overlay whose first shot the test holds. Each page off
// screen, and on screen with the cursor read-out taken across its time axis
// (moved, held and dragged over a span, in measure mode and not) and cleared.
inline void CheckOstaGraphPages(const ostaTest& test, const std::string& title,
                                std::span<const OverlaySlot> overlay = {}) {
    static const OstaAppSettings settings;
    OstaViewRecord& viewRecord = Fresh<OstaViewRecord>();
    SyncRecordFromDocument(viewRecord, test);
    GraphViewSource source;
    source.title = title;
    source.record = &test;
    source.results = &test.results;
    source.overlay = overlay;
    for (int page = 0; page < kReportGraphPages; ++page) {
        platform::chart::ChartModel chart;
        SetupGraphPage(viewRecord, source, settings, page, true, chart);
        CheckChartLayout(chart);
        DrawChart(chart);

        platform::chart::ChartModel screen;
        SetupGraphPage(viewRecord, source, settings, page, false, screen);
        CheckChartLayout(screen, false);
        if (screen.tables.empty()) Fail("a page on screen has no read-out table");
        CursorReadoutState readout;
        for (bool measureMode : {false, true}) {
            for (const ReadoutMove& move : ReadoutMoves(screen)) {
                UpdateCursorReadout(viewRecord, source, move.t, move.dragging, false, measureMode, readout,
                                    screen.tables[0]);
                CheckReadoutTable(screen.tables[0], source.TestCount());
            }
            UpdateCursorReadout(viewRecord, source, 0.0, false, true, measureMode, readout, screen.tables[0]);
            CheckReadoutTable(screen.tables[0], source.TestCount());
        }
    }
}

}  // namespace fuzz
