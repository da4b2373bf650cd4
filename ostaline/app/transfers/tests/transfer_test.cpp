// The file browsers' rows from a folder of shots and plans, and the transfer
// jobs against the instrument simulator: records fetched into named files,
// the overwrite question, plan uploads to consecutive positions, the upload
// position, and the merge of two shots.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/dialogs/dlgHCOpenTestLogic.h"
#include "framework/doc/hcDocumentBase.h"
#include "framework/util/hcMessages.h"
#include "ostaline/app/transfers/ostaBrowserRows.h"
#include "ostaline/app/plans/OstaPlanExport.h"
#include "ostaline/app/transfers/ostaTransfer.h"
#include "ostaline/records/device/ostaDevice.h"
#include "ostaline/records/record/ostaGlobals.h"
#include "ostaline/records/reports/ostaTest.h"
#include "platform/uiservices/save_choice.h"
#include "testsupport/common/run_as_nobody.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/link/simulated_link.h"
#include "testsupport/records/plan_builder.h"
#include "testsupport/records/shot_file_builder.h"

namespace {

using platform::MsgAnswer;
using testsupport::InstrumentSimulator;
using testsupport::LinkTransport;
using testsupport::PlanBuilder;
using testsupport::ShotFileBuilder;
using testsupport::SimulatedLink;
using testsupport::TempDir;

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// The rows a browser lists from the folder, in listing order: its cells for
// files, the name for folders.
std::vector<std::vector<std::string>> BrowserRows(const ostaBrowserLayout& layout, const std::string& folder,
                                                  bool (*cellsOf)(const std::string&, std::vector<std::string>&)) {
    // Each fill of the layout is one pattern with its own flag for listing folders; rows from all
    // fills go into one vector in fill order, folder rows wrapped in brackets so they cannot be
    // mistaken for file names, and the same fileCount variable is passed to every fill.
    std::vector<std::vector<std::string>> rows;
    int fileCount = 0;
    for (const auto& [pattern, listFolders] : layout.fills) {
        ListFolderEntries(
            folder, pattern, listFolders != 0, fileCount, 500,
            [&](const std::string& name) { rows.push_back({"[" + name + "]"}); },
            [&](const std::string& path, const hcFindData&) {
                std::vector<std::string> cells;
                // A file whose cells cellsOf cannot read adds no row and reports false back to the
                // listing; the tests below rely on such files being absent from the rows.
                if (!cellsOf(path, cells)) return false;
                rows.push_back(cells);
                return true;
            });
    }
    return rows;
}

TEST(Browsers, TestRowsComeFromShotFilesAndInstrumentNamedRecordsOnly) {
    TempDir dir;
    PlanBuilder().Manufacturer("Maker").WriteSet(dir / "p.set");  // a plan is no test
    ShotFileBuilder().Type(4).DateTime("12/31/25", "23:59:59").Write(dir / "Bay 4.DAT");
    ShotFileBuilder().Type(0).DateTime("01/02/26", "10:00:00").Write(dir / "rec_7");
    ShotFileBuilder().Type(0).Write(dir / "rec_8.txt");               // neither pattern
    ShotFileBuilder().Identifier(0x1234).Write(dir / "not a shot.dat");  // wrong identifier
    std::filesystem::create_directory(dir / "Yard");
    std::filesystem::create_directory(dir / "Pdf");  // an export folder

    // Four rows remain: the uppercase .DAT shot, rec_7 with no extension, the folder above and
    // Yard; the plan, the .txt file, the file with the wrong identifier and the Pdf folder give
    // none.
    const auto rows = BrowserRows(TestBrowserLayout(), dir.path(), ShotRowCells);
    ASSERT_EQ(rows.size(), 4u);
    // A shot row has seven cells: the name without extension, the date, the type text and four
    // more; type 4 shows as text beginning with O-C-O.
    ASSERT_EQ(rows[0].size(), 7u);
    EXPECT_EQ(rows[0][0], "Bay 4");
    EXPECT_EQ(rows[0][1], "12/31/25");
    EXPECT_EQ(rows[0][2].substr(0, 5), "O-C-O");
    EXPECT_EQ(rows[1][0], "rec_7");
    EXPECT_EQ(rows[2], std::vector<std::string>{"[..]"});
    EXPECT_EQ(rows[3], std::vector<std::string>{"[Yard]"});
}

TEST(Browsers, PlanRowsComeFromSetFilesAndThumbDrivePlans) {
    TempDir dir;
    PlanBuilder().Manufacturer("Maker").Model("SB-145").Comment1("Yard plan").WriteSet(dir / "Bay.set");
    PlanBuilder().Manufacturer("Other").WriteSet(dir / "PLAN_007");
    PlanBuilder().Manufacturer("Other").WriteSet(dir / "PLAN_007.txt");
    testsupport::DevicePlanBuilder().Manufacturer("Device Maker").WriteSet(dir / "device.SET");

    // Bay.set and device.SET, the latter written as an instrument plan, are both read, the
    // extension matched in either case; PLAN_007 with no extension gets a row after the folder
    // row, while PLAN_007.txt gets none.
    const auto rows = BrowserRows(PlanBrowserLayout(), dir.path(), PlanRowCells);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Bay", "Maker", "SB-145", "Yard plan"}));
    EXPECT_EQ(rows[1][0], "device");
    EXPECT_EQ(rows[1][1], "Device Maker");
    EXPECT_EQ(rows[2], std::vector<std::string>{"[..]"});
    // A plan with no model or comment still gives four cells, the missing ones empty.
    EXPECT_EQ(rows[3], (std::vector<std::string>{"PLAN_007", "Other", "", ""}));
}

TEST(TransferRows, ListingRowsShowTheRecordNumberAndTheModesTexts) {
    DeviceDirEntry entry;
    entry.recordNumber = 12;
    entry.texts[DeviceDirEntry::kDate] = "03/14/26";
    entry.texts[DeviceDirEntry::kTime] = "10:25:12";
    entry.texts[DeviceDirEntry::kType] = "C-O";
    entry.texts[DeviceDirEntry::kStation] = "North";
    entry.texts[DeviceDirEntry::kCircuit] = "Bay 12";
    entry.texts[DeviceDirEntry::kManufacturer] = "Maker";
    entry.texts[DeviceDirEntry::kModel] = "SB-145";
    entry.texts[DeviceDirEntry::kComment] = "Yard";
    // In test mode the date and time join with one space in a single cell and the comment is
    // dropped; in plan mode the row is number, type, manufacturer and comment only.
    EXPECT_EQ(TransferRowTexts(entry, kTransferTests),
              (std::vector<std::string>{"#12", "03/14/26 10:25:12", "C-O", "North", "Bay 12", "Maker", "SB-145"}));
    EXPECT_EQ(TransferRowTexts(entry, kTransferPlans), (std::vector<std::string>{"#12", "C-O", "Maker", "Yard"}));
    // File names are the prefix, the record number without padding, and .dat for tests or .set for
    // plans.
    EXPECT_EQ(TransferFileName("Test_", 12, kTransferTests), "Test_12.dat");
    EXPECT_EQ(TransferFileName("Plan_", 3, kTransferPlans), "Plan_3.set");
    // The display name drops the folder, with either kind of slash, and everything from the name's
    // first dot on: "Bay 4.v2.set" gives "Bay 4", not "Bay 4.v2".
    EXPECT_EQ(PlanUploadDisplayName("/plans/Bay 4.v2.set"), "Bay 4");
    EXPECT_EQ(PlanUploadDisplayName("C:\\plans\\PLAN_007"), "PLAN_007");
}

TEST(TransferRows, UploadPositionIsTheTypedNumberOrTheNextAfterTheLastListedPlan) {
    std::vector<DeviceDirEntry> plans(4);
    for (int i = 0; i < 4; ++i) plans[static_cast<std::size_t>(i)].recordNumber = i + 1;
    const std::vector<DeviceDirEntry> none;
    // A listed plan number of ten figures saturates; the position after it is
    // past the last one, never an overflowed number.
    std::vector<DeviceDirEntry> huge(1);
    // 4294967296 is one past the largest 32-bit unsigned value; by the case below, ListingNumber
    // gives kLastPlanPosition + 1 for it, so the next position is kLastPlanPosition + 2.
    huge[0].recordNumber = ListingNumber("4294967296");
    struct Case {
        const char* text;
        const std::vector<DeviceDirEntry>* listing;  // null: the listing failed
        int position;
    };
    // Empty text takes the position after the last listed plan (4 gives 5), 1 on an empty listing
    // and 0 on a failed one; typed text wins even without a listing, its leading digits read
    // ("12abc" gives 12), with no range check here ("0" and "100" pass), "x" gives 0, and a
    // ten-figure number stops at kLastPlanPosition + 1.
    for (const Case& c : {Case{"", &plans, 5}, Case{"", &none, 1}, Case{"", nullptr, 0}, Case{"7", nullptr, 7},
                          Case{"12abc", &plans, 12}, Case{"0", &plans, 0}, Case{"100", &plans, 100},
                          Case{"x", &plans, 0}, Case{"", &huge, kLastPlanPosition + 2},
                          Case{"99999999999", &plans, kLastPlanPosition + 1}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(UploadPositionFromText(c.text, c.listing), c.position);
    }
}

// The instrument with tests 3, 5 and 12 and plan 4, over USB.
class TransferJob : public testing::Test {
protected:
    static InstrumentSimulator Instrument() {
        InstrumentSimulator sim;
        for (int n : {3, 5, 12}) sim.shots.push_back(testsupport::MakeSampleShot(n));
        testsupport::SimPlan plan;
        plan.number = 4;
        const std::string record = testsupport::DevicePlanBuilder().Manufacturer("Maker").bytes();
        // The plan's record is the byte image from DevicePlanBuilder, so the fetched Plan_4.set
        // loads as a plan.
        plan.record.assign(record.begin(), record.end());
        sim.plans.push_back(plan);
        return sim;
    }
    void SetUp() override { link_.Attach(device_); }

    // Clears the progress texts before each run, so texts_ holds only this transfer's lines;
    // returns RunFileTransfer's result, which the tests compare with the number of files fetched.
    int Download(int mode, const std::vector<int>& records, const std::string& prefix) {
        texts_.clear();
        return RunFileTransfer(device_, mode, records, dir_.path(), prefix,
                               [this](const std::string& text) { texts_.push_back(text); });
    }
    std::vector<std::string> Fetched() {
        std::vector<std::string> fetched;
        // Drops the B and W commands, leaving the per-record fetch commands such as "012" and the
        // plan uploads such as "D05"; the simulator's command history is not cleared here, so
        // tests clear it themselves when they need a fresh start.
        for (const std::string& command : link_.With([](InstrumentSimulator& s) { return s.commands; }))
            if (command != "B" && command != "W") fetched.push_back(command);
        return fetched;
    }

    // Declared before device_, so the link exists when SetUp attaches the device to it.
    SimulatedLink link_{LinkTransport::Usb, Instrument()};
    ostaDevice device_;
    TempDir dir_;
    std::vector<std::string> texts_;
};

TEST_F(TransferJob, SelectedTestsAndPlansBecomeFilesNamedAfterTheirRecords) {
    EXPECT_EQ(Download(kTransferTests, {12, 3}, "Test_"), 2);
    // Records are fetched in the order given, 12 before 3, each asked for by its number in three
    // figures.
    EXPECT_EQ(Fetched(), (std::vector<std::string>{"012", "003"}));
    auto shot = std::make_unique<ostaGlobals>();
    EXPECT_EQ(shot->LoadShotHeader(dir_ / "Test_12.dat"), 1);
    EXPECT_EQ(shot->LoadShotHeader(dir_ / "Test_3.dat"), 1);
    ASSERT_EQ(texts_.size(), 2u);
    // Each record's progress text names the record and the full path of its file, with CR LF line
    // ends.
    EXPECT_EQ(texts_[0], "Downloading Record 12\r\nTo file " + (dir_ / "Test_12.dat") + "\r\n");

    EXPECT_EQ(Download(kTransferPlans, {4}, "Plan_"), 1);
    auto plan = std::make_unique<ostaGlobals>();
    EXPECT_EQ(plan->LoadPlan(dir_ / "Plan_4.set"), 1);
    EXPECT_TRUE(link_.ui->shown.empty());
}

TEST_F(TransferJob, EachExistingFileIsAskedAboutByNameAndNoKeepsItByteForByte) {
    const std::string kept = "kept";
    // Records 3 and 12 stand in the folder, 5 does not; the answers are given
    // in the order the existing files come.
    struct Case {
        std::vector<MsgAnswer> answers;
        std::vector<std::string> fetched;
        std::vector<std::string> asked;  // the files named in the questions
        bool keeps3, keeps12;
    };
    const std::vector<std::string> both{"Test_3.dat", "Test_12.dat"};
    for (const Case& c : {
             // Each existing file is asked about when its record comes, 3 before 12, while the
             // absent 5 is fetched with no question: No on 3 then Yes on 12 fetches 5 and 12; Yes
             // to all on 3 ends the questions, so 12 is replaced unasked; Cancel ends the job at
             // once, after 5 when given for 12 and before anything when given for 3.
             Case{{MsgAnswer::No, MsgAnswer::No}, {"005"}, both, true, true},
             Case{{MsgAnswer::No, MsgAnswer::Yes}, {"005", "012"}, both, true, false},
             Case{{MsgAnswer::Yes, MsgAnswer::No}, {"003", "005"}, both, false, true},
             Case{{MsgAnswer::YesToAll}, {"003", "005", "012"}, {"Test_3.dat"}, false, false},
             Case{{MsgAnswer::No, MsgAnswer::Cancel}, {"005"}, both, true, true},
             Case{{MsgAnswer::Cancel}, {}, {"Test_3.dat"}, true, true},
         }) {
        SCOPED_TRACE(testing::PrintToString(c.fetched));
        // Every case starts alike: both files hold the kept text, Test_5.dat is gone, and the
        // command history, shown messages and queued answers are reset.
        dir_.WriteFile("Test_3.dat", kept);
        dir_.WriteFile("Test_12.dat", kept);
        std::filesystem::remove(dir_ / "Test_5.dat");
        link_.With([](InstrumentSimulator& s) { s.commands.clear(); });
        link_.ui->shown.clear();
        link_.ui->answers.assign(c.answers.begin(), c.answers.end());

        EXPECT_EQ(Download(kTransferTests, {3, 5, 12}, "Test_"), static_cast<int>(c.fetched.size()));
        EXPECT_EQ(Fetched(), c.fetched);
        std::vector<std::string> asked;
        for (const auto& shown : link_.ui->shown) {
            EXPECT_EQ(shown.buttons, platform::MsgButtons::YesAllNoCancel);
            EXPECT_EQ(shown.defaultAnswer, MsgAnswer::Yes);
            for (const std::string& name : both)
                if (shown.text == platform::ReplaceQuestion(dir_ / name)) asked.push_back(name);
        }
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(testsupport::ReadFile(dir_ / "Test_3.dat") == kept, c.keeps3);
        EXPECT_EQ(testsupport::ReadFile(dir_ / "Test_12.dat") == kept, c.keeps12);
    }

    // One record asks Yes or No.
    link_.ui->shown.clear();
    link_.ui->answers.assign({MsgAnswer::No});
    // With one record there is no later file for Yes to all or Cancel to act on, so the question
    // offers only Yes and No; No fetches nothing.
    EXPECT_EQ(Download(kTransferTests, {12}, "Test_"), 0);
    ASSERT_EQ(link_.ui->shown.size(), 1u);
    EXPECT_EQ(link_.ui->shown[0].buttons, platform::MsgButtons::YesNo);
}

// A file open in a window is never downloaded over: it is refused with the
// reason and kept byte for byte, and the other records are fetched.
TEST_F(TransferJob, AFileOpenInAWindowIsRefusedAndKept) {
    const std::string open = dir_.WriteFile("Test_3.dat", "open in a window");
    // The open-file check is handed to the transfer; here it reports only Test_3.dat as open.
    const FileOpenCheck isOpen = [&](const std::string& path) { return path == open; };
    EXPECT_EQ(RunFileTransfer(device_, kTransferTests, {3, 5}, dir_.path(), "Test_", [](const std::string&) {}, isOpen),
              1);
    EXPECT_EQ(Fetched(), (std::vector<std::string>{"005"}));
    ASSERT_EQ(link_.ui->shown.size(), 1u);
    // The refusal names the file by its name alone, without its folder, and no question is shown
    // beside it.
    EXPECT_EQ(link_.ui->shown[0].text, "Test_3.dat is open in a window: close it first, or choose another name.");
    EXPECT_EQ(testsupport::ReadFile(open), "open in a window");
}

// Every command that writes into a folder the user may not write tells the
// system's reason (never a missing file, nor nothing); nothing is written there.
TEST_F(TransferJob, EachCommandWritingIntoAFolderTheUserMayNotWriteGivesTheSystemsReason) {
    testsupport::ShotFileBuilder().Type(1).Channel(1, testsupport::ContactTrace(100, {20})).Write(dir_ / "a.dat");
    testsupport::ShotFileBuilder().Type(1).Channel(1, testsupport::ContactTrace(100, {40})).Write(dir_ / "b.dat");
    struct Command {
        const char* name;
        std::function<void(const std::string& locked)> run;
    };
    const std::vector<Command> commands = {
        {"Download", [&](const std::string& locked) {
             RunFileTransfer(device_, kTransferTests, {3}, locked, "Test_", [](const std::string&) {});
         }},
        {"Merge Test Records", [&](const std::string& locked) {
             std::string merged;
             // Merge reads both shots from the locked folder and would write its result beside the
             // first, in that same folder.
             MergeTestRecords({locked + "/a.dat", locked + "/b.dat"}, merged);
         }},
        {"Save Plan", [&](const std::string& locked) { std::make_unique<ostaGlobals>()->SavePlan(locked + "/p.set"); }},
        {"Export Plan to Thumb Drive", [&](const std::string& locked) {
             auto record = std::make_unique<ostaGlobals>();
             ExportPlanToThumbDrive(*record, locked, 0, 1, 0);
         }},
        {"Save As", [&](const std::string& locked) {
             ostaTest test;
             ASSERT_EQ(test.Load(locked + "/a.dat"), 1);
             test.Save(locked + "/s.dat", true);
         }},
        {"Export XML report", [&](const std::string& locked) {
             ostaTest test;
             ASSERT_EQ(test.Load(locked + "/a.dat"), 1);
             if (!test.ExportXmlWith(locked + "/a.xml", nullptr))
                 ShowWarning("%s", ReportNotMadeText(locked + "/a.xml", test.exportFailure).c_str());
         }},
        {"Export PDF report",
         [](const std::string& locked) { ShowWarning("%s", ReportNotMadeText(locked + "/a.pdf").c_str()); }},
        {"Export workbook", [&](const std::string& locked) {
             ostaTest test;
             ASSERT_EQ(test.Load(locked + "/a.dat"), 1);
             // StartExcelExport returns a callable; it is called at once so the export runs inside
             // this command.
             test.StartExcelExport(locked + "/a.xlsx", nullptr)();
         }},
    };
    // CheckInUnwritableFolder runs the body with a folder the user cannot write, from which the
    // commands read a.dat and b.dat, and returns false when it cannot do so, which skips the test.
    const bool ran = testsupport::CheckInUnwritableFolder(dir_.path(), [&](const std::string& locked) {
        const auto before = testsupport::FolderContents(locked);
        for (const Command& command : commands) {
            SCOPED_TRACE(command.name);
            // Each command is checked on its own: messages are cleared first, then at least one
            // must carry the system's text for EACCES, none the text for ENOENT, and the folder's
            // listing must match the one taken before any command ran.
            link_.ui->shown.clear();
            command.run(locked);
            ASSERT_FALSE(link_.ui->shown.empty()) << "the failure is told";
            bool reason = false;
            for (const auto& shown : link_.ui->shown) {
                reason = reason || shown.text.find(std::strerror(EACCES)) != std::string::npos;
                EXPECT_EQ(shown.text.find(std::strerror(ENOENT)), std::string::npos) << shown.text;
            }
            EXPECT_TRUE(reason) << link_.ui->shown.back().text;
            EXPECT_EQ(testsupport::FolderContents(locked), before) << "nothing is written there";
        }
    });
    if (!ran) GTEST_SKIP() << "this test binary cannot be run as the user nobody here";
}

TEST_F(TransferJob, AFailedFetchEndsTheTransferAndAnEmptyFolderFetchesNothing) {
    // Test 9 is not held: the instrument stays silent and the rest is not fetched.
    EXPECT_EQ(Download(kTransferTests, {9, 3}, "Test_"), 0);
    EXPECT_FALSE(Exists(dir_ / "Test_9.dat"));
    EXPECT_FALSE(Exists(dir_ / "Test_3.dat"));
    EXPECT_FALSE(link_.ui->shown.empty());

    link_.ui->shown.clear();
    // An empty folder path is refused with one message and a result of 0.
    EXPECT_EQ(RunFileTransfer(device_, kTransferTests, {3}, "", "Test_", [](const std::string&) {}), 0);
    ASSERT_EQ(link_.ui->shown.size(), 1u);
    EXPECT_EQ(link_.ui->shown[0].text, "Please select a folder to download to");
}

TEST_F(TransferJob, PlansGoToTheChosenPositionAndTheOnesAfterIt) {
    std::vector<std::string> paths;
    for (const char* name : {"a.set", "b.set", "c.set"})
        paths.push_back(PlanBuilder().Manufacturer(name).WriteSet(dir_ / name));
    std::vector<std::string> texts;
    // The three plans go to 5, 6 and 7, each sent as D and the position in two figures; each
    // progress line names the plan without its extension.
    EXPECT_EQ(RunPlanUpload(device_, paths, 5, [&](const std::string& text) { texts.push_back(text); }), 1);
    EXPECT_EQ(Fetched(), (std::vector<std::string>{"D05", "D06", "D07"}));
    EXPECT_EQ(texts, (std::vector<std::string>{"Upload a\r\nTo Position: 5\r\n", "Upload b\r\nTo Position: 6\r\n",
                                               "Upload c\r\nTo Position: 7\r\n"}));
    EXPECT_TRUE(link_.ui->shown.empty());

    // Plans that would pass the last position are not sent at all.
    EXPECT_EQ(RunPlanUpload(device_, paths, 98, [](const std::string&) {}), 0);
    // A start at the largest int is refused as well, so the position for a later plan never wraps
    // round into range; neither job sends anything (still three commands) and each shows one
    // message.
    EXPECT_EQ(RunPlanUpload(device_, paths, std::numeric_limits<int>::max(), [](const std::string&) {}), 0);
    EXPECT_EQ(Fetched().size(), 3u);
    EXPECT_EQ(link_.ui->shown.size(), 2u);

    // A refused upload ends the job before the next file.
    link_.With([](InstrumentSimulator& s) { return s.faults.refusePlanUpload = true; });
    // After D01 is refused the job returns 0 and D01 is the last command, so b and c are never
    // sent.
    EXPECT_EQ(RunPlanUpload(device_, paths, 1, [](const std::string&) {}), 0);
    EXPECT_EQ(Fetched().back(), "D01");
}

TEST_F(TransferJob, APlanTheInstrumentWouldChangeIsToldAndSentOnlyOnYes) {
    // Plan a is held by the instrument as it is; b's Contact Low (Open) of
    // 12.34 ms becomes 12.30 ms and its Company has no place there.
    auto record = std::make_unique<ostaGlobals>();
    // The plan starts from a default record, which the instrument holds unchanged, so a raises no
    // question.
    record->plan = TestPlanRecord{};
    const std::string a = dir_ / "a.set";
    ASSERT_EQ(record->SavePlan(a), 1);
    // Both changes go into b only, as a was saved before them.
    record->plan.ctOpenLow = 12.34;
    SetFieldText(record->plan.company, "ACME");
    const std::string b = dir_ / "b.set";
    ASSERT_EQ(record->SavePlan(b), 1);

    for (MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        SCOPED_TRACE(answer == MsgAnswer::Yes ? "Yes" : "No");
        link_.ui->shown.clear();
        link_.ui->answers = {answer};
        link_.With([](InstrumentSimulator& s) { return s.commands.clear(), 0; });
        // The job's result is 1 either way: No only skips b, and a has already gone to position
        // 10.
        EXPECT_EQ(RunPlanUpload(device_, {a, b}, 10, [](const std::string&) {}), 1);
        ASSERT_EQ(link_.ui->shown.size(), 1u);
        EXPECT_EQ(link_.ui->shown[0].buttons, platform::MsgButtons::YesNo);
        const std::string& text = link_.ui->shown[0].text;
        // The question names the plan by its file name without extension and lists each changed
        // field with its old and new value.
        EXPECT_NE(text.find("the plan b "), std::string::npos) << text;
        EXPECT_NE(text.find("Contact Low (Open): 12.34 ms becomes 12.30 ms"), std::string::npos) << text;
        EXPECT_NE(text.find("Company: \"ACME\" is not kept"), std::string::npos) << text;
        const std::vector<std::string> sent =
            answer == MsgAnswer::Yes ? std::vector<std::string>{"D10", "D11"} : std::vector<std::string>{"D10"};
        EXPECT_EQ(Fetched(), sent);
    }
    // Fetched back, position 11 holds what the question told: 123 tenths of a ms.
    const auto held = link_.With([](InstrumentSimulator& s) {
        for (const testsupport::SimPlan& plan : s.plans)
            if (plan.number == 11) return std::vector<std::uint8_t>(plan.record.begin(), plan.record.end());
        return std::vector<std::uint8_t>();
    });
    ASSERT_EQ(held.size(), 256u);
    // Bytes 2 and 3 of the 256-byte record, read as a little-endian 16-bit value, give 123, the
    // 12.30 ms stored in tenths.
    EXPECT_EQ(held[2] | held[3] << 8, 123);
}

TEST(MergeCommand, TwoShotsMergeIntoANewFileBesideTheFirst) {
    TempDir dir;
    // Each shot is a type 1 shot with channels 1 to 3, their traces differing by contact and by
    // the level the shot is built with.
    auto shot = [](std::uint16_t level) {
        ShotFileBuilder builder;
        builder.Type(1);
        for (int contact = 1; contact <= 3; ++contact)
            builder.Channel(contact, testsupport::ContactTrace(100, {contact * 10}, 0, level));
        return builder;
    };
    const std::string first = shot(200).Write(dir / "a.dat");
    const std::string second = shot(100).Write(dir / "b.dat");
    std::string merged;
    ASSERT_EQ(MergeTestRecords({first, second}, merged), 1);
    // The merged file sits in the first shot's folder, named "Merge - " followed by the first
    // shot's file name.
    EXPECT_EQ(merged, dir / "Merge - a.dat");
    auto loaded = std::make_unique<ostaGlobals>();
    ASSERT_EQ(loaded->LoadShotHeader(merged), 1);
    // The merged shot holds the channels of both: 3 + 3 gives 6; the unary + prints the count as a
    // number should it be a character type.
    EXPECT_EQ(+loaded->shot.channelCount, 6);

    // The scripted UI takes the message that a merge of one shot shows; such a merge returns 0.
    platform::ScopedScriptedUi ui;
    EXPECT_EQ(MergeTestRecords({first}, merged), 0);
}

// The merged file "Merge - <first>" against what stands there: an earlier
// merge is asked about (No leaves it byte-identical), one open in a window
// and one among the shots merged are refused with the reason. Ostaline's
// names keep their case: "merge - a.dat" is another file.
TEST(MergeCommand, AnEarlierMergeIsAskedAboutAndAnOpenOrMergedOneRefused) {
    TempDir dir;
    ShotFileBuilder builder;
    builder.Type(1).Channel(1, testsupport::ContactTrace(100, {10}));
    // Both shots are written from one builder, so a.dat and b.dat hold the same shot.
    const std::string first = builder.Write(dir / "a.dat");
    const std::string second = builder.Write(dir / "b.dat");
    const std::string earlier = dir.WriteFile("Merge - a.dat", "an earlier merge");
    const std::string otherCase = dir.WriteFile("merge - a.dat", "another file");
    platform::ScopedScriptedUi ui;
    std::string merged;
    const std::string question = "A file named \"Merge - a.dat\" already exists. Do you want to replace it?";
    struct Case {
        std::vector<std::string> shots;
        std::function<bool(const std::string&)> isOpen;
        std::optional<platform::MsgAnswer> answer;
        std::string shown;
        int result;
    };
    // Cases in order: the earlier merge answered No is kept and the result is 0; the earlier file
    // reported open is refused with no question; the earlier file among the shots is refused; the
    // differently cased file reported open does not block, so the question comes and Yes replaces
    // the earlier merge, returning 1.
    const std::vector<Case> cases = {
        {{first, second}, nullptr, platform::MsgAnswer::No, question, 0},
        {{first, second}, [&](const std::string& p) { return p == earlier; }, std::nullopt,
         "Merge - a.dat is open in a window: close it first, or choose another name.", 0},
        {{first, earlier}, nullptr, std::nullopt,
         "Merge - a.dat is one of the shots merged: the merge would replace it. Rename it first.", 0},
        {{first, second}, [&](const std::string& p) { return p == otherCase; }, platform::MsgAnswer::Yes, question, 1},
    };
    for (const Case& c : cases) {
        ui->shown.clear();
        ui->answers.clear();
        // Only cases with an answer queue one; the refused cases show their refusal and ask
        // nothing.
        if (c.answer) ui->answers.push_back(*c.answer);
        EXPECT_EQ(MergeTestRecords(c.shots, merged, c.isOpen), c.result) << c.shown;
        ASSERT_EQ(ui->shown.size(), 1u) << c.shown;
        EXPECT_EQ(ui->shown[0].text, c.shown);
        // The differently cased file is never touched, not even by the case that replaces the
        // earlier merge.
        EXPECT_EQ(testsupport::ReadFile(otherCase), "another file");
        if (c.result == 0) { EXPECT_EQ(testsupport::ReadFile(earlier), "an earlier merge") << c.shown; }
    }
    // Only the last case, answered Yes, replaces the earlier merge, so after the loop it no longer
    // holds its text.
    EXPECT_NE(testsupport::ReadFile(earlier), "an earlier merge");
}

}  // namespace
