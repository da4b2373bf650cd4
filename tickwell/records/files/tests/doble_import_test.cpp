// Tickwell's Doble .pln import from builder fixtures: both layouts, the
// defaults and DEFAULT.SET under the converted fields, the .SET file written,
// the refusals, and what a cut file reads as.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <span>

#include "ostaline/records/doble/ostaDoblePln.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/doble/doble_pln_builder.h"
#include "testsupport/records/plan_builder.h"
#include "tickwell/records/tests/tw_fixture.h"
#include "tickwell/records/files/twDoblePlan.h"
#include "tickwell/records/files/twPlanStore.h"

namespace {

using testsupport::DoblePlnBuilder;

class DobleImportTest : public TickwellGlobalsTest {
protected:
    // Runs after the members are built, so dir already names the temporary folder copied into
    // setupFolder, and a DEFAULT.SET written there is the one the import lays under the converted
    // fields; the destructor resets g_systemConfig whole so no later test sees this folder.
    DobleImportTest() { std::strcpy(g_systemConfig.setupFolder, dir.path().c_str()); }
    ~DobleImportTest() override { g_systemConfig = SystemConfig{}; }

    // Imports the file into NEW.SET; the import's result.
    int Import(const std::string& plnPath) { return ImportDoblePlan(plnPath, setPath); }

