/*
 * Reads the records an instrument stores for a shot: each is a frame record, and a control record
 * switches the section that the data records after it belong to. RecognizeNativeModel picks the
 * model from a fixed-size text field. ApplyNativeHeader copies the header payload into the shot
 * header and the plan. WalkNativeFrames builds the channel directory and converts the plan
 * section. DecodeStoredFrames later feeds one channel's span of records to the payload decoder.
 */
#include "ostaline/records/ostaNativeShot.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "framework/text/hcFixedField.h"
#include "framework/util/hcPaths.h"
#include "ostaline/records/DevicePlanRecord.h"
#include "ostaline/records/ostaBytes.h"
#include "ostaline/records/ostaFramePayload.h"
#include "ostaline/records/ostaGlobals.h"

namespace {

// A stored frame record: 01 FF, L at 2, the payload from 4, the check byte
// and two more bytes; L + 2 bytes in all. A control record is L = 7 with its
// code at 4 and ':' at 5.
constexpr std::size_t kRecordLengthAt = 2;
constexpr std::size_t kRecordPayloadAt = 4;
constexpr std::size_t kRecordOverhead = 5;  // L less the payload
constexpr std::size_t kRecordTail = 2;      // bytes after L
// L counts the payload plus 5 (4 leading bytes and the check byte), and the record is L + 2 bytes;
// a control record (L = 7) thus has a 2-byte payload and takes 9 bytes.
constexpr std::uint16_t kControlLength = 7;
constexpr std::size_t kControlCodeAt = 4;
constexpr std::size_t kControlMarkAt = 5;
constexpr std::uint8_t kControlMark = ':';
constexpr int kHeaderSection = 254;
constexpr int kPlanSection = 253;

// Header payload fields.
constexpr std::size_t kDateAt = 8;  // month, day, year, BCD
constexpr std::size_t kTimeAt = 11;  // hours, minutes, seconds, BCD
constexpr std::size_t kTextsAt = 14;  // 20-byte texts: company, station, circuit, operator, manufacturer, model
constexpr std::size_t kTextSize = 20;
constexpr std::size_t kTextsEnd = 153;
constexpr std::size_t kDelay2At = 154;
constexpr std::size_t kDelay1At = 156;
constexpr std::size_t kRateFlagsAt = 158;
constexpr std::size_t kHeaderFlagsAt = 159;
constexpr std::size_t kTestTypeAt = 160;
constexpr std::uint8_t kRateResistor = 0x80;
constexpr int kLastTestType = 6;

bool Contains(std::string_view field, std::string_view part) { return field.find(part) != std::string_view::npos; }

// "nn/nn/nn" (or with ':') from three BCD bytes.
void BcdText(char (&out)[10], const std::uint8_t* bcd, char separator) {
    char* at = out;
    for (int i = 0; i < 3; ++i) {
        // % 100 keeps each value to two digits, so the text is always 8 characters plus the
        // terminator, which fits the 10-byte buffer.
        const int value = BcdToInt(bcd[i]) % 100;
        if (i > 0) *at++ = separator;
        *at++ = static_cast<char>('0' + value / 10);
        *at++ = static_cast<char>('0' + value % 10);
    }
    *at = '\0';
}

}  // namespace

NativeModel RecognizeNativeModel(const std::uint8_t* field) {
    const std::string_view model(reinterpret_cast<const char*>(field), kNativeModelSize);
    // Chronatic must match the whole field, case-insensitively and with its trailing spaces; the
    // G3 names may sit anywhere in the field and are matched case-sensitively.
    if (EqualsNoCase(model, "Chronatic G2    ")) return NativeModel::ChronaticG2;
    if (Contains(model, "KR-3100 G3")) return NativeModel::Kr3100G3;
    if (Contains(model, "KR-5100 G3")) return NativeModel::Kr5100G3;
    return NativeModel::None;
}

