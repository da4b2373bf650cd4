/*
 * Keeps g_displaySettings and moves values between it, the "AppInfo" profile section, the
 * application object and the setup dialog's AppSetupChoices. LoadDisplaySettings runs at start-up:
 * it resets every field to its default and then lets each stored key override its field.
 * CurrentAppSetupChoices turns each index and RGB pair into a plain RGB for the dialog.
 * ApplyAppSetupOk and ApplyAppSetupSave take the dialog's values back, setting colour indexes to
 * -1 so that the RGB values decide. The automatic-export switches live on hcGetApp() rather than
 * in DisplaySettings, and both apply paths write them through its SaveSettings.
 */
#include "tickwell/app/settings/DisplaySettings.h"

#include <cstdio>

#include "framework/app/hcAppBase.h"
#include "platform/settings/settings_store.h"
#include "tickwell/records/helpers/twDesktop.h"
#include "tickwell/records/helpers/twPaths.h"

DisplaySettings g_displaySettings;

namespace {

platform::SettingsStore& Store() { return platform::Settings(); }

// The field's current value, which is its default after the reset, is the fallback, so a missing
// key leaves the field unchanged.
void ReadInt(const char* key, std::int32_t& value) { value = Store().GetInt(kAppInfoSection, key, value); }

// RGB values are stored as the integer of their bits, as the profile keeps a DWORD.
void ReadRgb(const char* key, std::uint32_t& value) {
    // As in ReadInt, the field's current value is the fallback when the key is missing.
    value = static_cast<std::uint32_t>(Store().GetInt(kAppInfoSection, key, static_cast<int>(value)));
}

void WriteRgb(const char* key, std::uint32_t value) {
    Store().WriteInt(kAppInfoSection, key, static_cast<int>(value));
}

// Pages are numbered from 1 in the key; for example page 3 gives "PrintGraphPage3", while the
// array index is 2.
std::string PrintGraphPageKey(int page) {
    char key[32];
    std::snprintf(key, sizeof key, "PrintGraphPage%d", page);
    return key;
}

// An index of -1 makes the pair resolve to its RGB value, so the dialog's colours take effect
// whatever palette index was stored before.
void ApplyColours(const AppSetupChoices& choices, DisplaySettings& settings) {
    settings.TextForeGround = -1;
    settings.dwTextForeGround = choices.foreground;
    settings.TextBackGround = -1;
    settings.dwTextBackGround = choices.background;
    settings.TraceColor1 = -1;
    settings.TraceColor2 = -1;
    settings.OverlayBG = -1;
    settings.dwTraceColor1 = choices.shot1;
    settings.dwTraceColor2 = choices.shot2;
    settings.dwTraceColor3 = choices.overlayBackground;
}

// Export switches are written to the application's own settings on both OK and Save, unlike the
// other choices.
void ApplyAutoExport(const AppSetupChoices& choices) {
    hcAppBase& app = hcGetApp();
    app.AutoExportPdf = choices.exportPdf;
    app.AutoExportXml = choices.exportXml;
    app.AutoExportExcel = choices.exportExcel;
    app.SaveSettings();
}

}  // namespace

std::uint32_t DisplaySettings::TextColour() const { return GetPaletteColor(TextForeGround, dwTextForeGround); }

std::uint32_t DisplaySettings::BackgroundColour() const {
    return GetPaletteColor(TextBackGround, dwTextBackGround);
}

void LoadDisplaySettings(std::uint32_t buttonFaceColour, const std::string& currentFolder) {
    // The palette entry is set before the brush and pen colours are resolved below.
    g_palette.colours[kButtonFacePaletteIndex] = buttonFaceColour;
    DisplaySettings& s = g_displaySettings;
    // Resetting first means a key missing from the profile gets the struct default and never a
    // value left from an earlier load.
    s = DisplaySettings{};
    ReadInt("TextForeGround", s.TextForeGround);
    ReadInt("TextBackGround", s.TextBackGround);
    ReadRgb("dwTextForeGround", s.dwTextForeGround);
    ReadRgb("dwTextBackGround", s.dwTextBackGround);
    ReadInt("TraceColor1", s.TraceColor1);
    ReadInt("TraceColor2", s.TraceColor2);
    ReadInt("TraceColor3", s.TraceColor3);
    ReadInt("TraceColor4", s.TraceColor4);
    ReadInt("OverlayBG", s.OverlayBG);
    ReadRgb("dwTraceColor1", s.dwTraceColor1);
    ReadRgb("dwTraceColor2", s.dwTraceColor2);
    ReadRgb("dwTraceColor3", s.dwTraceColor3);
    ReadRgb("dwTraceColor4", s.dwTraceColor4);
    ReadInt("PrintInColor", s.PrintInColor);
    for (int page = 1; page <= kPrintedGraphPages; ++page) {
        ReadInt(PrintGraphPageKey(page).c_str(), s.PrintGraphPage[page - 1]);
    }
    // The brush and pen are fixed here. Later changes to the colour fields do not reach them until
    // ApplyAppSetupOk sets them again.
    s.brushColour = s.BackgroundColour();
    s.FontName = Store().GetString(kAppInfoSection, "FontName", kDefaultReportFont);
    s.penColour = s.TextColour();
    s.LogoFile = Store().GetString(kAppInfoSection, "LogoFile", "");
    // A missing or empty "LogoFile" becomes kDefaultLogoName inside currentFolder.
    if (s.LogoFile.empty()) s.LogoFile = PathJoin(currentFolder, kDefaultLogoName);
}

