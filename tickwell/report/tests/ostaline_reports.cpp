/*
 * Writes Ostaline's XML report and workbook of a shot; the chain stops at the first step not
 * returning 1.
 */
#include "tickwell/report/tests/ostaline_reports.h"

#include "ostaline/records/reports/ostaTest.h"

bool WriteOstalineReports(const std::string& shotPath, const std::string& xmlPath, const std::string& excelPath) {
    ostaTest test;
    return test.Load(shotPath) == 1 && test.ExportXmlWith(xmlPath, nullptr) == 1 && test.ExportExcel(excelPath, nullptr) == 1;
}
