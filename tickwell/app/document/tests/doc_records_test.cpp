// The document's records without a display: the three kinds of opening, the
// scratch-shot name and the page counts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/records/shot_file_builder.h"
#include "tickwell/app/document/TimerDocRecords.h"
#include "tickwell/app/shotfiles/ShotFileList.h"
#include "tickwell/records/analysis/twShotAnalysis.h"
#include "tickwell/records/files/twShotFile.h"
#include "tickwell/records/tests/tw_fixture.h"

namespace {

using testsupport::ShotFileBuilder;
using namespace tickwell;

// Samples per channel in every shot built here; the overlay test expects the travel count to come
// out five fewer, 12000 - 5 = 11995.
constexpr int kSamples = 12000;

// Builds a Tickwell-form shot of the given type with channels 3, 25 and 28. Channel 96 is added
// only when withCurrent is true, with every sample 77. The overlay test reads that 77 back as
// current and expects zeros from a shot built without the channel.
ShotFileBuilder Shot(std::uint16_t type, bool withCurrent) {
    ShotFileBuilder shot;
    shot.SetForm(ShotFileBuilder::Form::Tickwell)
        .Type(type)
        .Channel(3, testsupport::ContactTrace(kSamples, {2000}))
        .Channel(25, testsupport::AnalogWave(kSamples, 128, 40, 300))
        .Channel(28, testsupport::TravelRamp(kSamples, 2000, 2400, 10, 140));
    if (withCurrent) shot.Channel(96, std::vector<std::uint16_t>(kSamples, 77));
    return shot;
}

// Each test gets a fresh temporary folder and a scripted UI whose shown list records the messages
// the code displays. File joins a bare name onto that folder.
class DocRecordsTest : public TickwellGlobalsTest {
protected:
    testsupport::TempDir dir;
    platform::ScopedScriptedUi ui;
    std::string File(const char* name) const { return dir / name; }
};

TEST_F(DocRecordsTest, OverlayLoadsTheChosenShotsInListOrderAndZeroesAMissingChannel) {
    Shot(1, true).Write(File("B.DAT"));
    Shot(0, false).Write(File("A.DAT"));
    TimerDocRecords records;
    // Set before opening, as in every overlay test that expects success; the missing-shot test
    // leaves it unset.
    records.overlay = 1;
    // The list's order, not the alphabet's: B first. Names carry their other fields after a TAB.
    ASSERT_EQ(OpenOverlayRecords(records, {"B.01\t1/1/26", "A"}, dir.path()), 1);
    // The unary plus turns a possibly char-sized field into a number, so a failure prints digits
    // rather than a character.
    ASSERT_EQ(+records.shotCount, 2);
    const OverlaySlot& first = (*records.slots)[0];
    const OverlaySlot& second = (*records.slots)[1];
    EXPECT_STREQ(first.name, "B.01");
    EXPECT_EQ(std::string(first.path), File("B.DAT"));
    EXPECT_EQ(+first.state.shotType, 1u);
    EXPECT_EQ(+second.state.shotType, 0u);
    EXPECT_STREQ(second.state.displayName, "A");
    EXPECT_EQ(+records.shotState.shotType, 1u) << "the document's copy is the first shot's";
    // 77 is the level Shot wrote into channel 96 of B; A was built without that channel, so every
    // byte of its slot stays zero.
    EXPECT_EQ(first.currentSamples[100], 77);
    EXPECT_TRUE(std::all_of(std::begin(second.currentSamples), std::end(second.currentSamples),
                            [](std::uint8_t b) { return b == 0; }));
    EXPECT_NE(second.voltageSamples[100], 0);
    // 12000 samples written, 11995 expected.
    EXPECT_EQ(first.travelSampleCount, kSamples - 5);
    EXPECT_EQ(std::string(g_shotState.filePath), File("B.DAT")) << "the globals name the first shot";
    // Two overlaid shots give two pages; the plan and shot documents below give one.
    EXPECT_EQ(PageCount(records), 2);
    EXPECT_EQ(+first.results.resultsPageFlag, 1u);
}

// A listed name holding a TAB or CR is taken whole beside a file named by the
// part before it (which must not be taken for it), in either order of the list.
TEST_F(DocRecordsTest, OverlayTakesAListedNameHoldingATabWhole) {
    // Each name holds a TAB or CR, and its decoy is the part before that mark plus ".DAT". Taking
    // the part before the mark would therefore open the decoy, whose type 0 would show in the
    // slot.
    const struct {
        const char* name;   // the shot of type 1
        const char* decoy;  // the shot of type 0, named by the part before the mark
    } cases[] = {{"T\tAB.DAT", "T.DAT"},         {"T.DAT\tAB.DAT", "T.DAT"},   {"T\rAB.DAT", "T.DAT"},
                 {"A\tB\tC.DAT", "A.DAT"},        {"T\t.DAT", "T.DAT"},         {"Lat\xFC\tX.DAT", "Lat\xFC.DAT"},
                 {"T\t01-02-26 10:00.DAT", "T.DAT"}};
    for (const auto& c : cases) {
        // Both orders are tried, so a right answer cannot come from the position in the list
        // alone.
        for (const bool nameFirst : {true, false}) {
            SCOPED_TRACE(testing::PrintToString(std::string(c.name)) + (nameFirst ? " first" : " second"));
            // A new folder per case keeps an earlier case's files from being matched.
            testsupport::TempDir folder;
            Shot(1, true).Write(folder / c.name);
            Shot(0, false).Write(folder / c.decoy);
            std::string nameLine, decoyLine;
            // The list lines are made by GetShotInfoLine, so their other fields follow the TAB
            // just as the list writes them.
            ASSERT_EQ(GetShotInfoLine(c.name, folder.path(), nameLine), 1);
            ASSERT_EQ(GetShotInfoLine(c.decoy, folder.path(), decoyLine), 1);
            TimerDocRecords records;
            records.overlay = 1;
            const std::vector<std::string> lines =
                nameFirst ? std::vector<std::string>{nameLine, decoyLine} : std::vector<std::string>{decoyLine, nameLine};
            ASSERT_EQ(OpenOverlayRecords(records, lines, folder.path()), 1);
            ASSERT_EQ(+records.shotCount, 2);
            const OverlaySlot& named = (*records.slots)[nameFirst ? 0 : 1];
            const OverlaySlot& decoy = (*records.slots)[nameFirst ? 1 : 0];
            EXPECT_STREQ(named.name, c.name);
            EXPECT_EQ(std::string(named.path), folder / c.name);
            EXPECT_EQ(+named.state.shotType, 1u);
            EXPECT_EQ(std::string(decoy.path), folder / c.decoy);
            EXPECT_EQ(+decoy.state.shotType, 0u);
            // Any message shown fails the case; clearing it lets the next case start empty.
            for (const auto& shown : ui->shown) ADD_FAILURE() << shown.text;
            ui->shown.clear();
        }
    }
}

// A lower-case listed name must still find "X.DAT", and the slot's path keeps the case of the file
// on disk.
TEST_F(DocRecordsTest, OverlayOpensTheListedFilesWhateverTheCaseOfTheirNames) {
    // The program's own download writes "abc.dat"; "X.DAT" is the instrument's form.
    Shot(1, true).Write(File("abc.dat"));
    Shot(0, false).Write(File("X.DAT"));
    TimerDocRecords records;
    records.overlay = 1;
    ASSERT_EQ(OpenOverlayRecords(records, {"abc.dat\t1/1/26", "x.dat"}, dir.path()), 1);
    ASSERT_EQ(+records.shotCount, 2);
    EXPECT_EQ(std::string((*records.slots)[0].path), File("abc.dat"));
    EXPECT_EQ(std::string((*records.slots)[1].path), File("X.DAT"));
    EXPECT_EQ(+(*records.slots)[0].state.shotType, 1u);
    EXPECT_EQ(+(*records.slots)[1].state.shotType, 0u);
    EXPECT_TRUE(ui->shown.empty());
}

// The loaded state and the plan are copied into each slot, and the view later copies them back
// into the globals before analysing. This test checks that each slot's copy still names and
// analyses its own file.
TEST_F(DocRecordsTest, EachOverlaySlotInALongFolderIsAnalysedFromItsOwnFile) {
    // A 270-byte folder: every shot path in it passes the shot state's field,
    // and the paths agree in all the field holds.
    const std::string folder = dir / (std::string(130, 'f') + "/" + std::string(270 - dir.path().size() - 132, 'g'));
    ASSERT_EQ(folder.size(), 270u);
    std::filesystem::create_directories(folder);
    // Different edges and ramp ends (140 + edge / 50 gives 160, 220 and 280) make each shot's
    // results differ. A slot analysed from the wrong file is then caught.
    const int edges[] = {1000, 4000, 7000};
    const char* names[] = {"SHOT01", "SHOT02", "SHOT03"};
    for (int i = 0; i < 3; ++i) {
        ShotFileBuilder shot;
        shot.SetForm(ShotFileBuilder::Form::Tickwell)
            .Type(1)
            .Channel(3, testsupport::ContactTrace(kSamples, {edges[i]}))
            .Channel(28, testsupport::TravelRamp(kSamples, edges[i], edges[i] + 400, 10, 140 + edges[i] / 50));
        shot.Write(folder + "/" + names[i] + ".DAT");
    }
    // Each shot analysed alone, as the reference.
    AnalysisResults alone[3];
    for (int i = 0; i < 3; ++i) {
        // LoadShotHeader fills the globals that AnalyzeShot reads, so each reference is analysed
        // from its own file alone.
        ASSERT_EQ(LoadShotHeader(folder + "/" + names[i] + ".DAT"), 1);
        AnalyzeShot(alone[i]);
    }
    // Guards the test itself: without differing strokes, a mix-up between shots 2 and 3 would go
    // unseen.
    ASSERT_NE(alone[1].travel[0].stroke, alone[2].travel[0].stroke);

    TimerDocRecords records;
    records.overlay = 1;
    // Listed in reverse, so slot 0 holds SHOT03; hence shot = 2 - slot below. The test relies on
    // kOverlayShots matching the three shots listed.
    ASSERT_EQ(OpenOverlayRecords(records, {"SHOT03", "SHOT02", "SHOT01"}, folder), 1);
    ASSERT_EQ(+records.shotCount, kOverlayShots);
    EXPECT_EQ(g_shotState.FilePath(), folder + "/SHOT03.DAT") << "the globals name the first shot";
    // As the view does at every redraw: each slot's records in hand, analysed.
    for (int pass = 0; pass < 2; ++pass) {
        for (int slot = 0; slot < kOverlayShots; ++slot) {
            OverlaySlot& overlaid = (*records.slots)[slot];
            const int shot = 2 - slot;
            EXPECT_EQ(overlaid.state.FilePath(), folder + "/" + names[shot] + ".DAT");
            // AnalyzeShot reads the globals, so the slot's state and plan go there first.
            g_shotState = overlaid.state;
            g_testPlan = overlaid.plan;
            ASSERT_EQ(AnalyzeShot(overlaid.results), 1);
            EXPECT_EQ(overlaid.results.contacts[0].closeMain, alone[shot].contacts[0].closeMain) << names[shot];
            EXPECT_EQ(overlaid.results.travel[0].stroke, alone[shot].travel[0].stroke) << names[shot];
        }
    }
    EXPECT_TRUE(ui->shown.empty());
}

TEST_F(DocRecordsTest, OverlayWithAMissingShotFails) {
    Shot(1, true).Write(File("A.DAT"));
    TimerDocRecords records;
    // "GONE" has no file, so the whole open fails with 0 rather than opening one shot.
    EXPECT_EQ(OpenOverlayRecords(records, {"A", "GONE"}, dir.path()), 0);
    EXPECT_FALSE(ui->shown.empty()) << "the loader says why";
}

TEST_F(DocRecordsTest, PlanTakesTheGlobalPlanAndShowsItsPath) {
    // OpenPlanRecords is expected to copy the global plan, so the plan is set beforehand and
    // checked on the records afterwards.
    g_testPlan.unitSystem = 1;
    TimerDocRecords records;
    records.planDocument = 1;
    ASSERT_EQ(OpenPlanRecords(records, "/plans/BREAKER.SET"), 1);
    EXPECT_EQ(+records.plan.unitSystem, 1);
    EXPECT_STREQ(records.planPath, "/plans/BREAKER.SET");
    EXPECT_STREQ(records.shotState.displayName, "/plans/BREAKER.SET");
    EXPECT_EQ(PageCount(records), 1);
}

TEST_F(DocRecordsTest, ShotCopiesTheLoadedRecordsAndRefusesAMissingFile) {
    Shot(5, true).Write(File("S.DAT"));
    TimerDocRecords records;
    ASSERT_EQ(OpenShotRecords(records, File("S.DAT")), 1);
    EXPECT_EQ(+records.shotState.shotType, 5u);
    EXPECT_STREQ(records.shotState.displayName, "S.DAT") << "a shot opened by its path is named by its file";
    EXPECT_GT(+records.shotState.channelCount, 0);
    EXPECT_EQ(PageCount(records), 1);
    EXPECT_EQ(+records.results.resultsPageFlag, 1u);
    // The same records are reused; a missing file returns 0.
    EXPECT_EQ(OpenShotRecords(records, File("NONE.DAT")), 0);
}

TEST(ScratchShotName, TheNameAfterTheLastSeparatorHoldsTemp001InAnyCase) {
    const struct {
        const char* path;
        bool scratch;
    } cases[] = {
        {"/shots/123-010226-TEMP001.DAT", true},
        {"/shots/temp001.dat", true},
        {"C:\\shots\\x-Temp001.Dat", true},
        {"/TEMP001.DAT/shot.dat", false},  // only the file name counts
        {"/shots/SHOT001.DAT", false},
        {"TEMP001.DAT", true},
    };
    // The path is printed with a failure so the failing case can be told apart.
    for (const auto& c : cases) EXPECT_EQ(IsScratchShotPath(c.path), c.scratch) << c.path;
}

}  // namespace
