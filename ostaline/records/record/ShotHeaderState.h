#pragma once
// The header state of the shot in hand, shared by both programs: the channel
// directory as it lies in a .dat file (ChannelEntry rows) and what the loader
// and the download learn about the shot. In memory only; copied whole between
// records, documents and overlay slots.

#include <cstddef>
#include <cstdint>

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

struct ShotHeaderState {
    std::int32_t channelCount;                // 0: rows used in channels
    std::uint32_t downloadCounters[4];        // 4: counters of the download
    ChannelEntry channels[kMaxShotChannels];  // 20: the directory
    std::uint32_t shotType;                   // 500: 0 OPEN .. 6 SCR
    std::uint32_t resistorFlag;               // 504: 1 = insertion resistors
    char filePath[260];                       // 508: the shot file in hand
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
static_assert(sizeof(ShotHeaderState) == kShotHeaderStateSize);
static_assert(offsetof(ShotHeaderState, downloadCounters) == 4 && offsetof(ShotHeaderState, channels) == 20 &&
              offsetof(ShotHeaderState, shotType) == 500 && offsetof(ShotHeaderState, resistorFlag) == 504 &&
              offsetof(ShotHeaderState, filePath) == 508 && offsetof(ShotHeaderState, displayName) == 768 &&
              offsetof(ShotHeaderState, initiallyClosed) == 1028 && offsetof(ShotHeaderState, date) == 1032 &&
              offsetof(ShotHeaderState, time) == 1042 && offsetof(ShotHeaderState, sampleCount) == 1052 &&
              offsetof(ShotHeaderState, versionLow) == 1056 && offsetof(ShotHeaderState, versionHigh) == 1057 &&
              offsetof(ShotHeaderState, oldFormat) == 1060 && offsetof(ShotHeaderState, lowRate) == 1064);
