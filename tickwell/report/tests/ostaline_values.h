#pragma once
// Ostaline's report values of a shot file, read by its own test object and
// analysis (kept apart from Tickwell's globals, which share its record names).

#include <string>

#include "ostaline/records/reports/ostaReportValues.h"

struct OstalineReading {
    ReportValues values;
    bool openSpreadPass = false;  // the analysis's own verdict on the open spread
};
OstalineReading ReadOstalineValues(const std::string& shotPath);
