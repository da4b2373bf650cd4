// Frames off the link, the shot header into the globals and the decoding of
// data frames, with the test playing the timer on a pseudo-terminal.

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "ostaline/records/record/ostaBytes.h"
#include "testsupport/simulator/frame_builder.h"
#include "testsupport/simulator/pty_pair.h"
#include "tickwell/records/tests/tw_fixture.h"
#include "tickwell/records/protocol/twFrameReceiver.h"
#include "tickwell/records/protocol/twLink.h"

namespace {

using testsupport::BuildControlFrame;
using testsupport::BuildDataFrame;
using testsupport::ToHexText;

// Opens the global serial port on the pseudo-terminal's slave end, so everything the test writes
// to timer reaches ReceiveFrame and ReadHexBytes.
class FrameReceiverTest : public TickwellGlobalsTest {
protected:
    FrameReceiverTest() {
        g_serialPort.SetDevicePath(timer.SlavePath());
        EXPECT_EQ(CommInit(), 1);
    }
    // The destructor body runs before the timer member is destroyed. The port is therefore closed
    // while the pseudo-terminal still exists, and clearing the path keeps later tests off it.
    ~FrameReceiverTest() override {
        g_serialPort.Close();
        g_serialPort.SetDevicePath("");
    }
    std::uint32_t Counter(int which) const { return g_shotState.downloadCounters[which]; }

