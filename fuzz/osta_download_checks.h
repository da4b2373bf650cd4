#pragma once
// What Ostaline's download targets check of a shot download: one reported
// complete leaves a shot file that opens again, its channel rows one after
// another between the headers and the directory, each of them readable; a
// failed one leaves no file.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/osta_channels.h"
#include "ostaline/records/files/ostaShotLayout.h"
#include "ostaline/records/record/ostaGlobals.h"

namespace fuzz {

// The rows of the shot file written follow the headers, each after the last,
// the last ending where the directory starts. Nothing lies between them but
// whole headers: a header frame that comes between two channels writes one
// there, which the loaders pass over.
inline void CheckChannelRows(const std::string& path) {
    const std::optional<std::vector<std::uint8_t>> bytes = ReadFileBytes(path);
    ShotFileLayout layout;
    if (!bytes || ReadShotLayout(*bytes, layout) != ShotLayoutResult::Ok) Fail("the shot file does not read");
    if (layout.channelCount == 0) Fail("a downloaded shot has no channel");
    const std::uint64_t first = layout.channels[0].offset;
    // Each header frame writes a header (a live or re-sent shot has one
    // before them); the loaders read the first.
    if (first % kShotHeaderSize != 0 || first < kShotHeaderSize)
        Fail("the first channel row does not follow the headers");
    const auto onlyHeadersBetween = [](std::uint64_t end, std::uint64_t start) {
        return start >= end && (start - end) % kShotHeaderSize == 0;
    };
    std::uint64_t next = first;
    for (int row = 0; row < layout.channelCount; ++row) {
        const ChannelEntry& entry = layout.channels[row];
        if (!onlyHeadersBetween(next, entry.offset)) Fail("a channel row does not follow the one before");
        next = std::uint64_t{entry.offset} + entry.length;
    }
    if (!onlyHeadersBetween(next, layout.directoryOffset))
        Fail("the last channel row does not end at the directory");
}

// done: what the download reported; path: the file it was to write.
inline void CheckDownloadedShot(int done, const std::string& path) {
    if (!done) {
        if (FileExists(path)) Fail("a failed download left a file");
        return;
    }
    ostaGlobals& reopened = Fresh<ostaGlobals>();
    if (!reopened.LoadShotHeader(path)) Fail("a download reported complete does not open");
    DecodeChannels(reopened, {});
    CheckChannelRows(path);
}

}  // namespace fuzz
