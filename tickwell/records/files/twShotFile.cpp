#include "tickwell/records/files/twShotFile.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "ostaline/records/record/ostaBytes.h"
#include "ostaline/records/files/ostaChannelCodec.h"
#include "ostaline/records/files/ostaReplacingFile.h"
#include "ostaline/records/files/ostaShotLayout.h"
#include "ostaline/records/files/ostaShotPlanUpdate.h"
#include "tickwell/records/helpers/twDebugLog.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/helpers/twMessages.h"
#include "tickwell/records/files/twPlanStore.h"

namespace {

int SampleCapOfShot() { return g_shotState.lowRate ? kLowRateSampleCap : kSampleCap; }

// Shows why a shot file was refused, naming it by its display name.
void ShowRefusedShot(ShotLayoutResult result) {
    if (result == ShotLayoutResult::NotShotFile) {
        ErrorBox("File %s is not a KR5100 - Shot File", g_shotState.displayName);
    } else {
        ErrorBox("Shot file %s is incomplete or damaged", g_shotState.displayName);
    }
}

int RefuseShot() {
    g_shotState.channelCount = 0;
    return 0;
}

// Reads the header and directory into g_shotState and the plan block after the
// directory into g_testPlan (a shorter block leaves the rest zero).
void TakeShotLayout(std::FILE* file, const ShotFileLayout& layout) {
    TakeShotHeader(layout, g_shotState);
    g_testPlan = TestPlanRecord{};
    if (std::fseek(file, layout.DirectoryEnd(), SEEK_SET) == 0) {
        std::fread(&g_testPlan, 1, kTickwellPlanSize, file);
    }
}

// A low-rate shot has a channel of fewer than 12000 samples; the first
// channel that reads decides.
void FindLowRate() {
    g_shotState.lowRate = 0;
    for (int index = 0; index < g_shotState.channelCount; ++index) {
        g_shotState.sampleCount = 0;
        if (ReadShotChannel(index, g_samples) && g_shotState.sampleCount < kLowRateSampleLimit) {
            g_shotState.lowRate = 1;
            return;
        }
    }
}

}  // namespace

int WriteShotHeader(std::FILE* file, const char* date, const char* time) {
    return WriteShotHeaderOf(g_shotState, file, date, time, kTickwellFormatWord);
}

int WriteShotTrailer(std::FILE* file) {
    const auto rows = static_cast<std::uint16_t>(std::clamp<std::int32_t>(g_shotState.channelCount, 0, kMaxShotChannels));
    return WriteShotTrailerAt(file, static_cast<std::uint16_t>(g_shotState.shotType),
                              static_cast<std::uint16_t>(g_shotState.resistorFlag), g_shotState.channels, rows,
                              g_testPlan, kTickwellPlanSize);
}

int LoadShotHeader(const std::string& path) {
    SetShotFilePath(path);
    g_velocityWarningShown = 0;
    FilePtr file = OpenFile(path, "rb");
    if (!file) {
        ErrorBox("Cannot Open Shot %s", g_shotState.displayName);
        return RefuseShot();
    }
    ShotFileLayout layout;
    const ShotLayoutResult result = ReadShotLayout(file.get(), layout);
    if (result != ShotLayoutResult::Ok) {
        ShowRefusedShot(result);
        return RefuseShot();
    }
    TakeShotLayout(file.get(), layout);
    file.reset();

    FindLowRate();
    const std::uint32_t type = g_shotState.shotType;
    g_shotState.initiallyClosed = type == kShotOpen || type == kShotOpenClose || type == kShotOpenCloseOpen;
    // Files of the first versions carry no unit system: their plans are English.
    if (g_shotState.versionLow <= 1 && g_shotState.versionHigh <= 1) g_testPlan.unitSystem = kUnitsEnglish;
    SetUnits();
    return 1;
}

int ReadShotChannel(int index, std::uint8_t* buffer) {
    const std::string shotPath = ShotFilePath();
    const char* path = shotPath.c_str();
    if (index < 0 || index >= std::min<std::int32_t>(g_shotState.channelCount, kMaxShotChannels)) {
        ErrorBox("Cannot read channel index %d from shot file %s", index, path);
        return 0;
    }
    const ChannelEntry entry = g_shotState.channels[index];
    FilePtr file = OpenFile(shotPath, "rb");
    if (!file) {
        ErrorBox("Cannot open shot file");
        return 0;
    }
    if (!ReadAt(file.get(), entry.offset, g_packedChannel, entry.length)) {
        ErrorBox("Cannot read channel index %d from shot file %s", index, path);
        return 0;
    }
    file.reset();

    const int code = entry.code;
    const bool wide = IsWideChannel(code);
    const int cap = SampleCapOfShot();
    std::uint32_t count;
    if (IsRawStorage(g_shotState.versionLow, g_shotState.versionHigh)) {
        std::memcpy(buffer, g_packedChannel, entry.length);
        count = entry.length / (wide ? 2 : 1);
    } else if (code == kRawChannelCode) {
        std::memcpy(buffer, g_packedChannel, entry.length);
        count = entry.length;
    } else {
        count = DecodeChannel(wide, g_packedChannel, entry.length, cap, buffer);
        DebugLog(wide ? "Decompressed %d Travel data ID %d\n" : "Decompressed %d Byte data ID %d\n",
                 static_cast<int>(count), code);
    }
    // The last sample of the cap repeats the one before it, whatever was read.
    if (wide) {
        std::memcpy(buffer + 2 * (cap - 1), buffer + 2 * (cap - 2), 2);
    } else {
        buffer[cap - 1] = buffer[cap - 2];
    }
    g_lastSampleCount = count;
    g_shotState.sampleCount = static_cast<std::int32_t>(std::min<std::uint32_t>(count, cap));
    return 1;
}

int CompressChannel(bool wide, const std::uint8_t* samples, std::size_t byteCount, std::uint8_t* out,
                    std::size_t outCapacity, std::uint16_t& outLength, std::uint16_t& outMin,
                    std::uint16_t& outMax) {
    EncodedChannel coded;
    const bool fits = EncodeChannel(wide, samples, byteCount, SampleCapOfShot(), out, outCapacity, coded);
    outLength = fits ? coded.length : 0;
    outMin = coded.minSample;
    outMax = coded.maxSample;
    return fits;
}

int UpdatePlanInShot(const std::string& path) {
    switch (WritePlanIntoShot(path, g_testPlan, kTickwellPlanSize, kTickwellFormatWord,
                              static_cast<std::uint16_t>(g_shotState.resistorFlag), g_shotState)) {
    case PlanUpdateResult::Ok: return 1;
    case PlanUpdateResult::NotShotFile: ShowRefusedShot(ShotLayoutResult::NotShotFile); return 0;
    case PlanUpdateResult::Damaged: ShowRefusedShot(ShotLayoutResult::Damaged); return 0;
    case PlanUpdateResult::CannotOpen:
    case PlanUpdateResult::CannotWrite: break;
    }
    ErrorBox("Cannot open Shot to Update Setup");
    return 0;
}
