#include "ostaline/records/files/ostaShotPlanUpdate.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "ostaline/records/files/ostaChannelCodec.h"
#include "ostaline/records/files/ostaReplacingFile.h"
#include "ostaline/records/files/ostaShotLayout.h"
#include "ostaline/records/record/ostaBytes.h"
#include "ostaline/records/record/ostaGlobals.h"

namespace {

// The most bytes a stored channel can hold: its length is a 16-bit number.
constexpr std::size_t kMaxStoredChannel = 0xFFFF;

// A file whose channels are stored raw, written again as a file of the coded
// files' version: the first versions carry no unit system, so their loaders
// read every plan as English. Its channels are coded, the directory and the
// plan follow them; shot's rows and version bytes follow the new file. Nothing
// is written when a channel does not fit coded (nullopt).
std::optional<PlanUpdateResult> RewriteCoded(const std::string& path, const std::vector<std::uint8_t>& bytes,
                                             const ShotFileLayout& layout, const TestPlanRecord& plan,
                                             std::size_t planSize, std::uint16_t formatWord,
                                             std::uint16_t resistorFlag, ShotHeaderState& shot) {
    std::vector<std::uint8_t> content(bytes.begin(), bytes.begin() + kShotHeaderSize);
    WriteU16(content.data() + 14, kShotVersionWord);  // the identifier at 12, date and time are kept
    WriteU16(content.data() + 16, formatWord);
    WriteU16(content.data() + 18, 5);
    ChannelEntry rows[kMaxShotChannels] = {};
    std::vector<std::uint8_t> coded(kMaxStoredChannel);
    for (int row = 0; row < layout.channelCount; ++row) {
        ChannelEntry& entry = rows[row];
        entry = layout.channels[row];
        if (!CodeRawStoredRow(entry, bytes.data() + entry.offset, kSampleCap, coded.data(), coded.size())) {
            return std::nullopt;
        }
        entry.offset = static_cast<std::uint32_t>(content.size());
        content.insert(content.end(), coded.begin(), coded.begin() + entry.length);
    }
    ReplacingFile out(path);
    const bool written = out.file() && std::fwrite(content.data(), 1, content.size(), out.file()) == content.size() &&
                         WriteShotTrailerAt(out.file(), layout.shotType, resistorFlag, rows, layout.channelCount, plan,
                                            planSize) &&
                         out.Commit();
    if (!written) return PlanUpdateResult::CannotWrite;
    shot.versionLow = kShotVersionWord & 0xFF;
    shot.versionHigh = kShotVersionWord >> 8;
    // The rows in hand keep their codes (a loader may have renamed them).
    for (int row = 0; row < std::min<int>(shot.channelCount, layout.channelCount); ++row) {
        shot.channels[row].offset = rows[row].offset;
        shot.channels[row].length = rows[row].length;
        shot.channels[row].minSample = rows[row].minSample;
        shot.channels[row].maxSample = rows[row].maxSample;
    }
    return PlanUpdateResult::Ok;
}

// True when a channel's stored bytes overlap [begin, end).
bool ChannelDataWithin(const ShotFileLayout& layout, std::uint64_t begin, std::uint64_t end) {
    for (int row = 0; row < layout.channelCount; ++row) {
        const ChannelEntry& entry = layout.channels[row];
        if (entry.length != 0 && entry.offset < end && entry.offset + std::uint64_t{entry.length} > begin) return true;
    }
    return false;
}

}  // namespace

PlanUpdateResult WritePlanIntoShot(const std::string& path, const TestPlanRecord& plan, std::size_t planSize,
                                   std::uint16_t formatWord, std::uint16_t resistorFlag, ShotHeaderState& shot) {
    planSize = std::min(planSize, sizeof plan);
    std::vector<std::uint8_t> bytes;
    ShotFileLayout layout;
    {
        FilePtr file = OpenFile(path, "rb");
        if (!file) return PlanUpdateResult::CannotOpen;
        switch (ReadShotLayout(file.get(), layout)) {
        case ShotLayoutResult::Ok: break;
        case ShotLayoutResult::NotShotFile: return PlanUpdateResult::NotShotFile;
        case ShotLayoutResult::Damaged: return PlanUpdateResult::Damaged;
        }
        bytes.resize(static_cast<std::size_t>(layout.fileSize));
        if (!ReadAt(file.get(), 0, bytes.data(), bytes.size())) return PlanUpdateResult::CannotOpen;
    }
    // The header and the directory's head are written anew: channel data
    // inside them would change with the plan.
    if (ChannelDataWithin(layout, 0, kShotHeaderSize) ||
        ChannelDataWithin(layout, layout.directoryOffset, layout.directoryOffset + kDirectoryHeadSize)) {
        return PlanUpdateResult::Damaged;
    }
    if (IsRawStorage(layout.VersionLow(), layout.VersionHigh())) {
        const std::optional<PlanUpdateResult> rewritten =
            RewriteCoded(path, bytes, layout, plan, planSize, formatWord, resistorFlag, shot);
        if (rewritten) return *rewritten;
        // A channel too large coded: the file stays raw, its plan read as English.
    }
    // The loaders read the plan right after the directory, whatever the plan
    // offset says; a file that keeps channel data there cannot take the plan.
    const auto planAt = static_cast<std::size_t>(layout.DirectoryEnd());
    if (ChannelDataWithin(layout, planAt, planAt + planSize)) {
        return PlanUpdateResult::Damaged;
    }

    const bool raw = IsRawStorage(layout.VersionLow(), layout.VersionHigh());
    if (!raw) WriteU16(bytes.data() + 14, kShotVersionWord);  // the identifier at 12 is kept
    WriteU16(bytes.data() + 16, formatWord);
    WriteU16(bytes.data() + 18, 5);
    WriteU32(bytes.data() + 8, static_cast<std::uint32_t>(planAt));
    bytes.resize(std::max(bytes.size(), planAt + planSize));
    std::memcpy(bytes.data() + planAt, &plan, planSize);
    WriteU16(bytes.data() + layout.directoryOffset + 2, resistorFlag);
    if (!ReplaceFileContents(path, bytes.data(), bytes.size())) return PlanUpdateResult::CannotWrite;
    if (!raw) {
        shot.versionLow = kShotVersionWord & 0xFF;
        shot.versionHigh = kShotVersionWord >> 8;
    }
    return PlanUpdateResult::Ok;
}
