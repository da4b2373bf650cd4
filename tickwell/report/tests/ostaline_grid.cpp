/*
 * Loads a shot with Ostaline's test object and flattens its shot-header groups into rows, each
 * carrying its group's name.
 */
#include "tickwell/report/tests/ostaline_grid.h"

#include "ostaline/app/graphview/ostaShotHeaderRows.h"
#include "ostaline/records/reports/ostaTest.h"

std::vector<OstalineGridRow> OstalineGridRows(const std::string& shotPath) {
    ostaTest test;
    // A failed load yields no rows.
    if (test.Load(shotPath) != 1) return {};
    std::vector<OstalineGridRow> rows;
    for (const ShotHeaderGroup& group : BuildShotHeaderRows("SHOT1.DAT", test, test.results))
        for (const ShotHeaderRow& row : group.rows) rows.push_back({group.name, row.name, row.value});
    return rows;
}
