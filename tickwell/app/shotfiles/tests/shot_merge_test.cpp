// The merge of chosen shot files into one new shot.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>

#include "testsupport/link/simulated_link.h"
#include "tickwell/app/shotfiles/ShotMerge.h"
#include "framework/util/hcPaths.h"
#include "testsupport/common/run_as_nobody.h"
#include "tickwell/app/shotfiles/tests/record_fakes.h"
#include "tickwell/app/shotfiles/tests/shot_files_fixture.h"
#include "tickwell/records/files/twShotFile.h"

namespace {

using testsupport::ContactTrace;
using testsupport::ReadFile;
using testsupport::TravelRamp;

// Each test writes shots to the folder, lists them, chooses some and scripts the name prompt
// before it calls MergeShotFiles.
class ShotMergeTest : public ShotFolderTest {
protected:
    // A shot of six contacts whose edges start at firstEdge, a travel channel
    // and a coil current (which a merge drops).
    static testsupport::ShotFileBuilder SixContacts(int type, int firstEdge, std::uint8_t rateFlags = 0) {
        testsupport::ShotFileBuilder shot = Shot(type);
        testsupport::PlanBuilder plan;
        // rateFlags is written into the plan at this offset; the mismatch test relies on a
        // differing value here being reported as a sampling-rate mismatch.
        plan.U8(2518, rateFlags);
        // The manufacturer tells the two plans apart, so a test can see which plan the merged shot
        // kept.
        plan.Manufacturer(firstEdge == 100 ? "First plan" : "Second plan");
        shot.Plan(plan);
        // With firstEdge 100 contact c changes at sample 100 + c, that is 101 to 106; with 150 at
        // 151 to 156, so the two shots' traces differ.
        for (int c = 1; c <= 6; ++c) shot.Channel(c, ContactTrace(200, {firstEdge + c}));
        shot.Channel(28, TravelRamp(200, 10, 50, 30000, 31000 + firstEdge));
        // This is the coil current channel; it never appears among the merged codes.
        shot.Channel(98, ContactTrace(200, {5}));
        return shot;
    }

    // The codes of the merged shot's directory.
    std::vector<int> MergedCodes(const std::string& name) {
        // This replaces g_shotState with the named file's header, so later Samples calls read from
        // that file.
        EXPECT_EQ(LoadShotHeader(folder / name), 1);
        std::vector<int> codes;
        for (int i = 0; i < g_shotState.channelCount; ++i) codes.push_back(g_shotState.channels[i].code);
        return codes;
    }

    static std::string Replace(const std::string& name) {
        return "A file named \"" + name + "\" already exists. Do you want to replace it?";
    }

