// The frame code alone: check byte, frame parsing and its refusals, the
// payload decoder's coding families and the header frame.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ostaline/records/device/DeviceFrame.h"
#include "ostaline/records/device/ostaFramePayload.h"
#include "ostaline/records/record/ostaGlobals.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A frame of the payload with its check byte and two further bytes.
Bytes Frame(const Bytes& payload) {
    // The length field counts the payload plus five, stored low byte first. A two-byte payload
    // gives 7, as in the documented frame below.
    const std::size_t length = payload.size() + 5;
    Bytes frame;
    frame.reserve(length + 4);
    frame.push_back(kFrameStart);
    frame.push_back(kFrameMark);
    frame.push_back(static_cast<std::uint8_t>(length));
    frame.push_back(static_cast<std::uint8_t>(length >> 8));
    frame.insert(frame.end(), payload.begin(), payload.end());
    // The check byte is computed over both length bytes and the payload, and it follows the
    // payload.
    frame.push_back(FrameCheckByte(frame[2], frame[3], payload));
    frame.push_back(0);
    frame.push_back(0);
    return frame;
}

TEST(DeviceFrame, TheDocumentedControlFrameStartsTravelChannel32) {
    // Start 0x01 and mark 0xFF, length 7, payload 0x20 ':' and check byte 0x7C. The code 32 is the
    // payload's first byte.
    const Bytes frame = {0x01, 0xFF, 0x07, 0x00, 0x20, 0x3A, 0x7C, 0x00, 0x00};
    EXPECT_EQ(FrameCheckByte(0x07, 0x00, Bytes{0x20, 0x3A}), 0x7C);
    FrameHead head;
    std::span<const std::uint8_t> payload;
    ASSERT_EQ(ParseFrame(frame, head, payload), FrameStatus::Good);
    EXPECT_EQ(head.kind, FrameKind::SectionStart);
    EXPECT_EQ(head.code, 32);
    EXPECT_EQ(payload.size(), 2u);

    Bytes bad = frame;
    // Only the check byte changes, so a refusal here can come from the check alone.
    bad[6] = 0x7D;
    EXPECT_EQ(ParseFrame(bad, head, payload), FrameStatus::BadCheck);
    // The end frame and a data frame that happens to be seven bytes long.
    EXPECT_EQ(ParseFrame(Frame({0xFF, ':'}), head, payload), FrameStatus::Good);
    EXPECT_EQ(head.kind, FrameKind::End);
    // This differs from the control frame only in its second byte, 0x3B instead of ':'. The kind
    // is therefore Data, even though the first byte is 0x20.
    EXPECT_EQ(ParseFrame(Frame({0x20, 0x3B}), head, payload), FrameStatus::Good);
    EXPECT_EQ(head.kind, FrameKind::Data);
}

TEST(DeviceFrame, RefusesWhatDoesNotFitTheLayout) {
    struct Case {
        const char* what;
        Bytes bytes;
        FrameStatus expected;
    };
    const std::vector<Case> cases = {
        {"bad start", {0x02, 0xFF, 0x07, 0x00, 0x20, 0x3A, 0x7C, 0, 0}, FrameStatus::BadStart},
        {"bad mark", {0x01, 0xFE, 0x07, 0x00, 0x20, 0x3A, 0x7C, 0, 0}, FrameStatus::BadStart},
        {"length 4: a negative payload", {0x01, 0xFF, 0x04, 0x00, 0, 0}, FrameStatus::BadLength},
        {"length 0", {0x01, 0xFF, 0x00, 0x00, 0, 0}, FrameStatus::BadLength},
        {"past one hex read", {0x01, 0xFF, 0x05, 0x80, 0, 0}, FrameStatus::BadLength},
        {"length 65535", {0x01, 0xFF, 0xFF, 0xFF, 0, 0}, FrameStatus::BadLength},
    };
    // Each case sets length bytes 2 and 3 to a value the parser must reject, or it breaks the
    // start bytes.
    for (const Case& c : cases) {
        FrameHead head;
        std::span<const std::uint8_t> payload;
        EXPECT_EQ(ParseFrame(c.bytes, head, payload), c.expected) << c.what;
    }
    // The shortest and the longest frames the link can take.
    FrameHead head;
    std::span<const std::uint8_t> payload;
    // An empty payload makes a length of 5, the smallest that passes.
    EXPECT_EQ(ParseFrame(Frame({}), head, payload), FrameStatus::Good);
    // A payload of kMaxFrameLength - 5 bytes puts exactly kMaxFrameLength in the length field.
    EXPECT_EQ(ParseFrame(Frame(Bytes(kMaxFrameLength - 5, 0x11)), head, payload), FrameStatus::Good);
    EXPECT_EQ(payload.size(), kMaxFrameLength - 5u);
}