void ApplyNativeHeader(const std::uint8_t* header, bool withTexts, ShotHeaderState& shot, TestPlanRecord& plan) {
    BcdText(shot.date, header + kDateAt, '/');
    BcdText(shot.time, header + kTimeAt, ':');
    if (withTexts) {
        // The instrument pads its texts with 0xFF, as in the header frame it sends.
        std::uint8_t texts[kNativeHeaderSize];
        // The header is const, so the texts are cleaned in a copy; 0xFF becomes 0 from byte 14 up
        // to 152, which covers the six texts at 14, 34, 54, 74, 94 and 114.
        std::memcpy(texts, header, sizeof texts);
        std::replace(texts + kTextsAt, texts + kTextsEnd, std::uint8_t{0xFF}, std::uint8_t{0});
        const hcFixedFieldReader reader(texts, sizeof texts);
        char (*const fields[6])[kPlanTextSize] = {&plan.company,      &plan.station,      &plan.circuit,
                                                  &plan.operatorName, &plan.manufacturer, &plan.model};
        for (int i = 0; i < 6; ++i) {
            std::string text;
            reader.GetFixedField(kTextsAt + kTextSize * i, text);
            SetFieldText(*fields[i], text);
        }
    }
    const std::uint8_t rateFlags = header[kRateFlagsAt];
    plan.headerFlags = header[kHeaderFlagsAt];
    plan.rateFlags = rateFlags;
    shot.resistorFlag = (rateFlags & kRateResistor) ? 1 : 0;
    plan.testType = header[kTestTypeAt];
    plan.delay2 = ReadU16(header + kDelay2At);
    plan.delay1 = ReadU16(header + kDelay1At);
    // A test type above 6 still goes to plan.testType but leaves shot.shotType as it was, and the
    // next line then uses that earlier value.
    if (header[kTestTypeAt] <= kLastTestType) shot.shotType = header[kTestTypeAt];
    shot.initiallyClosed = shot.shotType == 0 || shot.shotType == 2 || shot.shotType == 4;
}

void WalkNativeFrames(const std::uint8_t* bytes, std::size_t count, std::uint32_t fileOffset, bool planData,
                      ShotHeaderState& shot, TestPlanRecord& plan) {
    enum class Section { None, Header, Plan, Channel, Skipped };
    Section section = Section::None;
    // At least the 4 bytes up to the length field must remain; since a record is taken only when
    // it fits, at never passes count.
    for (std::size_t at = 0; count - at >= kRecordPayloadAt;) {
        const std::uint16_t length = ReadU16(bytes + at + kRecordLengthAt);
        const std::size_t size = length + kRecordTail;
        // A truncated record ends the walk.
        if (size > count - at) break;
        const std::uint8_t* record = bytes + at;
        if (length == kControlLength && record[kControlMarkAt] == kControlMark) {
            const int code = record[kControlCodeAt];
            if (code == kHeaderSection) {
                section = Section::Header;
            } else if (code == kPlanSection) {
                section = Section::Plan;
            } else if (shot.channelCount >= kMaxShotChannels) {
                section = Section::Skipped;
            } else {
                ChannelEntry& entry = shot.channels[shot.channelCount++];
                entry = ChannelEntry{static_cast<std::int16_t>(code), 0, 0, 0,
                                     static_cast<std::uint32_t>(fileOffset + at + size)};
                shot.sampleCount = 0;
                section = Section::Channel;
            }
        } else if (section == Section::Plan && planData && length >= kRecordOverhead) {
            DevicePlanRecord device{};
            std::memcpy(&device, record + kRecordPayloadAt,
                        std::min<std::size_t>(sizeof device, length - kRecordOverhead));
            ostaGlobals::ConvertDevicePlan(device, plan, 0);
        } else if (section == Section::Channel) {
            // The row spans every data record of its channel, as far as its
            // 16-bit length reaches.
            ChannelEntry& entry = shot.channels[shot.channelCount - 1];
            const std::size_t spanned = fileOffset + at + size - entry.offset;
            // Past 65535 bytes the length keeps the last value that fitted.
            if (spanned <= UINT16_MAX) entry.length = static_cast<std::uint16_t>(spanned);
        }
        at += size;
    }
}

void DecodeStoredFrames(const std::uint8_t* records, std::size_t length, int code, int shotType,
                        std::uint8_t* samples, std::size_t capacity, std::uint32_t& decodedLength) {
    for (std::size_t at = 0; length - at >= kRecordPayloadAt;) {
        const std::uint16_t frameLength = ReadU16(records + at + kRecordLengthAt);
        // A length below 5 cannot hold the overhead, so decoding stops.
        if (frameLength < kRecordOverhead) break;
        const std::size_t payloadLength = frameLength - kRecordOverhead;
        if (payloadLength > length - at - kRecordPayloadAt) break;
        // decodedLength carries on from record to record, so each payload is added after the last.
        DecodeFramePayload(records + at + kRecordPayloadAt, payloadLength, code, shotType, samples, capacity,
                           decodedLength);
        at += frameLength + kRecordTail;
        // Stopping here also keeps length - at from wrapping round when a record runs past the
        // end.
        if (at >= length) break;
    }
}