    // Reads the channel at index from the shot whose header was loaded last, keeping sampleCount
    // bytes of g_samples.
    std::vector<std::uint8_t> Samples(int index) {
        EXPECT_EQ(ReadShotChannel(index, g_samples), 1);
        return std::vector<std::uint8_t>(g_samples, g_samples + g_shotState.sampleCount);
    }
};

// Shots of the first versions store their samples raw; the merged shot is
// written coded, and reads each channel's samples as they were.
TEST_F(ShotMergeTest, RawStoredShotsMergeWithTheirSamples) {
    // Runs and FF 00 pairs, which the coded storage reads as escapes unless coded.
    const std::vector<std::uint16_t> first = ContactTrace(300, {40, 41, 200}, 0x00, 0xFF);
    const std::vector<std::uint16_t> second = ContactTrace(300, {120}, 0x00, 0xFF);
    // Raw() stores the samples uncoded; each type-1 shot carries a single contact channel.
    Write("a.dat", Shot(1).Raw().Channel(1, first));
    Write("b.dat", Shot(1).Raw().Channel(1, second));
    ASSERT_EQ(ListShotFiles(), 2);
    Choose({"a.dat", "b.dat"});
    ui->promptAnswers.push_back("merged");
    ASSERT_EQ(MergeShotFiles(folder.path()), 1);

    // The second shot's contact 1 is numbered on after the first shot's, becoming contact 2.
    EXPECT_EQ(MergedCodes("MERGED.DAT"), (std::vector<int>{1, 2}));
    EXPECT_EQ(Samples(0), std::vector<std::uint8_t>(first.begin(), first.end()));
    EXPECT_EQ(Samples(1), std::vector<std::uint8_t>(second.begin(), second.end()));
}

TEST_F(ShotMergeTest, TwoSixContactShotsGiveContactsOneToTwelve) {
    Write("a.dat", SixContacts(2, 100));
    Write("b.dat", SixContacts(2, 150));
    ASSERT_EQ(ListShotFiles(), 2);
    Choose({"a.dat", "b.dat"});
    ui->promptAnswers.push_back("merged");
    ASSERT_EQ(MergeShotFiles(folder.path()), 1);
    EXPECT_EQ(ui->prompts, (std::vector<std::string>{"Enter New File"}));

    // The first shot's contacts 1 to 6 and its travel 28 come first, then the second's contacts
    // renumbered 7 to 12 and its travel as 29; both channel-98 channels are dropped.
    EXPECT_EQ(MergedCodes("MERGED.DAT"), (std::vector<int>{1, 2, 3, 4, 5, 6, 28, 7, 8, 9, 10, 11, 12, 29}));
    EXPECT_EQ(+g_shotState.shotType, 2u);
    EXPECT_STREQ(g_testPlan.manufacturer, "First plan");
    const std::uint16_t page1[19] = {7, 8, 9, 10, 11, 12, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 2, 0, 0};
    const std::uint16_t page3[19] = {19, 20, 21, 22, 23, 24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(std::equal(page1, page1 + 19, g_testPlan.pageChannels[1]));
    EXPECT_TRUE(std::equal(page3, page3 + 19, g_testPlan.pageChannels[3]));
    // Contact 7 is the second shot's contact 1, its bytes copied unchanged.
    const std::vector<std::uint8_t> merged7 = Samples(7);
    // Loading b.dat's header makes Samples(0) read b.dat's first channel, which is compared with
    // merged channel 7, read before the load.
    ASSERT_EQ(LoadShotHeader(folder / "b.dat"), 1);
    EXPECT_EQ(merged7, Samples(0));
    // The new file joins the list.
    EXPECT_EQ(g_shotFileList.Count(), 3);
}

TEST_F(ShotMergeTest, MismatchedShotsLeaveNoFileAndKeepAnOldOne) {
    struct Case {
        testsupport::ShotFileBuilder second;
        const char* message;
    };
    // Each case keeps a.dat and changes one thing in the second shot: its type (3 against 2), its
    // resistor, or its rate flags.
    const Case cases[] = {
        {SixContacts(3, 150), "Shot type or resistor don't match"},
        {SixContacts(2, 150).Resistor(1), "Shot type or resistor don't match"},
        {SixContacts(2, 150, 0x40), "Shot sampling rates don't match"},
    };
    for (const Case& c : cases) {
        // The list is cached until cleared and the shown messages pile up, so both are reset on
        // each pass.
        ClearShotFileList();
        g_fileSelected.fill(0);
        ui->shown.clear();
        Write("a.dat", SixContacts(2, 100));
        Write("b.dat", c.second);
        // OUT.DAT holds no shot and so is not listed, but the typed name "out" hits it.
        const std::string old = folder.WriteFile("OUT.DAT", "an older file of that name");
        ASSERT_EQ(ListShotFiles(), 2);  // OUT.DAT is no shot
        Choose({"a.dat", "b.dat"});
        ui->promptAnswers.push_back("out");
        // With Yes, the merge goes on to the shot checks; the expected messages show that the
        // replace question comes before the mismatch is found.
        ui->answers = {platform::MsgAnswer::Yes};  // replace it
        EXPECT_EQ(MergeShotFiles(folder.path()), 0);
        EXPECT_EQ(Shown(), (std::vector<std::string>{Replace("OUT.DAT"), c.message}));
        // A failed merge leaves the file it was to replace unchanged.
        EXPECT_EQ(ReadFile(old), "an older file of that name");
        // Three entries, a.dat, b.dat and OUT.DAT: nothing partial is left behind.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 3);
    }
}

TEST_F(ShotMergeTest, FiveFilesAreRefusedBeforeAnythingIsAsked) {
    for (const char* name : {"a.dat", "b.dat", "c.dat", "d.dat", "e.dat"}) Write(name, SixContacts(2, 100));
    ASSERT_EQ(ListShotFiles(), 5);
    Choose({"a.dat", "b.dat", "c.dat", "d.dat", "e.dat"});
    // The limit of four is checked before the name prompt, so no prompt is recorded.
    EXPECT_EQ(MergeShotFiles(folder.path()), 0);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Merge limited to 4 files"}));
    EXPECT_TRUE(ui->prompts.empty());
}

TEST_F(ShotMergeTest, ContactsBeyondTwentyFourAreNotTakenAsOtherChannels) {
    // Four shots of six contacts fill 24; a fifth contact numbered on would be a voltage.
    testsupport::ShotFileBuilder many = Shot(0);
    // Twenty contacts here plus six from b.dat make 26, more than the 24 contact codes.
    for (int c = 1; c <= 20; ++c) many.Channel(c, ContactTrace(50, {c}));
    Write("a.dat", many);
    Write("b.dat", SixContacts(0, 100));
    ASSERT_EQ(ListShotFiles(), 2);
    Choose({"a.dat", "b.dat"});
    ui->promptAnswers.push_back("big");
    ASSERT_EQ(MergeShotFiles(folder.path()), 1);
    const std::vector<int> codes = MergedCodes("BIG.DAT");
    // Exactly 24 contact codes survive and no code 25 appears: the extra two are dropped, not
    // renumbered on.
    EXPECT_EQ(std::count_if(codes.begin(), codes.end(), [](int code) { return code >= 1 && code <= 24; }), 24);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 25), 0);
}

