/*
 * Reads and writes the product's display and print settings, the visual style entry and the recent
 * file list. Colours go through the application's hex-setting helpers; numbers and texts go
 * straight to the platform settings store under kSettingsSection. Each setting kind has a table of
 * names and member pointers, so Load and Save loop over the same entries in the same order. Load
 * passes each field's current value as the fallback, so defaults must already be in the object
 * before it runs.
 */
#include "ostaline/app/settings/OstaAppSettings.h"

#include <array>

#include "framework/app/hcAppBase.h"
#include "platform/settings/settings_store.h"

namespace {

// Stored in the same section as the numbers and texts, but read and written apart from Load and
// Save.
constexpr char kApplicationLookEntry[] = "ApplicationLook";

// The member pointer lets one loop read and write any of the colour fields through the same entry.
struct ColourEntry {
    const char* name;
    std::uint32_t OstaAppSettings::*field;
};
constexpr std::array<ColourEntry, 4> kColours{{
    {"colorForeground", &OstaAppSettings::colorForeground},
    {"colorBackground", &OstaAppSettings::colorBackground},
    {"colorOverlay1", &OstaAppSettings::colorOverlay1},
    {"colorOverlay2", &OstaAppSettings::colorOverlay2},
}};

// The table order is the order in which Save writes the entries, not the order of the fields in
// the struct.
struct NumberEntry {
    const char* name;
    int OstaAppSettings::*field;
};
// In the order they are written.
constexpr std::array<NumberEntry, 10> kNumbers{{
    {"PrintGraphPage1", &OstaAppSettings::PrintGraphPage1},
    {"PrintGraphPage2", &OstaAppSettings::PrintGraphPage2},
    {"PrintGraphPage3", &OstaAppSettings::PrintGraphPage3},
    {"PrintGraphPage4", &OstaAppSettings::PrintGraphPage4},
    {"PrintGraphPage5", &OstaAppSettings::PrintGraphPage5},
    {"PrintGraphPage6", &OstaAppSettings::PrintGraphPage6},
    {"PrintTestPlan", &OstaAppSettings::PrintTestPlan},
    {"GraphLineType", &OstaAppSettings::GraphLineType},
    {"PrintInColor", &OstaAppSettings::PrintInColor},
    {"DisplayVelocityCurve", &OstaAppSettings::DisplayVelocityCurve},
}};

// Text fields are stored as they are, with no parsing or checking here.
struct TextEntry {
    const char* name;
    std::string OstaAppSettings::*field;
};
constexpr std::array<TextEntry, 2> kTexts{{
    {"LastThumbDrive", &OstaAppSettings::LastThumbDrive},
    {"FontSize", &OstaAppSettings::FontSize},
}};

}  // namespace

// A field whose entry is missing keeps its value because that value is passed in as the fallback.
// Colours are cast to int for GetHexSetting and cast back.
void OstaAppSettings::Load(hcAppBase& app) {
    for (const ColourEntry& colour : kColours) {
        this->*colour.field = static_cast<std::uint32_t>(
            app.GetHexSetting(colour.name, static_cast<int>(this->*colour.field)));
    }
    platform::SettingsStore& store = platform::Settings();
    for (const NumberEntry& number : kNumbers) {
        this->*number.field = store.GetInt(kSettingsSection, number.name, this->*number.field);
    }
    for (const TextEntry& text : kTexts) {
        this->*text.field = store.GetString(kSettingsSection, text.name, this->*text.field);
    }
}

// Every entry is written, even when it equals its default, so after a Save all of them are stored.
void OstaAppSettings::Save(hcAppBase& app) const {
    for (const ColourEntry& colour : kColours) {
        app.WriteHexSetting(colour.name, static_cast<int>(this->*colour.field));
    }
    platform::SettingsStore& store = platform::Settings();
    for (const NumberEntry& number : kNumbers) store.WriteInt(kSettingsSection, number.name, this->*number.field);
    for (const TextEntry& text : kTexts) store.WriteString(kSettingsSection, text.name, this->*text.field);
}

// Reads the stored look, or kLookDefault when none is stored.
int ReadApplicationLook() {
    return platform::Settings().GetInt(kSettingsSection, kApplicationLookEntry, kLookDefault);
}

void WriteApplicationLook(int look) {
    platform::Settings().WriteInt(kSettingsSection, kApplicationLookEntry, look);
}

namespace {
constexpr char kRecentFileSection[] = "Recent File List";
// For example, number 3 gives the entry name "File3".
std::string RecentFileEntry(int number) { return "File" + std::to_string(number); }
}  // namespace

// Slots 1 to maxCount are read, and empty ones are dropped without leaving a gap. For example,
// File1="a", File2="", File3="b" gives {"a","b"}. A maxCount of zero or less gives an empty list.
std::vector<std::string> ReadRecentFiles(int maxCount) {
    std::vector<std::string> files;
    for (int number = 1; number <= maxCount; ++number) {
        std::string file = platform::Settings().GetString(kRecentFileSection, RecentFileEntry(number), "");
        if (!file.empty()) files.push_back(file);
    }
    return files;
}

// Every slot up to maxCount is written. Slots past the end of files get an empty string, which
// clears names left by an earlier, longer list. Files beyond maxCount are not written.
void WriteRecentFiles(const std::vector<std::string>& files, int maxCount) {
    for (int number = 1; number <= maxCount; ++number) {
        std::size_t index = static_cast<std::size_t>(number - 1);
        platform::Settings().WriteString(kRecentFileSection, RecentFileEntry(number),
                                         index < files.size() ? files[index] : std::string());
    }
}
