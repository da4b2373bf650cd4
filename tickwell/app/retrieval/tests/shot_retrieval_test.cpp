// Shots from the timer simulator to disk through the transfer, the shot and
// plan directory choices, and what is opened afterwards.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "platform/clock/clock.h"
#include "testsupport/common/temp_dir.h"
#include "tickwell/app/retrieval/PlanTransferCommands.h"
#include "tickwell/app/retrieval/ShotRetrieval.h"
#include "tickwell/app/shotfiles/tests/record_fakes.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/files/twShotFile.h"
#include "tickwell/records/protocol/twLink.h"
#include "tickwell/records/protocol/twTimerDirectories.h"
#include "tickwell/records/protocol/twTimerIdentity.h"
#include "tickwell/records/tests/timer_fixture.h"

namespace {

using platform::MsgAnswer;
using testsupport::MakeSampleShot;

// The transfer dialog's fields.
class TransferView : public ShotLoadView {
public:
    // Status text and counters are dropped. Only the file names shown during a transfer are
    // recorded, for the tests to check.
    void SetStatusText(const std::string&) override {}
    void ShowCounters(int, int, long, int, int) override {}
    void ShowFileName(const std::string& name) override { names.push_back(name); }
    std::vector<std::string> names;
};

class ShotRetrievalTest : public TimerFixture {
protected:
    ShotRetrievalTest() {
        // The shot folder is this test's temporary folder, and the destructor empties it again for
        // later tests.
        std::strcpy(g_shotFolder, folder.path().c_str());
        // The directory is reset so the rows left by another test cannot feed NameOfRow.
        g_shotDirectory = DeviceShotDirectory{};
        // The transfer runs straight away against the recording view, with no window.
        dialogs.onTransfer = [this](ShotTransfer& transfer) { return transfer.Run(view); };
    }
    ~ShotRetrievalTest() override { g_shotFolder[0] = '\0'; }

    // Lists the timer's shots and chooses them all.
    std::vector<std::string> ChooseAllShots() {
        ShotDirectoryChoice choice;
        // Loading the listing is what fills g_shotDirectory, which NameOfRow reads afterwards.
        std::vector<std::string> lines = choice.Load();
        EXPECT_TRUE(choice.Confirm(std::vector<bool>(lines.size(), true)));
        return lines;
    }
    std::string NameOfRow(int row) {
        // The name is built from the row's date and shot number. For a row dated 03/14/26 numbered
        // 7 it gives "A1234-031426-SHOT007.DAT", as in the first DownloadNames case.
        return DownloadFileName("A1234", g_shotDirectory.date[row], "SHOT", static_cast<int>(g_shotDirectory.shotNumber[row]));
    }

