/*
 * Tests how the display settings are loaded from an in-memory profile and what the app setup
 * dialog's OK and Save do to them and to the profile. The fixture puts a MemorySettingsStore in
 * place for the settings calls and builds an application over it. Its destructor puts back the
 * global palette and display record. Each test calls LoadDisplaySettings first. It then applies a
 * set of choices or reads the dialog's starting choices, and checks g_displaySettings, g_palette
 * and the store's AppInfo and Settings sections.
 */
#include <gtest/gtest.h>

#include "framework/app/hcAppBase.h"
#include "platform/settings/memory_settings_store.h"
#include "tickwell/app/settings/DisplaySettings.h"
#include "tickwell/records/helpers/twDesktop.h"

namespace {

constexpr std::uint32_t kButtonFace = 0x00C8D0D4;
constexpr char kFolder[] = "/opt/tickwell";

// The display settings over an in-memory profile, with an application whose
// "Settings" the dialog writes; the palette and the record come back after.
class DisplaySettingsTest : public testing::Test {
protected:
    // g_palette and g_displaySettings are globals that LoadDisplaySettings and the apply calls
    // change (slot 7 takes the button face), so each test puts them back for the next one.
    ~DisplaySettingsTest() override {
        g_palette = savedPalette_;
        g_displaySettings = DisplaySettings{};
    }

    // The fallback 12345 is not a value any test writes, so an absent entry cannot pass for a
    // written 0 such as PrintGraphPage2.
    int AppInfo(const char* key) { return store.GetInt(kAppInfoSection, key, 12345); }

