#pragma once
// Opening a file or folder with the desktop's default program through the
// desktop's launcher, xdg-open, found on PATH. The launcher's exit status says
// whether a program took the path (0) or none could (non-zero), so a folder
// that no file manager opens is told, not taken for success because the
// launcher started.

#include <cstdint>
#include <string>

namespace platform {

enum class DesktopOpenResult {
    Opened,      // the launcher ended with 0, or still runs after the wait
    NotOpened,   // the launcher ended with another status
    NoLauncher,  // no xdg-open on PATH, or it could not be started
};

// Runs "xdg-open path" and waits up to waitMs for its exit status. A launcher
// still running then is left to finish (it has a program starting).
DesktopOpenResult OpenWithDesktopLauncher(const std::string& path, std::uint32_t waitMs);

}  // namespace platform
