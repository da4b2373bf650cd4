/*
 * Reads and writes shot files through the shared layout, codec and plan-update code, keeping all
 * state in g_shotState, g_testPlan and the sample buffers. LoadShotHeader runs first: it records
 * the path, header, directory and plan, and decides the low-rate flag whose cap every channel read
 * and CompressChannel use. The ReadShotChannel overloads either reopen the file by its stored path
 * or slice bytes already in memory, then ExpandChannel copies or decodes into the caller's buffer.
 * A refused file leaves channelCount 0, so later channel reads fail the index check.
 */
#include "tickwell/records/files/twShotFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "framework/util/hcPaths.h"
#include "ostaline/records/record/ostaBytes.h"
#include "ostaline/records/files/ostaChannelCodec.h"
#include "ostaline/records/files/ostaReplacingFile.h"
#include "ostaline/records/files/ostaShotLayout.h"
#include "ostaline/records/files/ostaShotPlanUpdate.h"
#include "platform/text/cp1252.h"
#include "tickwell/records/helpers/twDebugLog.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/helpers/twMessages.h"
#include "tickwell/records/files/twPlanStore.h"

int SampleCapOfShot() { return g_shotState.lowRate ? kLowRateSampleCap : kSampleCap; }

namespace {

// Shows why a shot file was refused, naming the file refused: the display
// name still names the shot in hand, which an overlay, a merge or a report
// has not replaced yet.
void ShowRefusedShot(ShotLayoutResult result, const std::string& path) {
    const std::string name = GetFileNameOfPath(path);
    if (result == ShotLayoutResult::NotShotFile) {
        ErrorBox("File %s is not a KR5100 - Shot File", platform::NameForDisplay(name).c_str());
    } else {
        ErrorBox("Shot file %s is incomplete or damaged", platform::NameForDisplay(name).c_str());
    }
}

int RefuseShot() {
    // With channelCount 0, IsChannelIndex is false for every index, so no channel of a refused
    // shot can be read.
    g_shotState.channelCount = 0;
    return 0;
}

// A low-rate shot has a channel of fewer than 12000 samples; the first
// channel that reads decides.
void FindLowRate(std::span<const std::uint8_t> shotBytes) {
    // Cleared first so every channel expands with the full cap while the rate is decided; a
    // channel that does not read shows its message and the search goes on, overwriting g_samples
    // each time.
    g_shotState.lowRate = 0;
    for (int index = 0; index < g_shotState.channelCount; ++index) {
        g_shotState.sampleCount = 0;
        if (ReadShotChannel(shotBytes, index, g_samples) && g_shotState.sampleCount < kLowRateSampleLimit) {
            g_shotState.lowRate = 1;
            return;
        }
    }
}

bool IsChannelIndex(int index) {
    // Bounding by kMaxShotChannels as well keeps a count taken from the file from indexing past
    // the directory array.
    return index >= 0 && index < std::min<std::int32_t>(g_shotState.channelCount, kMaxShotChannels);
}

void ShowUnreadableChannel(int index) {
    ErrorBox("Cannot read channel index %d from shot file %s", index,
             platform::NameForDisplay(g_shotState.FilePath()).c_str());
}

// Expands the stored bytes of directory entry index into buffer.
void ExpandChannel(int index, std::span<const std::uint8_t> stored, std::uint8_t* buffer) {
    const int code = g_shotState.channels[index].code;
    const bool wide = IsWideChannel(code);
    const int cap = SampleCapOfShot();
    std::uint32_t count;
    if (IsRawStorage(g_shotState.versionLow, g_shotState.versionHigh)) {
        std::memcpy(buffer, stored.data(), stored.size());
        // Raw storage holds two bytes per 16-bit sample: 4000 stored bytes of a wide channel give
        // 2000 samples.
        count = static_cast<std::uint32_t>(stored.size()) / (wide ? 2 : 1);
    } else if (code == kRawChannelCode) {
        std::memcpy(buffer, stored.data(), stored.size());
        count = static_cast<std::uint32_t>(stored.size());
    } else {
        // Other codes are decoded, at most cap samples, straight into buffer.
        count = DecodeChannel(wide, stored.data(), stored.size(), cap, buffer);
        DebugLog(wide ? "Decompressed %d Travel data ID %d\n" : "Decompressed %d Byte data ID %d\n",
                 static_cast<int>(count), code);
    }
    // The last sample of the cap repeats the one before it, whatever was read.
    if (wide) {
        // With a cap of 20000, bytes 39996 and 39997 are copied to 39998 and 39999; buffer must
        // hold cap samples.
        std::memcpy(buffer + 2 * (cap - 1), buffer + 2 * (cap - 2), 2);
    } else {
        buffer[cap - 1] = buffer[cap - 2];
    }
    g_lastSampleCount = count;
    // A decoded count of 25000 leaves g_lastSampleCount 25000 and sampleCount 20000.
    g_shotState.sampleCount = static_cast<std::int32_t>(std::min<std::uint32_t>(count, cap));
}

}  // namespace

int WriteShotHeader(std::FILE* file, const char* date, const char* time) {
    return WriteShotHeaderOf(g_shotState, file, date, time, kTickwellFormatWord);
}