    platform::MemorySettingsStore store;
    // Members are built in declaration order: store first, then this scope over it, then the
    // application below.
    platform::ScopedSettings scope{store};
    // With NotStored the application's Settings section carries no device entries, which the OK
    // test checks.
    hcAppBase app{"Ostaline Application", hcDeviceEntries::NotStored};

private:
    // Copied when the fixture is built, before the test body loads anything into the palette.
    GraphPalette savedPalette_ = g_palette;
};

// Every colour differs from the defaults and from the others, and the page switches are not all
// ones, so each check can tell applied values from loaded ones; exportXml is left as constructed
// and the OK test reads it back as 0.
AppSetupChoices NewChoices() {
    AppSetupChoices choices;
    choices.foreground = 0x112233;
    choices.background = 0x445566;
    choices.shot1 = 0x778899;
    choices.shot2 = 0xAABBCC;
    choices.overlayBackground = 0xDDEEFF;
    choices.fontName = "Liberation Sans";
    choices.logoFile = "/srv/logo.bmp";
    choices.exportPdf = 1;
    choices.exportExcel = 1;
    choices.printGraphPage = {1, 0, 1, 0, 0, 1};
    choices.printInColor = 0;
    return choices;
}

// With nothing stored, the button face passed in becomes palette slot 7 and the background and
// brush, the text and pen take palette slot 0, and the logo is report_logo.bmp under the folder
// passed in.
TEST_F(DisplaySettingsTest, AnEmptyProfileGivesTheDefaults) {
    LoadDisplaySettings(kButtonFace, kFolder);
    const DisplaySettings& s = g_displaySettings;
    EXPECT_EQ(g_palette.colours[7], kButtonFace);
    EXPECT_EQ(s.TextColour(), g_palette.colours[0]);
    EXPECT_EQ(s.BackgroundColour(), kButtonFace) << "text on the button-face colour";
    EXPECT_EQ(s.brushColour, kButtonFace);
    EXPECT_EQ(s.penColour, g_palette.colours[0]);
    // The unary + promotes small integer fields to int, so a failure prints a number rather than a
    // character.
    EXPECT_EQ(+s.TraceColor1, 15);
    EXPECT_EQ(+s.TraceColor2, 4);
    EXPECT_EQ(s.FontName, "MS Sans Serif");
    EXPECT_EQ(s.LogoFile, "/opt/tickwell/report_logo.bmp");
    EXPECT_EQ(s.PrintGraphPage, (std::array<std::int32_t, 6>{1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(+s.PrintInColor, 1);
    EXPECT_EQ(s.dwTraceColor2, 0x0000FFu);
}

// PrintGraphPageN counts from 1: PrintGraphPage4 set to 0 lands at index 3, giving {1,1,1,0,1,1}.
TEST_F(DisplaySettingsTest, StoredValuesOverTheDefaults) {
    store.WriteInt(kAppInfoSection, "TextBackGround", -1);
    store.WriteInt(kAppInfoSection, "dwTextBackGround", 0x00ABCDEF);
    store.WriteInt(kAppInfoSection, "TextForeGround", 4);
    store.WriteInt(kAppInfoSection, "PrintGraphPage4", 0);
    store.WriteInt(kAppInfoSection, "PrintInColor", 0);
    store.WriteString(kAppInfoSection, "FontName", "Liberation Mono");
    store.WriteString(kAppInfoSection, "LogoFile", "/srv/own.bmp");
    LoadDisplaySettings(kButtonFace, kFolder);
    const DisplaySettings& s = g_displaySettings;
    EXPECT_EQ(s.brushColour, 0x00ABCDEFu) << "index -1 takes the RGB value";
    EXPECT_EQ(s.penColour, g_palette.colours[4]);
    EXPECT_EQ(s.PrintGraphPage, (std::array<std::int32_t, 6>{1, 1, 1, 0, 1, 1}));
    EXPECT_EQ(+s.PrintInColor, 0);
    EXPECT_EQ(s.FontName, "Liberation Mono");
    EXPECT_EQ(s.LogoFile, "/srv/own.bmp");
}

// OK turns every colour index to -1, so the RGB values from the choices are used; only the
// application's Settings section is written.
TEST_F(DisplaySettingsTest, OkAppliesForTheRunAndWritesOnlyTheFrameworkSettings) {
    LoadDisplaySettings(kButtonFace, kFolder);
    ApplyAppSetupOk(NewChoices());
    const DisplaySettings& s = g_displaySettings;
    EXPECT_EQ(+s.TextForeGround, -1);
    EXPECT_EQ(+s.TextBackGround, -1);
    EXPECT_EQ(+s.TraceColor1, -1);
    EXPECT_EQ(+s.TraceColor2, -1);
    EXPECT_EQ(+s.OverlayBG, -1);
    EXPECT_EQ(s.TextColour(), 0x112233u);
    EXPECT_EQ(s.BackgroundColour(), 0x445566u);
    EXPECT_EQ(s.brushColour, 0x445566u);
    EXPECT_EQ(s.penColour, 0x112233u);
    // With index -1, GetPaletteColor returns the RGB value passed beside it, here 0xAABBCC from
    // shot2.
    EXPECT_EQ(GetPaletteColor(s.TraceColor2, s.dwTraceColor2), 0xAABBCCu);
    EXPECT_EQ(s.dwTraceColor3, 0xDDEEFFu);
    EXPECT_EQ(s.FontName, "Liberation Sans");
    EXPECT_EQ(s.LogoFile, "/srv/logo.bmp");
    EXPECT_EQ(s.PrintGraphPage, (std::array<std::int32_t, 6>{1, 0, 1, 0, 0, 1}));
    EXPECT_EQ(+s.PrintInColor, 0);

    EXPECT_TRUE(store.EntryNames(kAppInfoSection).empty()) << "OK writes no AppInfo value";
    EXPECT_EQ(+app.AutoExportPdf, 1);
    EXPECT_EQ(store.GetInt(kSettingsSection, "AutoExportPdf", 0), 1);
    EXPECT_EQ(store.GetInt(kSettingsSection, "AutoExportXml", 9), 0);
    EXPECT_EQ(store.GetInt(kSettingsSection, "AutoExportExcel", 0), 1);
    EXPECT_FALSE(store.HasEntry(kSettingsSection, "DeviceAutoDetect")) << "Tickwell keeps no device entries";
}

// Save writes the profile but leaves the font, the logo and the brush as loaded for this run,
// while the text colour takes the choice.
TEST_F(DisplaySettingsTest, SaveWritesTheProfileAndKeepsTextsBrushAndPenInMemory) {
    LoadDisplaySettings(kButtonFace, kFolder);
    ApplyAppSetupSave(NewChoices());
    const DisplaySettings& s = g_displaySettings;
    EXPECT_EQ(s.FontName, "MS Sans Serif");
    EXPECT_EQ(s.LogoFile, "/opt/tickwell/report_logo.bmp");
    EXPECT_EQ(s.brushColour, kButtonFace);
    EXPECT_EQ(s.TextColour(), 0x112233u) << "the colours are applied";
    EXPECT_EQ(+s.PrintInColor, 0);

    EXPECT_EQ(AppInfo("dwTextForeGround"), 0x112233);
    EXPECT_EQ(AppInfo("dwTextBackGround"), 0x445566);
    EXPECT_EQ(AppInfo("dwTraceColor1"), 0x778899);
    EXPECT_EQ(AppInfo("dwTraceColor2"), 0xAABBCC);
    EXPECT_EQ(AppInfo("dwOverlayBG"), 0xDDEEFF);
    EXPECT_EQ(store.GetString(kAppInfoSection, "FontName", ""), "Liberation Sans");
    EXPECT_EQ(store.GetString(kAppInfoSection, "LogoFile", ""), "/srv/logo.bmp");
    // PrintGraphPage2 is index 1, which NewChoices sets to 0; PrintGraphPage6 is index 5, set to
    // 1.
    EXPECT_EQ(AppInfo("PrintGraphPage2"), 0);
    EXPECT_EQ(AppInfo("PrintGraphPage6"), 1);
    EXPECT_EQ(store.GetInt(kSettingsSection, "AutoExportExcel", 0), 1);

    // The next start shows the saved colours, not the palette's.
    LoadDisplaySettings(kButtonFace, kFolder);
    // The reload reads the dw values Save wrote, so brush and pen now come from the profile.
    EXPECT_EQ(g_displaySettings.brushColour, 0x445566u);
    EXPECT_EQ(g_displaySettings.penColour, 0x112233u);
    EXPECT_EQ(GetPaletteColor(g_displaySettings.TraceColor1, g_displaySettings.dwTraceColor1), 0x778899u);
    EXPECT_EQ(g_displaySettings.FontName, "Liberation Sans");
}

// The dialog's starting background is the button face, shot1 is palette slot 15 (the default
// TraceColor1) and the overlay is slot 3; the export switches come from the application, where
// AutoExportXml was just set.
TEST_F(DisplaySettingsTest, TheDialogStartsFromTheSettingsAndTheExportSwitches) {
    LoadDisplaySettings(kButtonFace, kFolder);
    app.AutoExportXml = 1;
    const AppSetupChoices choices = CurrentAppSetupChoices();
    EXPECT_EQ(choices.background, kButtonFace);
    EXPECT_EQ(choices.shot1, g_palette.colours[15]);
    EXPECT_EQ(choices.overlayBackground, g_palette.colours[3]);
    EXPECT_EQ(+choices.exportXml, 1);
    EXPECT_EQ(+choices.exportPdf, 0);
    EXPECT_EQ(choices.fontName, "MS Sans Serif");
}

}  // namespace
