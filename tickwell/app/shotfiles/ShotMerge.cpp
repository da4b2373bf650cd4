#include "tickwell/app/shotfiles/ShotMerge.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <vector>

#include "framework/util/hcPaths.h"
#include "ostaline/records/files/ostaChannelCodec.h"
#include "ostaline/records/files/ostaReplacingFile.h"
#include "ostaline/records/files/ostaShotLayout.h"
#include "platform/text/cp1252.h"
#include "tickwell/app/shotfiles/CGetFile.h"
#include "tickwell/app/shotfiles/FileTargets.h"
#include "tickwell/app/shotfiles/FileCopy.h"
#include "tickwell/app/shotfiles/ShotFileList.h"
#include "tickwell/records/files/twFileIo.h"
#include "tickwell/records/files/twShotFile.h"
#include "tickwell/records/helpers/twDebugLog.h"
#include "tickwell/records/helpers/twMessages.h"
#include "tickwell/records/helpers/twPaths.h"
#include "tickwell/records/record/twGlobals.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// The kinds of channel a merge keeps: codes first..last, at most limit over all files.
struct ChannelKind {
    int first;
    int last;
    int limit;
};
constexpr ChannelKind kKinds[] = {
    {1, 24, 24},   // contacts
    {28, 33, 6},   // travel
    {25, 27, 3},   // voltages
    {96, 97, 2},   // currents
};
constexpr std::uint8_t kSamplingBits = 0x41;  // the plan's rate flags that set the sample period

const ChannelKind* KindOfCode(int code) {
    for (const ChannelKind& kind : kKinds) {
        if (code >= kind.first && code <= kind.last) return &kind;
    }
    return nullptr;
}

// How a shot was sampled: the plan's rate bits and whether it is a low-rate
// shot. Read through the shot reader with the shot in hand put back after.
bool ReadSampling(const std::string& path, int& rateBits, int& lowRate) {
    const ShotHeaderState shot = g_shotState;
    const TestPlanRecord plan = g_testPlan;
    const bool read = LoadShotHeader(path) == 1;
    rateBits = g_testPlan.rateFlags & kSamplingBits;
    lowRate = static_cast<int>(g_shotState.lowRate);
    g_shotState = shot;
    g_testPlan = plan;
    return read;
}

// The graph pages of the merged plan: page p shows contacts 6p+1 to 6p+6 and
// the first voltage, current and travel channels numbered p+1 where the timer has them.
void LayOutMergedPages(TestPlanRecord& plan) {
    for (int p = 0; p < kGraphPages; ++p) {
        std::uint16_t* slots = plan.pageChannels[p];
        std::fill(slots, slots + kPageSlots, std::uint16_t{0});
        for (int s = 0; s < 6; ++s) slots[s] = static_cast<std::uint16_t>(6 * p + s + 1);
        const auto page = static_cast<std::uint16_t>(p + 1);
        slots[12] = p <= 2 ? page : 0;
        slots[14] = p <= 1 ? page : 0;
        slots[16] = p <= 2 ? page : 0;
    }
}

class ShotMerger {
public:
    ShotMerger(std::FILE* out, const std::string& folder) : out_(out), folder_(folder) {}

    // Appends the channels of one chosen file; false after its message.
    bool Add(const std::string& name) {
        const std::string path = PathJoin(folder_, name);
        FilePtr in(FileOpen(path, "rb"));
        if (!in) {
            DebugLog("Cant open file %s\n", path.c_str());
            ErrorBox("Cannot open file %s", platform::NameForDisplay(name).c_str());
            return false;
        }
        ShotFileLayout layout;
        const ShotLayoutResult result = ReadShotLayout(in.get(), layout);
        if (result == ShotLayoutResult::NotShotFile) {
            ErrorBox("File %s is not a Shot File", platform::NameForDisplay(name).c_str());
            return false;
        }
        if (result != ShotLayoutResult::Ok) {
            ShowDamagedShot(name);
            return false;
        }
        int rateBits = 0;
        int lowRate = 0;
        if (!ReadSampling(path, rateBits, lowRate)) return false;
        if (files_ == 0) {
            shotType_ = layout.shotType;
            resistorFlag_ = layout.resistorFlag;
            rateBits_ = rateBits;
            lowRate_ = lowRate;
            plan_ = TestPlanRecord{};
            if (FileSeek(in.get(), layout.DirectoryEnd(), SEEK_SET)) {
                std::fread(&plan_, 1, kTickwellPlanSize, in.get());
            }
        } else if (layout.shotType != shotType_ || layout.resistorFlag != resistorFlag_) {
            ErrorBox("Shot type or resistor don't match");
            return false;
        } else if (rateBits != rateBits_ || lowRate != lowRate_) {
            // Channels sampled at another rate would be drawn on the wrong time scale.
            ErrorBox("Shot sampling rates don't match");
            return false;
        }
        ++files_;
        const std::vector<int> before = taken_;
        const bool rawStored = IsRawStorage(layout.VersionLow(), layout.VersionHigh());
        for (int row = 0; row < layout.channelCount; ++row) {
            if (!Take(in.get(), layout.channels[row], before, rawStored)) return false;
        }
        return true;
    }

