#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "ostaline/app/plans/OstaPlanExport.h"
#include "ostaline/records/record/ostaGlobals.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(ThumbDriveEntries, TheMountPathIsTakenFromTheEntryText) {
    const std::pair<const char*, const char*> cases[] = {
        {"THUMB (/media/user/THUMB)", "/media/user/THUMB"},
        {"My (Disk) (/media/user/My (Disk))", "/media/user/My (Disk)"},  // brackets in the label
        {"KEY 2 (/run/media/user/KEY 2)", "/run/media/user/KEY 2"},
        {"THUMB", ""},
        {"THUMB (/media/user/THUMB", ""},
        {"", ""},
    };
    for (const auto& [entry, drive] : cases) EXPECT_EQ(ThumbDriveOfEntry(entry), drive) << entry;
}

TEST(ThumbDriveEntries, TheDialogOpensOnTheLastDriveOrTheFirstEntry) {
    const std::vector<std::string> entries{"E (/media/u/E)", "EF (/media/u/EF)", "F (/media/u/F)"};
    EXPECT_EQ(FindThumbDriveEntry(entries, "/media/u/F"), 2);
    // A path that only begins another entry's path is not that entry.
    EXPECT_EQ(FindThumbDriveEntry(entries, "/media/u/EF"), 1);
    EXPECT_EQ(FindThumbDriveEntry(entries, "/media/u/G"), 0);
    EXPECT_EQ(FindThumbDriveEntry(entries, ""), 0);
    EXPECT_EQ(FindThumbDriveEntry({}, "/media/u/F"), -1);
}

// The drives offered, counted in a child process that runs as an ordinary
// user (as the program's user does), so that a private folder is private
// even when the tests run as the superuser.
int CountOfferedAsOrdinaryUser(const std::vector<RemovableDrive>& listed, const std::string& last) {
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
        _exit(static_cast<int>(ThumbDrivesOffered(listed, last).size()));
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;  // -1: the child stopped on a fault
}

TEST(ThumbDriveEntries, TheLastFolderIsOfferedOnlyWhileItCanBeLookedInto) {
    testsupport::TempDir root;
    fs::permissions(root.path(), fs::perms::all);  // an ordinary user may pass through
    fs::create_directories(root / "kept");
    fs::create_directories(root / "private/inner");
    fs::permissions(root / "private", fs::perms::owner_all);
    const std::vector<RemovableDrive> listed{{"E", "/media/u/E"}};
    struct Case {
        std::string last;
        int offered;
    };
    const Case cases[] = {
        {root / "kept", 2},
        {"/media/u/E", 1},                          // listed already
        {root / "gone", 1},
        {"kept", 1},                                // not a path from the root
        {"", 1},
        {"/" + std::string(5000, 'a'), 1},          // a name too long to look into
        {root / std::string(300, 'b'), 1},          // a part longer than a name may be
        {root / "private/inner", 1},                // in another user's private folder
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountOfferedAsOrdinaryUser(listed, c.last), c.offered) << c.last.substr(0, 80);
}

TEST(ThumbDriveEntries, TheRecordNumberIsAWholeNumberFromZeroTo999) {
    struct Case {
        const char* text;
        bool valid;
        int number;
    };
    const Case cases[] = {{"0", true, 0},    {"999", true, 999}, {" 42 ", true, 42}, {"+7", true, 7},
                          {"1000", false, 0}, {"-1", false, 0},   {"", false, 0},     {"4x", false, 0},
                          {"99999999999999999999", false, 0}};
    for (const Case& c : cases) {
        int number = -5;
        std::string message;
        EXPECT_EQ(ParseRecordNumber(c.text, number, message), c.valid) << c.text;
        if (c.valid) EXPECT_EQ(number, c.number) << c.text;
        else EXPECT_FALSE(message.empty()) << c.text;
    }
}

class ThumbDriveExportTest : public testing::Test {
protected:
    std::string Export(int deviceType, int recordNumber, int nextAvailable) {
        std::string written;
        EXPECT_EQ(ExportPlanToThumbDrive(*record, drive.path(), deviceType, recordNumber, nextAvailable, &written), 1);
        return written;
    }

    testsupport::TempDir drive;
    std::unique_ptr<ostaGlobals> record = std::make_unique<ostaGlobals>();
    platform::ScopedScriptedUi ui;
};