// Each colour is resolved to plain RGB here because the dialog's pickers hold RGB only.
AppSetupChoices CurrentAppSetupChoices() {
    const DisplaySettings& s = g_displaySettings;
    const hcAppBase& app = hcGetApp();
    AppSetupChoices choices;
    choices.foreground = GetPaletteColor(s.TextForeGround, s.dwTextForeGround);
    choices.background = GetPaletteColor(s.TextBackGround, s.dwTextBackGround);
    choices.shot1 = GetPaletteColor(s.TraceColor1, s.dwTraceColor1);
    choices.shot2 = GetPaletteColor(s.TraceColor2, s.dwTraceColor2);
    choices.overlayBackground = GetPaletteColor(s.TraceColor3, s.dwTraceColor3);
    choices.fontName = s.FontName;
    choices.logoFile = s.LogoFile;
    choices.exportPdf = app.AutoExportPdf;
    choices.exportXml = app.AutoExportXml;
    choices.exportExcel = app.AutoExportExcel;
    for (int i = 0; i < kPrintedGraphPages; ++i) choices.printGraphPage[i] = s.PrintGraphPage[i];
    choices.printInColor = s.PrintInColor;
    return choices;
}

void ApplyAppSetupOk(const AppSetupChoices& choices) {
    DisplaySettings& s = g_displaySettings;
    ApplyColours(choices, s);
    s.FontName = choices.fontName;
    s.LogoFile = choices.logoFile;
    for (int i = 0; i < kPrintedGraphPages; ++i) s.PrintGraphPage[i] = choices.printGraphPage[i];
    s.PrintInColor = choices.printInColor;
    // After ApplyColours, the text indexes are -1, so the RGB fields are the shown colours and the
    // brush and pen take them directly.
    s.brushColour = s.dwTextBackGround;
    s.penColour = s.dwTextForeGround;
    ApplyAutoExport(choices);
}

void ApplyAppSetupSave(const AppSetupChoices& choices) {
    DisplaySettings& s = g_displaySettings;
    ApplyColours(choices, s);
    s.PrintInColor = choices.printInColor;

    platform::SettingsStore& store = Store();
    WriteRgb("dwTextForeGround", s.dwTextForeGround);
    WriteRgb("dwTextBackGround", s.dwTextBackGround);
    WriteRgb("dwTraceColor1", s.dwTraceColor1);
    WriteRgb("dwTraceColor2", s.dwTraceColor2);
    WriteRgb("dwOverlayBG", s.dwTraceColor3);
    // Without these the next start would take the palette indexes again and
    // the saved colours would never show.
    for (const char* key : {"TextForeGround", "TextBackGround", "TraceColor1", "TraceColor2", "OverlayBG"}) {
        store.WriteInt(kAppInfoSection, key, -1);
    }
    store.WriteString(kAppInfoSection, "FontName", choices.fontName);
    store.WriteString(kAppInfoSection, "LogoFile", choices.logoFile);
    store.WriteInt(kAppInfoSection, "PrintInColor", s.PrintInColor);
    // The page switches are copied into memory as they are written, while the font and logo are
    // written only.
    for (int page = 1; page <= kPrintedGraphPages; ++page) {
        s.PrintGraphPage[page - 1] = choices.printGraphPage[page - 1];
        store.WriteInt(kAppInfoSection, PrintGraphPageKey(page), s.PrintGraphPage[page - 1]);
    }
    // As on OK, the export switches go to the application and its SaveSettings.
    ApplyAutoExport(choices);
}
