#pragma once
// The shot file the instrument writes itself (Chronatic G2 and the G3-series
// models), little-endian:
//
//   offset  width  content
//   0       16     model field: "Chronatic G2    " (any case), or text holding
//                  "KR-3100 G3" or "KR-5100 G3"
//   16      4      "OSTA" when Ostaline has appended its plan
//   20      u32    with "OSTA": file offset P of the appended plan
//   24      232    not read
//   256     162    the payload of the instrument's header frame
//   418     ...    the shot's frames as the instrument sent them, one record a
//                  frame (01 FF, u16 L, L - 5 payload bytes, the check byte and
//                  two more: L + 2 bytes), up to P or to the end of the file
//   P       5516   with "OSTA": Ostaline's TestPlanRecord
//
// A record with L = 7 and ':' at byte 5 is a control record whose byte 4
// opens a section: 254 header, 253 plan, any other a channel (255 ends the
// shot). Other records are data of the section last opened.

#include <cstddef>
#include <cstdint>
#include <string>

#include "ostaline/records/record/ShotHeaderState.h"
#include "ostaline/records/record/TestPlanRecord.h"

inline constexpr std::size_t kNativeModelSize = 16;
inline constexpr std::size_t kNativeMagicOffset = 16;
inline constexpr std::size_t kNativePlanOffsetField = 20;
inline constexpr std::size_t kNativeHeaderOffset = 256;
inline constexpr std::size_t kNativeHeaderSize = 162;
inline constexpr std::size_t kNativeFramesOffset = kNativeHeaderOffset + kNativeHeaderSize;  // 418

enum class NativeModel { None, ChronaticG2, Kr3100G3, Kr5100G3 };

// The instrument named by a 16-byte model field; None for any other file.
NativeModel RecognizeNativeModel(const std::uint8_t* field);

// Takes the header frame's payload (162 bytes) into the shot and the plan:
// BCD date and time, with withTexts the six texts, then the delays, the rate,
// resistor and header flags and the test type, also one the program does not
// know (above 6): the caller refuses such a shot for use.
void ApplyNativeHeader(const std::uint8_t* header, bool withTexts, ShotHeaderState& shot, TestPlanRecord& plan);

// Walks the frame records of bytes (which lie at fileOffset in the file) and
// builds the shot's channel directory: a row for each channel opened (at most
// kMaxShotChannels; later channels are skipped with their data), whose offset
// is that of the channel's first data record and whose length spans all of
// its data records. With planData, the plan section's record becomes the
// plan (without its texts). The walk ends at the first record that does not
// fit the bytes. True when it reached the shot's end mark: a file cut short
// has lost it.
bool WalkNativeFrames(const std::uint8_t* bytes, std::size_t count, std::uint32_t fileOffset, bool planData,
                      ShotHeaderState& shot, TestPlanRecord& plan);

// Decodes the stored frame records of one channel (length bytes as its
// directory row spans them) into samples, appended at decodedLength. A record
// counts when its payload lies inside the span; the decoding ends at the first
// one that does not.
void DecodeStoredFrames(const std::uint8_t* records, std::size_t length, int code, int shotType,
                        std::uint8_t* samples, std::size_t capacity, std::uint32_t& decodedLength);
