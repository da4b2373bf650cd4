/*
 * Checks how hcAppBase loads its settings from the active settings store, fills defaults from the
 * program folder and the user's data folder, saves them back, builds export paths and tracks the
 * current application. Most tests use the AppSettings fixture, which makes a memory store the
 * active one for the test's life, so each test starts with no entries unless it writes some before
 * loading. Tests write entries first, then construct an application and call LoadSettings before
 * reading any field. ProductApp records whether the product's own hooks ran during a load and a
 * save. One test uses a file store to check that a save reaches a later start.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/app/hcAppBase.h"
#include "platform/settings/file_settings_store.h"
#include "platform/settings/memory_settings_store.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/common/user_folders.h"

namespace {

using platform::MemorySettingsStore;

// Counts the product hooks.
class ProductApp : public hcAppBase {
public:
    using hcAppBase::hcAppBase;
    // Counts the product hook, so a test can check that one LoadSettings runs it exactly once.
    void LoadAppSettings() override { ++loads; }
    // Looks into the active store during the product's save hook; true shows that the common
    // entries, ComPort among them, were already written before the hook ran.
    void SaveAppSettings() override { saveSawComPort = platform::Settings().HasEntry("Settings", "ComPort"); }
    int loads = 0;
    bool saveSawComPort = false;
};

class AppSettings : public testing::Test {
protected:
    MemorySettingsStore store_;
    // Makes store_ the active store while the fixture lives; declared after store_, so it is
    // destroyed first and the store it names is still alive when it ends.
    platform::ScopedSettings useStore_{store_};
};

TEST_F(AppSettings, WithNoEntriesEveryFieldTakesItsDefault) {
    testsupport::ScopedUserFolders user;
    ProductApp app("Ostaline");
    app.LoadSettings();
    // The default install folder is the running program's folder with a trailing slash, which is
    // why the defaults below join onto it without a slash.
    const std::string dir = std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/";
    const std::string data = user.Data("Ostaline");
    EXPECT_EQ(app.InstallDir, dir);
    EXPECT_EQ(app.ExporterPath, dir + "hcReportExport");
    EXPECT_EQ(app.TestFolder, data + "/Tests");
    EXPECT_EQ(app.TestPlanFolder, data + "/TestPlans");
    EXPECT_EQ(app.TestPlanDefault, data + "/TestPlans/default.set");
    EXPECT_EQ(app.AutoExportFolder, dir + "Export");
    EXPECT_EQ(app.AppLogo, dir + "report_logo.bmp");
    // The ten integer fields are compared as one vector so a failure shows them all: USB on,
    // portrait on, the three auto exports off, COM port 0, colour printing off, 60 cycles per
    // second, auto-detect on, slow serial off.
    EXPECT_EQ(std::vector<int>({app.USBEnabled, app.PrintPortrait, app.AutoExportExcel,
                                app.AutoExportXml, app.AutoExportPdf, app.ComPort, app.PrintInColor,
                                app.CyclesPerSecond, app.DeviceAutoDetect, app.DeviceSlowSerial}),
              std::vector<int>({1, 1, 0, 0, 0, 0, 0, 60, 1, 0}));
    // 300000 ms is a five-minute default time-out for the exporter.
    EXPECT_EQ(app.ExporterTimeoutMs, 300000u);
    EXPECT_EQ(app.USBVendorId, kDefaultUsbVendorId);
    EXPECT_EQ(app.loads, 1);
    // The registry key does not come from the application name given to the constructor.
    EXPECT_EQ(app.RegistryKey(), "Halcyra-inc");
    EXPECT_FALSE(std::filesystem::exists(data)) << "loading the settings creates nothing";
}

TEST_F(AppSettings, EmptyTextsTakeTheirDefaultAndStoredValuesAreUsed) {
    testsupport::ScopedUserFolders user;
    testsupport::TempDir install;
    store_.WriteString("Settings", "InstallDir", install.path());
    // An empty stored text counts as no entry, so TestFolder falls back to the user's data folder.
    store_.WriteString("Settings", "TestFolder", "");
    store_.WriteString("Settings", "TestPlanFolder", "/data/Plans");
    store_.WriteInt("Settings", "CyclesPerSecond", 50);
    store_.WriteInt("Settings", "DeviceSlowSerial", 1);
    // Stored in seconds and kept in milliseconds: 2 becomes 2000.
    store_.WriteInt("Settings", "ExporterTimeoutSeconds", 2);
    // Stored as hex text without a prefix; lower-case digits are accepted, so 1a2b reads as
    // 0x1A2B.
    store_.WriteString("Settings", "USBVendorId", "1a2b");
    ProductApp app("Ostaline");
    app.LoadSettings();
    EXPECT_EQ(app.USBVendorId, 0x1A2B);
    // The exporter path follows the stored InstallDir, not the program's own folder.
    EXPECT_EQ(app.ExporterPath, install / "hcReportExport");
    EXPECT_EQ(app.TestFolder, user.Data("Ostaline") + "/Tests");
    // The default plan is joined onto the stored plan folder: /data/Plans plus /default.set.
    EXPECT_EQ(app.TestPlanDefault, "/data/Plans/default.set");
    EXPECT_EQ(app.CyclesPerSecond, 50);
    EXPECT_EQ(app.DeviceSlowSerial, 1);
    EXPECT_EQ(app.ExporterTimeoutMs, 2000u);
}

// Folders too long for the system to look into (a settings file may hold
// any) are kept as written: loading the settings does not fail on them.
TEST_F(AppSettings, FoldersTooLongToLookIntoAreKeptAsWritten) {
    testsupport::ScopedUserFolders user;
    // 5000 characters is past the system's path length limit, so any look into such a folder fails
    // with an error instead of an answer.
    const std::string tooLong = "/" + std::string(5000, 'x');
    store_.WriteString("Settings", "InstallDir", tooLong);
    store_.WriteString("Settings", "TestPlanFolder", tooLong);
    ProductApp app("Ostaline");
    app.LoadSettings();
    EXPECT_EQ(app.TestPlanFolder, tooLong);
    // The default plan is still joined onto the long folder although nothing could be checked
    // there.
    EXPECT_EQ(app.TestPlanDefault, tooLong + "/default.set");
}

// A build tree's program folder is writable, an installed one is not: either
// way what the program writes and the default folders go to the user's
// folders, so that removing or rebuilding the program folder loses nothing.
TEST_F(AppSettings, AFirstStartKeepsTheDefaultFoldersInTheUsersFoldersWhetherOrNotTheProgramFolderIsWritable) {
    testsupport::ScopedUserFolders user;
    testsupport::TempDir install;
    install.WriteFile("TestPlans/default.set", "plan");
    const std::string data = user.Data("Ostaline");
    // Runs once with an existing install folder and once with one that does not exist; both must
    // give the same defaults in the user's folders.
    for (const std::string& installDir : {install.path(), install / "missing"}) {
        SCOPED_TRACE(installDir);
        store_.WriteString("Settings", "InstallDir", installDir);
        ProductApp app("Ostaline");
        app.LoadSettings();
        // CreateDefaultFolders is what makes the folders; the first test shows that LoadSettings
        // alone makes none.
        app.CreateDefaultFolders();
        EXPECT_EQ(app.TestFolder, data + "/Tests");
        EXPECT_EQ(app.TestPlanFolder, data + "/TestPlans");
        EXPECT_TRUE(std::filesystem::is_directory(app.TestFolder)) << "a first download has somewhere to go";
        EXPECT_TRUE(std::filesystem::is_directory(app.TestPlanFolder));
        // The config folder is the user's config home, then the registry key, then the application
        // name.
        EXPECT_EQ(app.RunTimeFolder(hcUserFolderKind::Config), user.home() / "config/Halcyra-inc/Ostaline");
        EXPECT_TRUE(std::filesystem::is_directory(app.RunTimeFolder(hcUserFolderKind::Config)));
    }
    // Neither pass put a Tests folder in the program folder.
    EXPECT_FALSE(std::filesystem::exists(install / "Tests"));

    // Folders the user chose stay where they are and are not made.
    store_.WriteString("Settings", "InstallDir", install.path());
    store_.WriteString("Settings", "TestFolder", install / "mine/Tests");
    store_.WriteString("Settings", "TestPlanFolder", user.home() / "plans");
    ProductApp app("Ostaline");
    app.LoadSettings();
    app.CreateDefaultFolders();
    EXPECT_EQ(app.TestFolder, install / "mine/Tests");
    // A TestFolder the user chose is not created by CreateDefaultFolders.
    EXPECT_FALSE(std::filesystem::exists(install / "mine"));
    // The shipped default plan is found when the plan folder holds none.
    EXPECT_EQ(app.TestPlanDefault, install / "TestPlans/default.set");
    user.home().WriteFile("plans/default.set", "own");
    // A fresh load, after the chosen folder gains its own default.set, prefers it over the shipped
    // one.
    app.LoadSettings();
    EXPECT_EQ(app.TestPlanDefault, user.home() / "plans/default.set");
}

TEST_F(AppSettings, SaveWritesEverythingButTheInstallFolderThenTheProductsSettings) {
    ProductApp app("Ostaline");
    app.LoadSettings();
    app.ComPort = 4;
    app.TestFolder = "/data/Tests";
    app.SaveSettings();
    // The names come back in name order: 15 entries, with InstallDir, the exporter path, the
    // time-out and the vendor id absent.
    EXPECT_EQ(store_.EntryNames("Settings"),
              (std::vector<std::string>{"AppLogo", "AutoExportExcel", "AutoExportFolder",
                                        "AutoExportPdf", "AutoExportXml", "ComPort",
                                        "CyclesPerSecond", "DeviceAutoDetect", "DeviceSlowSerial",
                                        "PrintInColor", "PrintPortrait", "TestFolder",
                                        "TestPlanDefault", "TestPlanFolder", "USBEnabled"}));
    EXPECT_TRUE(app.saveSawComPort);
    EXPECT_EQ(store_.GetInt("Settings", "ComPort", 0), 4);
    EXPECT_EQ(store_.GetString("Settings", "TestFolder", ""), "/data/Tests");
    // AppLogo is saved as its full default path, with the install folder included.
    EXPECT_EQ(store_.GetString("Settings", "AppLogo", ""), app.InstallDir + "report_logo.bmp");
}

TEST_F(AppSettings, TickwellsFormNeitherReadsNorWritesTheDeviceEntries) {
    store_.WriteInt("Settings", "DeviceAutoDetect", 0);
    // NotStored leaves DeviceAutoDetect and DeviceSlowSerial out of both the load and the save.
    ProductApp app("Ostaline Application", hcDeviceEntries::NotStored);
    app.LoadSettings("Halcyra-inc");
    // The stored 0 is ignored, so the default 1 stays.
    EXPECT_EQ(app.DeviceAutoDetect, 1);
    app.DeviceSlowSerial = 1;
    app.SaveSettings();
    EXPECT_EQ(store_.GetInt("Settings", "DeviceAutoDetect", 9), 0);  // left as it was
    EXPECT_FALSE(store_.HasEntry("Settings", "DeviceSlowSerial"));
    // A normal save writes 15 entries; without the two device entries it writes 13, and the stored
    // DeviceAutoDetect left in place makes 14.
    EXPECT_EQ(store_.EntryNames("Settings").size(), 14u);  // 13 written + the one left alone
}

TEST(AppSettingsFile, SavedSettingsAreLoadedByTheNextStart) {
    testsupport::TempDir dir;
    std::string path = dir / "Halcyra-inc/Ostaline.conf";
    {
        platform::FileSettingsStore file(path);
        platform::ScopedSettings use(file);
        hcAppBase app("Ostaline");
        app.LoadSettings();
        app.TestPlanFolder = "/data/My Plans";
        app.AutoExportPdf = 1;
        app.SaveSettings();
    }
    platform::FileSettingsStore file(path);
    platform::ScopedSettings use(file);
    hcAppBase app("Ostaline");
    app.LoadSettings();
    EXPECT_EQ(app.TestPlanFolder, "/data/My Plans");
    EXPECT_EQ(app.AutoExportPdf, 1);
    // InstallDir is never saved, so each start works it out afresh.
    EXPECT_FALSE(file.HasEntry("Settings", "InstallDir"));
}

TEST_F(AppSettings, HexSettings) {
    hcAppBase app("Ostaline");
    struct Case {
        const char* stored;  // nullptr: no entry
        int expected;
    } cases[] = {{"FFFFFF", 0xFFFFFF}, {"ff00", 0xFF00}, {"0x1a", 0x1A}, {"12zz", 0x12},
                 {"FFFFFFFF", -1},     {"", 77},         {"zz", 77},     {nullptr, 77}};
    for (const Case& c : cases) {
        // A fresh store per case, so no case sees an entry left by the one before; it is the
        // active store only while this scope lives.
        MemorySettingsStore fresh;
        platform::ScopedSettings use(fresh);
        if (c.stored) fresh.WriteString("Settings", "colorForeground", c.stored);
        EXPECT_EQ(app.GetHexSetting("colorForeground", 77), c.expected) << (c.stored ? c.stored : "none");
    }
    struct Written {
        int value;
        const char* text;
    } written[] = {{0xFFFFFF, "FFFFFF"}, {0xab, "AB"}, {0, "0"}, {-1, "FFFFFFFF"}};
    for (const Written& w : written) {
        // These writes go to store_, because each fresh store's scope has already ended.
        app.WriteHexSetting("colorBackground", w.value);
        EXPECT_EQ(store_.GetString("Settings", "colorBackground", ""), w.text);
        EXPECT_EQ(app.GetHexSetting("colorBackground", 5), w.value);
    }
}

TEST(MakeExportPath, PutsTheRenamedFileInTheSubfolderAndMakesNoFolder) {
    testsupport::TempDir dir;
    struct Case {
        const char* test;
        const char* extension;
        const char* subfolder;
        const char* expected;
    } cases[] = {{"Shot 1.dat", ".xml", "Xml", "Xml/Shot 1.xml"},
                 {"a.b.dat", ".pdf", "Pdf", "Pdf/a.b.pdf"},
                 {"noext", ".xlsx", "Excel", "Excel/noext.xlsx"},
                 {"sub/Shot.DAT", ".pdf", "Report", "sub/Report/Shot.pdf"}};
    for (const Case& c : cases) {
        std::string out;
        hcAppBase::MakeExportPath(out, dir / c.test, c.extension, c.subfolder);
        EXPECT_EQ(out, dir / c.expected);
        // The subfolder's path is built, but the folder itself is never made.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(out).parent_path())) << out;
    }
}

TEST(hcGetApp, IsTheLatestApplicationAlive) {
    // Whatever application is current beforehand must come back once both scoped ones are gone.
    hcAppBase& before = hcGetApp();
    {
        hcAppBase outer("Outer");
        EXPECT_EQ(&hcGetApp(), &outer);
        {
            hcAppBase inner("Inner");
            EXPECT_EQ(&hcGetApp(), &inner);
        }
        EXPECT_EQ(&hcGetApp(), &outer);
    }
    EXPECT_EQ(&hcGetApp(), &before);
    EXPECT_EQ(hcGetApp().CyclesPerSecond, 60);
}

}  // namespace
