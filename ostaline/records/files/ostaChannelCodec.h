#pragma once
// The run-length coding of shot channels as stored in .dat files.
//
// 8-bit channels, coded as bytes:
//   a run of 6 or more equal bytes v       -> FF 00, run length (u16, low byte first), v
//   a byte FF followed by a byte 00         -> FF 00 01 00 FF  FF 00 01 00 00 (two runs of one)
//   any other byte                          -> itself
// 16-bit channels, coded as words (low byte first):
//   a run of 4 or more equal words v       -> 0x00FF, run length, v
//   a word 0x00FF                           -> 0x00FF, 1, 0x00FF
//   any other word                          -> itself
// A reader takes FF 00 (8-bit) or 0x00FF (16-bit) as the start of a run, so
// the coder never leaves either as literal samples.

#include <cstddef>
#include <cstdint>

struct ChannelEntry;

// Codes 28-33 (travel), 251 and 252 hold 16-bit samples; every other code 8-bit.
bool IsWideChannel(int code);

struct EncodedChannel {
    std::uint16_t length = 0;          // coded bytes
    std::uint16_t minSample = 0xFFFF;  // smallest sample coded (0xFFFF when none)
    std::uint16_t maxSample = 0;       // largest sample coded
};

// Codes byteCount bytes of samples (a 16-bit channel codes byteCount / 2
// samples, at most cap). False, with nothing promised in out, when the coded
// bytes would pass outCapacity or the 16-bit stored length.
bool EncodeChannel(bool wide, const std::uint8_t* samples, std::size_t byteCount, int cap, std::uint8_t* out,
                   std::size_t outCapacity, EncodedChannel& result);

// The raw block of an SCR shot (code 250) is stored as it is, as the readers
// take it: its bytes, with the smallest and largest of them. False when they
// would pass outCapacity or the 16-bit stored length.
bool StoreRawChannel(const std::uint8_t* samples, std::size_t byteCount, std::uint8_t* out, std::size_t outCapacity,
                     EncodedChannel& result);

// The bytes of a channel stored raw (the files of the first versions) in the
// coded files' storage: the raw block (code 250) as it is, every other channel
// coded (a 16-bit one at most cap samples). False when they would pass
// outCapacity or the 16-bit stored length.
bool CodeRawStoredChannel(int code, const std::uint8_t* stored, std::size_t length, int cap, std::uint8_t* out,
                          std::size_t outCapacity, EncodedChannel& result);

// A channel row stored raw, in the coded files' storage: its bytes coded into
// out as CodeRawStoredChannel does, and the row's length and sample bounds
// made those of the coded bytes. False, the row unchanged, when they would
// not fit.
bool CodeRawStoredRow(ChannelEntry& row, const std::uint8_t* stored, int cap, std::uint8_t* out,
                      std::size_t outCapacity);

// Decodes length coded bytes into dest, which holds cap samples of the width.
// Samples beyond the cap are dropped but counted; an escape cut short by the
// end of the bytes ends the walk. Returns the samples decoded, cap not applied.
std::uint32_t DecodeChannel(bool wide, const std::uint8_t* coded, std::size_t length, int cap, std::uint8_t* dest);
