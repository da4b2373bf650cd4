// The per-user settings file as the program reads it at start: the framework's
// settings, Ostaline's own (colours in hexadecimal, switches, texts), the
// recent files and the list layouts. Checks: the file's text as the store
// would write it reads back to the same values and the same text; the values
// the program saves load again as they were; wx asserts nowhere (the program
// would show an assertion dialog); the graph font size is taken only within the
// range its dialog offers, whatever the file holds; the dialogs' logic that
// looks into the folders loaded (the thumb-drive export's last folder, the
// open dialog's test folder) takes any folder, however long or unreadable.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include <wx/debug.h>
#include <wx/string.h>

#include "framework/app/hcAppBase.h"
#include "framework/controls/hcListLayout.h"
#include "framework/dialogs/dlgHCOpenTestLogic.h"
#include "fuzz/fuzz_support.h"
#include "ostaline/app/plans/OstaPlanExport.h"
#include "ostaline/app/settings/OstaAppSettings.h"
#include "ostaline/graph/ostaChartPageHelpers.h"
#include "platform/settings/file_settings_store.h"
#include "platform/settings/memory_settings_store.h"

namespace {

using Key = std::pair<std::string, std::string>;

// The settings file of the input under what the program writes; every entry
// read is noted for the checks. Without an InstallDir of its own the input's
// install folder is the scratch folder.
class InputSettings final : public platform::SettingsStore {
public:
    explicit InputSettings(const platform::FileSettingsStore& file) : file_(file) {}

    std::optional<std::string> Read(std::string_view section, std::string_view entry) const override {
        read.emplace(section, entry);
        if (auto value = written.Read(section, entry)) return value;
        if (auto value = file_.Read(section, entry)) return value;
        if (section == kSettingsSection && entry == "InstallDir") return fuzz::ScratchFolder() + "/";
        return std::nullopt;
    }
    bool Write(std::string_view section, std::string_view entry, std::string_view value) override {
        return written.Write(section, entry, value);
    }

    platform::MemorySettingsStore written;
    mutable std::set<Key> read;

private:
    const platform::FileSettingsStore& file_;
};

void FailOnAssert(const wxString& file, int line, const wxString&, const wxString& condition, const wxString&) {
    std::fprintf(stderr, "%s:%d: %s\n", file.utf8_str().data(), line, condition.utf8_str().data());
    fuzz::Fail("wx asserted");
}

struct Loaded {
    std::string folders[5];
    int numbers[10];
    OstaAppSettings osta;
    int look;
    std::vector<std::string> recent;
    std::optional<std::vector<int>> widths;
    hcSortState sort;
};

Loaded LoadAll() {
    hcAppBase app("Ostaline");
    app.LoadSettings();
    Loaded loaded{{app.TestFolder, app.TestPlanFolder, app.TestPlanDefault, app.AutoExportFolder, app.AppLogo},
                  {app.USBEnabled, app.PrintPortrait, app.AutoExportExcel, app.AutoExportXml, app.AutoExportPdf,
                   app.ComPort, app.PrintInColor, app.CyclesPerSecond, app.DeviceAutoDetect, app.DeviceSlowSerial},
                  {}, ReadApplicationLook(), ReadRecentFiles(16), LoadListColumnWidths("Tests", 1001, 5), {}};
    loaded.osta.Load(app);
    LoadListSortState("Tests", 1001, loaded.sort);
    // What the program writes back at its next save.
    app.SaveSettings();
    loaded.osta.Save(app);
    WriteApplicationLook(loaded.look);
    WriteRecentFiles(loaded.recent, 16);
    if (loaded.widths) SaveListColumnWidths("Tests", 1001, *loaded.widths);
    SaveListSortState("Tests", 1001, loaded.sort);
    return loaded;
}

bool SameOsta(const OstaAppSettings& a, const OstaAppSettings& b) {
    return a.colorForeground == b.colorForeground && a.colorBackground == b.colorBackground &&
           a.colorOverlay1 == b.colorOverlay1 && a.colorOverlay2 == b.colorOverlay2 &&
           a.DisplayVelocityCurve == b.DisplayVelocityCurve && a.PrintInColor == b.PrintInColor &&
           a.PrintGraphPage1 == b.PrintGraphPage1 && a.PrintGraphPage6 == b.PrintGraphPage6 &&
           a.PrintTestPlan == b.PrintTestPlan && a.LastThumbDrive == b.LastThumbDrive &&
           a.FontSize == b.FontSize && a.GraphLineType == b.GraphLineType;
}

bool Same(const Loaded& a, const Loaded& b) {
    for (int i = 0; i < 5; ++i)
        if (a.folders[i] != b.folders[i]) return false;
    for (int i = 0; i < 10; ++i)
        if (a.numbers[i] != b.numbers[i]) return false;
    return SameOsta(a.osta, b.osta) && a.look == b.look && a.recent == b.recent && a.widths == b.widths &&
           a.sort.sortColumn == b.sort.sortColumn && a.sort.ascending == b.sort.ascending;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The user's folders lie in the scratch folder too.
    static const bool homed = [] {
        setenv("HOME", fuzz::ScratchFolder().c_str(), 1);
        setenv("XDG_CONFIG_HOME", (fuzz::ScratchFolder() + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (fuzz::ScratchFolder() + "/data").c_str(), 1);
        wxSetAssertHandler(FailOnAssert);
        return true;
    }();
    (void)homed;
    fuzz::QuietUi();
    const std::string path = fuzz::ScratchFolder() + "/Ostaline.conf";
    const platform::FileSettingsStore file(path, std::string_view(reinterpret_cast<const char*>(data), size));
    InputSettings input(file);
    platform::ScopedSettings useInput(input);
    const Loaded first = LoadAll();
    // What the dialogs make of the folders loaded: a folder that cannot be
    // looked into is absent, never a stop.
    ThumbDrivesOffered({}, first.osta.LastThumbDrive);
    int files = 0;
    ListFolderEntries(first.folders[0], "*.dat", false, files, 4, [](const std::string&) {},
                      [](const std::string&, const hcFindData&) { return true; });
    const double fontScale = ChartFontScale(first.osta.FontSize);
    if (!(fontScale >= 0.5 / 1.5 && fontScale <= 2.0 / 1.5)) fuzz::Fail("the graph font size is out of its range");

    // The file as the store writes it holds the same values, and writes the same text.
    const std::string text = file.Text();
    const platform::FileSettingsStore again(path, text);
    for (const auto& [section, entry] : input.read)
        if (file.Read(section, entry) != again.Read(section, entry)) fuzz::Fail("a value changed when written back");
    if (again.Text() != text) fuzz::Fail("the settings text changed when written back");

    // What the program saved loads as it was.
    const Loaded second = LoadAll();
    if (!Same(first, second)) fuzz::Fail("saved settings load otherwise");
    return 0;
}
