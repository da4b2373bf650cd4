#include "ostaline/records/files/ostaShotPlanUpdate.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "ostaline/records/files/ostaReplacingFile.h"
#include "ostaline/records/files/ostaShotLayout.h"
#include "ostaline/records/record/ostaBytes.h"

namespace {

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
    // The loaders read the plan right after the directory, whatever the plan
    // offset says; a file that keeps channel data there cannot take the plan.
    const auto planAt = static_cast<std::size_t>(layout.DirectoryEnd());
    if (layout.planOffset != planAt && ChannelDataWithin(layout, planAt, planAt + planSize)) {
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