TEST(DeviceFrame, EveryCutOfAGoodFrameIsRefused) {
    const Bytes frame = Frame({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // Every prefix shorter than the whole frame is tried, from no bytes up to a frame missing its
    // last trailing byte.
    for (std::size_t cut = 0; cut < frame.size(); ++cut) {
        // A copy of exactly the cut length, so the sanitizer sees any read past it.
        const auto bytes = std::make_unique<std::uint8_t[]>(cut + 1);
        std::copy_n(frame.begin(), cut, bytes.get());
        FrameHead head;
        std::span<const std::uint8_t> payload;
        EXPECT_NE(ParseFrame(std::span<const std::uint8_t>(bytes.get(), cut), head, payload), FrameStatus::Good)
            << cut;
    }
}

TEST(DeviceFrame, StoresKindCodeAndPayloadInTheRecordBuffer) {
    auto record = std::make_unique<ostaGlobals>();
    // DeviceFrame keeps its state in the record's frameBuffer, so both Store calls below write
    // into that one buffer.
    DeviceFrame stored(record->frameBuffer);
    FrameHead head;
    std::span<const std::uint8_t> payload;
    // Code 28 followed by ':' makes a section-start frame. It sets the code that the following
    // data frame is stored under.
    const Bytes control = Frame({28, ':'});
    ASSERT_EQ(ParseFrame(control, head, payload), FrameStatus::Good);
    stored.Store(head, control);
    const Bytes data = Frame({5, 0, 0, 0x80});
    ASSERT_EQ(ParseFrame(data, head, payload), FrameStatus::Good);
    stored.Store(head, data);
    EXPECT_EQ(stored.Kind(), FrameKind::Data);
    EXPECT_EQ(stored.Code(), 28u);  // a data frame keeps the code of its section
    // The stored payload is the data frame's whole payload, its first byte included, and not
    // decoded samples.
    EXPECT_EQ(Bytes(stored.Payload().begin(), stored.Payload().end()), (Bytes{5, 0, 0, 0x80}));
}

// The payload decoder by channel code, with the samples as 16-bit values.
std::vector<int> Decode(const Bytes& payload, int code, int shotType = 0, std::uint32_t start = 0) {
    // The buffer is prefilled with 0xAA, so any byte the decoder did not write cannot pass for a
    // decoded zero.
    std::vector<std::uint8_t> samples(64, 0xAA);
    std::uint32_t length = start;
    DecodeFramePayload(payload.data(), payload.size(), code, shotType, samples.data(), samples.size(), length);
    // This repeats the set of 16-bit codes from the decoder's documentation, so the bytes read
    // back are paired the same way.
    const bool wide = (code >= 28 && code <= 33) || code == 251 || code == 252;
    std::vector<int> values;
    for (std::uint32_t i = start; i < length; i += wide ? 2 : 1) {
        // A wide sample is rebuilt low byte first, as the decoder writes it.
        values.push_back(wide ? samples[i] | samples[i + 1] << 8 : samples[i]);
    }
    return values;
}

TEST(FramePayload, DecodesEachCodingFamily) {
    struct Case {
        const char* what;
        Bytes payload;
        int code;
        int shotType;
        std::vector<int> samples;
    };
    // A few traced cases follow. For code 33, word 0x0000 is a run of zero whose value word 0x1234
    // is consumed, leaving only 0x0201. For code 251, word 0xFE03 is a run of three 0x0010, then
    // 5. For code 4, the bytes 1,3 give three zeros, 7 is plain, and 2,2,9 gives two 9s. For code
    // 99, the bytes 254,4 lack a value, so only 7 remains.
    const std::vector<Case> cases = {
        {"travel run", {0x05, 0x00, 0x00, 0x80}, 28, 0, {0x8000, 0x8000, 0x8000, 0x8000, 0x8000}},
        {"travel, SLOW-C: no runs", {0x05, 0x00, 0x00, 0x80}, 28, 5, {0x0005, 0x8000}},
        {"travel run of zero", {0x00, 0x00, 0x34, 0x12, 0x01, 0x02}, 33, 0, {0x0201}},
        {"16-bit channel, run mark 254", {0x03, 0xFE, 0x10, 0x00, 0x05, 0x00}, 251, 0, {16, 16, 16, 5}},
        {"16-bit odd byte dropped", {0x07, 0x00, 0x09}, 252, 0, {7}},
        {"contacts", {1, 3, 7, 2, 2, 9}, 4, 0, {0, 0, 0, 7, 9, 9}},
        {"contact runs of FF", {3, 2, 5}, 24, 0, {0xFF, 0xFF, 5}},
        {"voltage run", {254, 4, 128}, 25, 0, {128, 128, 128, 128}},
        {"current: contact codes are samples", {1, 2, 3}, 96, 0, {1, 2, 3}},
        {"run cut short ends it", {7, 254, 4}, 99, 0, {7}},
        {"raw block", {1, 3, 254}, 250, 0, {1, 3, 254}},
    };
    for (const Case& c : cases) EXPECT_EQ(Decode(c.payload, c.code, c.shotType), c.samples) << c.what;
    // Byte channels append at the decoded length.
    EXPECT_EQ(Decode({2, 3, 6}, 1, 0, 10), (std::vector<int>{6, 6, 6}));
}

TEST(FramePayload, NeverWritesPastTheSampleBuffer) {
    std::vector<std::uint8_t> samples(8);
    // Six of the eight bytes are already taken, so a run of 255 leaves room for two.
    std::uint32_t length = 6;
    const Bytes run = {2, 255, 1};
    DecodeFramePayload(run.data(), run.size(), 1, 0, samples.data(), samples.size(), length);
    EXPECT_EQ(length, 8u);
}

// A header payload: date 03/14/26, time 10:25:07, texts, delays, flags, type.
Bytes HeaderPayload() {
    // Every byte not set below stays 0xFF.
    Bytes header(162, 0xFF);
    const Bytes stamp = {0x03, 0x14, 0x26, 0x10, 0x25, 0x07};
    // Six stamp bytes at offset 8 give the date and then the time.
    std::copy(stamp.begin(), stamp.end(), header.begin() + 8);
    const char* texts[7] = {"Grid Co", "North", "Bay 4", "J. Doe", "Maker", "SB-145", "SN1001"};
    // Seven text fields of 20 bytes each start at offset 14, covering bytes 14 through 153.
    for (int i = 0; i < 7; ++i) std::copy_n(texts[i], std::strlen(texts[i]), header.begin() + 14 + 20 * i);
    // The last field is filled with no terminator, and the parser keeps only 19 characters of it.
    std::fill_n(header.begin() + 14 + 20 * 6, 20, 'S');  // a text of the whole block: 19 characters kept
    // Each delay is two bytes, low first: 0x012C is 300 and 0x01F4 is 500.
    header[154] = 0x2C;  // delay2 300
    header[155] = 0x01;
    header[156] = 0xF4;  // delay1 500
    header[157] = 0x01;
    header[158] = 0x84;  // resistor channel, threshold bit
    header[159] = 0x02;
    header[160] = 4;  // O-C-O
    return header;
}

TEST(HeaderFrame, FillsTheShotAndInModeZeroThePlanTexts) {
    auto record = std::make_unique<ostaGlobals>();
    std::strcpy(record->plan.comment2, "old comment");
    // Mode 0 writes the plan texts. comment2 held text before and comes out empty.
    ASSERT_EQ(record->ParseHeaderFrame(HeaderPayload(), 0), 1);
    const ShotHeaderState& shot = record->shot;
    const TestPlanRecord& plan = record->plan;
    EXPECT_STREQ(shot.date, "03/14/26");
    EXPECT_STREQ(shot.time, "10:25:07");
    EXPECT_EQ(+shot.shotType, 4u);
    EXPECT_EQ(+shot.initiallyClosed, 1u);  // O-C-O starts closed, as OPEN and O-C do
    EXPECT_EQ(+shot.resistorFlag, 1u);
    EXPECT_STREQ(plan.company, "Grid Co");  // the 0xFF padding reads as NUL
    EXPECT_STREQ(plan.operatorName, "J. Doe");
    EXPECT_STREQ(plan.manufacturer, "Maker");
    // A full 20-byte field without a terminator keeps 19 characters, leaving room for the NUL.
    EXPECT_EQ(std::string(plan.serialNumber), std::string(19, 'S'));
    EXPECT_STREQ(plan.comment2, "");
    EXPECT_EQ(+plan.delay2, 300);
    EXPECT_EQ(+plan.delay1, 500);
    EXPECT_EQ(+plan.rateFlags, 0x84);
    EXPECT_EQ(+plan.headerFlags, 0x02);
    EXPECT_EQ(+plan.contactThreshold, 217);
}

TEST(HeaderFrame, LiveModesKeepThePlanTextsAndBadValuesAreHarmless) {
    auto record = std::make_unique<ostaGlobals>();
    std::strcpy(record->plan.company, "Kept");
    record->shot.shotType = 1;
    Bytes header = HeaderPayload();
    // With byte 160 set to 9, the shot type set just above, 1, must survive the parse.
    header[160] = 9;    // no test type: the shot keeps its own
    header[158] = 0x00;
    header[8] = 0xFF;   // not BCD
    ASSERT_EQ(record->ParseHeaderFrame(header, 1), 1);
    EXPECT_STREQ(record->plan.company, "Kept");
    EXPECT_EQ(+record->shot.shotType, 1u);
    EXPECT_EQ(+record->shot.initiallyClosed, 0u);
    // With byte 158 cleared, the threshold is 190 rather than the 217 seen when the byte is 0x84.
    EXPECT_EQ(+record->plan.contactThreshold, 190);
    // Only the date's length is checked: the stamp byte 0xFF still yields an eight-character date.
    EXPECT_EQ(std::string(record->shot.date).size(), 8u);

    // A payload one byte short of kHeaderPayloadMin is refused, returning 0.
    header.resize(kHeaderPayloadMin - 1);
    EXPECT_EQ(record->ParseHeaderFrame(header, 0), 0);
}

}  // namespace
