#include "ostaline/records/files/ostaNativeShot.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "framework/text/hcFixedField.h"
#include "framework/util/hcPaths.h"
#include "ostaline/records/device/DeviceFrame.h"
#include "ostaline/records/record/DevicePlanRecord.h"
#include "ostaline/records/record/ostaBytes.h"
#include "ostaline/records/device/ostaFramePayload.h"
#include "ostaline/records/record/ostaGlobals.h"

namespace {

// A stored frame's payload follows 01 FF and its length.
constexpr std::size_t kRecordPayloadAt = 4;
// Header payload fields the frame layer does not name.
constexpr std::size_t kTextsEnd = 153;  // the texts lie from kHeaderTextsOffset to here; 0xFF pads them
constexpr std::size_t kNativeTextCount = 6;  // company, station, circuit, operator, manufacturer, model
constexpr std::uint8_t kRateResistor = 0x80;
constexpr std::uint8_t kEndSectionCode = 255;

// The head of the stored frame record at bytes[at]: a frame's start, mark and
// length, with its kind and code. False when fewer than its six bytes remain
// or they are no frame head.
bool RecordHead(const std::uint8_t* bytes, std::size_t count, std::size_t at, FrameHead& head) {
    if (count - at < kFramePrefixSize) return false;
    return ParseFrameHead(std::span<const std::uint8_t, kFramePrefixSize>(bytes + at, kFramePrefixSize), head) ==
           FrameStatus::Good;
}

bool Contains(std::string_view field, std::string_view part) { return field.find(part) != std::string_view::npos; }

// "nn/nn/nn" (or with ':') from three BCD bytes.
void BcdText(char (&out)[10], const std::uint8_t* bcd, char separator) {
    char* at = out;
    for (int i = 0; i < 3; ++i) {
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
    if (EqualsNoCase(model, "Chronatic G2    ")) return NativeModel::ChronaticG2;
    if (Contains(model, "KR-3100 G3")) return NativeModel::Kr3100G3;
    if (Contains(model, "KR-5100 G3")) return NativeModel::Kr5100G3;
    return NativeModel::None;
}

void ApplyNativeHeader(const std::uint8_t* header, bool withTexts, ShotHeaderState& shot, TestPlanRecord& plan) {
    BcdText(shot.date, header + kHeaderDateOffset, '/');
    BcdText(shot.time, header + kHeaderTimeOffset, ':');
    if (withTexts) {
        // The instrument pads its texts with 0xFF, as in the header frame it sends.
        std::uint8_t texts[kNativeHeaderSize];
        std::memcpy(texts, header, sizeof texts);
        std::replace(texts + kHeaderTextsOffset, texts + kTextsEnd, std::uint8_t{0xFF}, std::uint8_t{0});
        const hcFixedFieldReader reader(texts, sizeof texts);
        char (*const fields[kNativeTextCount])[kPlanTextSize] = {&plan.company,      &plan.station,      &plan.circuit,
                                                  &plan.operatorName, &plan.manufacturer, &plan.model};
        for (std::size_t i = 0; i < kNativeTextCount; ++i) {
            std::string text;
            reader.GetFixedField(kHeaderTextsOffset + kHeaderTextSize * i, text);
            SetFieldText(*fields[i], text);
        }
    }
    const std::uint8_t rateFlags = header[kHeaderRateFlagsOffset];
    plan.headerFlags = header[kHeaderFlagsOffset];
    plan.rateFlags = rateFlags;
    shot.resistorFlag = (rateFlags & kRateResistor) ? 1 : 0;
    plan.testType = header[kHeaderTestTypeOffset];
    plan.delay2 = ReadU16(header + kHeaderDelay2Offset);
    plan.delay1 = ReadU16(header + kHeaderDelay1Offset);
    shot.shotType = header[kHeaderTestTypeOffset];
    shot.initiallyClosed = shot.shotType == 0 || shot.shotType == 2 || shot.shotType == 4;
}

bool WalkNativeFrames(const std::uint8_t* bytes, std::size_t count, std::uint32_t fileOffset, bool planData,
                      ShotHeaderState& shot, TestPlanRecord& plan) {
    enum class Section { None, Header, Plan, Channel, Skipped };
    Section section = Section::None;
    bool ended = false;
    FrameHead head;
    for (std::size_t at = 0; RecordHead(bytes, count, at, head) && head.WireSize() <= count - at;
         at += head.WireSize()) {
        const std::uint8_t* payload = bytes + at + kRecordPayloadAt;
        if (head.kind != FrameKind::Data) {
            // A section starts; the end mark (255) gets its row like a channel.
            if (head.code == kEndSectionCode) ended = true;
            if (head.code == kHeaderSectionCode) {
                section = Section::Header;
            } else if (head.code == kPlanSectionCode) {
                section = Section::Plan;
            } else if (shot.channelCount >= kMaxShotChannels) {
                section = Section::Skipped;
            } else {
                shot.channels[shot.channelCount++] = ChannelEntry{
                    static_cast<std::int16_t>(head.code), 0, 0, 0,
                    static_cast<std::uint32_t>(fileOffset + at + head.WireSize())};
                shot.sampleCount = 0;
                section = Section::Channel;
            }
        } else if (section == Section::Plan && planData) {
            DevicePlanRecord device{};
            std::memcpy(&device, payload, std::min(sizeof device, head.PayloadLength()));
            ostaGlobals::ConvertDevicePlan(device, plan, 0);
        } else if (section == Section::Channel) {
            // The row spans every data record of its channel, as far as its
            // 16-bit length reaches.
            ChannelEntry& entry = shot.channels[shot.channelCount - 1];
            const std::size_t spanned = fileOffset + at + head.WireSize() - entry.offset;
            if (spanned <= UINT16_MAX) entry.length = static_cast<std::uint16_t>(spanned);
        }
    }
    return ended;
}

void DecodeStoredFrames(const std::uint8_t* records, std::size_t length, int code, int shotType,
                        std::uint8_t* samples, std::size_t capacity, std::uint32_t& decodedLength) {
    FrameHead head;
    for (std::size_t at = 0; at < length && RecordHead(records, length, at, head); at += head.WireSize()) {
        // The check byte and the two bytes after it may lie past the span.
        if (head.PayloadLength() > length - at - kRecordPayloadAt) break;
        DecodeFramePayload(records + at + kRecordPayloadAt, head.PayloadLength(), code, shotType, samples,
                           capacity, decodedLength);
    }
}
