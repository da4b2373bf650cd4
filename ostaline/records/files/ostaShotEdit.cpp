// Changing shot files: the plan inside a shot, and the merge of several shots.

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "framework/util/hcMessages.h"
#include "framework/util/hcPaths.h"
#include "ostaline/records/record/ostaGlobals.h"
#include "ostaline/records/files/ostaChannelCodec.h"
#include "ostaline/records/files/ostaNativeShot.h"
#include "ostaline/records/files/ostaReplacingFile.h"
#include "ostaline/records/files/ostaShotLayout.h"
#include "ostaline/records/files/ostaShotPlanUpdate.h"
#include "platform/text/cp1252.h"

namespace {

// An instrument-native file with a plan appended carries "OSTA" and the
// plan's offset in its head (ostaNativeShot.h).
constexpr char kNativeMagic[4] = {'O', 'S', 'T', 'A'};

constexpr int kMaxMergedFiles = 4;

// Puts the plan at offset, growing the content when it ends there.
void PutPlan(std::vector<std::uint8_t>& bytes, std::size_t offset, const TestPlanRecord& plan) {
    bytes.resize(std::max(bytes.size(), offset + sizeof plan));
    std::memcpy(bytes.data() + offset, &plan, sizeof plan);
}

// The channel classes of a merge. A file's channels move up past every
// channel of their class that earlier files brought, staying in the class.
struct ChannelClass {
    int first;
    int last;
    char letter;          // the channel's name: letter and number in the class
    int highestUsed = 0;  // highest code given so far; 0 = none
};

// "C7", "T2", "I1".
std::string MergeChannelName(int code, const ChannelClass& owner) {
    return owner.letter + std::to_string(code - owner.first + 1);
}

// The stored bytes of a row in the merged file's coded storage, into coded:
// coded bytes are copied, raw samples coded (the row then describes the coded
// bytes). False when they cannot be read or coded.
bool StoredForMerge(std::FILE* in, const ShotFileLayout& layout, ChannelEntry& entry, std::uint8_t* samples,
                    std::uint8_t* coded, std::size_t codedCapacity) {
    if (!IsRawStorage(layout.VersionLow(), layout.VersionHigh())) return ReadAt(in, entry.offset, coded, entry.length);
    return ReadAt(in, entry.offset, samples, entry.length) &&
           CodeRawStoredRow(entry, samples, kSampleCap, coded, codedCapacity);
}

// Whether the loader reads the shot at the low rate, which it tells from the
// channels' lengths.
bool ReadsAsLowRate(const std::string& path) {
    const auto probe = std::make_unique<ostaGlobals>();
    return probe->LoadShotHeader(path) && probe->shot.lowRate;
}

}  // namespace

int ostaGlobals::UpdatePlanInShot(const std::string& shotPath) {
    if (!devicePlanMode) {
        switch (WritePlanIntoShot(shotPath, plan, sizeof plan, kOstalineFormatWord,
                                  static_cast<std::uint16_t>(shot.resistorFlag), shot)) {
        case PlanUpdateResult::Ok: return 1;
        case PlanUpdateResult::NotShotFile:
        case PlanUpdateResult::Damaged: ShowDamagedShot(shotPath); return 0;
        case PlanUpdateResult::CannotOpen:
        case PlanUpdateResult::CannotWrite: break;
        }
        ShowWarning("Cannot open Shot to Update Setup");
        return 0;
    }
    FilePtr file = OpenFile(shotPath, "rb");
    if (!file) {
        ShowWarning("Cannot open Shot to Update Setup");
        return 0;
    }
    std::optional<std::vector<std::uint8_t>> content = ReadFileBytes(file.get());
    if (!content || content->size() < kNativeFramesOffset) {
        ShowDamagedShot(shotPath);
        return 0;
    }
    std::vector<std::uint8_t>& bytes = *content;
    if (std::memcmp(bytes.data() + kNativeMagicOffset, kNativeMagic, sizeof kNativeMagic) == 0) {
        const std::uint32_t planOffset = ReadU32(bytes.data() + kNativePlanOffsetField);
        if (planOffset < kNativeFramesOffset || planOffset > bytes.size()) {
            ShowDamagedShot(shotPath);
            return 0;
        }
        PutPlan(bytes, planOffset, plan);
    } else {
        const auto planOffset = static_cast<std::uint32_t>(bytes.size());
        PutPlan(bytes, planOffset, plan);
        std::memcpy(bytes.data() + kNativeMagicOffset, kNativeMagic, sizeof kNativeMagic);
        WriteU32(bytes.data() + kNativePlanOffsetField, planOffset);
    }
    file.reset();
    if (!ReplaceFileContents(shotPath, bytes.data(), bytes.size())) {
        ShowWarning("Cannot open Shot to Update Setup");
        return 0;
    }
    return 1;
}

