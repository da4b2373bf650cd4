#pragma once
// The contact part of the shared report values, taken from Tickwell's
// analysis: the test type, the plan in hand and each contact's times, found
// and measured. The test object's XML and Excel reports and Tickwell's own
// results report read their contact times and on-times from these values, so
// that one shot gets one text and one verdict in every report.

#include "ostaline/records/reports/ostaReportValues.h"
#include "tickwell/records/record/AnalysisResults.h"

namespace tickwell {

// Sets values' form (Tickwell's), mains cycle (g_cycleMs), test type, dual
// and resistor flags, starting state, plan, contacts and spread verdicts from
// results; leaves the other values as they are.
void FillContactReportValues(const AnalysisResults& results, const TestPlanRecord& plan, ReportValues& values);

}  // namespace tickwell
