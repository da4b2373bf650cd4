/*
 * Parses and checks the fixed parts of a shot file held in memory, copies them into the shot
 * state, and writes a new file's header and trailer. A writer calls WriteShotHeaderOf first, with
 * D and P left zero, then appends each channel's stored bytes, then calls WriteShotTrailerAt. That
 * call writes the directory and plan at the end and seeks back to fill in D, 22 and P. A reader
 * runs ReadShotLayout and, only when the result is Ok, uses TakeShotHeader, TakePlanBlock and
 * StoredChannelBytes on the checked layout.
 */
#include "ostaline/records/files/ostaShotLayout.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "framework/util/hcMessages.h"
#include "ostaline/records/record/ostaBytes.h"
#include "platform/text/cp1252.h"

ShotLayoutResult ReadShotLayout(std::span<const std::uint8_t> bytes, ShotFileLayout& layout) {
    layout = ShotFileLayout{};
    layout.fileSize = static_cast<long>(bytes.size());
    const std::size_t headerBytes = std::min(bytes.size(), sizeof layout.header);
    std::copy_n(bytes.begin(), headerBytes, layout.header);
    // Fewer than 14 bytes cannot hold the identifier word, so a 10-byte file is NotShotFile. A
    // file that carries the identifier but has fewer than 38 bytes is Damaged instead.
    if (headerBytes < 14) return ShotLayoutResult::NotShotFile;
    layout.identifier = ReadU16(layout.header + 12);
    if (layout.identifier != kShotIdentifier && layout.identifier != kOldShotIdentifier) {
        return ShotLayoutResult::NotShotFile;
    }
    if (headerBytes < sizeof layout.header) return ShotLayoutResult::Damaged;

    layout.directoryOffset = ReadU32(layout.header);
    layout.planOffset = ReadU32(layout.header + 8);
    const long size = layout.fileSize;
    // D and P both zero, as in an unfinished download, fail here because 0 < 38. D + 6 must lie
    // inside the file before the directory head is read.
    if (layout.directoryOffset < kShotHeaderSize || layout.directoryOffset + kDirectoryHeadSize > size ||
        layout.planOffset < kShotHeaderSize || layout.planOffset > size) {
        return ShotLayoutResult::Damaged;
    }
    const std::uint8_t* head = bytes.data() + layout.directoryOffset;
    layout.shotType = ReadU16(head);
    layout.resistorFlag = ReadU16(head + 2);
    layout.channelCount = ReadU16(head + 4);
    // Shot types are 0 (OPEN) to 6 (SCR): any other word is no shot the analysis knows.
    if (layout.shotType > kLastShotType || layout.channelCount > kMaxShotChannels || layout.DirectoryEnd() > size ||
        layout.planOffset < layout.DirectoryEnd()) {
        return ShotLayoutResult::Damaged;
    }
    // The rows are copied as raw bytes, 12 per row as DirectoryEnd counts them. channelCount was
    // already checked against kMaxShotChannels, so the copy stays inside channels.
    std::memcpy(layout.channels, head + kDirectoryHeadSize, sizeof(ChannelEntry) * layout.channelCount);
    for (int row = 0; row < layout.channelCount; ++row) {
        const ChannelEntry entry = layout.channels[row];
        // Summed in long long so that a 32-bit offset near its maximum plus a length cannot wrap
        // around and pass the check.
        if (static_cast<long long>(entry.offset) + entry.length > size) return ShotLayoutResult::Damaged;
    }
    return ShotLayoutResult::Ok;
}

// Rewinds first, so the file's current position does not matter. A failed seek or read gives
// Damaged with an empty layout.
ShotLayoutResult ReadShotLayout(std::FILE* file, ShotFileLayout& layout) {
    const std::optional<std::vector<std::uint8_t>> bytes =
        std::fseek(file, 0, SEEK_SET) == 0 ? ReadFileBytes(file) : std::nullopt;
    if (!bytes) {
        layout = ShotFileLayout{};
        return ShotLayoutResult::Damaged;
    }
    return ReadShotLayout(*bytes, layout);
}

void TakePlanBlock(std::span<const std::uint8_t> bytes, const ShotFileLayout& layout, TestPlanRecord& plan,
                   std::size_t planSize) {
    // plan is zeroed first, so anything past the file's end or past planSize stays zero. The block
    // is read from DirectoryEnd, not from planOffset.
    plan = TestPlanRecord{};
    const std::size_t from = static_cast<std::size_t>(layout.DirectoryEnd());
    if (from >= bytes.size()) return;
    // For example, a planSize of 5516 with only 5491 bytes after the directory copies 5491 bytes.
    std::memcpy(&plan, bytes.data() + from, std::min({planSize, sizeof plan, bytes.size() - from}));
}

