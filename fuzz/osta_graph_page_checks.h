#pragma once
// Each of Ostaline's graph pages of a source, as the report's page pictures
// are made: built off screen into a chart from the view's record, laid out
// and drawn, with the checks of chart_checks.h.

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
// the pages of the overlay whose first shot the test holds.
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
    }
}

}  // namespace fuzz