int WriteShotTrailer(std::FILE* file) {
    // Clamped so a negative or oversized channel count cannot give a row count past the directory.
    const auto rows = static_cast<std::uint16_t>(std::clamp<std::int32_t>(g_shotState.channelCount, 0, kMaxShotChannels));
    return WriteShotTrailerAt(file, static_cast<std::uint16_t>(g_shotState.shotType),
                              static_cast<std::uint16_t>(g_shotState.resistorFlag), g_shotState.channels, rows,
                              g_testPlan, kTickwellPlanSize);
}

int LoadShotHeader(const std::string& path) {
    const std::optional<std::vector<std::uint8_t>> bytes = ReadFileBytes(path);
    if (!bytes) {
        // errno is saved at once, before SetFilePath or ErrorBox can change it.
        const int error = errno;
        // The path is recorded even on failure, so the display name names the file that could not
        // be opened.
        g_shotState.SetFilePath(path);
        ErrorBox("Cannot Open Shot %s\r\r%s", platform::NameForDisplay(path).c_str(), std::strerror(error));
        return RefuseShot();
    }
    return LoadShotHeader(*bytes, path);
}

int LoadShotHeader(std::span<const std::uint8_t> bytes, const std::string& path) {
    g_shotState.SetFilePath(path);
    // Cleared for each shot loaded, so the velocity warning can show again for the new shot.
    g_velocityWarningShown = 0;
    ShotFileLayout layout;
    const ShotLayoutResult result = ReadShotLayout(bytes, layout);
    if (result != ShotLayoutResult::Ok) {
        ShowRefusedShot(result, path);
        return RefuseShot();
    }
    TakeShotHeader(layout, g_shotState);
    // Only kTickwellPlanSize bytes of the plan block go into g_testPlan, so a longer plan is cut
    // to Tickwell's size.
    TakePlanBlock(bytes, layout, g_testPlan, kTickwellPlanSize);

    // Must follow TakeShotHeader, since FindLowRate walks the directory and channelCount it
    // filled.
    FindLowRate(bytes);
    const std::uint32_t type = g_shotState.shotType;
    g_shotState.initiallyClosed = type == kShotOpen || type == kShotOpenClose || type == kShotOpenCloseOpen;
    // Files of the first versions carry no unit system: their plans are English.
    if (g_shotState.versionLow <= 1 && g_shotState.versionHigh <= 1) g_testPlan.unitSystem = kUnitsEnglish;
    // Called after the unit override, so the globals follow the unit word actually used.
    SetUnits();
    return 1;
}

int ReadShotChannel(int index, std::uint8_t* buffer) {
    if (!IsChannelIndex(index)) {
        ShowUnreadableChannel(index);
        return 0;
    }
    const ChannelEntry entry = g_shotState.channels[index];
    // The file is opened for each channel read and closed before expansion, so nothing stays open
    // between reads.
    FilePtr file = OpenFile(g_shotState.FilePath(), "rb");
    if (!file) {
        ErrorBox("Cannot open shot file");
        return 0;
    }
    // The stored bytes go into g_packedChannel; entry.length bytes are read from entry.offset.
    if (!ReadAt(file.get(), entry.offset, g_packedChannel, entry.length)) {
        ShowUnreadableChannel(index);
        return 0;
    }
    file.reset();
    ExpandChannel(index, std::span<const std::uint8_t>(g_packedChannel, entry.length), buffer);
    return 1;
}

int ReadShotChannel(std::span<const std::uint8_t> shotBytes, int index, std::uint8_t* buffer) {
    const std::optional<std::span<const std::uint8_t>> stored =
        IsChannelIndex(index) ? StoredChannelBytes(shotBytes, g_shotState.channels[index]) : std::nullopt;
    if (!stored) {
        ShowUnreadableChannel(index);
        return 0;
    }
    ExpandChannel(index, *stored, buffer);
    return 1;
}

int CompressChannel(bool wide, const std::uint8_t* samples, std::size_t byteCount, std::uint8_t* out,
                    std::size_t outCapacity, std::uint16_t& outLength, std::uint16_t& outMin,
                    std::uint16_t& outMax) {
    EncodedChannel coded;
    // The cap comes from the shot in hand, so the low-rate flag must match the shot being written.
    const bool fits = EncodeChannel(wide, samples, byteCount, SampleCapOfShot(), out, outCapacity, coded);
    // The length is 0 when the coded form does not fit, while the smallest and largest samples are
    // still passed on.
    outLength = fits ? coded.length : 0;
    outMin = coded.minSample;
    outMax = coded.maxSample;
    return fits;
}

int UpdatePlanInShot(const std::string& path) {
    switch (WritePlanIntoShot(path, g_testPlan, kTickwellPlanSize, kTickwellFormatWord,
                              static_cast<std::uint16_t>(g_shotState.resistorFlag), g_shotState)) {
    case PlanUpdateResult::Ok: return 1;
    case PlanUpdateResult::NotShotFile: ShowRefusedShot(ShotLayoutResult::NotShotFile, path); return 0;
    case PlanUpdateResult::Damaged: ShowRefusedShot(ShotLayoutResult::Damaged, path); return 0;
    // Both open and write failures end in the single message below.
    case PlanUpdateResult::CannotOpen:
    case PlanUpdateResult::CannotWrite: break;
    }
    ErrorBox("Cannot open Shot to Update Setup");
    return 0;
}
