/*
 * Holds the graph palette with its 16 fixed colours and the folder chooser's last start, and
 * passes the file manager and folder chooser requests to platform::Ui().
 */
#include "tickwell/records/helpers/twDesktop.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/text/cp1252.h"
#include "platform/uiservices/ui_services.h"
#include "tickwell/records/helpers/twMessages.h"

namespace {

// Red in the lowest byte and blue in the third: Rgb(128, 64, 0) gives 0x004080.
constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return r | g << 8 | b << 16; }

}  // namespace

GraphPalette g_palette = {16,
                          {Rgb(0, 0, 0), Rgb(0, 0, 128), Rgb(0, 128, 0), Rgb(0, 128, 128), Rgb(255, 0, 0),
                           Rgb(128, 0, 128), Rgb(128, 64, 0), Rgb(192, 192, 192), Rgb(128, 128, 128),
                           Rgb(0, 0, 255), Rgb(0, 255, 0), Rgb(0, 255, 255), Rgb(255, 0, 0), Rgb(255, 0, 255),
                           Rgb(255, 255, 0), Rgb(255, 255, 255)}};

std::string g_folderChooserStart;

std::uint32_t GetPaletteColor(int index, std::uint32_t fallback) {
    // Only the table's bounds are checked, not count; entries past the 16 given ones are
    // zero-initialized until filled.
    if (index < 0 || index >= 256) return fallback;
    return g_palette.colours[index];
}

std::string CopySourceFolder() {
    // HOME when set and not empty, then the home folder of the user's password entry, then "/".
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    const passwd* user = getpwuid(getuid());
    return user && user->pw_dir ? user->pw_dir : "/";
}

void OpenExplorer(const std::string& folder) {
    // Told when the launcher ends, however late: the window is not held meanwhile.
    platform::Ui().OpenWithDesktop(folder, [folder] {
        ErrorBox("Cannot open the folder %s: no program to show folders was found",
                 platform::NameForDisplay(folder).c_str());
    });
}

int SelectFolder(const std::string& title, const std::string& startFolder, std::string& outPath) {
    // Stored before asking, so it holds the start folder even when the user cancels.
    g_folderChooserStart = startFolder;
    const std::optional<std::string> chosen = platform::Ui().ChooseFolder(title, g_folderChooserStart);
    if (!chosen) return 0;
    outPath = *chosen;
    return 1;
}
