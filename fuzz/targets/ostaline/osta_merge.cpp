// Ostaline's "Merge Test Records" over shot files as the user picks them: the
// input is the files' bytes, one after another with "#FILE#" between them
// (2 to 4 merge; more are refused). Checks: a failed merge leaves no merged
// file; a merged shot opens, has the first file's type, each of its codes
// once and within its kind (contacts, voltages, travel, currents), and every
// channel holds the samples of a channel of the same kind in the picked files
// (read at one rate); files read at two rates are refused.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/osta_channels.h"
#include "ostaline/app/transfers/ostaTransfer.h"

namespace {

constexpr std::string_view kFileSeparator = "#FILE#";
constexpr std::size_t kMostFiles = 5;

// The kind of channel a code names: 0 contacts, 1 voltages, 2 travel, 3 currents, -1 none.
int KindOf(int code) {
    if (code >= 1 && code <= 24) return 0;
    if (code >= 25 && code <= 27) return 1;
    if (code >= 28 && code <= 33) return 2;
    if (code >= 96 && code <= 97) return 3;
    return -1;
}

std::vector<std::string_view> SplitFiles(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> files;
    for (;;) {
        const std::size_t end = rest.find(kFileSeparator);
        files.push_back(rest.substr(0, end));
        if (end == std::string_view::npos || files.size() == kMostFiles) return files;
        rest.remove_prefix(end + kFileSeparator.size());
    }
}

// The picked files' records and the merged one, each of its own storage.
template <int n>
struct PickedShot : ostaGlobals {};
struct MergedShot : ostaGlobals {};

// What a picked file's channels are read as.
struct PickedKind {
    std::uint32_t shotType = 0;
    std::uint32_t lowRate = 0;
};

// The file's channels appended to channels, its type and rate into kind.
template <int n>
bool LoadPicked(const std::string& path, std::vector<fuzz::DecodedChannel>& channels, PickedKind& kind) {
    ostaGlobals& record = fuzz::Fresh<PickedShot<n>>();
    if (!record.LoadShotHeader(path)) return false;
    kind = {record.shot.shotType, record.shot.lowRate};
    for (fuzz::DecodedChannel& channel : fuzz::DecodeChannels(record, {})) channels.push_back(std::move(channel));
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietUi();
    const std::vector<std::string_view> files = SplitFiles(data, size);
    std::vector<std::string> paths;
    for (std::size_t n = 0; n < files.size(); ++n) {
        paths.push_back(fuzz::WriteScratch("SHOT" + std::to_string(n) + ".DAT",
                                           reinterpret_cast<const std::uint8_t*>(files[n].data()), files[n].size()));
    }
    const std::string expected = fuzz::ScratchFolder() + "/Merge - SHOT0.DAT";
    std::remove(expected.c_str());

    std::string mergedPath;
    if (!MergeTestRecords(paths, mergedPath)) {
        if (fuzz::FileExists(expected)) fuzz::Fail("a failed merge left a merged file");
        return 0;
    }
    if (mergedPath != expected) fuzz::Fail("the merged file is not beside the first");

    // The picked files' channels, where every file opens as a shot.
    std::vector<fuzz::DecodedChannel> picked;
    using Loader = bool (*)(const std::string&, std::vector<fuzz::DecodedChannel>&, PickedKind&);
    constexpr Loader kLoaders[] = {&LoadPicked<0>, &LoadPicked<1>, &LoadPicked<2>, &LoadPicked<3>};
    bool allOpen = true;
    PickedKind first, kind;
    bool oneRate = true;
    for (std::size_t n = 0; n < paths.size() && allOpen; ++n) {
        allOpen = kLoaders[n](paths[n], picked, n == 0 ? first : kind);
        oneRate = oneRate && (n == 0 || kind.lowRate == first.lowRate);
    }

    if (allOpen && !oneRate) fuzz::Fail("shots read at two rates were merged");

    ostaGlobals& merged = fuzz::Fresh<MergedShot>();
    if (!merged.LoadShotHeader(mergedPath)) fuzz::Fail("a merged shot does not open");
    if (allOpen && merged.shot.shotType != first.shotType) fuzz::Fail("a merged shot has another type than the first");
    // The low rate is told from the channels' lengths: a merge that leaves
    // out the short channel that made a shot low-rate reads its channels at
    // the other rate, to another length. Samples are compared at one rate.
    const bool sameRate = allOpen && merged.shot.lowRate == first.lowRate;
    std::vector<int> codes;
    for (const fuzz::DecodedChannel& channel : fuzz::DecodeChannels(merged, {})) {
        const int kind = KindOf(channel.code);
        if (kind < 0) fuzz::Fail("a merged channel has a code of no kind");
        if (std::find(codes.begin(), codes.end(), channel.code) != codes.end()) fuzz::Fail("a merged code repeats");
        codes.push_back(channel.code);
        if (!sameRate) continue;
        const bool found = std::any_of(picked.begin(), picked.end(), [&](const fuzz::DecodedChannel& source) {
            return KindOf(source.code) == kind && source.bytes == channel.bytes;
        });
        if (!found) fuzz::Fail("a merged channel holds samples of no picked channel of its kind");
    }
    return 0;
}
