// A second hand's probe of both simulators: every answer is read back with a
// frame reader written here from the frame layout (check byte, control-frame
// rule, run coding of each channel class by each instrument), and compared
// with what was served or with bytes written out by hand.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/link/hcHidCom.h"
#include "platform/clock/clock.h"
#include "platform/hid/fake_hid.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/timer_simulator/timer_transports.h"

namespace testsupport {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Samples = std::vector<std::uint16_t>;

// Raw ACK and ESC bytes. ESC is what ends the timer's transducer stream.
constexpr char kAck = 0x06;
constexpr char kEsc = 0x1B;

// ---- An independent reader of the frame stream

int HexDigit(char c) {
    // Gives the value of one hex digit in either case, or -1, which ReadShot treats as the end of
    // usable text.
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Which instrument reads the stream: the timer codes channels 99 and 100 as
// contacts, the G3 instruments with the 254 mark.
enum class Reader { Instrument, Timer };

// Codes 28-33, 251 and 252 carry 16-bit little-endian words, decoded with word runs.
bool Wide(int code) { return (code >= 28 && code <= 33) || code == 251 || code == 252; }
// Codes 25-27 and 96-98 use the 254-marked byte runs for both readers. Codes 99 and 100 use them
// only for Reader::Instrument.
bool Marked(int code, Reader reader) {
    if ((code >= 25 && code <= 27) || (code >= 96 && code <= 98)) return true;
    return reader == Reader::Instrument && (code == 99 || code == 100);
}

// ok is false only through Failed, with fault naming the first problem found. Header and plan hold
// their frames' payloads as received.
struct Received {
    bool ok = true;
    std::string fault;
    Bytes header, plan;
    std::vector<std::pair<int, Samples>> channels;  // in order of their start frames
};

Received Failed(std::string why) {
    Received got;
    got.ok = false;
    got.fault = std::move(why);
    return got;
}

// Takes whole frames from the hex text in `text` (blanks and line ends
// skipped) and feeds each acknowledgement back through `ack`, whose answer is
// appended to `text`. The shot's test type decides the word runs.
template <typename Ack>
Received ReadShot(std::string text, Reader reader, Ack ack) {
    Received got;
    std::size_t at = 0;
    // Takes two hex digits, skipping any byte up to and including ' ' before each one; "0 1" gives
    // 0x01. A non-hex character or the end of text fails the call.
    auto takeByte = [&](std::uint8_t& byte) {
        int digits[2];
        for (int& d : digits) {
            while (at < text.size() && static_cast<unsigned char>(text[at]) <= ' ') ++at;
            if (at >= text.size()) return false;
            d = HexDigit(text[at++]);
            if (d < 0) return false;
        }
        byte = static_cast<std::uint8_t>(digits[0] << 4 | digits[1]);
        return true;
    };
    // section is the code from the last control frame, -1 before any. testType stays 0 until a
    // header frame is read.
    int section = -1;
    int testType = 0;
    // The 10000-frame cap ends a stream that never sends an end frame.
    for (int frames = 0; frames < 10000; ++frames) {
        // The 6-byte head comes first; its little-endian length then sets the frame to length + 2
        // bytes.
        Bytes f(6);
        for (auto& b : f)
            if (!takeByte(b)) return Failed("stream ended inside a frame head");
        if (f[0] != 0x01 || f[1] != 0xFF) return Failed("frame start not 01 FF");
        const std::size_t length = f[2] | f[3] << 8;
        if (length < 5) return Failed("length below 5");
        f.resize(length + 2);
        for (std::size_t i = 6; i < f.size(); ++i)
            if (!takeByte(f[i])) return Failed("stream ended inside a frame");
        // Sum and XOR both start from the two length bytes and run over offsets 4 to length - 2,
        // and the check is XOR ^ sum. For channel 10's control frame 07 00 0A 3A, sum is 0x4B, XOR
        // 0x37 and check 0x7C.
        std::uint8_t sum = static_cast<std::uint8_t>(f[2] + f[3]), x = f[2] ^ f[3];
        for (std::size_t i = 4; i < length - 1; ++i) {
            sum = static_cast<std::uint8_t>(sum + f[i]);
            x ^= f[i];
        }
        if (f[length - 1] != (x ^ sum)) return Failed("check byte");
        // Every good frame is acknowledged before it is read, control and end frames included. The
        // answer is appended to text so the loop runs on into the next frame.
        text += ack();
        // The payload runs from offset 4 up to the check byte; the two bytes after the check are
        // not part of it.
        const Bytes payload(f.begin() + 4, f.begin() + static_cast<std::ptrdiff_t>(length - 1));
        // A length-7 frame whose second payload byte is ':' is a control frame whatever its first
        // byte. 255 ends the shot, 254 opens the header, 253 the plan, and any lower code starts a
        // new channel.
        if (length == 7 && f[5] == ':') {
            if (f[4] == 255) return got;
            section = f[4];
            if (section < 253) got.channels.push_back({section, {}});
            continue;
        }
        if (section == 254) {
            got.header = payload;
            // The test type is header byte 160. It only changes how word channels are read.
            if (payload.size() > 160) testType = payload[160];
            continue;
        }
        if (section == 253) {
            got.plan = payload;
            continue;
        }
        // A data frame in no section, or in one that started no channel, fails the read.
        if (got.channels.empty()) return Failed("data before any channel");
        Samples& s = got.channels.back().second;
        const int code = section;
        // Code 250 is a raw block: the payload bytes are the samples as they stand.
        if (code == 250) {
            s.assign(payload.begin(), payload.end());
        } else if (Wide(code)) {
            // The run mark is a high byte of 0 for codes 28-33 and 254 for 251 and 252. A word
            // with that high byte starts a run: its low byte is the count and the next word the
            // value, so for code 28 the words 0x0003, 0x1234 give three samples of 0x1234. With
            // test type 5 no runs are read.
            const int mark = code <= 33 ? 0 : 254;
            Samples words;
            // An odd last byte is dropped.
            for (std::size_t i = 0; i + 1 < payload.size(); i += 2) words.push_back(payload[i] | payload[i + 1] << 8);
            Samples out;
            for (std::size_t i = 0; i < words.size(); ++i) {
                if (testType != 5 && (words[i] >> 8) == mark) {
                    // A mark word with no word after it is skipped without output.
                    if (i + 1 < words.size()) out.insert(out.end(), words[i] & 0xFF, words[i + 1]);
                    ++i;
                } else {
                    out.push_back(words[i]);
                }
            }
            s = out;  // each 16-bit frame writes from the start of the buffer
        } else if (Marked(code, reader)) {
            // The triple 254, count, value gives count copies of value, so FE 14 05 gives twenty
            // 5s. A 254 among the last two bytes is kept as a sample.
            for (std::size_t i = 0; i < payload.size(); ++i) {
                if (payload[i] == 254 && i + 2 < payload.size()) {
                    s.insert(s.end(), payload[i + 1], payload[i + 2]);
                    i += 2;
                } else {
                    s.push_back(payload[i]);
                }
            }
        } else {
            // 1 n gives n zeros, 3 n gives n samples of 0xFF, and 2 n v gives n copies of v. Any
            // other byte is a sample as it stands, so 03 02 09 gives FF FF 09.
            for (std::size_t i = 0; i < payload.size(); ++i) {
                const std::uint8_t b = payload[i];
                if ((b == 1 || b == 3) && i + 1 < payload.size()) {
                    s.insert(s.end(), payload[i + 1], b == 1 ? 0 : 0xFF);
                    i += 1;
                } else if (b == 2 && i + 2 < payload.size()) {
                    s.insert(s.end(), payload[i + 1], payload[i + 2]);
                    i += 2;
                } else {
                    s.push_back(b);
                }
            }
        }
    }
    return Failed("no end frame");
}

// Sends the command, then each ACK to the same simulator; the timer is always read with
// Reader::Timer.
Received Download(InstrumentSimulator& sim, Reader reader, const std::string& command) {
    return ReadShot(sim.Receive(command), reader, [&] { return sim.Receive(std::string(1, kAck)); });
}
Received Download(TimerSimulator& sim, const std::string& command) {
    return ReadShot(sim.Receive(command), Reader::Timer, [&] { return sim.Receive(std::string(1, kAck)); });
}

// Builds a one-channel shot numbered 7, so "007\r" fetches it.
SimShot ShotWith(std::uint8_t code, Samples samples, std::uint8_t testType = kOpenClose) {
    SimShot shot;
    shot.number = 7;
    shot.header.testType = testType;
    shot.channels.push_back({code, std::move(samples)});
    return shot;
}

Samples Repeat(std::size_t n, std::uint16_t v) { return Samples(n, v); }
// n samples alternating between a and b: no runs, one payload byte each.
Samples Alternate(std::size_t n, std::uint16_t a, std::uint16_t b) {
    Samples s;
    for (std::size_t i = 0; i < n; ++i) s.push_back(i % 2 ? b : a);
    return s;
}
// Concatenates the parts in order.
Samples Join(std::initializer_list<Samples> parts) {
    Samples all;
    for (const Samples& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// ---- Channels of every coding, served and read back by each instrument's rules

struct ChannelRow {
    // name also becomes the generated test's name.
    const char* name;
    std::uint8_t code;
    Samples samples;
    std::uint8_t testType = kOpenClose;
};

class ChannelRoundTrip : public ::testing::TestWithParam<ChannelRow> {};

// The same shot is served by the G3 simulator and by the timer, and each stream is decoded with
// that instrument's reader. Both must give back one channel with its code and samples unchanged.
TEST_P(ChannelRoundTrip, BothInstrumentsServeWhatTheirReaderDecodes) {
    const ChannelRow& row = GetParam();
    InstrumentSimulator g3;
    g3.shots.push_back(ShotWith(row.code, row.samples, row.testType));
    Received byG3 = Download(g3, Reader::Instrument, "007\r");
    ASSERT_TRUE(byG3.ok) << byG3.fault;
    ASSERT_EQ(byG3.channels.size(), 1u);
    EXPECT_EQ(byG3.channels[0].first, row.code);
    EXPECT_EQ(byG3.channels[0].second, row.samples) << "G3 instrument";

    TimerSimulator timer;
    timer.instrument.shots.push_back(ShotWith(row.code, row.samples, row.testType));
    Received byTimer = Download(timer, "007\r");
    ASSERT_TRUE(byTimer.ok) << byTimer.fault;
    ASSERT_EQ(byTimer.channels.size(), 1u);
    EXPECT_EQ(byTimer.channels[0].first, row.code);
    EXPECT_EQ(byTimer.channels[0].second, row.samples) << "timer";
}

// Mixes values that the readers treat as run markers (1, 2, 3, 254), the ':' byte 58, and the
// ASCII ACK and NAK codes 6 and 21, both singly and in pairs.
const Samples kByteSpecials = {0, 1, 2, 3, 254, 255, 0, 0, 1, 1, 2, 2, 3, 3, 254, 254, 255, 255, 58, 6, 21};

INSTANTIATE_TEST_SUITE_P(
    Codings, ChannelRoundTrip,
    ::testing::Values(
        ChannelRow{"contact_specials", 1, kByteSpecials},
        ChannelRow{"contact_runs", 24, Join({Repeat(300, 0), Repeat(7, 255), Repeat(6, 9), Repeat(256, 2)})},
        ChannelRow{"voltage_specials", 25, kByteSpecials},
        ChannelRow{"voltage_runs", 27, Join({Repeat(600, 128), Repeat(5, 254)})},
        ChannelRow{"current_specials", 96, kByteSpecials},
        ChannelRow{"ch98_specials", 98, kByteSpecials},
        ChannelRow{"ch99_specials", 99, kByteSpecials},
        ChannelRow{"ch99_run_of_20", 99, Repeat(20, 5)},
        ChannelRow{"ch99_single_254", 99, {254}},
        ChannelRow{"ch99_single_1", 99, {1}},
        ChannelRow{"ch100_specials", 100, kByteSpecials},
        ChannelRow{"ch100_runs", 100, Join({Repeat(20, 0), Repeat(20, 255), Repeat(20, 254), Repeat(20, 2)})},
        ChannelRow{"ch100_single_3", 100, {3}},
        ChannelRow{"other_code_specials", 60, kByteSpecials},
        ChannelRow{"travel_words", 28, {0x0005, 0x8000, 0x8000, 0x8000, 0x8000, 0x00FF, 0x0100, 0x0000, 0xFFFF}},
        ChannelRow{"travel_slow_close", 33, {0x0005, 0x8000, 0x0000, 0x00FF, 0x0005}, kSlowClose},
        ChannelRow{"wide_251", 251, {0xFE05, 0x1234, 0xFEFE, 0xFEFE, 0xFEFE, 0xFEFE, 0x0005}},
        ChannelRow{"wide_252_slow_close", 252, {0xFE05, 0x0001}, kSlowClose},
        ChannelRow{"raw_block", 250, {1, 2, 3, 254, 255, 0, 58}},
        ChannelRow{"single_sample_contact", 1, {7}},
        ChannelRow{"single_sample_voltage", 25, {254}},
        // A data frame of two payload bytes whose second is ':' is read as a
        // control frame: the sender must never send one.
        ChannelRow{"contact_two_bytes_colon_not_a_channel_start", 1, {5, 58}},
        ChannelRow{"voltage_two_bytes_colon_not_a_channel_start", 25, {9, 58}},
        ChannelRow{"travel_word_ending_colon_not_a_channel_start", 28, {0x3A05}},
        ChannelRow{"wide_word_ending_colon_not_a_channel_start", 251, {0x3A01}},
        ChannelRow{"slow_close_travel_word_ending_colon_not_a_channel_start", 28, {0x3A05}, kSlowClose},
        ChannelRow{"ch99_two_bytes_colon_not_a_channel_start", 99, {5, 58}},
        ChannelRow{"contact_58_zeros_not_a_channel_start", 1, Repeat(58, 0)},
        ChannelRow{"contact_58_ff_not_a_channel_start", 3, Repeat(58, 255)},
        ChannelRow{"contact_colon_pair_not_a_channel_start", 58, {58, 58}},
        ChannelRow{"contact_last_frame_two_bytes_colon_not_a_channel_start", 2,
                   Join({Alternate(1024, 7, 8), {5, 58}})},
        ChannelRow{"voltage_last_frame_two_bytes_colon_not_a_channel_start", 26,
                   Join({Alternate(1024, 7, 8), {9, 58}})}),
    [](const auto& info) { return std::string(info.param.name); });

// A raw block goes in one frame that holds the block as it stands: two bytes
// ending in ':' would be a control frame, so neither simulator sends the shot.
TEST(RawBlock, TwoBytesEndingInColonAreNotSent) {
    // The raw block {0x10, 0x3A} would make a length-7 frame with ':' second, so both simulators
    // return nothing for "007\r". Three bytes make a length-8 frame that reads back normally.
    InstrumentSimulator g3;
    g3.shots.push_back(ShotWith(250, {0x10, 0x3A}, kScr));
    EXPECT_EQ(g3.Receive("007\r"), "");
    TimerSimulator timer;
    timer.instrument.shots.push_back(ShotWith(250, {0x10, 0x3A}, kScr));
    EXPECT_EQ(timer.Receive("007\r"), "");
    // One byte more and it is an ordinary data frame.
    InstrumentSimulator longer;
    longer.shots.push_back(ShotWith(250, {0x10, 0x3A, 0x00}, kScr));
    Received got = Download(longer, Reader::Instrument, "007\r");
    ASSERT_TRUE(got.ok) << got.fault;
    ASSERT_EQ(got.channels.size(), 1u);
    EXPECT_EQ(got.channels[0].second, (Samples{0x10, 0x3A, 0x00}));
}

// ---- Frames written out by hand

TEST(HandWrittenFrames, ControlFramesAndChannel99InEachCoding) {
    // Control frame of channel 32: seed S = X = 7; S = 0x61, X = 0x1D; check 0x7C.
    InstrumentSimulator g3;
    // Channel 32 is used so its control frame can be matched against the worked check below.
    g3.shots.push_back(ShotWith(32, {0x8000}));
    std::string all = g3.Receive("007\r");
    // Keeps sending ACKs, up to ten, until the end frame's head appears.
    for (int i = 0; i < 10 && all.find("01FF0700FF3A") == std::string::npos; ++i) all += g3.Receive("\x06");
    // Each control frame is 18 hex characters: a 12-character head, the check, and four zeros. For
    // section 254, sum 0x3F and XOR 0xC3 give check 0xFC.
    EXPECT_EQ(all.substr(0, 18), "01FF0700FE3AFC0000");  // header section: check 0xFC
    EXPECT_NE(all.find("01FF0700FD3AFE0000"), std::string::npos);  // plan section: S=0x3E, X=0xC0
    EXPECT_NE(all.find("01FF0700203A7C0000"), std::string::npos);
    EXPECT_NE(all.find("01FF0700FF3A820000"), std::string::npos);  // end: S=0x40, X=0xC2

    // Channel 99, twenty samples of 5: FE 14 05 on the G3 (check: S=0x1F,
    // X=0xE7, 0xF8), 02 14 05 on the timer (S=0x23, X=0x1B, 0x38).
    InstrumentSimulator g3b;
    // The same twenty 5s on channel 99 come out as a 254-marked run from the G3 and as a 02 run
    // from the timer.
    g3b.shots.push_back(ShotWith(99, Repeat(20, 5)));
    std::string g3Text = g3b.Receive("007\r");
    for (int i = 0; i < 8; ++i) g3Text += g3b.Receive("\x06");
    EXPECT_NE(g3Text.find("01FF0700633A"), std::string::npos);
    EXPECT_NE(g3Text.find("01FF0800FE1405F80000"), std::string::npos);

    TimerSimulator timer;
    timer.instrument.shots.push_back(ShotWith(99, Repeat(20, 5)));
    std::string timerText = timer.Receive("007\r");
    for (int i = 0; i < 8; ++i) timerText += timer.Receive("\x06");
    EXPECT_NE(timerText.find("01FF0800021405380000"), std::string::npos);
}

// ---- Listings

TEST(Listings, TestListingNamesEveryTypeInOneWordAndPadsNumbers) {
    TimerSimulator timer;
    // Seven shots numbered 3 to 9 with test types 0 to 6 and the same date, time and texts. The
    // first entry shows each date and time field padded to two digits.
    for (std::uint8_t type = 0; type <= 6; ++type) {
        SimShot shot = ShotWith(1, {0});
        shot.number = 3 + type;
        shot.header.testType = type;
        shot.header.month = 2;
        shot.header.day = 9;
        shot.header.year = 26;
        shot.header.hour = 7;
        shot.header.minute = 5;
        shot.header.second = 3;
        shot.header.texts[kStation] = "NORTH";
        shot.header.texts[kCircuit] = "C12";
        shot.header.texts[kManufacturer] = "ACME";
        shot.header.texts[kModel] = "SB-145";
        timer.instrument.shots.push_back(shot);
    }
    const std::string listing = timer.Receive("DIR\r");
    // Everything before the second entry must be exactly the first shot's eight lines.
    EXPECT_EQ(listing.substr(0, listing.find("SHOT NUMBER=004")),
              "SHOT NUMBER=003\r\nTEST=OPEN\r\nDATE=02/09/26\r\nTIME=07:05:03\r\nSTATION=NORTH\r\n"
              "CIRCUIT=C12\r\nMFR=ACME\r\nMODEL=SB-145\r\n");
    const char* firstFive[] = {"OPEN", "CLOSE", "OPEN-CLOSE", "CLOSE-OPEN", "OPEN-CLOSE-OPEN"};
    std::vector<std::string> types;
    // Collects the text after each "TEST=" up to its CR.
    for (std::size_t at = listing.find("TEST="); at != std::string::npos; at = listing.find("TEST=", at + 1))
        types.push_back(listing.substr(at + 5, listing.find('\r', at) - at - 5));
    ASSERT_EQ(types.size(), 7u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(types[i], firstFive[i]);
    for (const std::string& t : types) {
        EXPECT_FALSE(t.empty());
        EXPECT_EQ(t.find(' '), std::string::npos) << t;  // the timer's reader takes one word
    }
    // Types 5 and 6 are not named here, but they must differ from each other.
    EXPECT_NE(types[5], types[6]);
    // The listing ends with an empty line.
    EXPECT_EQ(listing.substr(listing.size() - 4), "\r\n\r\n");
}

// ---- Plan upload, download and listing, on each simulator

template <typename Send>
void PlanRoundTrip(Send send) {
    Bytes record(256);
    // Each record byte is i * 13 + 1 truncated, so byte 1 is 14. Three 20-byte text fields at 72,
    // 92 and 112 are zeroed and then written.
    for (std::size_t i = 0; i < record.size(); ++i) record[i] = static_cast<std::uint8_t>(i * 13 + 1);
    auto put = [&](std::size_t at, std::string_view text) {
        std::fill_n(record.begin() + static_cast<std::ptrdiff_t>(at), 20, 0);
        std::copy(text.begin(), text.end(), record.begin() + static_cast<std::ptrdiff_t>(at));
    };
    put(72, "SB-145");
    put(92, "Acme Breakers");
    put(112, "Yard plan");
    std::string hex;
    static const char kDigits[] = "0123456789ABCDEF";
    // Two uppercase hex digits per byte; the later download must return exactly this text.
    for (std::uint8_t b : record) (hex += kDigits[b >> 4]) += kDigits[b & 15];

    // The steps run in order: "D05" readiness, the hex upload and its 2-character answer, "U05"
    // returning the same hex, and a "TPD" listing with plan 5's manufacturer and comment after its
    // number line.
    const std::string ready = send("D05\r");
    ASSERT_EQ(ready.size(), 4u) << ready;  // the timer reads four bytes
    EXPECT_EQ(ready[0], 'G');
    EXPECT_EQ(send(hex).size(), 2u);
    EXPECT_EQ(send("U05\r"), hex);
    const std::string listing = send("TPD\r");
    const std::size_t row = listing.find("TEST PLAN NUMBER=05\r\n");
    ASSERT_NE(row, std::string::npos) << listing;
    EXPECT_NE(listing.find("MANUFACTURER=Acme Breakers\r\n", row), std::string::npos) << listing;
    EXPECT_NE(listing.find("COMMENT=Yard plan\r\n", row), std::string::npos) << listing;
    EXPECT_EQ(listing.substr(listing.size() - 4), "\r\n\r\n");
}

TEST(PlanTransfer, UploadDownloadAndListingAgreeOnBothSimulators) {
    InstrumentSimulator g3;
    // The same steps run on each simulator, with Receive as the only path in.
    PlanRoundTrip([&](std::string_view bytes) { return g3.Receive(bytes); });
    TimerSimulator timer;
    PlanRoundTrip([&](std::string_view bytes) { return timer.Receive(bytes); });
}

// ---- Operate: the served header takes the block's type, delays and flags

template <typename Sim>
void OperateServesTheBlock(Sim& sim, InstrumentSimulator& instrument, Reader reader, const char* block,
                           std::uint8_t flags, std::uint8_t type, std::uint16_t delay1, std::uint16_t delay2) {
    // The stored shot has delays of 300 and flags 0, so the block's values must show in the served
    // header in their place.
    SimShot stored = ShotWith(1, {0, 0, 255});
    stored.header.testType = kOpen;
    stored.header.delay1 = 300;
    stored.header.delay2 = 300;
    stored.header.rateFlags = 0;
    instrument.shots.push_back(stored);
    std::string answer = sim.Receive("RMT\r");
    answer += sim.Receive(block);
    ASSERT_GE(answer.size(), 2u);
    // The reply opens with the first frame's hex, so ReadShot can take it whole.
    EXPECT_EQ(answer.substr(0, 2), "01");  // '0' and the second character of the first frame's 0x01
    Received got = ReadShot(answer, reader, [&] { return sim.Receive(std::string(1, kAck)); });
    ASSERT_TRUE(got.ok) << got.fault;
    ASSERT_GE(got.header.size(), 161u);
    // As read here, header bytes 154-155 hold delay2 and 156-157 delay1, little-endian, with 158
    // the flags and 160 the type. The block gives flags, 00, type, then delay1 and delay2
    // big-endian: F2 00 02 00 28 01 F4 is flags 0xF2, type 2, delays 40 and 500.
    EXPECT_EQ(got.header[154] | got.header[155] << 8, delay2);
    EXPECT_EQ(got.header[156] | got.header[157] << 8, delay1);
    EXPECT_EQ(got.header[158], flags);
    EXPECT_EQ(got.header[160], type);
    // "RTR\r": a line holding "to Transmit", then the same shot's frames.
    std::string resend = sim.Receive("RTR\r");
    // The resend answer is one line first, with the frames after its LF.
    const std::size_t lineEnd = resend.find('\n');
    ASSERT_NE(lineEnd, std::string::npos);
    EXPECT_NE(resend.substr(0, lineEnd).find("to Transmit"), std::string::npos);
    Received again = ReadShot(resend.substr(lineEnd + 1), reader, [&] { return sim.Receive(std::string(1, kAck)); });
    ASSERT_TRUE(again.ok) << again.fault;
    EXPECT_EQ(again.header, got.header);
    EXPECT_EQ(again.channels, got.channels);
}

TEST(Operate, ServedHeaderTakesTheBlock) {
    // O-C, 40 ms, 10-second window, internal trigger, resistor < 1000 ohms.
    InstrumentSimulator g3;
    OperateServesTheBlock(g3, g3, Reader::Instrument, "F20002002801F4", 0xF2, 2, 40, 500);
    TimerSimulator timer;
    // B1 00 04 00 96 01 5E gives flags 0xB1, type 4, and delays 0x0096 = 150 and 0x015E = 350.
    OperateServesTheBlock(timer, timer.instrument, Reader::Timer, "B100040096015E", 0xB1, 4, 150, 350);
    TimerSimulator scr;
    OperateServesTheBlock(scr, scr.instrument, Reader::Timer, "A00006006401F4", 0xA0, 6, 100, 500);
}

// ---- The timer's own exchanges

TEST(TimerOwn, TransducerStreamRunsUntilEsc) {
    TimerSimulator timer;
    // Each record is "n=", two raw bytes and a CR.
    const std::string one = std::string("1=") + '\x80' + '\x12' + '\r';
    const std::string two = std::string("2=") + '\x7F' + '\xF0' + '\r';
    timer.transducerRecords = {one, two};
    EXPECT_EQ(timer.Receive("TRV\r"), one + two);
    // While the stream runs, each Idle call gives both records again. ESC stops it with no reply,
    // and Idle is then empty.
    for (int round = 0; round < 3; ++round) EXPECT_EQ(timer.Idle(), one + two);
    EXPECT_EQ(timer.Receive(std::string(1, kEsc)), "");
    EXPECT_EQ(timer.Idle(), "");
}

// Contact frames by hand: control frame 01 FF 07 00 n 3A + check, then after
// ACK the data frame 01 FF 09 00 13 FF 64 level + check.
std::string ContactControl(int contact) {
    // Sum and XOR are seeded with the length byte 7 (the zero high byte adds nothing) and run over
    // the contact number and ':'.
    const std::uint8_t sum = static_cast<std::uint8_t>(7 + contact + 0x3A), x = 7 ^ contact ^ 0x3A;
    char text[32];
    std::snprintf(text, sizeof text, "01FF0700%02X3A%02X0000", contact, x ^ sum);
    return text;
}
std::string ContactData(std::uint8_t level) {
    // The data frame has length 9 and payload 13 FF 64 level. For level 0x80, sum 0xFF and XOR
    // 0x01 give check 0xFE.
    const std::uint8_t sum = static_cast<std::uint8_t>(9 + 0x13 + 0xFF + 0x64 + level),
                       x = 9 ^ 0x13 ^ 0xFF ^ 0x64 ^ level;
    char text[32];
    std::snprintf(text, sizeof text, "01FF090013FF64%02X%02X0000", level, x ^ sum);
    return text;
}

TEST(TimerOwn, HandWrittenContactFrames) {
    EXPECT_EQ(ContactControl(10), "01FF07000A3A7C0000");  // S=0x4B X=0x37
    EXPECT_EQ(ContactData(0x80), "01FF090013FF6480FE0000");
}

class UsbTimer : public ::testing::Test {
protected:
    // Member order matters: device is built by PlugTimerHid from timer and bus, both declared
    // before it.
    UsbTimer() { hid.SetBackend(&bus); }
    std::string ReadHex(std::size_t chars) {
        std::string text(chars, '\0');
        return hid.Read(text.data(), static_cast<int>(chars), 1000) == 1 ? text : std::string("<none>");
    }
    platform::FakeClock clock{0};
    platform::ScopedClock useClock{clock};
    platform::ScopedScriptedUi ui;
    platform::FakeHidBackend bus;
    TimerSimulator timer;
    platform::FakeHidDevice& device = PlugTimerHid(timer, bus);
    CHidCom hid;
};

TEST_F(UsbTimer, TwelveContactsOverUsb) {
    timer.contactCount = 12;
    // Contact n gets level n * 20, from 20 up to 240.
    for (int i = 1; i <= 12; ++i) timer.contactLevels.push_back(static_cast<std::uint8_t>(i * 20));
    ASSERT_TRUE(hid.Open());
    ASSERT_EQ(hid.Write("TCB\r", 4), 1);
    for (int contact = 1; contact <= 12; ++contact) {
        // Contacts 10 to 12 go as 'X', a zero byte, the raw contact number and CR. Contacts 1 to 9
        // are overwritten as "X0n\r" with two hex digits.
        char command[8] = {'X', 0, static_cast<char>(contact), '\r'};
        if (contact <= 9) std::snprintf(command, sizeof command, "X%02X\r", contact);
        ASSERT_EQ(hid.Write(command, 4), 1);
        // A control frame is 18 hex characters and a data frame 22. Each is acknowledged before
        // the next is read.
        EXPECT_EQ(ReadHex(18), ContactControl(contact)) << contact;
        ASSERT_EQ(hid.Write(&kAck, 1), 1);
        EXPECT_EQ(ReadHex(22), ContactData(static_cast<std::uint8_t>(contact * 20))) << contact;
        ASSERT_EQ(hid.Write(&kAck, 1), 1);
    }
}

TEST_F(UsbTimer, TransducerStreamGoesOnOverUsbUntilEsc) {
    const std::string record = std::string("3=") + '\x81' + '\x02' + '\r';
    timer.transducerRecords = {record};
    ASSERT_TRUE(hid.Open());
    ASSERT_EQ(hid.Write("TRV\r", 4), 1);
    std::string got;
    // Each 5-byte read must bring exactly one whole record.
    for (int i = 0; i < 4; ++i) {
        char bytes[5];
        ASSERT_EQ(hid.Read(bytes, 5, 1000), 1) << i;
        got.append(bytes, 5);
    }
    EXPECT_EQ(got, record + record + record + record);
    ASSERT_EQ(hid.Write(&kEsc, 1), 1);
    // After ESC, input already queued is purged, so the 300 ms read shows that nothing more is
    // sent.
    hid.PurgeInput();
    char byte = 0;
    EXPECT_EQ(hid.Read(&byte, 1, 300), 0);
}

// A command split after its zero byte still names contact 10 on the serial line.
TEST(TimerOwn, ContactCommandSplitAfterItsZeroByte) {
    TimerSimulator timer;
    // The zero byte arrives alone, and the number 0x0A with its CR comes in a second Receive. The
    // answer must still be contact 10's control frame.
    std::string answer = timer.Receive(std::string("X\0", 2));
    answer += timer.Receive("\x0a\r");
    EXPECT_EQ(answer, ContactControl(10));
}

}  // namespace
}  // namespace testsupport
