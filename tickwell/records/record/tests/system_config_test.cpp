/*
 * Tests the system configuration: the defaults on a first start, where the run-time files live,
 * how folder fields resolve, that SYSTEM.CNF is only read, the byte layout on write, short or
 * unterminated files, and the reset of the shot work area. Each test starts with ResetSystemConfig
 * on a fresh temporary folder used as the run-time folder. A scripted UI collects the message
 * boxes in ui->shown.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/common/user_folders.h"
#include "testsupport/records/plan_builder.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/record/SystemConfig.h"
#include "tickwell/records/tests/tw_fixture.h"

namespace {

using testsupport::PlanBuilder;

class SystemConfigTest : public TickwellGlobalsTest {
protected:
    // With dir as the run-time folder, SYSTEM.CNF and the default folders resolve inside it.
    void SetUp() override { ResetSystemConfig(dir.path()); }

    // A SYSTEM.CNF with the given folders and line frequency, the reserved words at 564 and 566 set.
    std::string WriteConfig(const char* shotFolder, const char* setupFolder, std::uint16_t cycles) {
        SystemConfig config{};
        config.comPort = 2;
        std::strcpy(config.shotFolder, shotFolder);
        std::strcpy(config.setupFolder, setupFolder);
        config.cycles = cycles;
        config.reserved564 = 7;
        config.reserved566 = 9;
        config.usbEnabled = 1;
        return dir.WriteFile("SYSTEM.CNF", std::string(reinterpret_cast<const char*>(&config), sizeof config));
    }

    SystemConfig ReadBack() {
        const std::string bytes = testsupport::ReadFile(dir / "SYSTEM.CNF");
        SystemConfig config{};
        EXPECT_EQ(bytes.size(), kSystemConfigSize);
        // std::min keeps the copy inside the record even when the file has the wrong size.
        std::memcpy(&config, bytes.data(), std::min(bytes.size(), sizeof config));
        return config;
    }

    testsupport::TempDir dir;
    platform::ScopedScriptedUi ui;
};

TEST_F(SystemConfigTest, FirstStartWithoutFileKeepsTheDefaults) {
    // There is no SYSTEM.CNF yet, so the read fails with exactly one message, and the reset's
    // defaults must stand.
    EXPECT_EQ(ReadSystemConfig(), 0);
    ASSERT_EQ(ui->shown.size(), 1u);
    EXPECT_EQ(ui->shown[0].text, "Cannot open System Setup File");
    // The unary plus yields a plain value: EXPECT_EQ takes its arguments by reference, and a
    // member of the packed record is not bound by reference.
    EXPECT_EQ(+g_systemConfig.comPort, 0);
    EXPECT_EQ(+g_systemConfig.cycles, 0);
    EXPECT_DOUBLE_EQ(g_cycleMs, 16.66666667);
    EXPECT_EQ(+g_systemConfig.plotVelocity, 1);
    EXPECT_EQ(+g_systemConfig.printTestPlan, 1);
    EXPECT_EQ(+g_systemConfig.usbEnabled, 0u);
    EXPECT_EQ(+g_systemConfig.reserved4, 0xC200);
    EXPECT_EQ(+g_systemConfig.reserved8, 1);
    EXPECT_EQ(+g_systemConfig.colours[2], 14);
    EXPECT_EQ(+g_systemConfig.colours[14], 15);
    // The folders stand below the program's folder, not below the folder it was started from.
    EXPECT_EQ(std::string(g_systemConfig.shotFolder), dir / "shots");
    EXPECT_EQ(std::string(g_systemConfig.setupFolder), dir / "setup");
    EXPECT_EQ(std::string(g_shotFolder), dir / "shots");
    EXPECT_EQ(std::string(g_setupFolder), dir / "setup");
}

// Restores the working folder when the test ends.
class ForeignStart {
public:
    ForeignStart() : folder_(std::filesystem::current_path()) {}
    ~ForeignStart() { std::filesystem::current_path(folder_); }

private:
    std::filesystem::path folder_;
};

// The working directory moves to a folder holding its own setup/DEFAULT.SET. ResetTestPlan must
// still load the plan under dir, which holds only because the default folders are absolute paths
// under g_programFolder.
TEST_F(SystemConfigTest, AStartFromAnotherFolderFindsTheDefaultPlanBelowTheProgramsFolder) {
    dir.WriteFile("setup/DEFAULT.SET", "");
    PlanBuilder().Manufacturer("from setup").WriteTickwellSet(dir / "setup/DEFAULT.SET");
    testsupport::TempDir elsewhere;
    elsewhere.WriteFile("setup/DEFAULT.SET", "");
    ForeignStart restore;
    std::filesystem::current_path(elsewhere.path());
    ResetSystemConfig(dir.path());
    // dir has no SYSTEM.CNF, so the read fails and the default folders stay.
    EXPECT_EQ(ReadSystemConfig(), 0);
    ResetTestPlan();
    EXPECT_EQ(FieldText(g_testPlan.manufacturer), "from setup");
    EXPECT_EQ(g_planPath, dir / "setup/DEFAULT.SET");
}

// A build tree's program folder is writable, an installed one is not: either
// way SYSTEM.CNF and the default folders live in the user's data folder, so
// that removing or rebuilding the program folder loses nothing.
TEST_F(SystemConfigTest, RunTimeFilesLiveInTheUsersDataFolderWhetherOrNotTheProgramFolderIsWritable) {
    // The user's data folder is replaced for this test.
    testsupport::ScopedUserFolders user;
    const std::string userFolder = user.Data("Tickwell") + "/";
    // The program folder is tried both existing and missing; neither changes the run-time folder.
    for (const std::string& programFolder : {dir.path(), dir / "not-there/bin/"}) {
        SCOPED_TRACE(programFolder);
        EXPECT_EQ(RunTimeFilesFolder(programFolder), userFolder);
    }
    ResetSystemConfig(RunTimeFilesFolder(dir.path()));
    EXPECT_EQ(std::string(g_programFolder), userFolder);
    EXPECT_EQ(std::string(g_shotFolder), userFolder + "shots");
    EXPECT_EQ(std::string(g_setupFolder), userFolder + "setup");
    CreateDefaultFolders();
    EXPECT_TRUE(std::filesystem::is_directory(userFolder + "shots"));
    EXPECT_TRUE(std::filesystem::is_directory(userFolder + "setup"));
    // The first read fails because nothing has been written yet; after the write the same read
    // succeeds.
    EXPECT_EQ(ReadSystemConfig(), 0);
    ASSERT_EQ(WriteSystemConfig(), 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(userFolder + "SYSTEM.CNF"));
    EXPECT_EQ(ReadSystemConfig(), 1);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "nothing in the program's folder";
}

// SYSTEM.CNF is the user's file: a bare folder name stands for a folder in the
// run-time folder and an empty one for the default folder, and the file is
// only read.
TEST_F(SystemConfigTest, BareAndEmptyFolderNamesResolveInTheRunTimeFolderAndTheFileIsKept) {
    // Empty shot folder, bare setup name, and cycles 1, so the cycle time is 50 Hz, or 20.0 ms.
    const std::string file = WriteConfig("", "DATA", 1);
    const std::string bytes = testsupport::ReadFile(file);
    ASSERT_EQ(ReadSystemConfig(), 1);
    EXPECT_TRUE(ui->shown.empty());
    EXPECT_EQ(std::string(g_shotFolder), dir / "shots");
    EXPECT_EQ(std::string(g_setupFolder), dir / "DATA");
    EXPECT_EQ(ConfiguredSetupFolder(), dir / "DATA");
    EXPECT_EQ(std::string(g_systemConfig.setupFolder), "DATA");
    EXPECT_EQ(std::string(g_systemConfig.shotFolder), "");
    // Resolving a folder never creates it; only CreateDefaultFolders does.
    EXPECT_FALSE(std::filesystem::exists(dir / "shots"));  // named, not created
    EXPECT_EQ(+g_systemConfig.comPort, 2);
    EXPECT_EQ(+g_systemConfig.usbEnabled, 1u);
    EXPECT_DOUBLE_EQ(g_cycleMs, 20.0);
    EXPECT_EQ(+g_systemConfig.reserved564, 0);
    EXPECT_EQ(+g_systemConfig.reserved566, 0);
    // The reserved words were cleared in memory, yet the file's bytes are unchanged.
    EXPECT_EQ(testsupport::ReadFile(file), bytes) << "SYSTEM.CNF is read back unchanged";

    // A save writes the names as they were read.
    ASSERT_EQ(WriteSystemConfig(), 1);
    // The bare name is saved as read, not as the resolved path.
    EXPECT_EQ(std::string(ReadBack().setupFolder), "DATA");
}

TEST_F(SystemConfigTest, FoldersWithASeparatorAreKeptAsTheyStand) {
    WriteConfig("C:\\KR5100\\SHOTS", "/nowhere/setup", 0);
    ASSERT_EQ(ReadSystemConfig(), 1);
    EXPECT_STREQ(g_shotFolder, "C:\\KR5100\\SHOTS");
    EXPECT_STREQ(g_setupFolder, "/nowhere/setup");
    // The file still holds the 7 that WriteConfig put at offset 564.
    EXPECT_EQ(+ReadBack().reserved564, 7);  // only read
}

TEST_F(SystemConfigTest, ShortOrUnterminatedFilesAreRefusedOrKeptInTheirFields) {
    // 100 bytes is less than the 574-byte record, so fread fails.
    dir.WriteFile("SYSTEM.CNF", std::string(100, 'x'));
    EXPECT_EQ(ReadSystemConfig(), 0);
    EXPECT_EQ(+g_systemConfig.plotVelocity, 1);  // the defaults stand

    SystemConfig config{};
    // Neither field has a NUL. The '/' bytes make the setup field a path used as written. After
    // TakeSystemConfig forces the last byte to NUL, both working folders come out 259 characters
    // long.
    std::memset(config.shotFolder, 'a', sizeof config.shotFolder);
    std::memset(config.setupFolder, '/', sizeof config.setupFolder);
    dir.WriteFile("SYSTEM.CNF", std::string(reinterpret_cast<const char*>(&config), sizeof config));
    ASSERT_EQ(ReadSystemConfig(), 1);
    EXPECT_EQ(strnlen(g_setupFolder, sizeof g_setupFolder), 259u);
    EXPECT_EQ(strnlen(g_shotFolder, sizeof g_shotFolder), std::string(g_systemConfig.shotFolder).size());
}

TEST_F(SystemConfigTest, WriteStoresTheRecordByteForByte) {
    g_systemConfig.comPort = 3;
    g_systemConfig.usbEnabled = 1;
    std::strcpy(g_systemConfig.shotFolder, "/data/shots");
    ASSERT_EQ(WriteSystemConfig(), 1);
    const std::string bytes = testsupport::ReadFile(dir / "SYSTEM.CNF");
    ASSERT_EQ(bytes.size(), 574u);
    // Offsets 2, 10 and 570 are checked against the layout in SystemConfig.h. Byte 5 is the high
    // byte of the default 0xC200 at offset 4, stored little-endian.
    EXPECT_EQ(bytes[2], 3);
    EXPECT_EQ(bytes.substr(10, 11), "/data/shots");
    EXPECT_EQ(bytes[570], 1);
    EXPECT_EQ(static_cast<unsigned char>(bytes[5]), 0xC2);

    std::filesystem::remove(dir / "SYSTEM.CNF");
    // A directory in the file's place makes the write fail, and the message must follow.
    std::filesystem::create_directory(dir / "SYSTEM.CNF");  // nothing can be written in its place
    EXPECT_EQ(WriteSystemConfig(), 0);
    EXPECT_EQ(ui->shown.back().text, "Cannot open System Setup File");
}

TEST_F(SystemConfigTest, ResetZeroesTheShotStateAndItsWorkArea) {
    // Non-zero values are set in the shot state, a sample buffer and a counter, so the reset has
    // something to clear.
    g_shotState.channelCount = 5;
    g_shotState.lowRate = 1;
    g_samples[100] = 7;
    g_lastSampleCount = 9;
    ResetSystemConfig(dir.path());
    EXPECT_EQ(+g_shotState.channelCount, 0);
    EXPECT_EQ(+g_shotState.lowRate, 0u);
    EXPECT_EQ(g_samples[100], 0);
    EXPECT_EQ(g_lastSampleCount, 0u);
}

}  // namespace