    testsupport::PtyPair timer;
};

TEST_F(FrameReceiverTest, FramesAreReadThroughBlanksLineEndsAndHighBytes) {
    const std::vector<std::uint8_t> data = {5, 6, 7, 8, 9};
    std::string text = ToHexText(BuildControlFrame(3));
    // Puts a blank, CR LF and two bytes with the high bit set after the first four hex characters;
    // the frame must still read as if they were absent.
    text.insert(4, " \r\n\x90\xFF");
    text += "\r\n" + ToHexText(BuildDataFrame(data));
    ASSERT_TRUE(timer.Write(text));

    ASSERT_EQ(ReceiveFrame(), 1);
    EXPECT_EQ(ReceivedFrame().Kind(), FrameKind::SectionStart);
    EXPECT_EQ(ReceivedFrame().Code(), 3u);
    ASSERT_EQ(ReceiveFrame(), 1);
    EXPECT_EQ(ReceivedFrame().Kind(), FrameKind::Data);
    EXPECT_EQ(ReceivedFrame().Code(), 3u);  // a data frame keeps the code of its section
    const std::span<const std::uint8_t> payload = ReceivedFrame().Payload();
    EXPECT_EQ(std::vector<std::uint8_t>(payload.begin(), payload.end()), data);
    EXPECT_EQ(Counter(kCheckErrors) + Counter(kHeaderErrors), 0u);
}

TEST_F(FrameReceiverTest, AnEndFrameAndAConsumedFrameStart) {
    const std::string text = ToHexText(BuildControlFrame(255));
    ASSERT_TRUE(timer.Write(text.substr(2)));  // the live shot's first byte was read with the reply
    // Tells ReceiveFrame that the frame's first byte was already taken, which is why the test
    // writes the hex text without its first two characters.
    g_frameStartConsumed = 1;
    ASSERT_EQ(ReceiveFrame(), 1);
    EXPECT_EQ(ReceivedFrame().Kind(), FrameKind::End);
    EXPECT_EQ(g_frameStartConsumed, 0u);
    EXPECT_EQ(Counter(kBytesReceived), 8u);  // the bytes read, not the consumed start
}

TEST_F(FrameReceiverTest, BadStartsLengthsAndCheckBytesAreCountedAndRefused) {
    testsupport::FrameBytes badCheck = BuildDataFrame(std::vector<std::uint8_t>{1, 2, 3});
    // Flips one bit of the built frame, which must be counted as a check error rather than a
    // header error.
    badCheck[badCheck.size() - 3] ^= 0x01;
    ASSERT_TRUE(timer.Write("02FF0700413A"));
    EXPECT_EQ(ReceiveFrame(), 0);
    EXPECT_EQ(Counter(kHeaderErrors), 1u);

    ASSERT_TRUE(timer.Write(ToHexText(badCheck)));
    EXPECT_EQ(ReceiveFrame(), 0);
    EXPECT_EQ(Counter(kCheckErrors), 1u);

    // Lengths the frame layout cannot have are refused before their remainder is read.
    for (const char* prefix : {"01FF04000000", "01FFFFFF0000"}) {
        ASSERT_TRUE(timer.Write(prefix));
        EXPECT_EQ(ReceiveFrame(), 0) << prefix;
    }
    // One header error from the bad start above, plus one for each refused length prefix.
    EXPECT_EQ(Counter(kHeaderErrors), 3u);
}

TEST_F(FrameReceiverTest, ACharacterThatIsNotHexadecimalRefusesTheRead) {
    ASSERT_TRUE(timer.Write("01FZ"));
    std::uint8_t bytes[2];
    // Z is not a hexadecimal digit, so the read of two bytes fails even though four characters are
    // waiting.
    EXPECT_EQ(ReadHexBytes(bytes, 2, 0), 0);
    EXPECT_EQ(ReadHexBytes(bytes, kHexBufferSize, 0), 0);  // more than the buffers take
}

TEST_F(FrameReceiverTest, AnAbortEndsTheRead) {
    ASSERT_TRUE(timer.Write("01FF"));
    // The abort flag is set after enough text for two bytes is written, so the read must stop on
    // the flag rather than on missing data.
    g_abort = 1;
    std::uint8_t bytes[2];
    EXPECT_EQ(ReadHexBytes(bytes, 2, 0), 0);
}

// Builds a 162-byte header payload filled with 0xFF. It holds six date and time bytes at offset 8,
// seven 20-byte text slots from offset 14, the delays at 154 and 156, rate flags at 158 and the
// test type at 160.
std::vector<std::uint8_t> HeaderPayload() {
    std::vector<std::uint8_t> h(162, 0xFF);
    const std::uint8_t dateTime[] = {0x03, 0x14, 0x26, 0x10, 0x45, 0x09};
    std::memcpy(h.data() + 8, dateTime, sizeof dateTime);
    const char* texts[] = {"ACME POWER", "NORTH", "LINE 4", "J SMITH", "MAKER", "VCB-15", "SN-0001-ABCDEFGHIJKL"};
    // The serial text has 20 characters and so fills its slot with no NUL. Only the first 19 reach
    // the plan.
    for (int i = 0; i < 7; ++i) std::memcpy(h.data() + 14 + 20 * i, texts[i], std::strlen(texts[i]));
    WriteU16(h.data() + 154, 55);  // second delay
    WriteU16(h.data() + 156, 30);  // first delay
    h[158] = 0x84;                 // resistor channel, rate bit 0x04
    h[160] = 4;                    // O-C-O
    return h;
}

// Third argument 0 copies the header's texts into the plan and clears comment1. No link is needed,
// so the plain globals fixture is used.
TEST_F(TickwellGlobalsTest, HeaderFrameFillsTheShotAndThePlan) {
    std::strcpy(g_testPlan.comment1, "old comment");
    const std::vector<std::uint8_t> header = HeaderPayload();
    ASSERT_EQ(ParseHeaderFrame(header.data(), header.size(), 0), 1);
    EXPECT_EQ(+g_shotState.shotType, 4u);
    EXPECT_EQ(+g_shotState.initiallyClosed, 1u);
    EXPECT_EQ(+g_shotState.resistorFlag, 1u);
    EXPECT_STREQ(g_shotState.date, "03/14/26");
    EXPECT_STREQ(g_shotState.time, "10:45:09");
    EXPECT_STREQ(g_testPlan.company, "ACME POWER");
    EXPECT_STREQ(g_testPlan.station, "NORTH");
    EXPECT_STREQ(g_testPlan.circuit, "LINE 4");
    EXPECT_STREQ(g_testPlan.operatorName, "J SMITH");
    EXPECT_STREQ(g_testPlan.manufacturer, "MAKER");
    EXPECT_STREQ(g_testPlan.model, "VCB-15");
    EXPECT_STREQ(g_testPlan.serialNumber, "SN-0001-ABCDEFGHIJK");  // 19 characters kept
    EXPECT_STREQ(g_testPlan.comment1, "");
    EXPECT_EQ(+g_testPlan.delay2, 55);
    EXPECT_EQ(+g_testPlan.delay1, 30);
    EXPECT_EQ(+g_testPlan.rateFlags, 0x84);
    EXPECT_EQ(+g_testPlan.contactThreshold, 217);
}

TEST_F(TickwellGlobalsTest, LiveHeaderKeepsThePlanTextsAndForcedRateFlagsApplyOnce) {
    std::strcpy(g_testPlan.company, "KEPT");
    std::vector<std::uint8_t> header = HeaderPayload();
    header[160] = 9;  // not a test type: the type stays
    g_shotState.shotType = 1;
    g_forceRateFlags = 1;
    ASSERT_EQ(ParseHeaderFrame(header.data(), header.size(), 1), 1);
    EXPECT_STREQ(g_testPlan.company, "KEPT");
    EXPECT_EQ(+g_shotState.shotType, 1u);
    EXPECT_EQ(+g_shotState.initiallyClosed, 0u);
    // 0x84 & 0xF9 is 0x80, and OR-ing 0x81 gives 0x81.
    EXPECT_EQ(+g_testPlan.rateFlags, 0x81);  // (0x84 & 0xF9) | 0x81
    EXPECT_EQ(+g_testPlan.contactThreshold, 190);
    // The forcing flag is cleared by the parse, so the forced rate flags apply to one header only.
    EXPECT_EQ(g_forceRateFlags, 0u);

    // 160 bytes is shorter than the 162-byte payload, so the parse returns 0 and leaves the plan's
    // texts alone.
    EXPECT_EQ(ParseHeaderFrame(header.data(), 160, 0), 0);  // too short to be a header
    EXPECT_STREQ(g_testPlan.company, "KEPT");
}

// A data frame's payload decoded into a fresh sample buffer.
struct Decoded {
    std::vector<std::uint8_t> samples;
    std::int32_t count = 0;
};

// Wraps each payload in a data frame, parses it, stores it in a DeviceFrame and decodes it. The
// count returned by one decode is the start of the next, so frames of one channel continue each
// other in the same sample buffer.
Decoded DecodeFrames(const std::vector<std::vector<std::uint8_t>>& payloads, int code, std::size_t capacity = 64) {
    // The static buffer backs every DeviceFrame made by this helper and outlives each call.
    static std::array<std::uint8_t, kDeviceFrameSize> buffer;
    DeviceFrame frame(buffer);
    Decoded out;
    // The 0xEE fill marks samples that were never written; the resize at the end drops them.
    out.samples.assign(capacity, 0xEE);
    for (const std::vector<std::uint8_t>& payload : payloads) {
        const testsupport::FrameBytes wire = BuildDataFrame(payload);
        FrameHead head;
        std::span<const std::uint8_t> body;
        EXPECT_EQ(ParseFrame(wire, head, body), FrameStatus::Good);
        frame.Store(head, wire);
        out.count = DecodeFramePayload(frame, out.samples.data(), capacity, out.count, code);
    }
    out.samples.resize(static_cast<std::size_t>(out.count));
    return out;
}

TEST_F(TickwellGlobalsTest, DataFramesDecodeByTheTimersChannelRules) {
    // Contacts and dynamic resistance: 1 n zeros, 2 n v, 3 n 0xFF.
    const std::vector<std::uint8_t> contactRuns = {1, 2, 9, 2, 3, 7, 3, 1};
    // Traced: 1 2 gives two zeros, 9 is a plain sample, 2 3 7 gives three 7s, and 3 1 gives one
    // 0xFF.
    const std::vector<std::uint8_t> expected = {0, 0, 9, 7, 7, 7, 0xFF};
    EXPECT_EQ(DecodeFrames({contactRuns}, 5).samples, expected);
    // Code 99 decodes the same runs as code 5.
    EXPECT_EQ(DecodeFrames({contactRuns}, 99).samples, expected);
    // Voltages: 254 n v.
    EXPECT_EQ(DecodeFrames({{254, 3, 128, 1}}, 25).samples, (std::vector<std::uint8_t>{128, 128, 128, 1}));
    // Travel words: high byte 0 marks a run; frames of one channel follow each other.
    Decoded travel = DecodeFrames({{0x02, 0x00, 0x34, 0x12}, {0x78, 0x56}}, 28);
    EXPECT_EQ(travel.samples, (std::vector<std::uint8_t>{0x34, 0x12, 0x34, 0x12, 0x78, 0x56}));
    // A SLOW-C shot has no runs.
    g_shotState.shotType = 5;
    EXPECT_EQ(DecodeFrames({{0x02, 0x00, 0x34, 0x12}}, 28).samples, (std::vector<std::uint8_t>{0x02, 0x00, 0x34, 0x12}));
}

TEST_F(TickwellGlobalsTest, DecodingStopsAtTheSampleBuffersEnd) {
    // The first frame is a run of 200 ones. The second frame's run of 200 twos has room for only
    // 100, so the count stops at 300 with a 2 in the last place.
    const Decoded full = DecodeFrames({{2, 200, 1}, {2, 200, 2}}, 4, 300);
    ASSERT_EQ(+full.count, 300);
    EXPECT_EQ(full.samples[299], 2);
}

}  // namespace
