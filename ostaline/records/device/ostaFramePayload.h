#pragma once
// The run coding of the instrument's own frames: how one frame's payload
// becomes channel samples. The download decodes each data frame with it, and
// the channel loader each stored frame of an instrument-native shot file.

#include <cstddef>
#include <cstdint>

inline constexpr int kShotTypeSlowClose = 5;

// Decodes payloadLength bytes of one frame of channel code into samples,
// appended at decodedLength (bytes; two per 16-bit sample), which grows by the
// bytes written. Nothing is written at or past capacity: what would lie there
// is dropped. By code:
//   250            raw bytes, copied as they are
//   28-33, 251-252 16-bit words; a word whose high byte is the run mark (0 for
//                  28-33, 254 for 251-252) holds a count in its low byte and
//                  the next word is the value; a SLOW-C shot has no runs
//   25-27, 96-100  bytes; 254, count, value is a run
//   every other    bytes; 1, count is a run of 0x00; 3, count a run of 0xFF;
//                  2, count, value a run of value
// A run cut short by the end of the payload ends the decoding.
void DecodeFramePayload(const std::uint8_t* payload, std::size_t payloadLength, int code, int shotType,
                        std::uint8_t* samples, std::size_t capacity, std::uint32_t& decodedLength);