    testsupport::TempDir folder;
    TransferView view;
    FakeRecordDialogs dialogs;
    FakeShotDocuments documents;
};

class UsbRetrievalTest : public ShotRetrievalTest {
protected:
    // Every USB test starts with the simulated timer attached over USB.
    UsbRetrievalTest() { Attach(TimerLink::Usb); }
    platform::FakeClock clock;  // the pauses between attempts take no time
    platform::ScopedClock useClock{clock};
};

TEST(DownloadNames, NameTheSerialTheDateThePrefixAndTheNumber) {
    EXPECT_EQ(DownloadFileName("A1234", "03/14/26", "SHOT", 7), "A1234-031426-SHOT007.DAT");
    // With an empty serial and date, the result keeps a leading hyphen but no date part or second
    // hyphen.
    EXPECT_EQ(DownloadFileName("", "", "TEMP", 1), "-TEMP001.DAT");
}

TEST_F(UsbRetrievalTest, ThreeChosenShotsGiveThreeFilesAndTheLastOpens) {
    timer.instrument.shots = {MakeSampleShot(1), MakeSampleShot(2), MakeSampleShot(3, testsupport::kClose)};
    const std::vector<std::string> lines = ChooseAllShots();
    ASSERT_EQ(lines.size(), 3u);
    // The third row shows its number padded to three digits and the close shot's kind.
    EXPECT_EQ(lines[2].substr(0, 11), "#003 CLOSE ");
    ASSERT_EQ(RetrieveShots(0), 1);
    for (int row = 0; row < 3; ++row) EXPECT_TRUE(std::filesystem::exists(folder / NameOfRow(row))) << NameOfRow(row);
    EXPECT_EQ(view.names.back(), NameOfRow(2));
    // Three files are written, but only the last is opened.
    EXPECT_EQ(documents.events, (std::vector<std::string>{"open " + folder / NameOfRow(2)}));
    EXPECT_EQ(NameOfRow(2).substr(0, 6), "A1234-");
}

TEST_F(UsbRetrievalTest, AShotOnDiskIsAskedForAndNoSavesUnderTheNewName) {
    timer.instrument.shots = {MakeSampleShot(1)};
    ChooseAllShots();
    folder.WriteFile(NameOfRow(0), "an earlier download");
    folder.WriteFile("ABC.DAT", "another earlier file");
    // No, then "abc" (ABC.DAT to the program: asked again, by the name of the
    // file that would be replaced), No, then "xyz".
    ui->answers = {MsgAnswer::No, MsgAnswer::No};
    ui->promptAnswers = {std::string("abc"), std::string("xyz")};
    ASSERT_EQ(RetrieveShots(0), 1);
    // The second question names ABC.DAT, the file on disk, not "abc" as typed.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"File " + NameOfRow(0) + " already exists, overwrite it ?",
                                                 "File ABC.DAT already exists, overwrite it ?"}));
    EXPECT_EQ(testsupport::ReadFile(folder / NameOfRow(0)), "an earlier download");
    EXPECT_EQ(testsupport::ReadFile(folder / "ABC.DAT"), "another earlier file");
    // After No, no lower-case copy is written next to ABC.DAT.
    EXPECT_FALSE(std::filesystem::exists(folder / "abc.dat"));
    // The second typed name is saved with ".dat" added.
    EXPECT_EQ(documents.events, (std::vector<std::string>{"open " + folder / "xyz.dat"}));
    ASSERT_EQ(LoadShotHeader(folder / "xyz.dat"), 1);

    // Yes to a name of another case replaces that file, not a second one.
    documents.events.clear();
    ui->shown.clear();
    // The first No again turns down overwriting the download name, and the Yes now answers the
    // question about ABC.DAT.
    ui->answers = {MsgAnswer::No, MsgAnswer::Yes};
    ui->promptAnswers = {std::string("abc")};
    ASSERT_EQ(RetrieveShots(0), 1);
    // The upper-case file on disk is the one replaced and opened.
    EXPECT_EQ(documents.events, (std::vector<std::string>{"open " + folder / "ABC.DAT"}));
    ASSERT_EQ(LoadShotHeader(folder / "ABC.DAT"), 1);
    EXPECT_FALSE(std::filesystem::exists(folder / "abc.dat"));
}

TEST_F(UsbRetrievalTest, CancelledQuestionsAndFailedDownloadsOpenNothing) {
    timer.instrument.shots = {MakeSampleShot(1)};
    ChooseAllShots();
    folder.WriteFile(NameOfRow(0), "an earlier download");
    // Cancel at the overwrite question ends the retrieval with nothing written.
    ui->answers = {MsgAnswer::Cancel};
    EXPECT_EQ(RetrieveShots(0), 1);
    // No asks for a new name. With no prompt answers queued, the prompt is cancelled.
    ui->answers = {MsgAnswer::No};  // and the name prompt cancelled
    EXPECT_EQ(RetrieveShots(0), 1);
    // A download that fails leaves the earlier file, which is not opened.
    timer.instrument.faults.badCheckFrames = 9;
    // Yes to overwriting, so the earlier file is kept only because the download fails.
    ui->answers = {MsgAnswer::Yes};
    EXPECT_EQ(RetrieveShots(0), 1);
    EXPECT_EQ(Shown().back(), "Cannot correct comunication error");
    EXPECT_EQ(testsupport::ReadFile(folder / NameOfRow(0)), "an earlier download");
    EXPECT_TRUE(documents.events.empty());
}

