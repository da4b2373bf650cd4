#pragma once
// Opening a file or folder with the desktop's default program through the
// desktop's launcher, xdg-open, found on PATH. The launcher's exit status says
// whether a program took the path (0) or none could (non-zero), so a folder
// that no file manager opens is told, not taken for success because the
// launcher started. The launcher is not waited for: a file manager may take
// long to start, and the window that asked must go on drawing meanwhile.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/process/process.h"

namespace platform {

// The launchers started and not yet reaped.
class DesktopLaunches {
public:
    using NotOpened = std::function<void()>;

    DesktopLaunches() = default;
    // Launchers still running are left to finish (ending one would end the
    // program it is starting); their small records are kept.
    ~DesktopLaunches();
    DesktopLaunches(const DesktopLaunches&) = delete;
    DesktopLaunches& operator=(const DesktopLaunches&) = delete;

    // Starts "xdg-open path"; whenNotOpened is called by a later Poll when the
    // launcher ends with a status other than 0. False when no xdg-open is on
    // PATH or it cannot be started (whenNotOpened is not called then).
    bool Start(const std::string& path, NotOpened whenNotOpened);

    // Reaps every launcher that has ended and calls whenNotOpened of each that
    // failed; never blocks. Each is called after the list is brought up to
    // date, so one that shows a message (whose wait runs Poll again) is safe.
    void Poll();

    // True while a launcher still runs.
    bool Pending() const { return !launches_.empty(); }

private:
    struct Launch {
        std::unique_ptr<ChildProcess> child;
        NotOpened whenNotOpened;
    };
    std::vector<Launch> launches_;
};

}  // namespace platform