// The merge's name against what stands in the folder: a file of that name in
// any letter case is asked about (No writes nothing), one of the merged shots
// and a shot open in a window are refused, as are an empty name and a path.
TEST_F(ShotMergeTest, TheNewNameIsAskedAboutOrRefusedAndNoLeavesEveryFile) {
    using platform::MsgAnswer;
    Write("a.dat", SixContacts(2, 100));
    Write("b.dat", SixContacts(2, 150));
    Write("ENG.DAT", SixContacts(2, 120));
    Write("open.dat", SixContacts(2, 130));
    FakeShotDocuments documents;
    // Both letter cases of open.dat are listed because IsDocumentOpen matches exactly, so
    // whichever form the merge asks about is found.
    documents.paths = {folder / "OPEN.DAT", folder / "open.dat"};
    struct Case {
        std::string typed;
        std::vector<MsgAnswer> answers;
        std::vector<std::string> shown;
        std::string written;  // the file replaced; empty when none is
    };
    const std::string openRefused = "open.dat is open in a window: close it first, or choose another name.";
    // "eng" and "Eng.dat" both hit ENG.DAT, the name being matched in any case with .DAT added; No
    // writes nothing and returns 0, Yes replaces it and returns 1.
    const std::vector<Case> cases = {
        {"eng", {MsgAnswer::No}, {Replace("ENG.DAT")}, ""},
        {"Eng.dat", {MsgAnswer::Yes}, {Replace("ENG.DAT")}, "ENG.DAT"},
        {"a", {}, {"a.dat is one of the files this command reads: choose another name."}, ""},
        {"B", {}, {"b.dat is one of the files this command reads: choose another name."}, ""},
        {"open", {}, {openRefused}, ""},
        {"", {}, {kFileNameEmpty}, ""},
        {"  ", {}, {kFileNameEmpty}, ""},
        {".", {}, {kFileNameEmpty}, ""},
        {"..", {}, {kFileNameRefused}, ""},
        {". .", {}, {kFileNameEmpty}, ""},
        {"../x", {}, {kFileNameRefused}, ""},
    };
    for (const Case& c : cases) {
        // Each file's bytes are snapshotted by name, so that afterwards only the replaced file may
        // differ.
        std::map<std::string, std::string> before;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            before[entry.path().filename()] = ReadFile(entry.path());
        }
        ClearShotFileList();
        g_fileSelected.fill(0);
        ui->shown.clear();
        // a.dat, b.dat, ENG.DAT and open.dat are listed on every pass, ENG.DAT still being a shot
        // after it is replaced.
        ASSERT_EQ(ListShotFiles(), 4);
        Choose({"a.dat", "b.dat"});
        // Assigning rather than appending drops any answer the previous case left unused.
        ui->promptAnswers = {c.typed};
        ui->answers.assign(c.answers.begin(), c.answers.end());
        EXPECT_EQ(MergeShotFiles(folder.path()), c.written.empty() ? 0 : 1) << c.typed;
        EXPECT_EQ(Shown(), c.shown) << c.typed;
        std::map<std::string, std::string> after;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            after[entry.path().filename()] = ReadFile(entry.path());
        }
        // The replaced file must differ and load as a merge of 14 channels; its old bytes are then
        // put back in the map, so the comparison below covers every other file.
        if (!c.written.empty()) {
            EXPECT_NE(after[c.written], before[c.written]) << c.typed;
            EXPECT_EQ(MergedCodes(c.written).size(), 14u);
            after[c.written] = before[c.written];
        }
        EXPECT_EQ(after, before) << c.typed;  // every other file byte-identical, nothing added
    }
}

TEST_F(ShotMergeTest, AFolderTheUserMayNotWriteIsToldWithTheSystemsReason) {
    Write("a.dat", SixContacts(2, 100));
    Write("b.dat", SixContacts(2, 150));
    // The callback runs against a folder the user cannot write; false means that could not be
    // arranged. g_shotFolder is pointed there so that the list is read from it.
    const bool ran = testsupport::CheckInUnwritableFolder(folder.path(), [&](const std::string& locked) {
        std::strcpy(g_shotFolder, locked.c_str());
        ClearShotFileList();
        ASSERT_EQ(ListShotFiles(), 2);
        Choose({"a.dat", "b.dat"});
        ui->promptAnswers = {"m"};
        EXPECT_EQ(MergeShotFiles(locked), 0);
        // The message gives the path with the typed "m" turned into M.DAT, followed by the
        // system's text for the error.
        EXPECT_EQ(Shown(), (std::vector<std::string>{"Cannot open file " + locked + "/M.DAT: Permission denied"}));
    });
    if (!ran) GTEST_SKIP() << "this test binary cannot be run as the user nobody here";
    // Checked only when the run took place: the test's own folder also holds no M.DAT.
    EXPECT_FALSE(Exists(folder / "M.DAT"));
}

}  // namespace