TEST_F(UsbRetrievalTest, AnOpenScratchShotIsReplacedWithoutAQuestionAndRefreshed) {
    timer.instrument.operateShot = MakeSampleShot(1, testsupport::kClose);
    MakeScratchShotDirectory();
    const std::string scratch = DownloadFileName("A1234", "", "TEMP", 1);
    folder.WriteFile(scratch, "the last scratch shot");
    // The fake documents report the scratch file as already open at this path.
    documents.openTitles = {scratch};
    documents.paths = {folder / scratch};
    ASSERT_EQ(EnsureTimerAvailable(), 1);
    // The operation; the first byte of the shot's first frame comes with its reply.
    ASSERT_EQ(CommWrite("RMT\r00000000000000", 18), 1);
    char start[2];
    ASSERT_EQ(CommRead(start, 2, -1), 1);
    // Called with 1 after the operation, the retrieval saves over the open scratch file.
    ASSERT_EQ(RetrieveShots(1), 1);
    // No overwrite question is asked for the scratch file.
    EXPECT_TRUE(Shown().empty());
    // The scratch document is opened and then refreshed with the new contents.
    EXPECT_EQ(documents.events, (std::vector<std::string>{"open " + folder / scratch, "refresh " + folder / scratch}));
    EXPECT_EQ(LoadShotHeader(folder / scratch), 1);
}

TEST_F(ShotRetrievalTest, AnUnavailableTimerGivesNoTransfer) {
    // The timer is silent on a serial link, so it can never become available.
    timer.instrument.faults.silent = true;
    Attach(TimerLink::Serial);
    // The only question raised is answered No.
    ui->answers = {MsgAnswer::No};
    bool ran = false;
    dialogs.onTransfer = [&](ShotTransfer&) { return ran = true; };
    // Zero comes back and the transfer callback is never reached.
    EXPECT_EQ(RetrieveShots(0), 0);
    EXPECT_FALSE(ran);
}

TEST_F(UsbRetrievalTest, DirectoryDialogsCheckTheChoice) {
    timer.instrument.shots = {MakeSampleShot(1)};
    ShotDirectoryChoice shots;
    ASSERT_EQ(shots.Load().size(), 1u);
    // With no row chosen, the choice is refused with "Select a Shot First".
    EXPECT_FALSE(shots.Confirm({false}));
    shots.prefix = "BAY";
    EXPECT_TRUE(shots.Confirm({true}));
    // The prefix typed in the choice is kept in g_shotFilePrefix once the choice is confirmed.
    EXPECT_STREQ(g_shotFilePrefix, "BAY");

    PlanDirectoryChoice one(0, 0);
    // "one" refuses an empty choice and a choice of two rows, showing the second and third
    // messages.
    EXPECT_FALSE(one.Confirm({}));
    EXPECT_FALSE(one.Confirm({"03 - A B C", "12 - D E F"}));
    PlanDirectoryChoice several(0, 1);
    EXPECT_TRUE(several.Confirm({"03 - A B C", "12 - D E F"}));
    // The slot numbers come from the digits before " - ", in row order.
    EXPECT_EQ(several.slots, (std::vector<int>{3, 12}));
    // A listed number past the timer's slots addresses no slot (the slot
    // command would name another).
    EXPECT_TRUE(several.Confirm({"1234567890 - A B C", "5 - D E F", "100 - G H I"}));
    // Only 5 is kept. 100 and the ten-digit number are past the timer's slots and are dropped.
    EXPECT_EQ(several.slots, (std::vector<int>{5}));
    // With the oversized number dropped and "00" addressing no slot, nothing is left, so the
    // choice is refused.
    EXPECT_FALSE(several.Confirm({"1234567890 - A B C", "00 - EMPTY"}));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Select a Shot First", "Select a test plan first", "Select only 1 test plan",
                                                  "Select a test plan first"}));
}

