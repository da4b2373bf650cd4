// Tickwell's display and print preferences as the program reads them at
// start from the settings file's "AppInfo" section, shown in the Application
// Setup dialog and saved from it, whatever palette indexes and numbers the
// file holds. Checks: what Save writes reads back at the next start as the
// dialog showed it (colours, font, logo, graph pages, colour printing).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/settings/file_settings_store.h"
#include "tickwell/app/settings/DisplaySettings.h"

namespace {

constexpr std::uint32_t kButtonFace = 0xD8D8D8;

bool SameShown(const AppSetupChoices& a, const AppSetupChoices& b) {
    // The hidden fifth colour button is saved under a key the start does not
    // read, so it is left out.
    return a.foreground == b.foreground && a.background == b.background && a.shot1 == b.shot1 &&
           a.shot2 == b.shot2 && a.fontName == b.fontName && a.logoFile == b.logoFile &&
           a.printGraphPage == b.printGraphPage && a.printInColor == b.printInColor;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietUi();
    const std::string folder = fuzz::ScratchFolder();
    platform::FileSettingsStore store(folder + "/settings.conf",
                                      std::string_view(reinterpret_cast<const char*>(data), size));
    platform::ScopedSettings use(store);

    LoadDisplaySettings(kButtonFace, folder);
    const AppSetupChoices shown = CurrentAppSetupChoices();

    ApplyAppSetupSave(shown);
    LoadDisplaySettings(kButtonFace, folder);
    if (!SameShown(CurrentAppSetupChoices(), shown)) fuzz::Fail("the saved preferences read back otherwise");
    return 0;
}
