#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "framework/link/hcPortList.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/simulator/pty_pair.h"
#include "tickwell/app/plans/PlanSelection.h"
#include "tickwell/app/setup/SysSetupForm.h"
#include "tickwell/app/shotfiles/ShotSelection.h"
#include "tickwell/app/shotfiles/ShotFileList.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/protocol/twLink.h"
#include "tickwell/records/record/twGlobals.h"

namespace {

class SysSetupTest : public ::testing::Test {
protected:
    void SetUp() override { ResetSystemConfig(folder.path()); }
    void TearDown() override {
        g_serialPort.Close();
        g_serialPort.SetDevicePath("");
        ResetSystemConfig("");
        FreePlanList();
        ClearShotFileList();
    }
    testsupport::TempDir folder;
    platform::ScopedScriptedUi ui;
};

// A folder longer than SYSTEM.CNF's 259 bytes is refused, naming the limit,
// whichever folder it is; "ü" (two bytes) stands across the limit.
TEST_F(SysSetupTest, FolderLongerThanItsFieldIsRefused) {
    for (std::size_t length = 258; length <= 262; ++length) {
        for (const bool shot : {true, false}) {
            const std::string folder = "/" + std::string(length - 3, 'f') + "\xC3\xBC";
            ASSERT_EQ(folder.size(), length);
            SysSetupForm form = LoadSysSetupForm(g_systemConfig);
            (shot ? form.shotFolder : form.setupFolder) = folder;
            const std::string refusal = SysSetupFolderRefusal(form);
            if (length <= kConfigFolderSize - 1) {
                EXPECT_EQ(refusal, "") << length;
                continue;
            }
            EXPECT_NE(refusal.find(shot ? "shot folder" : "setup folder"), std::string::npos) << refusal;
            EXPECT_NE(refusal.find("259 bytes"), std::string::npos) << refusal;
            EXPECT_NE(refusal.find(std::to_string(length) + " bytes"), std::string::npos) << refusal;
        }
    }
}

// The shot folder chosen in Recall and the plan folder chosen in the plan
// list go into SYSTEM.CNF too: one longer than its 259 bytes is refused
// there, naming the limit, and nothing changes (the folders in use, the
// record, the file); one that fits is taken whole and written whole. "ü"
// (two bytes) stands across the limit.
TEST_F(SysSetupTest, AFolderChosenInTheListsIsRefusedWhenSystemCnfCannotHoldIt) {
    const std::string cnf = folder / kSystemConfigFileName;
    for (std::size_t length = 258; length <= 262; ++length) {
        for (const bool shot : {true, false}) {
            SCOPED_TRACE(std::to_string(length) + (shot ? " shot folder" : " plan folder"));
            const std::string chosen = "/" + std::string(length - 3, 'f') + "\xC3\xBC";
            ASSERT_EQ(chosen.size(), length);
            std::filesystem::remove(cnf);
            ResetSystemConfig(folder.path());
            const std::string inUse = shot ? g_shotFolder : g_setupFolder;
            const std::string stored = shot ? g_systemConfig.shotFolder : g_systemConfig.setupFolder;
            ui->shown.clear();
            ui->folderAnswers = {chosen};
            const bool taken = shot ? ShotSelection().ChangeFolder() : PlanSelection(kPlanChooseOne).ChangeFolder();
            const std::string nowInUse = shot ? g_shotFolder : g_setupFolder;
            const std::string nowStored = shot ? g_systemConfig.shotFolder : g_systemConfig.setupFolder;
            if (length <= kConfigFolderSize - 1) {
                EXPECT_TRUE(taken);
                EXPECT_EQ(nowInUse, chosen);
                EXPECT_EQ(nowStored, chosen);
                std::ifstream in(cnf, std::ios::binary);
                const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
                EXPECT_NE(bytes.find(chosen + '\0'), std::string::npos) << "SYSTEM.CNF holds the folder whole";
                continue;
            }
            EXPECT_FALSE(taken);
            EXPECT_EQ(nowInUse, inUse);
            EXPECT_EQ(nowStored, stored);
            EXPECT_FALSE(std::filesystem::exists(cnf));
            ASSERT_EQ(ui->shown.size(), 1u);
            EXPECT_NE(ui->shown[0].text.find("259 bytes"), std::string::npos) << ui->shown[0].text;
        }
    }
}

TEST_F(SysSetupTest, FormShowsTheRecordAndStoresBackEveryValue) {
    SysSetupForm form = LoadSysSetupForm(g_systemConfig);
    EXPECT_EQ(+form.comPort, 0);
    EXPECT_TRUE(form.plotVelocity);
    EXPECT_TRUE(form.printTestPlan);
    form.comPort = 2;
    form.usbEnabled = true;
    form.cycles = 1;
    form.plotVelocity = false;
    form.shotFolder = std::string(300, 's');  // longer than the field
    form.setupFolder = "/data/Setup";
    form.printTestPlan = false;
    SystemConfig config = g_systemConfig;
    StoreSysSetupForm(form, config);
    EXPECT_EQ(+config.comPort, 2);
    EXPECT_EQ(+config.usbEnabled, 1u);
    EXPECT_EQ(+config.cycles, 1);
    EXPECT_EQ(+config.plotVelocity, 0);
    EXPECT_EQ(+config.printTestPlan, 0);
    EXPECT_EQ(std::strlen(config.shotFolder), kConfigFolderSize - 1) << "cut, and still terminated";
    EXPECT_STREQ(config.setupFolder, "/data/Setup");
}

TEST_F(SysSetupTest, APortOrUsbChangeClosesTheLinkAndTheSamePortKeepsIt) {
    testsupport::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    g_serialPort.SetDevicePath(pty.SlavePath());
    ASSERT_EQ(g_serialPort.Open(0), 1);

    SysSetupForm form = LoadSysSetupForm(g_systemConfig);
    form.portDevice = pty.SlavePath();
    form.cycles = 1;
    StoreSysSetupForm(form, g_systemConfig);
    EXPECT_TRUE(g_serialPort.IsOpen());
    form.comPort = 2;  // COM3 while COM1 is open
    StoreSysSetupForm(form, g_systemConfig);
    EXPECT_FALSE(g_serialPort.IsOpen());

    ASSERT_EQ(g_serialPort.Open(0), 1);
    form.usbEnabled = true;
    StoreSysSetupForm(form, g_systemConfig);
    EXPECT_FALSE(g_serialPort.IsOpen());
}

// A number opened the first of two instruments; it goes away and the list
// shows the second at that number. The number opens the second, and so does
// choosing it again.
TEST_F(SysSetupTest, APortChosenAgainAfterTheListShiftedOpensWhatTheListShows) {
    testsupport::TempDir runtime;
    ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    std::vector<std::string> system;
    CSerialCom::ListComPorts(system);
    // Two instruments announced, each by a live process (this one and its parent).
    auto a = std::make_unique<testsupport::PtyPair>();
    auto b = std::make_unique<testsupport::PtyPair>();
    ASSERT_TRUE(a->ok() && b->ok());
    const std::string folder = AnnouncedPortsFolder();
    std::filesystem::create_directories(folder);
    const std::string aFile = folder + "/" + std::to_string(::getpid()) + ".port";
    const std::string bFile = folder + "/" + std::to_string(::getppid()) + ".port";
    std::ofstream(aFile) << a->SlavePath() << "\n";
    std::ofstream(bFile) << b->SlavePath() << "\n";
    std::vector<std::string> ports;
    CSerialCom::ListComPorts(ports);
    ASSERT_EQ(ports.size(), system.size() + 2);
    // The first listed goes away: the second moves into its number.
    const bool aFirst = ports[system.size()] == a->SlavePath();
    std::unique_ptr<testsupport::PtyPair>& first = aFirst ? a : b;
    const std::string firstPath = first->SlavePath();
    const std::string secondPath = (aFirst ? b : a)->SlavePath();

    SysSetupForm form = LoadSysSetupForm(g_systemConfig);
    form.comPort = static_cast<int>(system.size());
    StoreSysSetupForm(form, g_systemConfig);
    ASSERT_EQ(CommOpenPort(g_systemConfig.comPort, 0), 1);
    EXPECT_EQ(g_serialPort.GetLastOpenName(), firstPath);
    CommClose();

    std::filesystem::remove(aFirst ? aFile : bFile);
    first.reset();
    CSerialCom::ListComPorts(ports);
    ASSERT_EQ(ports.size(), system.size() + 1);
    EXPECT_EQ(PortChoiceEntries(ports)[system.size()],
              "COM" + std::to_string(system.size() + 1) + ": (" + secondPath + ")");
    // The device it opened went away: without being chosen again, the number
    // opens what the list shows there now (an instrument back as a new device).
    EXPECT_EQ(CommOpenPort(g_systemConfig.comPort, 0), 1);
    EXPECT_EQ(g_serialPort.GetLastOpenName(), secondPath) << "the device it opened is gone";
    CommClose();

    StoreSysSetupForm(form, g_systemConfig);  // the dialog's OK with that number
    EXPECT_EQ(CommOpenPort(g_systemConfig.comPort, 0), 1);
    EXPECT_EQ(g_serialPort.GetLastOpenName(), secondPath);
    CommClose();
    ::unsetenv("XDG_RUNTIME_DIR");
}

// Three instruments listed; the middle one's number is open. The list shifts
// under that number (the open one gone from it, or the one before it gone
// with the open one still alive): OK with the same number talks to the
// instrument the list shows there now.
TEST_F(SysSetupTest, TheSameNumberChosenOverAnOpenPortTalksToWhatTheListShowsNow) {
    testsupport::TempDir runtime;
    ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    std::vector<std::string> system;
    CSerialCom::ListComPorts(system);
    const int number = static_cast<int>(system.size()) + 1;
    for (const bool openOneGone : {true, false}) {
        SCOPED_TRACE(openOneGone ? "the open instrument gone" : "the one before it gone, the open one alive");
        // Each instrument announced by a live process: this one, its parent, the first.
        std::vector<std::unique_ptr<testsupport::PtyPair>> instruments;
        std::vector<std::string> announcements;
        const std::string folder = AnnouncedPortsFolder();
        std::filesystem::create_directories(folder);
        for (const pid_t announcer : {::getpid(), ::getppid(), pid_t{1}}) {
            instruments.push_back(std::make_unique<testsupport::PtyPair>());
            ASSERT_TRUE(instruments.back()->ok());
            announcements.push_back(folder + "/" + std::to_string(announcer) + ".port");
            std::ofstream(announcements.back()) << instruments.back()->SlavePath() << "\n";
        }
        std::vector<std::string> ports;
        CSerialCom::ListComPorts(ports);
        ASSERT_EQ(ports.size(), system.size() + 3);
        const auto listed = [&](std::size_t at) {
            for (std::size_t i = 0; i < instruments.size(); ++i)
                if (instruments[i] && instruments[i]->SlavePath() == ports[system.size() + at]) return i;
            return instruments.size();
        };
        const std::size_t before = listed(0), open = listed(1), after = listed(2);

        SysSetupForm form = LoadSysSetupForm(g_systemConfig);
        form.comPort = number;
        form.portDevice = ports[static_cast<std::size_t>(number)];
        StoreSysSetupForm(form, g_systemConfig);
        ASSERT_EQ(CommOpenPort(g_systemConfig.comPort, 0), 1);
        ASSERT_EQ(g_serialPort.OpenDevice(), instruments[open]->SlavePath());

        const std::size_t gone = openOneGone ? open : before;
        std::filesystem::remove(announcements[gone]);
        if (openOneGone) instruments[gone].reset();
        CSerialCom::ListComPorts(ports);
        ASSERT_EQ(ports[static_cast<std::size_t>(number)], instruments[after]->SlavePath());

        form.portDevice = ports[static_cast<std::size_t>(number)];  // the dialog's OK with that number
        StoreSysSetupForm(form, g_systemConfig);
        ASSERT_EQ(CommOpenPort(g_systemConfig.comPort, 0), 1) << g_serialPort.GetLastOpenName();
        ASSERT_EQ(CommWrite("R", 1), 1);
        EXPECT_EQ(instruments[after]->Read(1, 2000), "R") << "the instrument the list shows hears it";
        if (!openOneGone) { EXPECT_EQ(instruments[open]->Read(1, 50), "") << "the one that moved hears nothing"; }
        CommClose();
        for (const std::string& announcement : announcements) std::filesystem::remove(announcement);
    }
    ::unsetenv("XDG_RUNTIME_DIR");
}

TEST_F(SysSetupTest, SaveWritesSystemCnfAndOkTakesOnlyChangedFoldersIntoUse) {
    const std::filesystem::path cnf = std::filesystem::path(folder.path()) / kSystemConfigFileName;
    ASSERT_FALSE(std::filesystem::exists(cnf));
    SysSetupForm form = LoadSysSetupForm(g_systemConfig);
    form.shotFolder = "/data/shots";
    const std::string workingShots = g_shotFolder;
    ASSERT_EQ(SaveSysSetup(form), 1) << "a first start creates SYSTEM.CNF";
    ASSERT_EQ(std::filesystem::file_size(cnf), kSystemConfigSize);
    EXPECT_EQ(g_shotFolder, workingShots) << "Save leaves the working folders";

    g_planList = {"A.SET\t\t\t"};
    g_shotFileList.lines = {"A\t\t\t"};
    std::strcpy(g_shotFolder, "/old/shots");
    std::strcpy(g_setupFolder, "/old/setup");
    form.shotFolder = "/old/shots";
    form.setupFolder = "/new/setup";
    ApplySysSetup(form, "/old/shots", "/old/setup");
    EXPECT_STREQ(g_setupFolder, "/new/setup");
    EXPECT_TRUE(g_planList.empty()) << "the plan list of the old folder is dropped";
    EXPECT_EQ(g_shotFileList.Count(), 1) << "the shot folder did not change";
    // A name that differs in letter case only is another folder here.
    form.shotFolder = "/Old/Shots";
    ApplySysSetup(form, "/old/shots", "/new/setup");
    EXPECT_STREQ(g_shotFolder, "/Old/Shots");
    EXPECT_EQ(g_shotFileList.Count(), 0) << "the list of the other folder is dropped";
    EXPECT_STREQ(g_systemConfig.shotFolder, "/Old/Shots");
    form.shotFolder = "/new/shots";
    ApplySysSetup(form, "/old/shots", "/new/setup");
    EXPECT_STREQ(g_shotFolder, "/new/shots");
    EXPECT_EQ(g_shotFileList.Count(), 0) << "the shot list of the old folder is dropped";

    SystemConfig onDisk{};
    std::FILE* file = std::fopen(cnf.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fread(&onDisk, sizeof onDisk, 1, file), 1u);
    std::fclose(file);
    EXPECT_STREQ(onDisk.shotFolder, "/data/shots") << "OK does not write SYSTEM.CNF";
}

TEST(SysSetupPortsTest, EveryPortNumberAndTheDeviceItSelects) {
    const std::vector<std::string> entries = PortChoiceEntries({"/dev/ttyS0", "/dev/pts/4"});
    ASSERT_EQ(entries.size(), 100u);
    EXPECT_EQ(entries[0], "COM1: (/dev/ttyS0)");
    EXPECT_EQ(entries[1], "COM2: (/dev/pts/4)");
    EXPECT_EQ(entries[2], "COM3:");
    EXPECT_EQ(entries[99], "COM100:");
}

}  // namespace
