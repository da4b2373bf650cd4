/*
 * Opens paths with the desktop's default program by starting xdg-open as a child process, and
 * reports later which paths it could not open. Start searches PATH afresh on each call and records
 * the child with its callback. Poll, called again and again by the owner, checks each child
 * without blocking. It drops those that ended and runs the callbacks of the failures after the
 * list is updated. The destructor lets children that still run go on.
 */
#include "platform/process/desktop_open.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace platform {

namespace {

// The first executable "xdg-open" in the folders of PATH; empty when none.
std::string FindLauncher() {
    const char* path = std::getenv("PATH");
    // An unset PATH is treated as empty, so no launcher is found and Start fails.
    std::string_view folders = path ? path : "";
    while (!folders.empty()) {
        const std::size_t colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        // An empty PATH entry, from a leading, trailing or doubled colon, means the current
        // folder.
        const std::string candidate = std::string(folder.empty() ? "." : folder) + "/xdg-open";
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        // The last entry has no colon after it, so the loop ends once that entry is tested.
        if (colon == std::string_view::npos) break;
        folders.remove_prefix(colon + 1);
    }
    return {};
}

}  // namespace

DesktopLaunches::~DesktopLaunches() {
    for (Launch& launch : launches_) {
        // A running child's ChildProcess is released, not destroyed, so its destructor never acts
        // on the launcher. Children that ended were reaped by Wait(0) and are destroyed normally.
        if (launch.child->Wait(0) == ChildProcess::State::Running) (void)launch.child.release();
    }
}

bool DesktopLaunches::Start(const std::string& path, NotOpened whenNotOpened) {
    const std::string launcher = FindLauncher();
    if (launcher.empty()) return false;
    auto child = std::make_unique<ChildProcess>();
    // "xdg-open" is the argv[0] and the path is the one argument. When the start fails, the child
    // is dropped and the callback is not kept.
    if (!child->Start(launcher, {"xdg-open", path})) return false;
    launches_.push_back({std::move(child), std::move(whenNotOpened)});
    return true;
}

void DesktopLaunches::Poll() {
    std::vector<NotOpened> failed;
    for (auto launch = launches_.begin(); launch != launches_.end();) {
        const ChildProcess::State state = launch->child->Wait(0);  // reaps a launcher that ended
        if (state == ChildProcess::State::Running) {
            ++launch;
            continue;
        }
        // A child the wait lost counts as a failure just like a non-zero exit; ExitCode is read
        // only when the child was not lost.
        if (state == ChildProcess::State::Lost || launch->child->ExitCode() != 0) {
            if (launch->whenNotOpened) failed.push_back(std::move(launch->whenNotOpened));
        }
        launch = launches_.erase(launch);
    }
    for (NotOpened& tell : failed) tell();
}

}  // namespace platform
