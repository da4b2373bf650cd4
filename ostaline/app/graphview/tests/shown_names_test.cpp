// A shot's file name in every place Ostaline shows it without a window: the
// graph page's title off screen (the report's and workbook's pictures), the
// read-out's "Shot" cell, the shot-header grid, the Open Test browser's row
// and the Time Breaker's replace question. Each shows the name as the file
// system gives it, converted once (stray bytes as Windows-1252, controls as
// visible marks); the grid's plan texts are converted from Windows-1252.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ostaline/app/breakerrun/OstaTimeBreakerRun.h"
#include "ostaline/app/graphview/ostaShotHeaderRows.h"
#include "ostaline/app/graphview/tests/graph_view_fixture.h"
#include "ostaline/app/transfers/ostaBrowserRows.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/shown_names.h"

namespace {

using graph_view_test::GraphViewTest;
using graph_view_test::ReadoutShot;

// "Grüße €" in the plan's Windows-1252, and as the grid shows it.
constexpr const char* kPlanText = "Gr\xFC\xDF" "e \x80";
constexpr const char* kPlanTextShown = "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC";

std::string RowValue(const std::vector<ShotHeaderGroup>& groups, const std::string& name) {
    for (const ShotHeaderGroup& group : groups)
        for (const ShotHeaderRow& row : group.rows)
            if (row.name == name) return row.value;
    return "<no row " + name + ">";
}

TEST_F(GraphViewTest, EveryPlaceShowsTheShotsNameAsTheFileSystemGivesIt) {
    platform::ScopedScriptedUi ui;
    testsupport::PlanBuilder plan;
    plan.Manufacturer(kPlanText);
    for (const testsupport::ShownName& name : testsupport::ShownNames()) {
        SCOPED_TRACE(name.shown);
        const std::string file = name.bytes + ".DAT";
        Open(ReadoutShot(plan), file);
        Move(200.0);
        EXPECT_EQ(Cell(1, 0), name.shown) << "read-out";
        SetupGraphPage(*view, source, settings, 0, true, chart);
        EXPECT_EQ(chart.title, "File: " + name.shown);

        // The grid is given the document's title, its bytes or as shown.
        for (const std::string& title : {file, name.shown + ".DAT"}) {
            const auto groups = BuildShotHeaderRows(title, *test, test->results);
            EXPECT_EQ(RowValue(groups, "Filename"), name.shown + ".DAT");
            EXPECT_EQ(RowValue(groups, "Manufacturer"), kPlanTextShown);
        }

        std::vector<std::string> cells;
        ASSERT_TRUE(ShotRowCells(dir / file, cells));
        EXPECT_EQ(cells.at(0), name.shown) << "browser row";
        EXPECT_EQ(cells.at(5).substr(0, cells.at(5).find_last_not_of(' ') + 1), kPlanTextShown) << "browser row";

        ui->shown.clear();
        ui->answers = {platform::MsgAnswer::Cancel};
        EXPECT_EQ(ConfirmShotPath(dir / file), "");
        ASSERT_EQ(ui->shown.size(), 1u);
        EXPECT_EQ(ui->shown[0].text.rfind(name.shown + ".DAT already exists.", 0), 0u) << ui->shown[0].text;
    }
}

}  // namespace