    // Declared before setPath, whose initializer reads dir's path; swapping the two members would
    // build NEW.SET's path from a folder not yet constructed.
    testsupport::TempDir dir;
    const std::string setPath = dir / "NEW.SET";
    // Collects the messages the code under test shows, so each test can check that none appeared
    // or exactly which ones did.
    platform::ScopedScriptedUi ui;
};

// A later-layout file with every section the tests check filled in; the layoutByte is passed
// through as given, and words of 0xFFFF or 0xFFFFFFFF import as 0.0.
DoblePlnBuilder Later(char layoutByte) {
    DoblePlnBuilder pln(DoblePlnBuilder::Layout::Later, layoutByte);
    pln.Station("North Yard").Model("SF6-145").Operator("J. Doe").UnitByte('M');
    pln.Timing(0, 125).Timing(1, 0xFFFF).Timing(11, 37);
    pln.Stroke(2540, 254, 508).Overtravel(DoblePlnBuilder::kOpen, 5080, 0, 2540);
    pln.BounceBack(DoblePlnBuilder::kClose, 1270, 1270, 0);
    pln.Velocity(DoblePlnBuilder::kOpen, 3500, 4500).Velocity(DoblePlnBuilder::kClose, 2000, 0xFFFF);
    pln.Points(DoblePlnBuilder::kOpen, 2540, 5080).Points(DoblePlnBuilder::kClose, 1270, 0xFFFFFFFF);
    return pln;
}

// Timing words import as tenths: 125 gives 12.5 and 37 gives 3.7. The expected stroke limits equal
// (2540 - 508) / 2540 = 0.8 and (2540 + 254) / 2540 = 1.1, and velocity word 3500 gives 3.5.
TEST_F(DobleImportTest, LaterLayoutFillsTextsTimingAndTravelAndWritesTheSetFile) {
    ASSERT_EQ(Import(Later('w').WriteFile(dir / "A.pln")), 1);
    const TestPlanRecord& p = g_testPlan;
    EXPECT_EQ(FieldText(p.station), "North Yard");
    EXPECT_EQ(FieldText(p.model), "SF6-145");
    EXPECT_EQ(FieldText(p.operatorName), "J. Doe");
    EXPECT_EQ(p.unitSystem, kUnitsMetric);
    EXPECT_DOUBLE_EQ(+p.ctOpenLow, 12.5);
    EXPECT_DOUBLE_EQ(+p.ctOpenHigh, 0.0);  // 0xFFFF: not set
    EXPECT_DOUBLE_EQ(+p.ctCloseResDelta, 3.7);
    // One stroke entry in the file fills the stroke limits of both travel records.
    for (const TravelAnalysis* record : {&p.openTravel, &p.closeTravel}) {
        EXPECT_DOUBLE_EQ(+record->strokeLow, 0.8);
        EXPECT_DOUBLE_EQ(+record->strokeHigh, 1.1);
    }
    EXPECT_DOUBLE_EQ(+p.openTravel.overtravelLow, 1.0);
    EXPECT_DOUBLE_EQ(+p.openTravel.overtravelHigh, 2.0);
    EXPECT_DOUBLE_EQ(+p.closeTravel.bounceBackHigh, 1.0);
    EXPECT_DOUBLE_EQ(+p.openTravel.velocityLow, 3.5);
    EXPECT_DOUBLE_EQ(+p.closeTravel.velocityHigh, 0.0);
    EXPECT_EQ(+p.openTravel.point1.kind, 2);
    EXPECT_DOUBLE_EQ(+p.openTravel.point2.valueB, 2.0);
    EXPECT_DOUBLE_EQ(+p.closeTravel.point2.valueB, 0.0);
    // What the .pln does not carry keeps the default plan.
    EXPECT_EQ(+p.contactThreshold, 220);
    EXPECT_EQ(p.pageChannels[0][0], 1);
    // The .SET file is the plan's first kTickwellPlanSize bytes.
    const std::string written = testsupport::ReadFile(setPath);
    ASSERT_EQ(written.size(), kTickwellPlanSize);
    EXPECT_EQ(std::memcmp(written.data(), &g_testPlan, kTickwellPlanSize), 0);
    // A successful import shows no message.
    EXPECT_TRUE(ui->shown.empty());
}

// Unit byte 'E' selects English units. Timing word 300 gives 30.0, velocity 3000 gives 3.0, and
// the expected distances equal the file's words over 800: overtravel 400 gives 0.5, bounce-back
// (80 - 8) / 800 gives 0.09, and close point 160 gives 0.2.
TEST_F(DobleImportTest, EarlierLayoutCopiesTheCloseLimitsToTheOpenRecord) {
    DoblePlnBuilder pln(DoblePlnBuilder::Layout::Earlier);
    pln.UnitByte('E').Timing(6, 300);
    pln.Stroke(800, 80, 160).Overtravel(DoblePlnBuilder::kClose, 400, 0, 0);
    pln.BounceBack(DoblePlnBuilder::kClose, 80, 8, 8);
    pln.Velocity(DoblePlnBuilder::kOpen, 1000, 2000).Velocity(DoblePlnBuilder::kClose, 3000, 4000);
    pln.Points(DoblePlnBuilder::kOpen, 400, 800).Points(DoblePlnBuilder::kClose, 160, 240);
    ASSERT_EQ(Import(pln.WriteFile(dir / "B.pln")), 1);
    const TestPlanRecord& p = g_testPlan;
    EXPECT_EQ(p.unitSystem, kUnitsEnglish);
    EXPECT_DOUBLE_EQ(+p.ctCloseLow, 30.0);
    EXPECT_DOUBLE_EQ(+p.closeTravel.strokeLow, 0.8);
    EXPECT_DOUBLE_EQ(+p.closeTravel.strokeHigh, 1.1);
    EXPECT_DOUBLE_EQ(+p.closeTravel.overtravelHigh, 0.5);
    EXPECT_DOUBLE_EQ(+p.closeTravel.bounceBackLow, 0.09);
    EXPECT_DOUBLE_EQ(+p.closeTravel.velocityLow, 3.0);
    EXPECT_DOUBLE_EQ(+p.closeTravel.point1.valueB, 0.2);
    EXPECT_DOUBLE_EQ(+p.openTravel.velocityHigh, 2.0);
    EXPECT_DOUBLE_EQ(+p.openTravel.point2.valueB, 1.0);
    // Apart from its velocities and points the open record is the close one.
    TravelAnalysis open = p.openTravel;
    open.velocityLow = p.closeTravel.velocityLow;
    open.velocityHigh = p.closeTravel.velocityHigh;
    open.point1 = p.closeTravel.point1;
    open.point2 = p.closeTravel.point2;
    // The byte comparison catches any converted close field that was not copied into the open
    // record as well.
    EXPECT_EQ(std::memcmp(&open, &p.closeTravel, sizeof open), 0);
}

// Fields the .pln does not hold, such as comment1 and manual stroke 3.25, survive from
// DEFAULT.SET. Every text the .pln does hold overwrites the default, even when that text is empty.
TEST_F(DobleImportTest, DefaultSetLiesUnderTheConvertedFields) {
    testsupport::PlanBuilder defaults;
    defaults.Comment1("from DEFAULT.SET").Manufacturer("Old Maker").ManualStroke(3.25);
    defaults.WriteFile(dir / "DEFAULT.SET", testsupport::PlanBuilder::kTickwellSize);
    DoblePlnBuilder pln(DoblePlnBuilder::Layout::Earlier);
    pln.Model("New Model");
    ASSERT_EQ(Import(pln.WriteFile(dir / "C.pln")), 1);
    EXPECT_EQ(FieldText(g_testPlan.comment1), "from DEFAULT.SET");
    EXPECT_DOUBLE_EQ(+g_testPlan.manualStrokeValue, 3.25);
    EXPECT_EQ(FieldText(g_testPlan.model), "New Model");
    EXPECT_EQ(FieldText(g_testPlan.manufacturer), "");  // the .pln's empty text replaces it
}

// Three refusals each return 0: a missing .pln, a folder given as the .pln, and a .SET path inside
// a folder that does not exist. Nothing is created at either .SET path.
TEST_F(DobleImportTest, RefusalsTellAndWriteNothing) {
    EXPECT_EQ(Import(dir / "missing.pln"), 0);
    ASSERT_EQ(ui->shown.size(), 1u);
    EXPECT_EQ(ui->shown[0].text, "Can't open doble test plan " + (dir / "missing.pln"));
    EXPECT_EQ(Import(dir.path()), 0);  // a folder reads as no plan
    EXPECT_FALSE(std::filesystem::exists(setPath));

    const std::string pln = Later('W').WriteFile(dir / "A.pln");
    const std::string unwritable = dir / "no-folder/NEW.SET";
    EXPECT_EQ(ImportDoblePlan(pln, unwritable), 0);
    EXPECT_EQ(ui->shown.back().text, "Can't open halcyra test plan " + unwritable);
    EXPECT_FALSE(std::filesystem::exists(unwritable));
}

// Direct reads at every length from 0 to the full size. A timing word counts only when the file
// holds both of its bytes, while a text fills as far as the file reaches.
TEST_F(DobleImportTest, AFileCutShortReadsWithTheMissingFieldsAbsent) {
    const DoblePlnBuilder full = Later('W');
    const std::string bytes = full.bytes();
    constexpr std::size_t kOpenLowEnd = 161 + 3351 + 2;  // the later layout's open low timing word
    constexpr std::size_t kStation = 100;
    for (std::size_t length = 0; length <= full.size(); ++length) {
        SCOPED_TRACE(length);
        // Clears g_testPlan so that a field read at the previous length cannot hide one this
        // length fails to read.
        ResetTestPlan();
        ReadDoblePln(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), length), g_testPlan);
        EXPECT_DOUBLE_EQ(g_testPlan.ctOpenLow, length >= kOpenLowEnd ? 12.5 : 0.0);
        // Station text starts at byte 100 and is ten characters long. A file of 104 bytes yields
        // "Nort", and one of 100 bytes or fewer yields an empty station.
        const std::size_t stationBytes = length > kStation ? std::min<std::size_t>(length - kStation, 10) : 0;
        EXPECT_EQ(FieldText(g_testPlan.station), std::string("North Yard").substr(0, stationBytes));
    }
    // Imported, a file short of its layout's last field (an older one, or one
    // of a few bytes) gives the plan of what it holds, with no message.
    const std::string cut = dir / "cut.pln";
    for (std::size_t length : {std::size_t{0}, kStation, std::size_t{200}, kOpenLowEnd, full.size() - 1}) {
        SCOPED_TRACE(length);
        ResetTestPlan();
        ASSERT_EQ(Import(full.WriteFile(cut, length)), 1);
        // Reloading the written .SET makes the check cover what reached the disk, not only
        // g_testPlan.
        ASSERT_EQ(LoadPlan(setPath), 1);
        EXPECT_DOUBLE_EQ(g_testPlan.ctOpenLow, length >= kOpenLowEnd ? 12.5 : 0.0);
    }
    EXPECT_TRUE(ui->shown.empty());
}

}  // namespace
