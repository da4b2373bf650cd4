#pragma once
// What Tickwell's fuzz targets share: the default plan of a fresh run-time
// folder, the channels of a shot file as its reader gives them (to compare a
// file written again with the one it came from), and what the timer's two
// listings must give whatever the timer sent: the shot directory's rows
// within its arrays and each text within its field; the plan list's lines
// each naming its plan in at most ten figures before " - ", and the upload
// list naming every slot of the timer.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "ostaline/records/files/ostaChannelCodec.h"
#include "ostaline/records/files/ostaShotLayout.h"
#include "ostaline/records/record/ostaBytes.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/files/twShotFile.h"
#include "tickwell/records/protocol/twTimerDirectories.h"
#include "tickwell/records/record/SystemConfig.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/record/twShotHelpers.h"

namespace fuzz {

// The plan a start-up with no DEFAULT.SET gives, its run-time folder the
// scratch folder (set up on first use).
inline const TestPlanRecord& TickwellDefaultPlan() {
    static const TestPlanRecord defaults = [] {
        ResetSystemConfig(ScratchFolder());
        ResetTestPlan();
        return g_testPlan;
    }();
    return defaults;
}

// Each channel that reads: its code and its samples' bytes, in directory order.
using ShotChannels = std::vector<std::pair<int, std::vector<std::uint8_t>>>;

// Opens the shot at path into the globals (opens: whether it did) and reads
// its channels; the globals then hold the shot's header, directory and plan.
inline ShotChannels ReadTickwellChannels(const std::string& path, bool& opens) {
    ShotChannels channels;
    ClearShotWorkArea();
    opens = LoadShotHeader(path) == 1;
    if (!opens) return channels;
    const ShotHeaderState shot = g_shotState;
    for (int row = 0; row < shot.channelCount; ++row) {
        g_shotState = shot;
        if (!ReadShotChannel(row, g_samples)) continue;
        const std::size_t length =
            static_cast<std::size_t>(g_shotState.sampleCount) * (IsWideChannel(shot.channels[row].code) ? 2 : 1);
        channels.emplace_back(shot.channels[row].code, std::vector<std::uint8_t>(g_samples, g_samples + length));
    }
    g_shotState = shot;
    return channels;
}

template <std::size_t N>
bool EndsInField(const char (&field)[N]) {
    return std::memchr(field, 0, N) != nullptr;
}

inline void CheckShotDirectory(const DeviceShotDirectory& directory) {
    if (directory.count > kMaxDirectoryShots) Fail("more shots listed than the directory holds");
    for (std::uint32_t row = 0; row < directory.count; ++row) {
        if (!EndsInField(directory.testType[row]) || !EndsInField(directory.date[row]) ||
            !EndsInField(directory.time[row]) || !EndsInField(directory.station[row]) ||
            !EndsInField(directory.circuit[row]) || !EndsInField(directory.manufacturer[row]) ||
            !EndsInField(directory.model[row]))
            Fail("a shot directory text runs past its field");
    }
}

// The number a plan line starts with: its figures, then " - " (a line
// without figures, from a listing without a number, gives -1: it names no
// slot). Lines of another form and numbers past ten figures fail.
inline long long ListedPlanNumber(const std::string& line) {
    const std::size_t figures = line.find_first_not_of("0123456789");
    if (figures == std::string::npos || line.compare(figures, 3, " - ") != 0) Fail("a plan line of another form");
    if (figures > 10) Fail("a plan line's number runs past ten figures");
    return figures == 0 ? -1 : std::stoll(line.substr(0, figures));
}

inline void CheckPlanLines(const std::vector<std::string>& lines, bool uploadMode) {
    std::set<long long> numbers;
    for (const std::string& line : lines) numbers.insert(ListedPlanNumber(line));
    if (!uploadMode) return;
    for (int slot = 1; slot <= kMaxPlanSlot; ++slot)
        if (!numbers.count(slot)) Fail("a slot missing from the upload list");
}

// What a shot download must leave: one reported complete (done) a shot file
// at path that opens again, each channel's stored bytes after the header,
// or both headers of a live shot, and ending before the directory; a failed
// one no file.
inline void CheckDownloadedTickwellShot(int done, const std::string& path, bool live) {
    if (!done) {
        if (FileExists(path)) Fail("a failed download left a file");
        return;
    }
    if (!LoadShotHeader(path)) Fail("a download reported complete does not open");
    const std::optional<std::vector<std::uint8_t>> bytes = ReadFileBytes(path);
    ShotFileLayout layout;
    if (!bytes || ReadShotLayout(*bytes, layout) != ShotLayoutResult::Ok) Fail("the shot file does not read");
    const std::uint64_t channelsFrom = static_cast<std::uint64_t>(kShotHeaderSize) * (live ? 2 : 1);
    for (int row = 0; row < layout.channelCount; ++row) {
        const ChannelEntry& entry = layout.channels[row];
        if (entry.offset < channelsFrom || std::uint64_t{entry.offset} + entry.length > layout.directoryOffset)
            Fail("a channel row lies inside the header or outside the channel area");
    }
}

}  // namespace fuzz
