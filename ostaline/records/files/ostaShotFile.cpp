// Writing and reading .dat shot files (layout in ostaShotLayout.h).

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstring>

#include "framework/util/hcMessages.h"
#include "ostaline/records/files/ostaChannelCodec.h"
#include "ostaline/records/record/ostaGlobals.h"
#include "ostaline/records/files/ostaNativeShot.h"
#include "ostaline/records/record/ostaPlanUnits.h"
#include "ostaline/records/files/ostaShotLayout.h"
#include "platform/text/cp1252.h"

namespace {

constexpr int kLowRateSampleLimit = 12000;  // a channel shorter than this marks a low-rate shot
constexpr std::uint8_t kEncoderFitted = 128;
constexpr std::uint8_t kHeaderFlagContactsAsCodes = 0x02;

// A live download of a rotary encoder stores its travel scaled to the encoder.
void RescaleEncoderTravel(std::uint8_t* samples, int count, const TestPlanRecord& plan) {
    // kCmToInch is applied whenever the plan is not in English units. Each sample is shifted
    // around 32768, scaled and shifted back, so a sample of 32768 stays 32768 whatever the factor.
    const double scale = plan.encoderScale * (plan.unitSystem != kUnitsEnglish ? kCmToInch : 1.0);
    const double factor = scale * 1000.0 * 9.0 / 125.0;
    for (int i = 0; i < count; ++i) {
        const double scaled = (GetSample16(samples, i) - 32768) * factor + 32768.0;
        // Kept to 16 bits as the instrument's own programs keep it.
        const auto whole = std::isfinite(scaled) && std::fabs(scaled) < 9.0e15 ? static_cast<std::int64_t>(scaled) : 0;
        // A non-finite or huge result becomes 0. Any other result keeps only its low 16 bits:
        // 70000 is stored as 70000 & 0xFFFF = 4464, and -1 as 65535.
        SetSample16(samples, i, static_cast<std::uint16_t>(whole & 0xFFFF));
    }
}

}  // namespace

int ostaGlobals::WriteShotHeader(std::FILE* file, const char* date, const char* time) {
    return WriteShotHeaderOf(shot, file, date, time, kOstalineFormatWord);
}

// Codes the samples buffer as the channel of the last directory row, so that row and its code must
// exist before the call. It writes the coded bytes at the file's current position and stores the
// coded length and sample range back into the row. It returns 1 only when both coding and writing
// succeed.
int ostaGlobals::WriteChannel(std::FILE* file, int mode) {
    if (shot.channelCount < 1 || shot.channelCount > kMaxShotChannels) return 0;
    ChannelEntry entry = shot.channels[shot.channelCount - 1];
    const int code = entry.code;
    const int cap = SampleCap();
    // sampleCount serves as a byte count here, clamped to the buffer; the rescale call halves it
    // to get 16-bit samples.
    const std::size_t byteCount = std::clamp<std::int64_t>(shot.sampleCount, 0, kChannelBufferSize);
    // Rescaling happens in place before coding, and only for codes 28 to 33 with a nonzero mode
    // and a plan whose encoderMode is kEncoderFitted.
    if (code >= 28 && code <= 33 && mode != 0 && plan.encoderMode == kEncoderFitted) {
        RescaleEncoderTravel(samples.data(), std::min(static_cast<int>(byteCount / 2), cap), plan);
    }

    EncodedChannel coded;
    bool stored;
    if (code == 250) {
        stored = StoreRawChannel(samples.data(), byteCount, codedChannel.data(), codedChannel.size(), coded);
    } else {
        stored = EncodeChannel(IsWideChannel(code), samples.data(), byteCount, cap, codedChannel.data(),
                               codedChannel.size(), coded);
    }
    // After a failed store the row keeps zero length and range, and the && below skips the fwrite,
    // so the result is 0.
    if (!stored) coded = EncodedChannel{0, 0, 0};
    entry.length = coded.length;
    entry.minSample = coded.minSample;
    entry.maxSample = coded.maxSample;
    shot.channels[shot.channelCount - 1] = entry;
    return stored && std::fwrite(codedChannel.data(), 1, coded.length, file) == coded.length;
}

int ostaGlobals::WriteShotTrailer(std::FILE* file) {
    // Clamped before narrowing to 16 bits, so a channelCount of -1 writes 0 rows and 50 writes
    // kMaxShotChannels rows.
    const auto rows = static_cast<std::uint16_t>(std::clamp<std::int32_t>(shot.channelCount, 0, kMaxShotChannels));
    return WriteShotTrailerAt(file, static_cast<std::uint16_t>(shot.shotType),
                              static_cast<std::uint16_t>(shot.resistorFlag), shot.channels, rows, plan);
}

int ostaGlobals::LoadShotHeader(const std::string& shotPath) {
    const std::optional<std::vector<std::uint8_t>> bytes = ReadFileBytes(shotPath);
    if (!bytes) return RefuseUnreadableShot(shotPath, errno);
    return LoadShotHeader(*bytes, shotPath);
}

