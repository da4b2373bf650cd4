#pragma once
// Builds the frames in which the instrument sends a shot, from the frame
// layout, and their hexadecimal text. A frame, with L its length field:
//
//   offset  width   content
//   0       1       0x01, start
//   1       1       0xFF
//   2       2       L, unsigned 16-bit, low byte first
//   4       L - 5   payload; a control frame holds the code and ':'
//   L - 1   1       check byte
//   L       2       two further bytes, not checked (0 here)
//
// Check byte: S and X both start from the length bytes (S = sum mod 256,
// X = exclusive-or), each payload byte is added to S and xored into X, and
// the check byte is X XOR S. A shot goes as: control 254 and the header frame,
// control 253 and the plan frame, a control frame and the data frames of each
// channel, control 255.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "testsupport/simulator/sim_shot.h"

namespace testsupport {

using FrameBytes = std::vector<std::uint8_t>;

inline constexpr std::uint8_t kHeaderSection = 254;
inline constexpr std::uint8_t kPlanSection = 253;
inline constexpr std::uint8_t kEndOfShot = 255;
inline constexpr std::size_t kHeaderPayloadSize = 162;
// The largest payload the receiving side takes in one frame (its hex read of
// L - 4 bytes holds at most 32768).
inline constexpr std::size_t kMaxFramePayload = 32767;
// 8-bit channels are cut into data frames of at most this many payload bytes.
inline constexpr std::size_t kChannelFramePayload = 1024;

// How an instrument codes its 8-bit channels. Both code voltages (25-27) and
// currents (96-98) with the 254 run mark and contacts (1-24, and every code
// not named here) with the 1/2/3 runs; they differ in channels 99 and 100:
// the G3-series instruments send them with the 254 mark, the timer by the
// contact rules.
enum class SampleCoding { Instrument, Timer };

std::uint8_t FrameCheckByte(std::uint8_t lengthLow, std::uint8_t lengthHigh,
                            std::span<const std::uint8_t> payload);
FrameBytes BuildDataFrame(std::span<const std::uint8_t> payload);
FrameBytes BuildControlFrame(std::uint8_t code);

// The header frame's payload: BCD date and time at 8-13, the seven 20-byte
// texts from 14 (19 characters kept, padded with 0xFF), delay2 at 154,
// delay1 at 156, rate flags 158, header flags 159, test type 160.
std::vector<std::uint8_t> BuildHeaderPayload(const SimShotHeader& header);

// A channel's samples coded run-length as the receiver decodes them, cut into
// data frame payloads. No payload is two bytes ending in ':', which the
// receiver would take for a control frame: such a tail is coded as a run (a
// 16-bit word as a run of one; in a SLOW-C shot, without runs, with a byte
// more that the receiver drops). Nullopt when a 16-bit or raw channel does not
// fit one frame, a sample does not fit its channel's width, or a raw block is
// two bytes ending in ':' (its one frame is the block as it stands).
std::optional<std::vector<std::vector<std::uint8_t>>> EncodeChannel(
    const SimChannel& channel, std::uint8_t testType, SampleCoding coding = SampleCoding::Instrument);

// Every frame of a shot in sending order; nullopt when a channel cannot be
// coded or the plan is two bytes ending in ':'.
std::optional<std::vector<FrameBytes>> BuildShotFrames(const SimShot& shot,
                                                       SampleCoding coding = SampleCoding::Instrument);

// Upper-case hexadecimal text, two characters a byte.
std::string ToHexText(std::span<const std::uint8_t> bytes);
// Hex text back to bytes; false on an odd length or a character that is not hex.
bool FromHexText(std::string_view text, std::vector<std::uint8_t>& bytes);

}  // namespace testsupport
