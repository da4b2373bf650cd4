/*
 * Exercises the instrument simulator from the client side over two links: a pseudo-terminal driven
 * by CSerialCom and a fake HID bus driven by CHidCom. Both fixtures build the same simulator,
 * holding two shots and one plan. The tests send command text and compare the lines, hex-coded
 * frames and counters that come back against what was stored. Frame downloads go through shared
 * helpers that read a frame head, use its length to read the rest, verify the check byte, and
 * answer with ACK or a pair of NAKs. The serial tests change simulator state only inside With, and
 * WaitFor polls that state until the serving side has caught up.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <span>
#include <string>
#include <vector>

#include "framework/link/hcHidCom.h"
#include "framework/link/hcSerialCom.h"
#include "platform/clock/clock.h"
#include "platform/hid/fake_hid.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/simulator/hid_instrument.h"
#include "testsupport/simulator/pty_instrument.h"

namespace testsupport {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The ASCII ACK and NAK codes, sent back as single raw bytes rather than as hex text.
constexpr char kAck = 0x06;
constexpr char kNak = 0x15;

// Shots 1 and 7 and plan 1 are the fixed contents that the listing, download and plan tests
// compare against. The plan record holds i * 7 truncated to a byte, so byte 40 is 280 mod 256 =
// 24.
InstrumentSimulator MakeInstrument() {
    InstrumentSimulator sim;
    sim.shots.push_back(MakeSampleShot(1, kOpenClose));
    sim.shots.push_back(MakeSampleShot(7, kClose));
    SimPlan plan;
    plan.number = 1;
    for (std::size_t i = 0; i < plan.record.size(); ++i) plan.record[i] = static_cast<std::uint8_t>(i * 7);
    plan.SetTexts("O-C", "Sample Breakers", "Yard plan");
    sim.plans.push_back(plan);
    return sim;
}

// The client side reads exactly n bytes sent as hex text; both ports offer
// Read(buffer, count, timeout).
template <typename Port>
bool ReadHexBytes(Port& port, std::size_t n, Bytes& out) {
    // n bytes arrive as 2n hex characters. The read counts as done only when Read returns 1 within
    // 5000 ms, so a short read fails the whole call.
    std::string hex(2 * n, '\0');
    if (port.Read(hex.data(), static_cast<int>(hex.size()), 5000) != 1) return false;
    Bytes bytes;
    // Decoded bytes are appended, not assigned, which lets ReadFrame build one frame from two
    // calls.
    if (!FromHexText(hex, bytes)) return false;
    out.insert(out.end(), bytes.begin(), bytes.end());
    return true;
}

// Reads the six-byte head (0x01, 0xFF, a little-endian length, two more bytes), then length - 4
// more, giving length + 2 bytes in all; a control frame of length 7 comes to 9 bytes. With
// startConsumed the caller has already taken the start byte's hex, so 0x01 is put back by hand and
// only five head bytes are read.
template <typename Port>
bool ReadFrame(Port& port, FrameBytes& frame, bool startConsumed = false) {
    frame.clear();
    if (startConsumed) frame.push_back(0x01);
    if (!ReadHexBytes(port, startConsumed ? 5 : 6, frame)) return false;
    std::size_t length = frame[2] | frame[3] << 8;
    // A length under 5 is refused before length - 4 is taken.
    return length >= 5 && ReadHexBytes(port, length - 4, frame);
}

// The check byte sits at offset length - 1. It covers the two length bytes plus the length - 5
// bytes from offset 4; the two bytes after it are not checked.
bool CheckIsGood(const FrameBytes& f) {
    std::size_t length = f[2] | f[3] << 8;
    return f[0] == 0x01 && f[1] == 0xFF &&
           f[length - 1] == FrameCheckByte(f[2], f[3], std::span(f.data() + 4, length - 5));
}

// An end frame is a 9-byte control frame whose section byte is kEndOfShot, followed by ':'.
bool IsEndFrame(const FrameBytes& f) { return f.size() == 9 && f[4] == kEndOfShot && f[5] == ':'; }

// Reads frames up to the end frame, acknowledging each good one and refusing
// a bad one with two NAKs.
template <typename Port, typename Send>
std::vector<FrameBytes> DownloadFrames(Port& port, Send send, bool startConsumed = false) {
    std::vector<FrameBytes> frames;
    FrameBytes frame;
    // Gives up after 8 refused frames or on the first failed read. startConsumed applies only to
    // the first frame, so it is cleared after one pass.
    for (int refusals = 0; refusals < 8 && ReadFrame(port, frame, startConsumed);) {
        startConsumed = false;
        if (!CheckIsGood(frame)) {
            ++refusals;
            send(kNak);
            send(kNak);
            continue;
        }
        send(kAck);
        // Control frames are kept along with data frames, so the result compares directly with
        // BuildShotFrames. The end frame is acknowledged before the loop stops.
        frames.push_back(frame);
        if (IsEndFrame(frame)) break;
    }
    return frames;
}

// ---- serial: the simulator behind a pseudo-terminal, CSerialCom as the raw client

class SerialSimulatorTest : public ::testing::Test {
protected:
    // sim is declared before instrument, so it is built from MakeInstrument before PtyInstrument
    // takes it.
    SerialSimulatorTest() : sim(MakeInstrument()), instrument(sim) {}

    void SetUp() override {
        // If the pseudo-terminal did not open, the test stops here, before the port is pointed at
        // it.
        ASSERT_TRUE(instrument.ok());
        com.SetDevicePath(instrument.DevicePath());
        com.SetBaudRate(115200);
        com.SetTraceFolder("");
    }

    void Send(const std::string& text) { ASSERT_EQ(com.Send(text.data(), static_cast<int>(text.size())), 1); }
    std::string Line() {
        char line[300];
        // A failed read gives "<no line>". LinesUntil also treats that as a stop mark, so a silent
        // simulator ends the loop instead of running all 200 rounds.
        return com.ReadLine(line, sizeof line) ? std::string(line) : std::string("<no line>");
    }
    std::vector<std::string> LinesUntil(const std::string& last) {
        std::vector<std::string> lines;
        for (int i = 0; i < 200; ++i) {
            lines.push_back(Line());
            if (lines.back() == last || lines.back() == "<no line>") break;
        }
        return lines;
    }
    std::vector<FrameBytes> Frames(bool startConsumed = false) {
        // Each ACK or NAK goes out as one raw byte through the same port.
        return DownloadFrames(com, [&](char byte) { com.Send(&byte, 1); }, startConsumed);
    }
    template <typename F>
    auto With(F f) {
        return instrument.With(f);
    }
    // Waits, within a limit, until the serving thread has taken what was sent.
    template <typename Pred>
    bool WaitFor(Pred done) {
        // Polls up to 5000 times at 1 ms, about five seconds, before reporting failure.
        for (int i = 0; i < 5000; ++i) {
            if (With(done)) return true;
            ::usleep(1000);
        }
        return false;
    }

    // Members are built in declaration order (ui, sim, instrument, then the port), and ui is torn
    // down last.
    platform::ScopedScriptedUi ui;
    InstrumentSimulator sim;
    PtyInstrument instrument;
    CSerialCom com;
};

TEST_F(SerialSimulatorTest, IdentifyAndVersionOfEveryModel) {
    // "B" answers with exactly the four bytes "OK\r\n".
    Send("B\r");
    char answer[4];
    ASSERT_EQ(com.Read(answer, 4, 3000), 1);
    EXPECT_EQ(std::string(answer, 4), "OK\r\n");

    std::vector<std::string> models(std::begin(kSimModels), std::end(kSimModels));
    models.push_back(kSimUnsupportedModel);
    // Each model name, the unsupported one included, is set as the identification and must come
    // back as one line for "W".
    for (const std::string& model : models) {
        With([&](InstrumentSimulator& s) { s.identification = model; });
        Send("W");
        EXPECT_EQ(Line(), model);
    }
}

TEST_F(SerialSimulatorTest, DirectoryAndListings) {
    // The "d" listing ends with "DONE", and shot 7 must appear in it exactly once.
    Send("d");
    std::vector<std::string> lines = LinesUntil("DONE");
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "#1");
    EXPECT_EQ(lines[1], "03/14/26 10:25:01");
    EXPECT_EQ(lines[3], "COMPANY=Sample Utility");
    EXPECT_EQ(lines.back(), "DONE");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "#7"), 1);

    Send("DIR\r");
    // The "DIR" and "TPD" listings end with an empty line, which is the stop mark given to
    // LinesUntil.
    lines = LinesUntil("");
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "SHOT NUMBER=001", "TEST=OPEN-CLOSE", "DATE=03/14/26", "TIME=10:25:01", "STATION=North Yard",
                         "CIRCUIT=Bay 1", "MFR=Sample Breakers", "MODEL=SB-145", "SHOT NUMBER=007", "TEST=CLOSE",
                         "DATE=03/14/26", "TIME=10:25:07", "STATION=North Yard", "CIRCUIT=Bay 7",
                         "MFR=Sample Breakers", "MODEL=SB-145", ""}));

    Send("TPD\r");
    lines = LinesUntil("");
    EXPECT_EQ(lines, (std::vector<std::string>{"TEST PLAN NUMBER=01", "TYPE=O-C", "MANUFACTURER=Sample Breakers",
                                               "COMMENT=Yard plan", ""}));
}

TEST_F(SerialSimulatorTest, TestDownloadSendsEachFrameAfterAckAndResendsAfterTwoNaks) {
    // Two frames go out with a bad check byte. Each is refused with two NAKs and resent once, so
    // naks is 4 and framesSent is the good frame count plus 2.
    With([](InstrumentSimulator& s) { s.faults.badCheckFrames = 2; });
    Send("007\r");
    std::vector<FrameBytes> frames = Frames();
    EXPECT_EQ(frames, *BuildShotFrames(MakeSampleShot(7, kClose)));
    // WaitFor is needed because the last ACK may still be on its way to the serving side when
    // Frames returns.
    EXPECT_TRUE(WaitFor([](InstrumentSimulator& s) { return !s.IsSendingShot(); }));
    With([&](InstrumentSimulator& s) {
        EXPECT_EQ(s.naks, 4);
        EXPECT_EQ(s.acks, static_cast<int>(frames.size()));
        EXPECT_EQ(s.framesSent, static_cast<int>(frames.size()) + 2);
        EXPECT_FALSE(s.IsSendingShot());
    });

    Send("123\r");  // a test the instrument does not hold: no answer
    char byte;
    // Nothing may arrive within 300 ms.
    EXPECT_EQ(com.Read(&byte, 1, 300), 0);
}

TEST_F(SerialSimulatorTest, PlanDownloadAndUpload) {
    // The plan's 256-byte record comes back as 512 hex characters and must equal plan 1 as
    // MakeInstrument filled it.
    Send("U01\r");
    Bytes plan;
    ASSERT_TRUE(ReadHexBytes(com, 256, plan));
    EXPECT_EQ(plan, sim.plans[0].record);

    // "D02" asks to upload plan 2. The simulator answers "GO\r\n", takes 256 bytes as hex (here
    // 255 - i, so 0xFF first and 0x00 last), replies "OK", and stores them as a second plan
    // numbered 2.
    Send("D02\r");
    char answer[4] = {};
    unsigned got = 0;
    ASSERT_EQ(com.ReadSome(answer, 4, &got), 1);
    ASSERT_EQ(got, 4u);
    EXPECT_EQ(std::string(answer, 4), "GO\r\n");
    Bytes uploaded(256);
    for (std::size_t i = 0; i < uploaded.size(); ++i) uploaded[i] = static_cast<std::uint8_t>(255 - i);
    Send(ToHexText(uploaded));
    ASSERT_EQ(com.Read(answer, 2, 3000), 1);
    EXPECT_EQ(std::string(answer, 2), "OK");
    With([&](InstrumentSimulator& s) {
        ASSERT_EQ(s.plans.size(), 2u);
        EXPECT_EQ(s.plans[1].number, 2);
        EXPECT_EQ(s.plans[1].record, uploaded);
    });

    // With refusePlanUpload set, the readiness answer starts with 'N' instead of "GO".
    With([](InstrumentSimulator& s) { s.faults.refusePlanUpload = true; });
    Send("D03\r");
    ASSERT_EQ(com.ReadSome(answer, 4, &got), 1);
    EXPECT_EQ(answer[0], 'N');
}

TEST_F(SerialSimulatorTest, OperateSendsTheShotAtOnceAndResendGivesItAgain) {
    // Before any operate there is no shot to resend.
    Send("RTR\r");
    EXPECT_EQ(Line(), "No shot stored");

    Send("RMT\r");
    // The seven-byte block here is 20 00 02 01 F4 00 64, which the expected shot below reads as
    // flags 0x20, type 2, and delays 0x01F4 = 500 and 0x0064 = 100. The reply opens straight with
    // the first frame, so its start byte's two hex characters are read here and Frames is told the
    // start is consumed.
    Send("20000201F40064");
    char answer[2];
    ASSERT_EQ(com.Read(answer, 2, 5000), 1);
    EXPECT_EQ(std::string(answer, 2), "01");  // the first frame's start byte as hex
    std::vector<FrameBytes> frames = Frames(true);
    // The last stored shot, recorded as the block asks: O-C, delays 500 and 100, flags 0x20.
    SimShot recorded = MakeSampleShot(7, kClose);
    recorded.header.testType = kOpenClose;
    recorded.header.delay1 = 500;
    recorded.header.delay2 = 100;
    recorded.header.rateFlags = 0x20;
    EXPECT_EQ(frames, *BuildShotFrames(recorded));
    With([](InstrumentSimulator& s) {
        ASSERT_EQ(s.operateBlocks.size(), 1u);
        EXPECT_EQ(s.operateBlocks[0], (Bytes{0x20, 0x00, 0x02, 0x01, 0xF4, 0x00, 0x64}));
    });

    // "RTR" now answers with a line holding "to Transmit", then the same frames again.
    Send("RTR\r");
    EXPECT_NE(Line().find("to Transmit"), std::string::npos);
    EXPECT_EQ(Frames(), frames);
}

TEST_F(SerialSimulatorTest, OperateWithStatusLinesOrTriggerError) {
    auto operate = [&] {
        Send("RMT\r");
        // The block 00 00 02 01 F4 01 F4 gives flags 0, type 2 and both delays 500.
        Send("00000201F401F4");
    };
    auto statusLine = [&] {  // two bytes, then up to the LF
        std::string line(2, '\0');
        if (com.Read(line.data(), 2, 5000) != 1) return std::string("<none>");
        // c starts at 0 only so that the loop is entered. The LF read last is appended too, so
        // each line ends in "\r\n".
        for (char c = 0; c != '\n' && com.Read(&c, 1, 5000) == 1;) line += c;
        return line;
    };
    // StatusThenShot sends two status lines and then the shot, whose first start byte is read
    // before Frames(true).
    With([](InstrumentSimulator& s) { s.operateAnswer = OperateAnswer::StatusThenShot; });
    operate();
    EXPECT_EQ(statusLine(), "Waiting for breaker\r\n");
    EXPECT_EQ(statusLine(), "Breaker operated\r\n");
    char answer[2];
    ASSERT_EQ(com.Read(answer, 2, 5000), 1);
    EXPECT_EQ(std::string(answer, 2), "01");
    EXPECT_FALSE(Frames(true).empty());

    // TriggerError sends only its status line.
    With([](InstrumentSimulator& s) { s.operateAnswer = OperateAnswer::TriggerError; });
    operate();
    EXPECT_EQ(statusLine(), "Trigger Error\r\n");
}

TEST_F(SerialSimulatorTest, SilenceAndACutLink) {
    // A silent simulator gives nothing to "B" within 300 ms.
    With([](InstrumentSimulator& s) { s.faults.silent = true; });
    Send("B\r");
    char answer[16];
    EXPECT_EQ(com.Read(answer, 4, 300), 0);

    With([](InstrumentSimulator& s) {
        s.faults.silent = false;
        // The link is cut after 10 bytes. Only the first 10 hex characters of the header control
        // frame arrive, the 16-byte read fails, and a later Send returns 0.
        s.faults.cutAfterBytes = 10;
    });
    Send("001\r");
    std::string partial(16, '\0');
    EXPECT_EQ(com.Read(partial.data(), 16, 1000), 0);
    EXPECT_EQ(partial.substr(0, 10), ToHexText(BuildControlFrame(kHeaderSection)).substr(0, 10));
    char ack = kAck;
    EXPECT_EQ(com.Send(&ack, 1), 0);  // the line is gone
}

// ---- USB: the simulator on the fake HID bus, CHidCom as the client

class HidSimulatorTest : public ::testing::Test {
protected:
    // bus is declared before instrument, so HidInstrument gets a built backend, and the client is
    // pointed at the same bus.
    HidSimulatorTest() : sim(MakeInstrument()), instrument(sim, bus) { hid.SetBackend(&bus); }

    std::string Line(const char* command) {
        // The command is set as pending and the answer line is read with a 5000 ms limit; a
        // failure gives "<no line>".
        hid.SetPendingCommand(command);
        char line[300];
        return hid.ReadLine(line, sizeof line, 5000) ? std::string(line) : std::string("<no line>");
    }

    // The fake clock is installed for the fixture's life through ScopedClock, which is declared
    // after it.
    platform::FakeClock clock{0};
    platform::ScopedClock useClock{clock};
    platform::ScopedScriptedUi ui;
    platform::FakeHidBackend bus;
    InstrumentSimulator sim;
    HidInstrument instrument;
    CHidCom hid;
};

TEST_F(HidSimulatorTest, ExchangesOverReports) {
    ASSERT_TRUE(hid.Open());
    EXPECT_EQ(Line("B"), "OK");
    EXPECT_EQ(Line("W"), "KR-5100 G3");

    // One bad frame brings two NAKs. Here the simulator is changed directly, without With.
    sim.faults.badCheckFrames = 1;
    hid.SetPendingCommand("001\r");
    std::vector<FrameBytes> frames = DownloadFrames(hid, [&](char byte) { hid.Write(&byte, 1); });
    EXPECT_EQ(frames, *BuildShotFrames(MakeSampleShot(1, kOpenClose)));
    EXPECT_EQ(sim.naks, 2);

    // Plan upload: 'G', the 512 characters in nine reports, then the answer.
    hid.SetPendingCommand("D05\r");
    char answer[4] = {};
    unsigned got = 0;
    ASSERT_EQ(hid.ReadUntilDone(answer, 4, &got), 1);
    EXPECT_EQ(std::string(answer, got), "GO\r\n");
    Bytes uploaded(256, 0x3C);
    std::string hex = ToHexText(uploaded);
    // The 512 hex characters must go out in nine reports. Counting the device's written reports
    // before and after isolates those of this one Write.
    std::size_t reportsBefore = instrument.Device().writtenReports.size();
    ASSERT_EQ(hid.Write(hex.data(), static_cast<int>(hex.size())), 1);
    EXPECT_EQ(instrument.Device().writtenReports.size() - reportsBefore, 9u);
    ASSERT_EQ(hid.ReadUntilDone(answer, 2, &got), 1);
    EXPECT_EQ(std::string(answer, got), "OK");
    EXPECT_EQ(sim.plans.back().record, uploaded);

    // Cutting after 0 bytes unplugs the device, so the next exchange finds no line.
    sim.faults.cutAfterBytes = 0;
    EXPECT_EQ(Line("W"), "<no line>");
    EXPECT_FALSE(instrument.Device().plugged);
}

}  // namespace
}  // namespace testsupport