// Keeps the path in shot even on failure, and sets channelCount to 0 so no rows of an earlier shot
// stay in use.
int ostaGlobals::RefuseUnreadableShot(const std::string& shotPath, int error) {
    shot.SetFilePath(shotPath);
    ShowWarning("Cannot Open Shot %s\r\r%s", platform::NameForDisplay(shotPath).c_str(), std::strerror(error));
    shot.channelCount = 0;
    return 0;
}

// Checks the layout, then copies the header, rows and plan into the globals. It then decodes
// channels in order until the first loaded one with fewer than kLowRateSampleLimit samples, which
// marks the whole shot low-rate. A failed check warns and leaves zero channels.
int ostaGlobals::LoadShotHeader(std::span<const std::uint8_t> bytes, const std::string& shotPath) {
    shot.SetFilePath(shotPath);
    ShotFileLayout layout;
    switch (ReadShotLayout(bytes, layout)) {
        case ShotLayoutResult::Ok: break;
        case ShotLayoutResult::NotShotFile:
            ShowWarning("File %s is not a KR5100 - Shot File", platform::NameForDisplay(shotPath).c_str());
            shot.channelCount = 0;
            return 0;
        case ShotLayoutResult::Damaged:
            ShowDamagedShot(shotPath);
            shot.channelCount = 0;
            return 0;
    }

    TakeShotHeader(layout, shot);
    shot.lowRate = 0;
    TakePlanBlock(bytes, layout, plan, sizeof plan);  // a shorter (Tickwell) plan block leaves the rest zero

    // LoadChannel takes stored bytes from shotBytes when that is set and otherwise reopens the
    // file by its path.
    const ShotBytesInUse inMemory(*this, bytes);
    for (int row = 0; row < shot.channelCount; ++row) {
        // Reset so a channel that fails to load is not judged by the previous channel's count;
        // only a successful load can set lowRate.
        shot.sampleCount = 0;
        if (LoadChannel(row, samples.data()) && shot.sampleCount < kLowRateSampleLimit) {
            shot.lowRate = 1;
            break;
        }
    }
    // Shot types 0, 2 and 4 start closed; 1, 3, 5 and 6 do not.
    shot.initiallyClosed = shot.shotType == 0 || shot.shotType == 2 || shot.shotType == 4;
    // Version bytes both at most 1 force English units, whatever the plan block says; this must
    // happen before SetUnits.
    if (shot.versionHigh <= 1 && shot.versionLow <= 1) plan.unitSystem = kUnitsEnglish;
    SetUnits();
    return 1;
}

// Decodes row index into dest, which must hold cap samples of the channel's width, and sets
// sampleCount. It returns 0 for an index outside the directory, stored bytes beyond the file, or a
// file that cannot be opened or read.
int ostaGlobals::LoadChannel(int index, std::uint8_t* dest) {
    if (index < 0 || index >= std::min<std::int32_t>(shot.channelCount, kMaxShotChannels)) return 0;
    const ChannelEntry entry = shot.channels[index];
    std::span<const std::uint8_t> stored;
    if (shotBytes) {
        const auto inFile = StoredChannelBytes(*shotBytes, entry);
        if (!inFile) return 0;
        stored = *inFile;
    } else {
        FilePtr file = OpenFile(shot.FilePath(), "rb");
        if (!file) {
            ShowWarning("Cannot open shot file");
            return 0;
        }
        if (!ReadAt(file.get(), entry.offset, codedChannel.data(), entry.length)) return 0;
        stored = std::span<const std::uint8_t>(codedChannel.data(), entry.length);
    }

    const int code = entry.code;
    const bool wide = IsWideChannel(code);
    const int width = wide ? 2 : 1;
    const int cap = SampleCap();
    // Defaults to the stored length in samples: 400 stored bytes of a wide channel give 200.
    std::uint32_t count = entry.length / width;
    // Device plan mode decodes stored frames whatever the version, writing at most cap samples of
    // the channel's width. When the plan's 0x02 header flag is set, codes 1 to 24 are passed as
    // code + 97.
    if (devicePlanMode) {
        // The channel's stored frames (ostaNativeShot.h).
        const bool contactsAsCodes = (plan.headerFlags & kHeaderFlagContactsAsCodes) && code >= 1 && code <= 24;
        std::uint32_t decodedBytes = 0;
        DecodeStoredFrames(stored.data(), stored.size(), contactsAsCodes ? code + 97 : code,
                           static_cast<int>(shot.shotType), dest, static_cast<std::size_t>(cap) * width,
                           decodedBytes);
        count = decodedBytes / width;
    } else if (IsRawStorage(shot.versionLow, shot.versionHigh)) {
        std::copy(stored.begin(), stored.end(), dest);
    } else if (code == 250) {
        std::copy(stored.begin(), stored.end(), dest);
        count = entry.length;
    } else {
        count = DecodeChannel(wide, stored.data(), stored.size(), cap, dest);
    }
    // The last sample of the cap repeats the one before it, whatever was read.
    if (wide) {
        SetSample16(dest, cap - 1, GetSample16(dest, cap - 2));
    } else {
        dest[cap - 1] = dest[cap - 2];
    }
    // Run-length decoding can count past the cap, so the count is clamped: 25000 becomes 20000 for
    // a cap of 20000.
    shot.sampleCount = static_cast<std::int32_t>(std::min<std::uint32_t>(count, cap));
    return 1;
}
