/*
 * Tests the display-free half of the settings dialog. That covers LoadAppSettingsForm filling the
 * form, ApplyAppSettingsForm copying it back, saving and touching the report template, and the COM
 * list entries and line period. SettingsFormTest stores a known set of entries, loads them into a
 * ProductApp, and puts a day-old report template in a temporary install folder. Each test can then
 * check both the form and what reached the store. One test drives two simulated instruments over
 * pseudo-terminals to show that comPort is taken as an index into the port list as it stands when
 * OK is applied.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "framework/app/hcAppBase.h"
#include "framework/link/hcDevice.h"
#include "framework/link/hcPortList.h"
#include "ostaline/app/settings/OstaAppSettings.h"
#include "ostaline/app/tests/product_app.h"
#include "ostaline/app/settings/dlgAppSettingsLogic.h"
#include "ostaline/graph/ostaChartPageHelpers.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/settings/settings_store.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/common/user_folders.h"
#include "testsupport/simulator/pty_instrument.h"

namespace {

namespace fs = std::filesystem;

class SettingsFormTest : public testing::Test {
protected:
    // InstallDir is stored with a trailing slash, and the template is written into that folder,
    // where a changed logo must touch it.
    void SetUp() override {
        store.WriteString(kSettingsSection, "InstallDir", install.path() + "/");
        store.WriteString(kSettingsSection, "AppLogo", "/logos/Logo.bmp");
        // ComPort is an index into the COM list, so 2 is the third entry, COM3:.
        store.WriteInt(kSettingsSection, "ComPort", 2);
        store.WriteInt(kSettingsSection, "CyclesPerSecond", 60);
        store.WriteInt(kSettingsSection, "GraphLineType", 1);
        store.WriteString(kSettingsSection, "FontSize", "1.2");
        store.WriteString(kSettingsSection, "colorBackground", "FFFFFF");
        store.WriteInt(kSettingsSection, "PrintGraphPage3", 0);
        app.LoadSettings();
        templatePath = install.WriteFile("ostareport.mrt", "template");
        // An old template, so that a touch shows.
        fs::last_write_time(templatePath, fs::file_time_type::clock::now() - std::chrono::hours(24));
        // The time is read back after being set, so the later comparison uses the value the file
        // system actually keeps.
        templateTime = fs::last_write_time(templatePath);
    }

    // True once ApplyAppSettingsForm has changed the template's modification time.
    bool TemplateTouched() { return fs::last_write_time(templatePath) != templateTime; }
    std::string Stored(const char* entry) { return store.GetString(kSettingsSection, entry, "<none>"); }

    testsupport::TempDir install;
    testsupport::ScopedUserFolders user;
    platform::MemorySettingsStore store;
    platform::ScopedSettings scope{store};
    ProductApp app;
    std::string templatePath;
    fs::file_time_type templateTime;
};

TEST_F(SettingsFormTest, TheFormOpensWithTheStoredSettings) {
    const AppSettingsForm form = LoadAppSettingsForm(app, app.product);
    // The store holds no folders, so the form shows the ones under the user data folder for the
    // app title.
    EXPECT_EQ(form.testFolder, user.Data(app.AppTitle()) + "/Tests");
    EXPECT_EQ(form.planFolder, user.Data(app.AppTitle()) + "/TestPlans");
    EXPECT_EQ(form.defaultPlan, user.Data(app.AppTitle()) + "/TestPlans/default.set");
    EXPECT_EQ(form.reportLogo, "/logos/Logo.bmp");
    EXPECT_EQ(form.comPort, 2);
    EXPECT_EQ(PortChoiceEntries({})[static_cast<std::size_t>(form.comPort)], "COM3:");
    EXPECT_EQ(form.lineFrequency, "60");
    EXPECT_EQ(form.lineType, 1);
    EXPECT_EQ(form.fontSize, "1.2");
    EXPECT_EQ(form.colorBackground, 0xFFFFFFu);
    // No foreground is stored, so the default red, 0x0000FF, shows in the form.
    EXPECT_EQ(form.colorForeground, 0x0000FFu);
    // Only PrintGraphPage3 was stored, as 0; the other pages keep their default of 1.
    EXPECT_EQ(form.printGraphPage, (std::array<int, 6>{1, 1, 0, 1, 1, 1}));
    EXPECT_EQ(form.usbEnabled, 1);
    EXPECT_EQ(form.autoDetect, 1);
    EXPECT_EQ(form.printTestPlan, 1);
    EXPECT_EQ(form.displayVelocityCurve, 1);
}

TEST_F(SettingsFormTest, TheGraphFontSizeFieldShowsTheSizeInUseWhenNoneIsStored) {
    app.product.FontSize.clear();
    // An empty stored size shows as "1.5", and the scale check confirms that this is the size the
    // chart uses by default.
    EXPECT_EQ(LoadAppSettingsForm(app, app.product).fontSize, "1.5");
    EXPECT_DOUBLE_EQ(ChartFontScale("1.5"), ChartFontScale(""));
}

TEST_F(SettingsFormTest, StoredValuesNoEntryStandsForLeaveTheListsUnselected) {
    // Each value lies outside its list: 100 is beyond the COM entries, 55 is neither 60 nor 50,
    // and 3 is past Thick at index 2.
    app.ComPort = 100;
    app.CyclesPerSecond = 55;
    app.product.GraphLineType = 3;
    const AppSettingsForm form = LoadAppSettingsForm(app, app.product);
    EXPECT_EQ(form.comPort, -1);
    EXPECT_EQ(form.lineFrequency, "");
    EXPECT_EQ(form.lineType, -1);

    // OK with those lists untouched keeps the settings instead of storing
    // "no selection" (-1, 0) as values.
    ApplyAppSettingsForm(form, app, app.product);
    EXPECT_EQ(app.ComPort, 100);
    EXPECT_EQ(app.CyclesPerSecond, 55);
    EXPECT_EQ(app.product.GraphLineType, 3);
}

TEST_F(SettingsFormTest, OkCopiesEveryFieldBackAndSavesThemAll) {
    AppSettingsForm form = LoadAppSettingsForm(app, app.product);
    form.testFolder = "/data/Tests";
    form.planFolder = "/data/Plans";
    form.defaultPlan = "/data/Plans/bay4.set";
    // ApplyAppSettingsForm stores the size without checking it; refusing bad text is left to
    // CheckAppSettingsForm.
    form.fontSize = "not a number";
    form.colorForeground = 0x00FF00;
    form.colorOverlay2 = 0x123456;
    form.exportPdf = 1;
    form.exportExcel = 1;
    form.comPort = 4;
    form.usbEnabled = 0;
    form.lineFrequency = "50";
    form.printGraphPage = {0, 1, 1, 1, 1, 0};
    form.printInColor = 1;
    form.displayVelocityCurve = 0;
    form.printTestPlan = 0;
    form.autoDetect = 0;
    form.lineType = 2;
    ApplyAppSettingsForm(form, app, app.product);

    EXPECT_EQ(app.TestFolder, "/data/Tests");
    EXPECT_EQ(app.CyclesPerSecond, 50);
    EXPECT_EQ(app.ComPort, 4);
    EXPECT_EQ(app.product.FontSize, "not a number") << "kept as typed";
    // The dialog writes only the product's PrintInColor, and the framework's field keeps 0. Even
    // so, the single stored entry brings both back as 1 after a restart.
    EXPECT_EQ(app.PrintInColor, 0) << "the dialog sets the product's field";
    EXPECT_EQ(app.product.PrintInColor, 1);
    EXPECT_FALSE(TemplateTouched()) << "the logo did not change";

    const std::pair<const char*, const char*> stored[] = {
        {"TestFolder", "/data/Tests"}, {"TestPlanFolder", "/data/Plans"}, {"TestPlanDefault", "/data/Plans/bay4.set"},
        {"FontSize", "not a number"},  {"colorForeground", "FF00"},       {"colorOverlay2", "123456"},
        {"AutoExportPdf", "1"},        {"AutoExportXml", "0"},            {"AutoExportExcel", "1"},
        {"ComPort", "4"},              {"USBEnabled", "0"},               {"CyclesPerSecond", "50"},
        {"PrintGraphPage1", "0"},      {"PrintGraphPage6", "0"},          {"PrintGraphPage2", "1"},
        {"PrintInColor", "1"},         {"DisplayVelocityCurve", "0"},     {"PrintTestPlan", "0"},
        {"DeviceAutoDetect", "0"},     {"GraphLineType", "2"},
    };
    // Colours are stored in upper-case hexadecimal without leading zeros, so 0x00FF00 becomes
    // "FF00".
    for (const auto& [entry, value] : stored) EXPECT_EQ(Stored(entry), value) << entry;

    // And they come back at the next start.
    ProductApp restarted;
    restarted.LoadSettings();
    EXPECT_EQ(restarted.PrintInColor, 1);
    EXPECT_EQ(restarted.product.PrintInColor, 1);
    EXPECT_EQ(restarted.CyclesPerSecond, 50);
}

TEST_F(SettingsFormTest, AChangedReportLogoTouchesTheTemplateEvenInLetterCaseOnly) {
    AppSettingsForm form = LoadAppSettingsForm(app, app.product);
    // This differs from the stored "/logos/Logo.bmp" only in letter case, and that still counts as
    // a change.
    form.reportLogo = "/logos/logo.bmp";
    ApplyAppSettingsForm(form, app, app.product);
    EXPECT_TRUE(TemplateTouched());
    // Touching changes only the modification time; the file's content stays the same.
    EXPECT_EQ(testsupport::ReadFile(templatePath), "template") << "the content stays";
    // The change's own mark, which counts where the template cannot be touched.
    EXPECT_TRUE(fs::exists(app.ReportLogoChangePath()));
    EXPECT_EQ(Stored("AppLogo"), "/logos/logo.bmp");
}

TEST_F(SettingsFormTest, AMissingTemplateStillSavesTheSettings) {
    // Without a template there is nothing to touch, yet the new logo must still be stored.
    fs::remove(templatePath);
    AppSettingsForm form = LoadAppSettingsForm(app, app.product);
    form.reportLogo = "/logos/other.bmp";
    ApplyAppSettingsForm(form, app, app.product);
    EXPECT_FALSE(fs::exists(templatePath));
    EXPECT_EQ(Stored("AppLogo"), "/logos/other.bmp");
}

// COM1 reached the first of two instruments; it goes away and the list
// shows the second as COM1. Choosing COM1 again in the settings reaches the
// second.
TEST(SettingsFormPorts, APortChosenAgainAfterTheListShiftedReachesWhatTheListShows) {
    // Hands out a device owned by the test, whose port lister the test controls.
    struct DeviceApp : ProductApp {
        hcDevice* GetDevice() override { return &device; }
        hcDevice device;
    };
    platform::MemorySettingsStore store;
    platform::ScopedSettings scope{store};
    testsupport::ScopedUserFolders user;
    platform::ScopedScriptedUi ui;
    DeviceApp app;
    // With USB and auto-detection off, Connect(0) opens the serial port the settings name, as the
    // GetLastOpenName checks show.
    app.USBEnabled = 0;
    app.DeviceAutoDetect = 0;
    testsupport::InstrumentSimulator firstInstrument, secondInstrument;
    // The first server lives on the heap so it can be destroyed partway through, which takes its
    // device path away.
    auto first = std::make_unique<testsupport::PtyServer<testsupport::InstrumentSimulator>>(firstInstrument);
    testsupport::PtyServer<testsupport::InstrumentSimulator> second(secondInstrument);
    ASSERT_TRUE(first->ok() && second.ok());
    std::vector<std::string> ports = {first->DevicePath(), second.DevicePath()};
    // The lister copies whatever ports holds at the time of each call, so reassigning ports later
    // changes the list.
    app.device.SetPortLister([&ports](std::vector<std::string>& out) {
        out = ports;
        return 1;
    });
    AppSettingsForm form = LoadAppSettingsForm(app, app.product);
    form.comPort = 0;
    form.usbEnabled = 0;
    ApplyAppSettingsForm(form, app, app.product);
    ASSERT_EQ(app.device.Connect(0), 1);
    EXPECT_EQ(app.device.SerialPort().GetLastOpenName(), ports[0]);
    app.device.Disconnect();

    first.reset();  // the first instrument goes away; the second moves up
    ports = {second.DevicePath()};
    // The same form, still with comPort 0, is applied again after the list has shrunk. Index 0 now
    // names the second instrument's path.
    ApplyAppSettingsForm(form, app, app.product);
    EXPECT_EQ(app.device.Connect(0), 1);
    EXPECT_EQ(app.device.SerialPort().GetLastOpenName(), second.DevicePath());
    // The second instrument received commands, so the connection really reached it.
    EXPECT_FALSE(second.With([](const testsupport::InstrumentSimulator& s) { return s.commands.empty(); }));
}

TEST(SettingsFormLists, TheComListNamesTheSerialDeviceOfEachNumber) {
    // The two given serial devices fill the first two entries in order; the list still runs to 100
    // entries.
    const std::vector<std::string> entries = PortChoiceEntries({"/dev/ttyS0", "/dev/ttyUSB0"});
    ASSERT_EQ(entries.size(), 100u);
    EXPECT_EQ(entries[0], "COM1: (/dev/ttyS0)");
    EXPECT_EQ(entries[1], "COM2: (/dev/ttyUSB0)");
    EXPECT_EQ(entries[2], "COM3:");
    EXPECT_EQ(entries[99], "COM100:");
}

TEST(SettingsFormLists, TheLinePeriodIsTwentyMillisecondsOnlyAtFiftyCycles) {
    EXPECT_EQ(LinePeriodMs(50), 20.0);
    // Any value other than 50, such as 55, gives the 60-cycle period.
    EXPECT_EQ(LinePeriodMs(60), 16.66666667);
    EXPECT_EQ(LinePeriodMs(55), 16.66666667);
}

}  // namespace
