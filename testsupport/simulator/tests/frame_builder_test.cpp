/*
 * Checks the frame builder against pinned byte layouts and against a decoder written here: control
 * and data frame bytes, header field positions, channel round trips through EncodeChannel and
 * Decode, the rule that no data frame is two payload bytes ending in ':', refused inputs, the
 * frame order of a whole shot, and hex text. Each case loop tags its failures with the channel
 * code through SCOPED_TRACE.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

#include "testsupport/simulator/frame_builder.h"

namespace testsupport {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Samples = std::vector<std::uint16_t>;

TEST(FrameBuilder, ControlFrameBytesArePinned) {
    // Starts channel 32: S = 7, X = 7 from the length; after 20 3A S = 0x61, X = 0x1D.
    EXPECT_EQ(BuildControlFrame(0x20), (Bytes{0x01, 0xFF, 0x07, 0x00, 0x20, 0x3A, 0x7C, 0x00, 0x00}));
    const Bytes payload = {0x10, 0xFF, 0x00, 0x80};
    FrameBytes frame = BuildDataFrame(payload);
    // A data frame is its payload plus 7 bytes; bytes 2-3 hold the little-endian length, payload +
    // 5, and the check byte sits third from the end.
    ASSERT_EQ(frame.size(), payload.size() + 7);
    EXPECT_EQ(frame[2] | frame[3] << 8, static_cast<int>(payload.size() + 5));
    EXPECT_EQ(frame[frame.size() - 3], FrameCheckByte(frame[2], frame[3], payload));
}

TEST(FrameBuilder, HeaderPayloadLayout) {
    SimShotHeader h;
    h.month = 12;
    h.day = 31;
    h.year = 25;
    h.hour = 23;
    h.minute = 59;
    h.second = 7;
    h.texts[kCompany] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";  // 19 characters kept
    h.texts[kSerialNumber] = "S1";
    h.delay1 = 0x1234;
    h.delay2 = 0xABCD;
    h.rateFlags = 0x84;
    h.headerFlags = 0x02;
    h.testType = kSlowClose;
    Bytes p = BuildHeaderPayload(h);
    ASSERT_EQ(p.size(), kHeaderPayloadSize);
    // Date and time fields go out with each decimal digit as a hex digit: 12 becomes 0x12, 59
    // becomes 0x59, 7 becomes 0x07.
    EXPECT_EQ(Bytes(p.begin() + 8, p.begin() + 14), (Bytes{0x12, 0x31, 0x25, 0x23, 0x59, 0x07}));
    // Company starts at byte 14 and keeps 19 of its 26 letters; the 0xFF at 33 closes its 20-byte
    // slot.
    EXPECT_EQ(std::string(p.begin() + 14, p.begin() + 33), "ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(p[33], 0xFF);
    // The serial number, the seventh text, starts at 14 + 6 × 20 = 134, and 0xFF follows its two
    // characters.
    EXPECT_EQ(p[134], 'S');
    EXPECT_EQ(p[135], '1');
    EXPECT_EQ(p[136], 0xFF);
    // delay2 comes first, then delay1, each little-endian (0xABCD as CD AB), followed by
    // rateFlags, headerFlags and kSlowClose as 5.
    EXPECT_EQ(Bytes(p.begin() + 154, p.begin() + 161), (Bytes{0xCD, 0xAB, 0x34, 0x12, 0x84, 0x02, 5}));
}

// The receiver's decoding rules, written out here to check the coder against.
Samples Decode(std::uint8_t code, const std::vector<Bytes>& payloads, std::uint8_t testType) {
    Samples out;
    for (const Bytes& p : payloads) {
        // Raw channel 250: each frame replaces the output, so only the last frame counts.
        if (code == 250) {
            out.assign(p.begin(), p.end());
        } else if ((code >= 28 && code <= 33) || code == 251 || code == 252) {
            // Travel codes 28-33 mark a run with high byte 0 and codes 251-252 with 254; the
            // marker's low byte is the count and the next word the value.
            const int mark = code <= 33 ? 0 : 254;
            out.clear();  // a 16-bit frame writes from the start of the buffer
            for (std::size_t i = 0; i + 1 < p.size(); i += 2) {
                std::uint16_t word = static_cast<std::uint16_t>(p[i] | p[i + 1] << 8);
                // Slow-close tests take every word as plain; for example, code 28 bytes 01 00 05
                // 3A give one sample 0x3A05 in other tests.
                if (testType != kSlowClose && (word >> 8) == mark && i + 3 < p.size()) {
                    std::uint16_t value = static_cast<std::uint16_t>(p[i + 2] | p[i + 3] << 8);
                    out.insert(out.end(), word & 0xFF, value);
                    i += 2;
                } else {
                    out.push_back(word);
                }
            }
        } else if ((code >= 25 && code <= 27) || (code >= 96 && code <= 100)) {
            for (std::size_t i = 0; i < p.size(); ++i) {
                // 8-bit analog: 254, count, value expands to count copies, so 254 1 3A gives one
                // 0x3A; a 254 too near the end stays a plain byte.
                if (p[i] == 254 && i + 2 < p.size()) {
                    out.insert(out.end(), p[i + 1], p[i + 2]);
                    i += 2;
                } else {
                    out.push_back(p[i]);
                }
            }
        } else {
            for (std::size_t i = 0; i < p.size(); ++i) {
                // Contacts: 1 n means n zeros, 3 n means n 0xFF, and 2 n v means n copies of v, so
                // 2 58 0 gives 58 zeros.
                if ((p[i] == 1 || p[i] == 3) && i + 1 < p.size()) {
                    out.insert(out.end(), p[i + 1], p[i] == 1 ? 0 : 0xFF);
                    i += 1;
                } else if (p[i] == 2 && i + 2 < p.size()) {
                    out.insert(out.end(), p[i + 1], p[i + 2]);
                    i += 2;
                } else {
                    out.push_back(p[i]);
                }
            }
        }
    }
    return out;
}

TEST(FrameBuilder, ChannelsDecodeBackToTheirSamples) {
    auto ramp = [](std::size_t n, std::uint16_t from, std::uint16_t step) {
        Samples s;
        for (std::size_t i = 0; i < n; ++i) s.push_back(static_cast<std::uint16_t>(from + i * step));
        return s;
    };
    Samples contact = {0, 1, 2, 3, 7, 7, 0xFF, 0xFF, 0xFF, 0, 9, 9, 9, 9, 9};
    contact.insert(contact.end(), 600, 0);  // a run longer than one count byte
    contact.insert(contact.end(), 3000, 5);
    for (int i = 0; i < 3000; ++i) contact.push_back(static_cast<std::uint16_t>(7 + i % 2));  // several frames
    Samples volts = {254, 254, 128, 128, 128, 128, 128, 12, 253};
    Samples travel = {5, 0x8000, 0x8000, 0x8000, 0x00FF, 0x0100, 0x8001};
    travel.insert(travel.end(), 700, 0x8010);
    Samples wide = {0xFE01, 0xFE01, 0x1234, 0xFFFF, 0xFE00};
    struct Case {
        std::uint8_t code;
        Samples samples;
        std::uint8_t testType;
    };
    // The cases reach each decoding branch: contacts, two 8-bit analog codes, travel with marker
    // 0, slow close without runs, 251 with marker 254, raw 250, and an empty channel.
    const Case cases[] = {
        {1, contact, kOpenClose},     {25, volts, kOpenClose},         {97, ramp(256, 0, 1), kClose},
        {28, travel, kOpenClose},     {33, ramp(50, 0, 3), kSlowClose}, {251, wide, kOpen},
        {250, ramp(255, 0, 1), kScr}, {12, {}, kOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        auto payloads = EncodeChannel(SimChannel{c.code, c.samples}, c.testType);
        ASSERT_TRUE(payloads.has_value());
        // Every frame must fit kMaxFramePayload, and the decoded frames together must equal the
        // input exactly.
        for (const Bytes& p : *payloads) EXPECT_LE(p.size(), kMaxFramePayload);
        EXPECT_EQ(Decode(c.code, *payloads, c.testType), c.samples);
    }
    // The contact samples do take more than one frame, so the round trip above crosses a frame
    // boundary.
    EXPECT_GT(EncodeChannel(SimChannel{1, contact}, kOpen)->size(), 1u);
}

// A data frame of two payload bytes ending in ':' would read as the start of
// a channel; each such tail goes out longer, in a coding the receiver reads back.
TEST(FrameBuilder, NoDataFrameIsTwoBytesEndingInColon) {
    using Payloads = std::vector<Bytes>;
    struct Case {
        std::uint8_t code;
        Samples samples;
        std::uint8_t testType;
        Payloads payloads;
    };
    const Case cases[] = {
        {1, {5, 0x3A}, kOpen, {{5, 2, 1, 0x3A}}},                 // the colon as a run of one
        {58, {0x3A, 0x3A}, kOpen, {{0x3A, 2, 1, 0x3A}}},
        {1, Samples(58, 0), kOpen, {{2, 58, 0}}},                 // not 1 58
        {3, Samples(58, 0xFF), kOpen, {{2, 58, 0xFF}}},           // not 3 58
        {25, {9, 0x3A}, kOpen, {{9, 254, 1, 0x3A}}},
        {28, {0x3A05}, kOpen, {{0x01, 0x00, 0x05, 0x3A}}},        // run word 0x0001, then the value
        {251, {0x3A01}, kOpen, {{0x01, 0xFE, 0x01, 0x3A}}},       // run word 0xFE01
        {28, {0x3A05}, kSlowClose, {{0x05, 0x3A, 0x00}}},         // no runs: an odd byte, dropped
    };
    // Exact payload bytes are compared, not a decode, so the longer coding chosen for each tail is
    // pinned down.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        auto payloads = EncodeChannel(SimChannel{c.code, c.samples}, c.testType);
        ASSERT_TRUE(payloads.has_value());
        EXPECT_EQ(*payloads, c.payloads);
    }
    // The last frame of a long channel: 1024 single samples fill the first.
    Samples longContact;
    for (int i = 0; i < 1024; ++i) longContact.push_back(static_cast<std::uint16_t>(7 + i % 2));
    longContact.insert(longContact.end(), {5, 0x3A});
    auto payloads = EncodeChannel(SimChannel{2, longContact}, kOpen);
    ASSERT_TRUE(payloads.has_value());
    ASSERT_EQ(payloads->size(), 2u);
    EXPECT_EQ(payloads->front().size(), 1024u);
    // The tail 5 ':' sits alone in the second frame, so it gets the run coding instead of ending
    // in a bare colon.
    EXPECT_EQ(payloads->back(), (Bytes{5, 2, 1, 0x3A}));
    // Payload 05 02 01 3A: S = 0x4B, X = 0x35 from L = 9; check 0x7E.
    EXPECT_EQ(ToHexText(BuildDataFrame(payloads->back())), "01FF09000502013A7E0000");
}

TEST(FrameBuilder, RefusesWhatTheFramesCannotCarry) {
    EXPECT_FALSE(EncodeChannel(SimChannel{250, {0x10, 0x3A}}, kScr).has_value());  // one frame, as it stands
    SimShot colonPlan = MakeSampleShot(1);
    colonPlan.plan = {0x05, 0x3A};
    // A plan record of 05 3A fails the whole shot rather than being recoded.
    EXPECT_FALSE(BuildShotFrames(colonPlan).has_value());
    // 300 does not fit an 8-bit contact sample, nor 256 a raw byte.
    EXPECT_FALSE(EncodeChannel(SimChannel{5, {300}}, kOpen).has_value());
    EXPECT_FALSE(EncodeChannel(SimChannel{250, {256}}, kScr).has_value());
    Samples noisy;
    for (int i = 0; i < 20000; ++i) noisy.push_back(static_cast<std::uint16_t>(0x8000 + i));
    EXPECT_FALSE(EncodeChannel(SimChannel{29, noisy}, kOpen).has_value());  // beyond one frame
    SimShot shot = MakeSampleShot(1);
    shot.channels.push_back(SimChannel{254, {1}});  // a section code is no channel
    EXPECT_FALSE(BuildShotFrames(shot).has_value());
}

TEST(FrameBuilder, ShotFramesComeInSectionOrderWithGoodChecks) {
    SimShot shot = MakeSampleShot(4, kOpenCloseOpen);
    auto frames = BuildShotFrames(shot);
    ASSERT_TRUE(frames.has_value());
    std::vector<int> controls;
    for (const FrameBytes& f : *frames) {
        // Every frame must have size = length + 2 and its check byte at length - 1, over the
        // payload starting at byte 4 and length - 5 bytes long.
        std::size_t length = f[2] | f[3] << 8;
        ASSERT_EQ(f.size(), length + 2);
        std::span<const std::uint8_t> payload(f.data() + 4, length - 5);
        EXPECT_EQ(f[length - 1], FrameCheckByte(f[2], f[3], payload));
        // Control frames have length 7 with ':' right after the code byte, for example 01 FF 07 00
        // 20 3A for code 0x20; f[4] is recorded.
        if (length == 7 && f[5] == ':') controls.push_back(f[4]);
    }
    // The order is 254 and 253, then the shot's channels as held (contacts 1-3, coil 96, volts 25,
    // travel 28), then 255.
    EXPECT_EQ(controls, (std::vector<int>{254, 253, 1, 2, 3, 96, 25, 28, 255}));
    // The header frame follows the 254 control and the plan frame follows 253, at indices 1 and 3.
    EXPECT_EQ((*frames)[1], BuildDataFrame(BuildHeaderPayload(shot.header)));
    EXPECT_EQ((*frames)[3], BuildDataFrame(shot.plan));
}

TEST(FrameBuilder, HexText) {
    const Bytes bytes = {0x00, 0x7F, 0xA5, 0xFF};
    EXPECT_EQ(ToHexText(bytes), "007FA5FF");
    Bytes back;
    // Reading accepts lower-case digits; odd length and non-hex characters make it fail.
    ASSERT_TRUE(FromHexText("007fA5FF", back));
    EXPECT_EQ(back, bytes);
    EXPECT_FALSE(FromHexText("ABC", back));
    EXPECT_FALSE(FromHexText("0G", back));
}

}  // namespace
}  // namespace testsupport
