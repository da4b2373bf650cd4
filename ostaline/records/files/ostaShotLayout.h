#pragma once
// The .dat shot file's fixed parts, little-endian:
//   0   u32  D, offset of the directory (0 until the trailer is written)
//   4   u32  22
//   8   u32  P, offset of the plan block (0 until the trailer is written)
//   12  u16  identifier 0xAB04 (0xAB01: old format)
//   14  u16  version word: high byte <= 1 and low byte 0 = channels stored raw,
//            else run-length coded; both bytes <= 1 = units forced to English
//   16  u16  0x040A (Tickwell writes 0x0305; not read)
//   18  u16  5 (not read)
//   20  char[9] date MM/DD/YY, 29 char[9] time HH:MM:SS
//   38  the channels' stored bytes, each where its directory row says
//   D   u16 shot type, u16 resistor flag, u16 N, N ChannelEntry rows of 12 bytes
//   P   the plan (5516 bytes; Tickwell's files 5491; older files fewer)

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>

#include "ostaline/records/record/ShotHeaderState.h"
#include "ostaline/records/record/TestPlanRecord.h"

inline constexpr long kShotHeaderSize = 38;
inline constexpr std::uint16_t kShotIdentifier = 0xAB04;
inline constexpr std::uint16_t kOldShotIdentifier = 0xAB01;
inline constexpr std::uint16_t kShotVersionWord = 0x0904;
inline constexpr std::uint16_t kOstalineFormatWord = 0x040A;
inline constexpr std::uint16_t kTickwellFormatWord = 0x0305;
inline constexpr long kDirectoryHeadSize = 6;  // type, resistor flag, N
inline constexpr std::uint16_t kLastShotType = 6;  // shot types 0 OPEN .. 6 SCR

struct ShotFileLayout {
    long fileSize = 0;
    std::uint8_t header[kShotHeaderSize] = {};
    std::uint32_t directoryOffset = 0;  // D
    std::uint32_t planOffset = 0;       // P
    std::uint16_t identifier = 0;
    std::uint16_t shotType = 0;
    std::uint16_t resistorFlag = 0;
    std::uint16_t channelCount = 0;
    ChannelEntry channels[kMaxShotChannels] = {};

    long DirectoryEnd() const { return directoryOffset + kDirectoryHeadSize + 12L * channelCount; }
    std::uint8_t VersionLow() const { return header[14]; }
    std::uint8_t VersionHigh() const { return header[15]; }
};

enum class ShotLayoutResult { Ok, NotShotFile, Damaged };

// Reads and checks the header and directory of a shot file's bytes: the
// identifier, then D and P inside the file, at most 40 rows, and every row's
// stored bytes inside the file. The plan block after the directory may be
// shorter than the record (older files): it is read as far as it goes (see
// TakePlanBlock). An incomplete download (D = P = 0) is Damaged.
ShotLayoutResult ReadShotLayout(std::span<const std::uint8_t> bytes, ShotFileLayout& layout);
// The same of an open shot file, read whole; a file that cannot be read is Damaged.
ShotLayoutResult ReadShotLayout(std::FILE* file, ShotFileLayout& layout);

// The plan block after a checked layout's directory into plan: its first
// planSize bytes, as far as the file reaches; the rest of plan is zero.
void TakePlanBlock(std::span<const std::uint8_t> bytes, const ShotFileLayout& layout, TestPlanRecord& plan,
                   std::size_t planSize);

// The stored bytes of a directory row in the file's bytes; nullopt when they
// lie beyond its end.
std::optional<std::span<const std::uint8_t>> StoredChannelBytes(std::span<const std::uint8_t> bytes,
                                                                const ChannelEntry& entry);

// The header and directory of a checked layout into the shot state: old
// format, version bytes, date, time, type, resistor flag and the rows.
void TakeShotHeader(const ShotFileLayout& layout, ShotHeaderState& shot);

// Raw storage: version high byte at most 1 and low byte 0.
inline bool IsRawStorage(std::uint8_t versionLow, std::uint8_t versionHigh) {
    return versionHigh <= 1 && versionLow == 0;
}

// Writes the 38-byte header at the file's position with D and P zero: the
// version word 0x0904 (set in shot's version bytes too), formatWord at 16
// (kOstalineFormatWord or kTickwellFormatWord), the date and the time. A date
// or time not given is the computer's current one, written into shot first.
bool WriteShotHeaderOf(ShotHeaderState& shot, std::FILE* file, const char* date, const char* time,
                       std::uint16_t formatWord);

// Writes the directory (type, resistor flag, count, rows) and the first
// planSize bytes of the plan at the file's position, then D, 22 and P at
// offset 0: the file becomes readable.
bool WriteShotTrailerAt(std::FILE* file, std::uint16_t shotType, std::uint16_t resistorFlag,
                        const ChannelEntry* rows, std::uint16_t rowCount, const TestPlanRecord& plan,
                        std::size_t planSize = sizeof(TestPlanRecord));

// "Shot file %s is incomplete or damaged".
void ShowDamagedShot(const std::string& path);
