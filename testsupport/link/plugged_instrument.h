#pragma once
// An instrument that is unplugged and plugged in again as the system shows it
// to the programs: a simulator served behind a pseudo-terminal and announced
// in the user's runtime folder, which a test points at a folder of its own,
// so that the port list (the system's ports, then the announced ones) offers
// it at the same number each time.

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "framework/link/hcPortList.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/simulator/pty_instrument.h"

namespace testsupport {

// The user's runtime folder in a fresh folder for the object's life: only the
// test's own simulators are announced there.
class ScopedRuntimeFolder {
public:
    ScopedRuntimeFolder() { ::setenv("XDG_RUNTIME_DIR", folder_.path().c_str(), 1); }
    ~ScopedRuntimeFolder() { ::unsetenv("XDG_RUNTIME_DIR"); }
    ScopedRuntimeFolder(const ScopedRuntimeFolder&) = delete;
    ScopedRuntimeFolder& operator=(const ScopedRuntimeFolder&) = delete;

    const TempDir& folder() const { return folder_; }

private:
    TempDir folder_;
};

// The simulator plugged in: announced under its terminal's path, which is new
// at each plugging, or under linkPath, a symbolic link to the terminal that
// stays the same across pluggings (as the system's by-id links do). Unplugged
// when destroyed: the announcement goes, then the terminal (its device file
// with it; a link is left pointing nowhere).
template <typename Simulator>
class PluggedInstrument {
public:
    explicit PluggedInstrument(Simulator& simulator, const std::string& linkPath = "")
        : server_(simulator), path_(linkPath.empty() ? server_.DevicePath() : linkPath) {
        if (!linkPath.empty()) {
            ::unlink(linkPath.c_str());
            linked_ = ::symlink(server_.DevicePath().c_str(), linkPath.c_str()) == 0;
        }
        announcement_.emplace(AnnouncedPortsFolder(), path_);
    }
    PluggedInstrument(const PluggedInstrument&) = delete;
    PluggedInstrument& operator=(const PluggedInstrument&) = delete;

    bool ok() const { return server_.ok() && linked_ && announcement_->ok(); }
    // The path the port list shows.
    const std::string& Path() const { return path_; }

private:
    PtyServer<Simulator> server_;
    std::string path_;
    bool linked_ = true;
    std::optional<hcPortAnnouncement> announcement_;
};

// Where the port list shows path: the stored port number that selects it;
// -1 when it is not listed.
inline int ListedPortNumber(const std::string& path) {
    std::vector<std::string> ports;
    ListSerialPortChoices(ports);
    for (std::size_t i = 0; i < ports.size(); ++i)
        if (ports[i] == path) return static_cast<int>(i);
    return -1;
}

// One instrument of a test that unplugs it and plugs in the next at the same
// number: the model it names, the one shot it holds, whether it is announced
// under the path that stays the same, and whether its listing breaks off
// (cut 50 bytes in).
struct Plugging {
    const char* model;
    int shot;
    bool underSamePath;
    bool listingCut;
};
// A first instrument; another under a new path whose listing is cut; then two
// under the same path.
inline constexpr Plugging kPluggings[] = {
    {"KR-3500", 3, false, false},
    {"KR-5100", 7, false, true},
    {"KR-3100 G3", 9, true, false},
    {"Chronatic G2", 11, true, false},
};

}  // namespace testsupport