    // The directory and the plan after the channels; false when they cannot be written.
    bool Finish() {
        LayOutMergedPages(plan_);
        return WriteShotTrailerAt(out_, shotType_, resistorFlag_, rows_.data(),
                                  static_cast<std::uint16_t>(rows_.size()), plan_, kTickwellPlanSize);
    }

private:
    // Appends one channel of a chosen file. The merged file is written in the
    // coded storage, so a channel of a file of the first versions, stored raw,
    // is coded on the way; one that cannot be is left out.
    bool Take(std::FILE* in, const ChannelEntry& entry, const std::vector<int>& before, bool rawStored) {
        const ChannelKind* kind = KindOfCode(entry.code);
        if (!kind) return true;  // coil current, dynamic resistance and raw data are not merged
        const std::size_t k = static_cast<std::size_t>(kind - kKinds);
        const int code = entry.code + before[k];
        // A channel numbered past its kind's codes would be read as another kind.
        if (taken_[k] >= kind->limit || code > kind->last || rows_.size() >= kMaxShotChannels) return true;
        std::vector<std::uint8_t> stored(entry.length);
        if (!FileSeek(in, static_cast<long>(entry.offset), SEEK_SET) || !FileRead(in, stored.data(), stored.size())) {
            ShowCopyError(kCopyDiskFull);
            return false;
        }
        ChannelEntry merged = entry;
        if (rawStored) {
            std::vector<std::uint8_t> coded(kSampleBufferSize);
            if (!CodeRawStoredRow(merged, stored.data(), kSampleCap, coded.data(), coded.size())) return true;
            coded.resize(merged.length);
            stored = std::move(coded);
        }
        const long at = std::ftell(out_);
        if (at < 0 || !FileWrite(out_, stored.data(), stored.size())) {
            ShowCopyError(kCopyDiskFull);
            return false;
        }
        merged.code = static_cast<std::int16_t>(code);
        merged.offset = static_cast<std::uint32_t>(at);
        rows_.push_back(merged);
        ++taken_[k];
        return true;
    }

    std::FILE* out_;
    std::string folder_;
    int files_ = 0;
    std::uint16_t shotType_ = 0;
    std::uint16_t resistorFlag_ = 0;
    int rateBits_ = 0;
    int lowRate_ = 0;
    TestPlanRecord plan_{};
    std::vector<ChannelEntry> rows_;
    std::vector<int> taken_ = std::vector<int>(std::size(kKinds), 0);
};

std::string UpperCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

int MergeShotFiles(const std::string& folder) {
    std::vector<std::string> chosen;
    for (int i = 0; i < g_shotFileList.Count() && i < static_cast<int>(kMaxFileListLines); ++i) {
        if (g_fileSelected[i]) chosen.push_back(GetLineFileName(g_shotFileList.lines[i]));
    }
    if (chosen.empty()) return 0;
    if (chosen.size() > kMaxMergeFiles) {
        AppMessageBox("Merge limited to %d files", kMaxMergeFiles);
        return 0;
    }
    CGetFile prompt{"", "Enter New File", ""};
    if (!prompt.DoModal() || !AcceptFileName(prompt.text)) return 0;
    const std::string path = TargetInFolder(folder, ChangeExtension(UpperCase(prompt.text), ".DAT"));
    const std::string name = GetFileNameOfPath(path);
    std::vector<std::string> inputs;
    for (const std::string& input : chosen) inputs.push_back(PathJoin(folder, input));
    if (!AcceptTarget(path, inputs) || ReplaceQuestions().Ask(path) != TargetAnswer::Write) return 0;
    // Written beside the target and renamed over it when complete, so that a
    // refused merge leaves nothing and never spoils a file of that name.
    ReplacingFile out(path);
    if (!out.file()) {
        ErrorBox("Cannot open file %s: %s", platform::NameForDisplay(path).c_str(), out.error().message().c_str());
        return 0;
    }
    ShotHeaderState header{};
    bool ok = WriteShotHeaderOf(header, out.file(), nullptr, nullptr, kTickwellFormatWord);
    ShotMerger merger(out.file(), folder);
    for (std::size_t i = 0; ok && i < chosen.size(); ++i) ok = merger.Add(chosen[i]);
    if (!ok || !merger.Finish() || !out.Commit()) return 0;
    AddShotFileToList(name, folder);
    return 1;
}