TEST_F(UsbRetrievalTest, PlansComeFromTheChosenSlotsUntilOneFailsAndTheHandPlanGoesToOne) {
    std::strcpy(g_setupFolder, folder.path().c_str());
    testsupport::SimPlan three, four;
    three.number = 3;
    four.number = 4;
    timer.instrument.plans = {three, four};
    ASSERT_EQ(CommInit(), 1);
    dialogs.onPlanDirectory = [](PlanDirectoryChoice& choice) {
        choice.prefix = "bay";
        // Slots are tried in the order listed. Slot 9 is not on the simulated timer, so the reads
        // stop there and slot 4 is never read.
        return choice.Confirm({"03 - A", "09 - B", "04 - C"});
    };
    RetrieveTestPlans();
    EXPECT_TRUE(std::filesystem::exists(folder / "bay03.SET"));
    EXPECT_FALSE(std::filesystem::exists(folder / "bay04.SET")) << "slot 9 failed before it";
    EXPECT_EQ(g_planPath, folder / "bay03.SET");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Error reading test plan from device"}));

    // A plan of that name in any letter case is asked about: No keeps it
    // byte-identical and writes no second file, Yes replaces it.
    std::filesystem::remove(folder / "bay03.SET");
    // An upper-case file with the same name holds the user's own content.
    folder.WriteFile("BAY03.SET", "the user's own");
    dialogs.onPlanDirectory = [](PlanDirectoryChoice& choice) {
        choice.prefix = "bay";
        return choice.Confirm({"03 - A"});
    };
    for (platform::MsgAnswer answer : {platform::MsgAnswer::No, platform::MsgAnswer::Yes}) {
        ui->answers = {answer};
        RetrieveTestPlans();
        EXPECT_EQ(Shown().back(), "A file named \"BAY03.SET\" already exists. Do you want to replace it?");
        // Neither answer creates a lower-case file beside BAY03.SET.
        EXPECT_FALSE(std::filesystem::exists(folder / "bay03.SET"));
    }
    // After Yes, the file holds a full plan of kTickwellPlanSize bytes instead of the user's text.
    EXPECT_EQ(std::filesystem::file_size(folder / "BAY03.SET"), kTickwellPlanSize);
    // Three messages in all: the earlier read error and one question for each pass.
    EXPECT_EQ(Shown().size(), 3u);

    std::strcpy(g_testPlan.model, "VCB-15");
    dialogs.onPlanDirectory = [](PlanDirectoryChoice& choice) { return choice.Confirm({"07 - empty"}); };
    TransferTestPlanToTimer(g_testPlan);
    // The last command sent names slot 7.
    EXPECT_EQ(SharedCommands().back(), "D07");
    // With no callback, the plan choice counts as cancelled.
    dialogs.onPlanDirectory = nullptr;  // cancelled: nothing is sent
    TransferTestPlanToTimer(g_testPlan);
    EXPECT_EQ(SharedCommands().back(), "D07");

    // A value the timer's own form changes is told first; the plan goes only on Yes.
    g_testPlan.ctOpenLow = 12.34;
    dialogs.onPlanDirectory = [](PlanDirectoryChoice& choice) { return choice.Confirm({"08 - empty"}); };
    for (platform::MsgAnswer answer : {platform::MsgAnswer::No, platform::MsgAnswer::Yes}) {
        ui->answers = {answer};
        TransferTestPlanToTimer(g_testPlan);
        EXPECT_NE(Shown().back().find("Contact Low (Open): 12.34 ms becomes 12.30 ms"), std::string::npos)
            << Shown().back();
        // After No, the last command is still the earlier D07. Yes sends D08.
        EXPECT_EQ(SharedCommands().back(), answer == platform::MsgAnswer::Yes ? "D08" : "D07");
    }
    // The setup folder is emptied so later tests do not write into this test's folder.
    g_setupFolder[0] = '\0';
}

}  // namespace
