// Ostaline's places that show a shot's file name, for the table test over
// both programs (tests/shown_names_test.cpp).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/util/hcPaths.h"
#include "ostaline/app/breakerrun/OstaTimeBreakerRun.h"
#include "ostaline/app/graphview/ostaShotHeaderRows.h"
#include "ostaline/app/graphview/tests/graph_view_fixture.h"
#include "ostaline/app/plans/OstaDobleImport.h"
#include "ostaline/app/shell/OstaCommandLine.h"
#include "ostaline/app/transfers/ostaBrowserRows.h"
#include "ostaline/records/files/ostaShotLayout.h"
#include "ostaline/records/reports/ostaPdfReport.h"
#include "platform/text/cp1252.h"
#include "tests/shown_names.h"

namespace shown_names {
namespace {

// Goes through the groups and rows in order and returns the value of the first row with that name.
// When no row matches, it returns a marker that names the row, so a place's check fails on the
// marker rather than on an empty value.
std::string RowValue(const std::vector<ShotHeaderGroup>& groups, const std::string& name) {
    for (const ShotHeaderGroup& group : groups)
        for (const ShotHeaderRow& row : group.rows)
            if (row.name == name) return row.value;
    return "<no row " + name + ">";
}

// The shot open as Ostaline's document and graph view hold it.
class OstalineShot final : public graph_view_test::GraphViewTest {
public:
    // SetUp is called by hand because this fixture is never run by gtest's runner. The plan's
    // manufacturer is set to kPlanText so that places which check plan texts can find it.
    explicit OstalineShot(platform::ScriptedUi& ui) : ui_(ui) {
        SetUp();
        plan_.Manufacturer(kPlanText);
    }
    // This body is never run; the fixture serves only as a holder of the open document and view.
    void TestBody() override {}

    std::string WriteShot(const std::string& fileName) {
        // Opens the read-out shot built from plan_ under the given name. The returned path is that
        // name inside the fixture's folder.
        Open(graph_view_test::ReadoutShot(plan_), fileName);
        return dir / fileName;
    }

    std::vector<Place> Places() {
        // Each lambda captures this by reference, so the object must outlive the returned places.
        // Ostaline keeps it alive through the shared pointer it captures.
        return {
            {"Ostaline read-out's Shot cell",
             [&](const std::string&) {
                 Move(200.0);
                 return Cell(1, 0);
             }},
            {"Ostaline graph page title (report and workbook pictures)",
             [&](const std::string&) {
                 SetupGraphPage(*view, source, settings, 0, true, chart);
                 return chart.title;
             }},
            {"Ostaline shot-header grid, given the file's name",
             [&](const std::string& path) {
                 // Given the bare file name exactly as the file system gives it. The Manufacturer
                 // row is returned too, so that the plan text can be checked in the same place.
                 const auto groups = BuildShotHeaderRows(GetFileNameOfPath(path), *test, test->results);
                 return RowValue(groups, "Filename") + "\n" + RowValue(groups, "Manufacturer");
             },
             true},
            {"Ostaline shot-header grid, given the title as shown",
             [&](const std::string& path) {
                 const auto groups =
                     BuildShotHeaderRows(platform::NameForDisplay(GetFileNameOfPath(path)), *test, test->results);
                 return RowValue(groups, "Filename");
             }},
            {"Ostaline Open Test browser row",
             [&](const std::string& path) {
                 std::vector<std::string> cells;
                 EXPECT_TRUE(ShotRowCells(path, cells));
                 // Fewer than six cells gives a marker instead of reading past the end. Otherwise
                 // the first and sixth cells are returned.
                 return cells.size() > 5 ? cells[0] + "\n" + cells[5] : std::string("<no row>");
             },
             true},
            {"Ostaline PDF page header", [&](const std::string&) { return MakePdfPageHeader(*test, *test).fileName; }},
            {"Ostaline Time Breaker replace question",
             [&](const std::string& path) {
                 // The scripted Cancel declines the replace question, so ConfirmShotPath must
                 // return an empty path. The text returned is the question as it was shown.
                 ui_.answers = {platform::MsgAnswer::Cancel};
                 return Message(ui_, [&] { EXPECT_EQ(ConfirmShotPath(path), ""); });
             }},
            {"Ostaline message: a shot that cannot be opened",
             [&](const std::string& path) {
                 // No shot was written under the ".gone" name, so loading it fails and the message
                 // names the path.
                 return Message(ui_, [&] { std::make_unique<ostaGlobals>()->LoadShotHeader(path + ".gone"); });
             }},
            {"Ostaline message: a damaged shot",
             [&](const std::string& path) { return Message(ui_, [&] { ShowDamagedShot(path); }); }},
            {"Ostaline message: a file the command line names",
             [&](const std::string& path) { return OpenFailureText(path, {"No such file"}); }},
            {"Ostaline message: the Doble import's summary",
             [&](const std::string& path) {
                 return DobleImportSummary({{path, path, DobleImportResult::Outcome::Kept}}, dir.path());
             }},
        };
    }

private:
    platform::ScriptedUi& ui_;
    testsupport::PlanBuilder plan_;
};

}  // namespace

Program Ostaline(platform::ScriptedUi& ui) {
    // Shared ownership lets the writeShot lambda keep the fixture alive for as long as the
    // returned Program is kept.
    auto shot = std::make_shared<OstalineShot>(ui);
    return {[shot](const std::string& fileName) { return shot->WriteShot(fileName); }, shot->Places()};
}

}  // namespace shown_names
