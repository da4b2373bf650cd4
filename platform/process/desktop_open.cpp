#include "platform/process/desktop_open.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/process/process.h"

namespace platform {

namespace {

// The first executable "xdg-open" in the folders of PATH; empty when none.
std::string FindLauncher() {
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "";
    while (!folders.empty()) {
        const std::size_t colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        const std::string candidate = std::string(folder.empty() ? "." : folder) + "/xdg-open";
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        if (colon == std::string_view::npos) break;
        folders.remove_prefix(colon + 1);
    }
    return {};
}

}  // namespace

DesktopOpenResult OpenWithDesktopLauncher(const std::string& path, std::uint32_t waitMs) {
    const std::string launcher = FindLauncher();
    if (launcher.empty()) return DesktopOpenResult::NoLauncher;
    auto child = std::make_unique<ChildProcess>();
    if (!child->Start(launcher, {"xdg-open", path})) return DesktopOpenResult::NoLauncher;
    switch (child->Wait(waitMs)) {
    case ChildProcess::State::Exited:
        return child->ExitCode() == 0 ? DesktopOpenResult::Opened : DesktopOpenResult::NotOpened;
    case ChildProcess::State::Running:
        // Ending the child would end the program it is starting: it is let
        // run, and its small record is kept for the program's life.
        child.release();
        return DesktopOpenResult::Opened;
    case ChildProcess::State::Lost:
    default:
        return DesktopOpenResult::NotOpened;
    }
}

}  // namespace platform
