#pragma once
// Tickwell's display and print preferences: the profile section "AppInfo"
// read once at start-up into g_displaySettings, and the choices of the
// Application Setup dialog applied to it (OK) or also written to the profile
// (Save).
//
// Colours come in pairs: a palette index and an RGB value (0x00BBGGRR); an
// index of -1 selects the RGB value (GetPaletteColor).

#include <array>
#include <cstdint>
#include <string>

inline constexpr char kAppInfoSection[] = "AppInfo";
inline constexpr char kDefaultReportFont[] = "MS Sans Serif";
inline constexpr char kDefaultLogoName[] = "report_logo.bmp";
inline constexpr int kPrintedGraphPages = 6;
// The palette entry that takes the system's button-face colour at load.
inline constexpr int kButtonFacePaletteIndex = 7;

struct DisplaySettings {
    std::int32_t TextForeGround = 0;
    std::int32_t TextBackGround = 7;
    // The colours of the results view's brush (background) and pen (text,
    // width 2), fixed when the settings are loaded and when OK applies them.
    std::uint32_t brushColour = 0xFFFFFF;
    std::uint32_t penColour = 0x000000;
    std::int32_t TraceColor1 = 15;
    std::int32_t TraceColor2 = 4;
    std::int32_t TraceColor3 = 3;  // presets the hidden fifth colour button only
    std::int32_t TraceColor4 = 2;  // loaded, not used
    std::string FontName;
    std::int32_t OverlayBG = 0;
    std::string LogoFile;
    std::array<std::int32_t, kPrintedGraphPages> PrintGraphPage{1, 1, 1, 1, 1, 1};
    std::uint32_t dwTextForeGround = 0x000000;
    std::uint32_t dwTextBackGround = 0xFFFFFF;
    std::uint32_t dwTraceColor1 = 0xFFFFFF;
    std::uint32_t dwTraceColor2 = 0x0000FF;
    std::uint32_t dwTraceColor3 = 0xFFFF00;
    std::uint32_t dwTraceColor4 = 0x00FF00;
    std::int32_t PrintInColor = 1;

    std::uint32_t TextColour() const;
    std::uint32_t BackgroundColour() const;
};

extern DisplaySettings g_displaySettings;

// Start-up: palette entry 7 becomes the button-face colour, then the
// "AppInfo" values over the defaults; the brush and pen colours from them. An
// empty "LogoFile" becomes report_logo.bmp in currentFolder (the program's).
void LoadDisplaySettings(std::uint32_t buttonFaceColour, const std::string& currentFolder);

// What the Application Setup dialog edits.
struct AppSetupChoices {
    std::uint32_t foreground = 0;      // "Foreground:"
    std::uint32_t background = 0;      // "Background:"
    std::uint32_t shot1 = 0;           // "Shot #1"
    std::uint32_t shot2 = 0;           // "Shot #2"
    std::uint32_t overlayBackground = 0;  // the hidden fifth button
    std::string fontName;
    std::string logoFile;
    int exportPdf = 0;
    int exportXml = 0;
    int exportExcel = 0;
    std::array<int, kPrintedGraphPages> printGraphPage{1, 1, 1, 1, 1, 1};
    int printInColor = 1;
};

// The dialog's starting values: the settings' colours, texts and switches and
// the application's automatic-export switches.
AppSetupChoices CurrentAppSetupChoices();
// OK: every colour becomes its RGB value (index -1), the texts, pages and
// print switch are taken, the brush and pen follow; the automatic-export
// switches go to the application, whose "Settings" are written. "AppInfo" is
// not written.
void ApplyAppSetupOk(const AppSetupChoices& choices);
// Save (the dialog stays open): the colours and the print switch are applied
// and written with the font, logo and page switches to "AppInfo", and the
// automatic-export switches as by OK. The font and logo in memory, the brush
// and the pen keep their values. The colour index keys are written as -1 too,
// so that the saved colours are the ones shown at the next start.
void ApplyAppSetupSave(const AppSetupChoices& choices);
