#pragma once
// Each of Ostaline's graph pages of a source, as the report's page pictures
// are made: built off screen into a chart from the view's record, laid out
// and drawn, with the checks of chart_checks.h.

#include "fuzz/chart_checks.h"
#include "ostaline/app/graphview/ostaGraphViewLogic.h"

namespace fuzz {

inline void CheckOstaGraphPages(ostaGlobals& viewRecord, const GraphViewSource& source) {
    static const OstaAppSettings settings;
    for (int page = 0; page < kReportGraphPages; ++page) {
        platform::chart::ChartModel chart;
        SetupGraphPage(viewRecord, source, settings, page, true, chart);
        CheckChartLayout(chart);
        DrawChart(chart);
    }
}

}  // namespace fuzz
