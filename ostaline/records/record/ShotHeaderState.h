#pragma once
// The header state of the shot in hand, shared by both programs: the channel
// directory as it lies in a .dat file (ChannelEntry rows) and what the loader
// and the download learn about the shot. In memory only; copied whole between
// records, documents and overlay slots.

#include <cstddef>
#include <cstdint>
#include <string>

#include "ostaline/records/record/TestPlanRecord.h"

inline constexpr int kMaxShotChannels = 40;
inline constexpr std::size_t kShotHeaderStateSize = 1070;

#pragma pack(push, 1)

// One row of the channel directory (12 bytes, in the file and in memory).
struct ChannelEntry {
    std::int16_t code;        // 0: channel code
    std::uint16_t length;     // 2: stored bytes of the channel
    std::uint16_t minSample;  // 4: smallest sample value
    std::uint16_t maxSample;  // 6: largest sample value
    std::uint32_t offset;     // 8: file offset of the stored bytes
};

// The fixed fields of the shot state, laid out alike in both programs.
struct ShotHeaderFields {
    std::int32_t channelCount;                // 0: rows used in channels
    std::uint32_t downloadCounters[4];        // 4: counters of the download
    ChannelEntry channels[kMaxShotChannels];  // 20: the directory
    std::uint32_t shotType;                   // 500: 0 OPEN .. 6 SCR
    std::uint32_t resistorFlag;               // 504: 1 = insertion resistors
    char filePath[260];                       // 508: the shot file in hand, cut to the field
    char displayName[260];                    // 768: kept for the analysis header
    std::uint32_t initiallyClosed;            // 1028: 1 for OPEN, O-C, O-C-O
    char date[10];                            // 1032: MM/DD/YY
    char time[10];                            // 1042: HH:MM:SS
    std::int32_t sampleCount;                 // 1052: samples of the channel last loaded
    std::uint8_t versionLow;                  // 1056: low byte of the version word at 14
    std::uint8_t versionHigh;                 // 1057: high byte
    std::uint8_t spare1[2];                   // 1058: keeps the flags on 4-byte boundaries
    std::uint32_t oldFormat;                  // 1060: 1 = identifier 0xAB01
    std::uint32_t lowRate;                    // 1064: 1 = low-rate shot (cap 10,000 samples)
    std::uint8_t spare2[2];                   // 1068: keeps the documented size of 1070 bytes
};

#pragma pack(pop)

static_assert(sizeof(ChannelEntry) == 12);
static_assert(offsetof(ChannelEntry, length) == 2 && offsetof(ChannelEntry, minSample) == 4 &&
              offsetof(ChannelEntry, maxSample) == 6 && offsetof(ChannelEntry, offset) == 8);
static_assert(sizeof(ShotHeaderFields) == kShotHeaderStateSize);
static_assert(offsetof(ShotHeaderFields, downloadCounters) == 4 && offsetof(ShotHeaderFields, channels) == 20 &&
              offsetof(ShotHeaderFields, shotType) == 500 && offsetof(ShotHeaderFields, resistorFlag) == 504 &&
              offsetof(ShotHeaderFields, filePath) == 508 && offsetof(ShotHeaderFields, displayName) == 768 &&
              offsetof(ShotHeaderFields, initiallyClosed) == 1028 && offsetof(ShotHeaderFields, date) == 1032 &&
              offsetof(ShotHeaderFields, time) == 1042 && offsetof(ShotHeaderFields, sampleCount) == 1052 &&
              offsetof(ShotHeaderFields, versionLow) == 1056 && offsetof(ShotHeaderFields, versionHigh) == 1057 &&
              offsetof(ShotHeaderFields, oldFormat) == 1060 && offsetof(ShotHeaderFields, lowRate) == 1064);

// The shot state as the programs hold it: the fixed fields and the whole path
// of the shot file. A path may be longer than filePath takes, and the channel
// readers reopen the file by it, so the whole path is part of the record:
// every copy (a document's, an overlay slot's, a view's) names its own file.
struct ShotHeaderState : ShotHeaderFields {
    // The whole path into the record, as much of it as fits into filePath.
    void SetFilePath(const std::string& path) {
        fullFilePath_ = path;
        SetFieldText(filePath, path, sizeof filePath - 1);
    }
    // The whole path of the shot file; empty until one is set.
    const std::string& FilePath() const { return fullFilePath_; }

private:
    std::string fullFilePath_;
};
