#pragma once
// Ostaline's own display and print settings, kept beside the framework's in
// the section "Settings", and the visual style the main frame keeps there.
// Colours are COLORREF values (0x00BBGGRR) stored as hexadecimal texts.

#include <cstdint>
#include <string>
#include <vector>

class hcAppBase;

// The visual style command ids of the ribbon's "Style" menu (205 to 219).
inline constexpr int kLookFirst = 205;
inline constexpr int kLookLast = 219;
// What "ApplicationLook" reads as when it is not stored.
inline constexpr int kLookDefault = 217;
// The look the main frame sets, and stores, at every start.
inline constexpr int kLookAtStart = 209;

struct OstaAppSettings {
    std::uint32_t colorForeground = 0x0000FF;  // graph text and trace foreground: red
    std::uint32_t colorBackground = 0x000000;  // graph background: black
    std::uint32_t colorOverlay1 = 0x0000FF;    // first shot of an overlay: red
    std::uint32_t colorOverlay2 = 0xFFFFFF;    // second shot of an overlay: white
    int DisplayVelocityCurve = 1;
    int PrintInColor = 0;
    int PrintGraphPage1 = 1;
    int PrintGraphPage2 = 1;
    int PrintGraphPage3 = 1;
    int PrintGraphPage4 = 1;
    int PrintGraphPage5 = 1;
    int PrintGraphPage6 = 1;
    int PrintTestPlan = 1;
    std::string LastThumbDrive;  // the drive last chosen for a thumb-drive export
    std::string FontSize;        // graph font scale as typed (0.5 to 2.0); empty: 1.5
    int GraphLineType = 0;
    int ApplicationLook = kLookDefault;  // kept by the main frame

    // Reads the product's entries over the current values, which serve as
    // defaults: a colour whose text is missing, empty or not hexadecimal
    // keeps its value.
    void Load(hcAppBase& app);
    // Writes them: the colours with "%X", then the print switches, the line
    // type, PrintInColor, DisplayVelocityCurve, LastThumbDrive and FontSize.
    void Save(hcAppBase& app) const;
};

// "ApplicationLook" as stored; kLookDefault when it is not.
int ReadApplicationLook();
void WriteApplicationLook(int look);

// The recent file list, section "Recent File List", entries "File1".. in
// order from the most recent; empty entries are skipped. At most maxCount.
std::vector<std::string> ReadRecentFiles(int maxCount);
// Writes the list; entries of a longer earlier list are emptied.
void WriteRecentFiles(const std::vector<std::string>& files, int maxCount);
