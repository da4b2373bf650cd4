/*
 * Reads Ostaline's report values of a shot and its pass verdict on the first spread.
 */
#include "tickwell/report/tests/ostaline_values.h"

#include <gtest/gtest.h>

#include "ostaline/records/reports/ostaTest.h"

OstalineReading ReadOstalineValues(const std::string& shotPath) {
    OstalineReading reading;
    ostaTest ostaline;
    // A failed load fails the test, but reading continues.
    EXPECT_EQ(ostaline.Load(shotPath), 1);
    ostaline.FillReportValues(reading.values);
    reading.openSpreadPass = ostaline.results.spreads[0].pass != 0;
    return reading;
}
