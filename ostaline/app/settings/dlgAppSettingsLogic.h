#pragma once
// The display-free half of the settings dialog (dlgAppSettings): the form
// that mirrors its controls, filled from the application's settings, and what
// OK does with it (copy back, touch the report template when the logo
// changed, save every setting). The "Settings" command's check of the line
// period before and after the dialog lives here as well.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

class hcAppBase;
struct OstaAppSettings;

inline constexpr std::array<const char*, 2> kLineFrequencyChoices{"60", "50"};
inline constexpr std::array<const char*, 3> kLineTypeChoices{"Thin", "Medium", "Thick"};
inline constexpr int kPrintGraphPages = 6;

struct AppSettingsForm {
    std::string testFolder;
    std::string planFolder;
    std::string reportLogo;
    std::string defaultPlan;
    int exportPdf = 0;
    int exportXml = 0;
    int exportExcel = 0;
    std::array<int, kPrintGraphPages> printGraphPage{};
    int displayVelocityCurve = 0;
    int printInColor = 0;
    int printTestPlan = 0;
    std::uint32_t colorForeground = 0;  // COLORREF, 0x00BBGGRR
    std::uint32_t colorBackground = 0;
    std::uint32_t colorOverlay1 = 0;
    std::uint32_t colorOverlay2 = 0;
    int usbEnabled = 0;
    int comPort = -1;           // index in the COM list; -1: nothing selected
    int autoDetect = 0;
    std::string lineFrequency;  // the selected entry's text; empty: nothing selected
    std::string fontSize;       // as typed
    int lineType = -1;          // index in kLineTypeChoices; -1: nothing selected
};

// The form as the dialog opens: a stored value that no list entry stands for
// (a ComPort beyond the list, a frequency other than 60 or 50, a line type
// other than 0 to 2) leaves that list without a selection.
AppSettingsForm LoadAppSettingsForm(const hcAppBase& app, const OstaAppSettings& product);

// What OK tells of a field it cannot take; nothing when the form is good. A
// Graph Font Size that is no number from 0.5 to 2.0 is refused (an empty one
// means the default size).
std::optional<std::string> CheckAppSettingsForm(const AppSettingsForm& form);

// OK: copies the form back into the framework's and the product's settings
// and saves them all (hcAppBase::SaveSettings). A report logo whose path
// differs from the old one in any way, letter case included, marks the
// reports made before out of date (hcAppBase::MarkReportLogoChanged), so
// they are made again. A
// list left without a selection keeps its setting as it was.
void ApplyAppSettingsForm(const AppSettingsForm& form, hcAppBase& app, OstaAppSettings& product);

// The mains period in ms: 20 at 50 cycles per second, else 16.66666667.
double LinePeriodMs(int cyclesPerSecond);