int ostaGlobals::MergeShots(const std::vector<std::string>& shotPaths, std::string& mergedPath,
                            const std::function<bool(const std::string&)>& mayWrite) {
    if (shotPaths.size() > kMaxMergedFiles) {
        ShowWarning("Merge limited to %d files", kMaxMergedFiles);
        return 0;
    }
    if (shotPaths.size() == 1) ShowWarning("Select 2 files to merge");
    if (shotPaths.size() < 2) return 0;

    const std::string outPath = JoinPath(GetFolderOfPath(shotPaths[0]), "Merge - " + GetFileNameOfPath(shotPaths[0]));
    if (std::find(shotPaths.begin(), shotPaths.end(), outPath) != shotPaths.end()) {
        ShowWarning("%s is one of the shots merged: the merge would replace it. Rename it first.",
                    platform::NameForDisplay(GetFileNameOfPath(outPath)).c_str());
        return 0;
    }
    if (mayWrite && !mayWrite(outPath)) return 0;
    ReplacingFile out(outPath);  // nothing appears under outPath unless the merge completes
    if (!out.file() || !WriteShotHeader(out.file())) {
        const std::string reason = out.file() ? "cannot be written" : out.error().message();
        ShowWarning("Cannot open file %s: %s", platform::NameForDisplay(outPath).c_str(), reason.c_str());
        return 0;
    }

    ChannelClass classes[] = {{1, 24, 'C'}, {25, 27, 'V'}, {28, 33, 'T'}, {96, 97, 'I'}};
    ChannelEntry merged[kMaxShotChannels] = {};
    std::uint16_t mergedCount = 0;
    std::uint16_t shotType = 0;
    std::uint16_t resistorFlag = 0;
    bool lowRate = false;
    std::string leftOut;  // "\n<file>: C7, I1" for each file that lost channels
    for (std::size_t n = 0; n < shotPaths.size(); ++n) {
        const std::string& inPath = shotPaths[n];
        FilePtr in = OpenFile(inPath, "rb");
        if (!in) {
            ShowWarning("Cannot open file %s", platform::NameForDisplay(inPath).c_str());
            return 0;
        }
        ShotFileLayout layout;
        const ShotLayoutResult read = ReadShotLayout(in.get(), layout);
        if (read == ShotLayoutResult::NotShotFile)
            ShowWarning("File %s is not a Shot File", platform::NameForDisplay(inPath).c_str());
        if (read == ShotLayoutResult::Damaged) ShowDamagedShot(inPath);
        if (read != ShotLayoutResult::Ok) return 0;
        if (n == 0) {
            shotType = layout.shotType;
            resistorFlag = layout.resistorFlag;
            lowRate = ReadsAsLowRate(inPath);
        } else if (layout.shotType != shotType || layout.resistorFlag != resistorFlag) {
            ShowWarning("Shot type or resistor don't match");
            return 0;
        } else if (ReadsAsLowRate(inPath) != lowRate) {
            // Channels sampled at another rate would be drawn on the wrong time scale.
            ShowWarning("Shot sampling rates don't match");
            return 0;
        }

        int shift[std::size(classes)];
        for (std::size_t c = 0; c < std::size(classes); ++c) {
            shift[c] = classes[c].highestUsed ? classes[c].highestUsed - classes[c].first + 1 : 0;
        }
        std::vector<std::string> fileLeftOut;  // each name once, though a file may repeat a code
        for (int row = 0; row < layout.channelCount; ++row) {
            ChannelEntry entry = layout.channels[row];
            const auto owner = std::find_if(std::begin(classes), std::end(classes), [&](const ChannelClass& c) {
                return entry.code >= c.first && entry.code <= c.last;
            });
            if (owner == std::end(classes)) continue;  // only contacts, voltages, travel and currents merge
            const int code = entry.code + shift[owner - std::begin(classes)];
            // A channel past its class, or a second one under a code already
            // given (a file may repeat a code), is left out and named.
            const bool taken = std::any_of(merged, merged + mergedCount,
                                           [&](const ChannelEntry& e) { return e.code == code; });
            if (code > owner->last || taken || mergedCount >= kMaxShotChannels ||
                !StoredForMerge(in.get(), layout, entry, samples.data(), codedChannel.data(), codedChannel.size())) {
                const std::string name = MergeChannelName(entry.code, *owner);
                if (std::find(fileLeftOut.begin(), fileLeftOut.end(), name) == fileLeftOut.end())
                    fileLeftOut.push_back(name);
                continue;
            }
            owner->highestUsed = std::max(owner->highestUsed, code);
            const long at = std::ftell(out.file());
            if (at < 0 || std::fwrite(codedChannel.data(), 1, entry.length, out.file()) != entry.length) {
                ShowWarning("Cannot open file %s", platform::NameForDisplay(outPath).c_str());
                return 0;
            }
            entry.code = static_cast<std::int16_t>(code);
            entry.offset = static_cast<std::uint32_t>(at);
            merged[mergedCount++] = entry;
        }
        for (std::size_t i = 0; i < fileLeftOut.size(); ++i)
            leftOut += (i == 0 ? "\n" + GetFileNameOfPath(inPath) + ": " : std::string(", ")) + fileLeftOut[i];
    }

    // The merged shot gets a fresh default plan with its channels spread over the pages.
    InitDefaults();
    for (int page = 0; page < kGraphPages; ++page) {
        for (int slot = 0; slot < kPageSlots; ++slot) plan.pageChannels[page][slot] = 0;
        for (int slot = 0; slot < 6; ++slot)
            plan.pageChannels[page][slot] = static_cast<std::uint16_t>(6 * page + slot + 1);
        if (page < 3) plan.pageChannels[page][12] = static_cast<std::uint16_t>(page + 1);
        if (page < 2) plan.pageChannels[page][14] = static_cast<std::uint16_t>(page + 1);
        if (page < 3) plan.pageChannels[page][16] = static_cast<std::uint16_t>(page + 1);
    }

    if (!WriteShotTrailerAt(out.file(), shotType, resistorFlag, merged, mergedCount, plan) || !out.Commit()) {
        ShowWarning("Cannot open file %s", platform::NameForDisplay(outPath).c_str());
        return 0;
    }
    mergedPath = outPath;
    if (!leftOut.empty()) ShowWarning("These channels were left out of the merged shot:%s", leftOut.c_str());
    return 1;
}