TEST_F(ThumbDriveExportTest, NextAvailableCountsOnFromTheHighestPlanInTheModelFolder) {
    const std::string folder = drive.path() + "/HALCYRA/KR5100G3";
    EXPECT_EQ(Export(0, 0, 1), folder + "/PLAN_000");
    EXPECT_EQ(fs::file_size(folder + "/PLAN_000"), 256u) << "the instrument's compact plan";
    EXPECT_EQ(record->devicePlanMode, 0u) << "the record's plan mode comes back";

    for (int n = 1; n <= 4; ++n) Export(0, 0, 1);
    EXPECT_EQ(Export(0, 0, 1), folder + "/PLAN_005");
}

TEST_F(ThumbDriveExportTest, TheTypedNumberAndTheDeviceTypeNameTheFile) {
    record->devicePlanMode = 1;
    EXPECT_EQ(Export(2, 42, 0), drive.path() + "/HALCYRA/CHRON_G2/PLAN_042");
    EXPECT_EQ(record->devicePlanMode, 1u);
    EXPECT_EQ(Export(1, 7, 0), drive.path() + "/HALCYRA/KR3100G3/PLAN_007");

    // The file holds the record's plan in the compact form.
    TestPlanRecord copy = record->plan;
    DevicePlanRecord expected{};
    ostaGlobals::ConvertToDevicePlan(copy, expected);
    EXPECT_EQ(testsupport::ReadFile(drive.path() + "/HALCYRA/KR3100G3/PLAN_007"),
              std::string(reinterpret_cast<const char*>(&expected), sizeof expected));
    EXPECT_TRUE(ui->shown.empty());
}

// A typed number that names a plan on the drive asks; No keeps it byte-identical.
TEST_F(ThumbDriveExportTest, ATypedNumberOfAPlanOnTheDriveIsAskedAbout) {
    const std::string kept = drive.path() + "/HALCYRA/KR5100G3/PLAN_007";
    Export(0, 7, 0);
    const std::string before = testsupport::ReadFile(kept);
    std::snprintf(record->plan.model, sizeof record->plan.model, "%s", "VCB-15");
    ui->answers = {platform::MsgAnswer::No};
    EXPECT_EQ(ExportPlanToThumbDrive(*record, drive.path(), 0, 7, 0), 0);
    ASSERT_EQ(ui->shown.size(), 1u);
    EXPECT_EQ(ui->shown[0].text, "A file named \"PLAN_007\" already exists. Do you want to replace it?");
    EXPECT_EQ(testsupport::ReadFile(kept), before);
    ui->answers = {platform::MsgAnswer::Yes};
    EXPECT_EQ(Export(0, 7, 0), kept);
    EXPECT_NE(testsupport::ReadFile(kept), before);
    // The next available number never names an existing plan: nothing is asked.
    Export(0, 0, 1);
    EXPECT_EQ(ui->shown.size(), 2u);

    // A plan open in a window is refused before any question.
    ui->shown.clear();
    const std::string written = testsupport::ReadFile(kept);
    EXPECT_EQ(ExportPlanToThumbDrive(*record, drive.path(), 0, 7, 0, nullptr,
                                     [&](const std::string& path) { return path == kept; }),
              0);
    ASSERT_EQ(ui->shown.size(), 1u);
    EXPECT_EQ(ui->shown[0].text, "PLAN_007 is open in a window: close it first, or choose another name.");
    EXPECT_EQ(testsupport::ReadFile(kept), written);
}

TEST_F(ThumbDriveExportTest, NoDriveOrAnUnknownDeviceTypeWritesNothing) {
    EXPECT_EQ(ExportPlanToThumbDrive(*record, "", 0, 1, 0), 0);
    EXPECT_EQ(ExportPlanToThumbDrive(*record, drive.path(), 3, 1, 0), 0);
    EXPECT_EQ(ExportPlanToThumbDrive(*record, drive.path(), -1, 1, 0), 0);
    EXPECT_FALSE(fs::exists(drive.path() + "/HALCYRA"));
}

// The model folder that cannot be made is named with the system's reason, not
// told as a missing plan file.
TEST_F(ThumbDriveExportTest, AFolderThatCannotBeMadeIsReported) {
    drive.WriteFile("HALCYRA", "a file where the folder belongs");
    EXPECT_EQ(ExportPlanToThumbDrive(*record, drive.path(), 0, 1, 0), 0);
    ASSERT_EQ(ui->shown.size(), 1u);
    const std::string& text = ui->shown[0].text;
    EXPECT_EQ(text.rfind("Cannot create folder " + drive.path() + "/HALCYRA/KR5100G3: ", 0), 0u) << text;
    EXPECT_EQ(text.find(std::strerror(ENOENT)), std::string::npos) << text;
    EXPECT_EQ(testsupport::ReadFile(drive.path() + "/HALCYRA"), "a file where the folder belongs");
}

}  // namespace