std::optional<std::span<const std::uint8_t>> StoredChannelBytes(std::span<const std::uint8_t> bytes,
                                                                const ChannelEntry& entry) {
    // Comparing length against size - offset, after checking offset, avoids computing offset +
    // length, which could overflow.
    if (entry.offset > bytes.size() || entry.length > bytes.size() - entry.offset) return std::nullopt;
    return bytes.subspan(entry.offset, entry.length);
}

void TakeShotHeader(const ShotFileLayout& layout, ShotHeaderState& shot) {
    shot.oldFormat = layout.identifier == kOldShotIdentifier;
    shot.versionLow = layout.VersionLow();
    shot.versionHigh = layout.VersionHigh();
    // NowText writes into these fields as char[10], so the 9 copied bytes always leave a final
    // NUL.
    std::memset(shot.date, 0, sizeof shot.date);
    std::memset(shot.time, 0, sizeof shot.time);
    std::memcpy(shot.date, layout.header + 20, 9);
    std::memcpy(shot.time, layout.header + 29, 9);
    shot.shotType = layout.shotType;
    shot.resistorFlag = layout.resistorFlag;
    shot.channelCount = layout.channelCount;
    // Only the first channelCount rows are replaced; any rows beyond them keep what shot held
    // before.
    std::copy_n(layout.channels, layout.channelCount, shot.channels);
}

namespace {

// Both formats used here produce 8 characters, which fit in 10 together with the NUL.
void NowText(char (&out)[10], const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(out, sizeof out, format, &local);
}

// A 9-byte date or time field: the text up to 8 characters and NULs.
void PutTextField(std::uint8_t* at, const char* text) {
    std::memset(at, 0, 9);
    // strnlen limits the copy to 8 characters, so longer text is cut and the 9-byte field always
    // ends in at least one NUL.
    std::memcpy(at, text, strnlen(text, 8));
}

}  // namespace

bool WriteShotHeaderOf(ShotHeaderState& shot, std::FILE* file, const char* date, const char* time,
                       std::uint16_t formatWord) {
    // Sets the shot's version bytes to match the word 0x0904 written below: low byte 0x04, high
    // byte 0x09.
    shot.versionLow = 0x04;
    shot.versionHigh = 0x09;
    if (!date) {
        NowText(shot.date, "%m/%d/%y");
        date = shot.date;
    }
    if (!time) {
        NowText(shot.time, "%H:%M:%S");
        time = shot.time;
    }
    std::uint8_t header[kShotHeaderSize] = {};
    // Offsets 0 and 8 stay zero here; WriteShotTrailerAt fills them once the directory and plan
    // have positions.
    WriteU32(header + 4, 22);
    WriteU16(header + 12, kShotIdentifier);
    WriteU16(header + 14, kShotVersionWord);
    WriteU16(header + 16, formatWord);
    WriteU16(header + 18, 5);
    PutTextField(header + 20, date);
    PutTextField(header + 29, time);
    return std::fwrite(header, 1, sizeof header, file) == sizeof header;
}

bool WriteShotTrailerAt(std::FILE* file, std::uint16_t shotType, std::uint16_t resistorFlag,
                        const ChannelEntry* rows, std::uint16_t rowCount, const TestPlanRecord& plan,
                        std::size_t planSize) {
    planSize = std::min(planSize, sizeof plan);
    // D is wherever the file stands, so this must run right after the last channel's bytes are
    // written.
    const long directoryOffset = std::ftell(file);
    bool written = directoryOffset >= 0 && PutU16(file, shotType) && PutU16(file, resistorFlag) &&
                   PutU16(file, rowCount) && std::fwrite(rows, sizeof(ChannelEntry), rowCount, file) == rowCount;
    // P lands right after the rows, which equals DirectoryEnd, as the readers require.
    const long planOffset = std::ftell(file);
    // The seek to 0 happens only after the plan is written, and it leaves the file positioned at
    // offset 12.
    return written && planOffset >= 0 && std::fwrite(&plan, planSize, 1, file) == 1 &&
           std::fseek(file, 0, SEEK_SET) == 0 && PutU32(file, static_cast<std::uint32_t>(directoryOffset)) &&
           PutU32(file, 22) && PutU32(file, static_cast<std::uint32_t>(planOffset));
}

void ShowDamagedShot(const std::string& path) {
    ShowWarning("Shot file %s is incomplete or damaged", platform::NameForDisplay(path).c_str());
}
