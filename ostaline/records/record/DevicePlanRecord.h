#pragma once
// The instruments' compact test plan: 256 bytes of little-endian 16-bit words
// (word i at byte 2i), code bytes and three 20-byte texts. It travels as 512
// hex characters in the plan transfers, as the plan section of a downloaded
// shot, and as the whole of a 256-byte .set file (G3-series plans).
// Distances are inches and velocities ft/s whatever the plan's unit system.

#include <cstddef>
#include <cstdint>

inline constexpr std::size_t kDevicePlanSize = 256;
inline constexpr std::size_t kDeviceTextSize = 20;
inline constexpr std::uint16_t kDeviceWordNotSet = 65535;  // a time limit word that reads as 0
inline constexpr std::uint8_t kDeviceMetricFlag = 0x80;     // unitFlags bit: the plan was metric

// Travel reference point codes and velocity method codes of the compact form.
enum : std::uint8_t {
    kRefContactMinusTime = 8,
    kRefContactPlusTime = 16,
    kRefContactPoint = 32,
    kRefDistanceFromClose = 64,
    kRefPercentOfStroke = 128,
};
enum : std::uint8_t {
    kVelocityCodeConstantDistance = 16,
    kVelocityCodeConstantTime = 32,
    kVelocityCodeManualStroke = 64,
    kVelocityCodeNormal = 128,
};

#pragma pack(push, 1)

// Velocity, overtravel and bounce-back limits of one operation, x 100 (12 bytes).
struct DeviceTravelLimits {
    std::uint16_t velocityLow;     // 0
    std::uint16_t velocityHigh;    // 2
    std::uint16_t overtravelLow;   // 4
    std::uint16_t overtravelHigh;  // 6
    std::uint16_t bounceBackLow;   // 8
    std::uint16_t bounceBackHigh;  // 10
};

struct DevicePlanRecord {
    std::uint16_t unused0;                 // 0
    std::uint16_t contactLimits[12];       // 2: words 1-12, ms x 10: ctOpenLow .. ctCloseResDelta
    std::uint16_t strokeLow;               // 26: word 13, x 100
    std::uint16_t strokeHigh;              // 28: word 14
    DeviceTravelLimits openLimits;         // 30: words 15-20
    DeviceTravelLimits closeLimits;        // 42: words 21-26
    std::uint16_t pointValue[4];           // 54: words 27-30: open point 1, open point 2, close 1, close 2
    std::uint16_t manualStroke;            // 62: word 31, x 100
    std::uint16_t velocityConstant;        // 64: word 32, x 100
    std::uint8_t pointCode[4];             // 66: codes of the four points, same order
    std::uint8_t velocityMethod;           // 70
    std::uint8_t unitFlags;                // 71: bit 7 = metric
    char model[kDeviceTextSize];           // 72
    char manufacturer[kDeviceTextSize];    // 92
    char comment1[kDeviceTextSize];        // 112
    std::uint16_t encoderScale;            // 132: word 66, x 1000
    std::uint8_t encoderMode;              // 134
    std::uint8_t unused135;                // 135
    std::uint16_t intervalLimits[8];       // 136: words 68-75, ms x 10: ctLiveLow .. ctDeadResHigh
    std::uint8_t unused152[104];           // 152
};

#pragma pack(pop)

static_assert(sizeof(DeviceTravelLimits) == 12);
static_assert(offsetof(DeviceTravelLimits, velocityHigh) == 2 && offsetof(DeviceTravelLimits, overtravelLow) == 4 &&
              offsetof(DeviceTravelLimits, overtravelHigh) == 6 && offsetof(DeviceTravelLimits, bounceBackLow) == 8 &&
              offsetof(DeviceTravelLimits, bounceBackHigh) == 10);
static_assert(sizeof(DevicePlanRecord) == kDevicePlanSize);
static_assert(offsetof(DevicePlanRecord, contactLimits) == 2 && offsetof(DevicePlanRecord, strokeLow) == 26 &&
              offsetof(DevicePlanRecord, strokeHigh) == 28 && offsetof(DevicePlanRecord, openLimits) == 30 &&
              offsetof(DevicePlanRecord, closeLimits) == 42);
static_assert(offsetof(DevicePlanRecord, pointValue) == 54 && offsetof(DevicePlanRecord, manualStroke) == 62 &&
              offsetof(DevicePlanRecord, velocityConstant) == 64 && offsetof(DevicePlanRecord, pointCode) == 66 &&
              offsetof(DevicePlanRecord, velocityMethod) == 70 && offsetof(DevicePlanRecord, unitFlags) == 71);
static_assert(offsetof(DevicePlanRecord, model) == 72 && offsetof(DevicePlanRecord, manufacturer) == 92 &&
              offsetof(DevicePlanRecord, comment1) == 112 && offsetof(DevicePlanRecord, encoderScale) == 132 &&
              offsetof(DevicePlanRecord, encoderMode) == 134 && offsetof(DevicePlanRecord, intervalLimits) == 136 &&
              offsetof(DevicePlanRecord, unused152) == 152);
