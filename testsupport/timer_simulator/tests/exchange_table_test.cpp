// Every exchange of the two instruments, byte for byte: what each simulator
// answers to each command, over the simulator itself, a serial line (a
// pseudo-terminal) and USB (the fake HID bus), compared with bytes written out
// here by hand from the frame layout, the listing formats and the commands'
// answers. Nothing expected is made by the simulator's own frame builder, so
// a simulator that codes a channel, a listing or an answer wrongly fails here
// before a program's link test can pass against it.

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/link/hcHidCom.h"
#include "platform/hid/fake_hid.h"
#include "testsupport/simulator/hid_instrument.h"
#include "testsupport/simulator/instrument_simulator.h"
#include "testsupport/simulator/pty_instrument.h"
#include "testsupport/timer_simulator/timer_simulator.h"
#include "testsupport/timer_simulator/timer_transports.h"

namespace testsupport {
namespace {

// ---- bytes written out by hand

// 'F' repeated: n bytes of 0xFF as hex text.
std::string Ff(std::size_t bytes) { return std::string(2 * bytes, 'F'); }
std::string Zeros(std::size_t bytes) { return std::string(2 * bytes, '0'); }

// Upper-case hex of plain text, one pair of figures a character.
std::string HexOf(const std::string& text) {
    static const char kFigures[] = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char c : text) {
        hex += kFigures[c >> 4];
        hex += kFigures[c & 15];
    }
    return hex;
}

// Control frames: 01 FF, length 7, the code and ':', the check byte
// ((7 + code + 58) mod 256 XOR (7 ^ code ^ 58)), two further bytes 0.
const std::string kHeaderStart = "01FF0700FE3AFC0000";
const std::string kPlanStart = "01FF0700FD3AFE0000";
const std::string kEndOfShot = "01FF0700FF3A820000";
const std::string kContact1Start = "01FF0700013A7E0000";
const std::string kChannel99Start = "01FF0700633AFA0000";
const std::string kChannel100Start = "01FF0700643AFC0000";

// The header frame of the table's shot: length 167; 8 bytes not read; BCD
// 03/14/26 10:25:07; seven 20-byte texts padded with 0xFF (station "North",
// circuit "Bay 2"); delay2 and delay1 low byte first; rate flags, header
// flags 0, test type, one byte 0; the check byte; two bytes 0.
std::string HeaderFrame(const std::string& delays, const std::string& rateFlags, const std::string& type,
                        const std::string& check) {
    return "01FFA700" + Zeros(8) + "031426102507" + Ff(20) + HexOf("North") + Ff(15) + HexOf("Bay 2") + Ff(15) +
           Ff(80) + delays + rateFlags + "00" + type + "00" + check + "0000";
}
// As stored: delay2 300 (2C 01), delay1 500 (F4 01), rate flags 0x80, O-C.
const std::string kStoredHeader = HeaderFrame("2C01F401", "80", "02", "42");
// As the block B3 00 03 01 2C 00 96 asks: delay2 150, delay1 300, flags 0xB3, C-O.
const std::string kOperateBlock = "B30003012C0096";
const std::string kOperatedHeader = HeaderFrame("96002C01", "B3", "03", "38");
// The plan frame: length 261 (05 01), 256 bytes 0, check byte 02.
const std::string kPlanFrame = "01FF0501" + Zeros(256) + "020000";

// Contact 1: five 0xFF, three 0, one 7 -> 03 05, 01 03, 07.
const std::string kContact1Data = "01FF0A000305010307140000";
// Channel 99: four 0, four 200, one 5. Channel 100: 1, 1, 254.
// The G3-series instruments: runs of 254 count value; 254 itself as a run.
const std::string kChannel99Marked = "01FF0C00FE0400FE04C8051C0000";
const std::string kChannel100Marked = "01FF0A000101FE01FE020000";
// The timer, by the contact rules: 01 count zeros; 02 count value; 1 to 3 only as runs.
const std::string kChannel99Contact = "01FF0B0001040204C805260000";
const std::string kChannel100Contact = "01FF0900020201FEFA0000";

SimShot TableShot() {
    SimShot shot;
    shot.number = 7;
    SimShotHeader& h = shot.header;
    h.month = 3, h.day = 14, h.year = 26, h.hour = 10, h.minute = 25, h.second = 7;
    h.texts[kStation] = "North";
    h.texts[kCircuit] = "Bay 2";
    h.delay1 = 500;
    h.delay2 = 300;
    h.rateFlags = 0x80;
    h.testType = kOpenClose;
    shot.channels = {{1, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 7}},
                     {99, {0, 0, 0, 0, 200, 200, 200, 200, 5}},
                     {100, {1, 1, 254}}};
    return shot;
}

SimPlan TablePlan(int number, const std::string& model, const std::string& manufacturer, const std::string& comment) {
    SimPlan plan;
    plan.number = number;
    plan.SetTexts(model, manufacturer, comment);
    return plan;
}

// A plan record as 512 hex characters: the three texts at 72, 92 and 112,
// NUL-padded to 20 bytes, every other byte `fill`.
std::string PlanRecordHex(const std::string& model, const std::string& manufacturer, const std::string& comment,
                          const std::string& fill = "00") {
    auto text = [](const std::string& t) { return HexOf(t) + Zeros(20 - t.size()); };
    auto filled = [&](std::size_t n) {
        std::string hex;
        for (std::size_t i = 0; i < n; ++i) hex += fill;
        return hex;
    };
    return filled(72) + text(model) + text(manufacturer) + text(comment) + filled(124);
}

const std::string kAck = "\x06";
const std::string kNak = "\x15";
const std::string kEsc = "\x1B";

// One step: the bytes sent (nothing: the instrument is waited on) and the
// bytes it answers; streams: the answer goes on as a stream (over a serial
// line the next rounds may follow at once); endsStream: nothing more comes.
struct Step {
    std::string send;
    std::string expect;
    bool endsStream = false;
    bool streams = false;
};

struct Exchange {
    std::string name;
    std::vector<Step> steps;
};

// The frames of a shot after its first: each comes after the ACK of the one before.
std::vector<Step> ShotAfterFirstFrame(const std::string& header, const std::string& channel99,
                                      const std::string& channel100) {
    return {{kAck, header},           {kAck, kPlanStart},    {kAck, kPlanFrame},       {kAck, kContact1Start},
            {kAck, kContact1Data},    {kAck, kChannel99Start}, {kAck, channel99},      {kAck, kChannel100Start},
            {kAck, channel100},       {kAck, kEndOfShot},    {kAck, ""}};
}

std::vector<Step> Join(std::vector<Step> first, const std::vector<Step>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// The exchanges both instruments share (listings, transfers, operation,
// resend), with the channel coding of the instrument at hand.
std::vector<Exchange> SharedExchanges(const std::string& channel99, const std::string& channel100) {
    const std::vector<Step> upload = {
        {"D05\r", "GO\r\n"},
        {PlanRecordHex("NEW", "MAKER", "BAY 5", "11"), "OK"},
        {"TPD\r",
         "TEST PLAN NUMBER=04\r\nTYPE=VCB-15\r\nMANUFACTURER=ACME\r\nCOMMENT=Bay 4\r\n"
         "TEST PLAN NUMBER=05\r\nTYPE=NEW\r\nMANUFACTURER=MAKER\r\nCOMMENT=BAY 5\r\n\r\n"},
        {"U05\r", PlanRecordHex("NEW", "MAKER", "BAY 5", "11")}};
    const std::vector<Step> operate = {{"RMT\r", ""}, {kOperateBlock, kHeaderStart}};
    return {
        {"test listing",
         {{"DIR\r",
           "SHOT NUMBER=007\r\nTEST=OPEN-CLOSE\r\nDATE=03/14/26\r\nTIME=10:25:07\r\nSTATION=North\r\n"
           "CIRCUIT=Bay 2\r\nMFR=\r\nMODEL=\r\n\r\n"}}},
        {"plan listing",
         {{"TPD\r", "TEST PLAN NUMBER=04\r\nTYPE=VCB-15\r\nMANUFACTURER=ACME\r\nCOMMENT=Bay 4\r\n\r\n"}}},
        {"test download, a frame refused with two NAKs",
         Join({{"007\r", kHeaderStart}, {kNak, ""}, {kNak, kHeaderStart}},
              ShotAfterFirstFrame(kStoredHeader, channel99, channel100))},
        {"a test not held", {{"123\r", ""}}},
        {"plan download", {{"U04\r", PlanRecordHex("VCB-15", "ACME", "Bay 4")}}},
        {"plan upload, then listed and read back", upload},
        {"operation: the shot recorded as the block asks",
         Join(operate, ShotAfterFirstFrame(kOperatedHeader, channel99, channel100))},
        {"resend of the last shot",
         Join(Join({{"RTR\r", "No shot stored\r\n"}}, operate),
              Join(ShotAfterFirstFrame(kOperatedHeader, channel99, channel100),
                   Join({{"RTR\r", "Shot ready to Transmit\r\n" + kHeaderStart}},
                        ShotAfterFirstFrame(kOperatedHeader, channel99, channel100))))},
    };
}

std::vector<Exchange> InstrumentExchanges() {
    std::vector<Exchange> exchanges = {
        {"identify, serial", {{"B\r", "OK\r\n"}}},
        {"identify, USB", {{"B", "OK\r\n"}}},
        {"version", {{"W", "KR-5100 G3\r\n"}}},
        {"generic directory",
         {{"d", "#7\r\n03/14/26 10:25:07\r\nTESTS=1\r\nCOMPANY=\r\nSTATION=North\r\nCIRCUIT=Bay 2\r\nMFR=\r\n"
                "MODEL=\r\nSN=\r\nOPERATOR=\r\nDONE\r\n"}}},
    };
    const std::vector<Exchange> shared = SharedExchanges(kChannel99Marked, kChannel100Marked);
    exchanges.insert(exchanges.end(), shared.begin(), shared.end());
    return exchanges;
}

// Contact test frames: a control frame of the contact, then 13 FF, 100
// samples, the contact's level (contact i reads 10 i here).
std::vector<Exchange> TimerExchanges() {
    std::vector<Exchange> exchanges = {
        {"identify", {{"B", "OK\r\n"}}},
        {"identification", {{"REV\r", "Chronatic R 3.10 SN:A1234\r\n"}}},
        {"ground-fault check", {{std::string("G\r\0\0", 4), "NO GND FAULT\r\n"}}},
        {"contact count", {{"CON\r", "=12\r"}}},
        {"contact test: contacts 1, 10 and 12",
         {{"TCB\r", ""},
          {"X01\r", kContact1Start},
          {kAck, "01FF090013FF640A020000"},
          {kAck, ""},
          {std::string("X\0\x0A\r", 4), "01FF07000A3A7C0000"},
          {kAck, "01FF090013FF6464060000"},
          {kAck, ""},
          {std::string("X\0\x0C\r", 4), "01FF07000C3A7C0000"},
          {kAck, "01FF090013FF64780E0000"},
          {kAck, ""}}},
        {"transducer read-out until ESC",
         {{"TRV\r", std::string("1=\x80\x00\r2=\x81\x2C\r3=\x7F\xFF\r", 15), false, true},
          {"", std::string("1=\x80\x00\r2=\x81\x2C\r3=\x7F\xFF\r", 15), false, true},
          {kEsc, "", true, true}}},
    };
    const std::vector<Exchange> shared = SharedExchanges(kChannel99Contact, kChannel100Contact);
    exchanges.insert(exchanges.end(), shared.begin(), shared.end());
    return exchanges;
}

void Stock(InstrumentSimulator& instrument) {
    instrument.shots = {TableShot()};
    instrument.plans = {TablePlan(4, "VCB-15", "ACME", "Bay 4")};
}

std::unique_ptr<TimerSimulator> MakeTimer() {
    auto timer = std::make_unique<TimerSimulator>();
    Stock(timer->instrument);
    timer->contactCount = 12;
    for (int i = 1; i <= 12; ++i) timer->contactLevels.push_back(static_cast<std::uint8_t>(10 * i));
    timer->transducerRecords = {TransducerRecord('1', 0x8000), TransducerRecord('2', 0x812C),
                                TransducerRecord('3', 0x7FFF)};
    return timer;
}

std::unique_ptr<InstrumentSimulator> MakeInstrument() {
    auto instrument = std::make_unique<InstrumentSimulator>();
    Stock(*instrument);
    return instrument;
}

// ---- the three ways to reach a simulator

class Wire {
public:
    virtual ~Wire() = default;
    // Sends the bytes (none: waits on the instrument) and returns what came
    // back, expected bytes long at most when it comes as a stream.
    virtual std::string Exchange(const std::string& send, std::size_t expected, bool streams) = 0;
    // What still comes once the answer was taken: nothing when a stream ended.
    virtual std::string Afterwards() = 0;
};

template <typename Simulator>
class DirectWire : public Wire {
public:
    explicit DirectWire(Simulator& simulator) : simulator_(simulator) {}
    std::string Exchange(const std::string& send, std::size_t, bool) override {
        if (!send.empty()) return simulator_.Receive(send);
        if constexpr (requires { simulator_.Idle(); }) return simulator_.Idle();
        return {};
    }
    std::string Afterwards() override { return Exchange("", 0, false); }

private:
    Simulator& simulator_;
};

template <typename Simulator>
class SerialWire : public Wire {
public:
    explicit SerialWire(Simulator& simulator) : server_(simulator) {
        fd_ = ::open(server_.DevicePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        termios raw{};
        if (fd_ >= 0 && ::tcgetattr(fd_, &raw) == 0) {
            ::cfmakeraw(&raw);
            ::tcsetattr(fd_, TCSANOW, &raw);
        }
    }
    ~SerialWire() override {
        if (fd_ >= 0) ::close(fd_);
    }
    bool ok() const { return server_.ok() && fd_ >= 0; }

    std::string Exchange(const std::string& send, std::size_t expected, bool streams) override {
        if (!send.empty() && ::write(fd_, send.data(), send.size()) != static_cast<ssize_t>(send.size())) {
            return "<write failed>";
        }
        // The whole answer, then a short wait that shows anything sent beyond it.
        // A stream's end is looked for afterwards (Afterwards), not here.
        std::string got = expected > 0 || !streams ? ReadFor(expected, 3000) : std::string();
        if (got.size() >= expected && !streams) got += ReadFor(expected == 0 ? 1 : 0, expected == 0 ? 150 : 0);
        return got;
    }
    std::string Afterwards() override {
        ReadFor(1 << 20, 200);  // what the line carried before the stream ended
        return ReadFor(1 << 20, 200);
    }

private:
    // Reads until `count` bytes came or the time passed (count 0: takes only
    // what is already there).
    std::string ReadFor(std::size_t count, int ms) {
        std::string got;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        do {
            char buffer[4096];
            const std::size_t want = count > got.size() ? std::min(sizeof buffer, count - got.size()) : sizeof buffer;
            const ssize_t n = ::read(fd_, buffer, count == 0 ? sizeof buffer : want);
            if (n > 0) {
                got.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            if (count == 0 && ms == 0) break;
            pollfd wait{fd_, POLLIN, 0};
            ::poll(&wait, 1, 5);
        } while (got.size() < count && std::chrono::steady_clock::now() < end);
        return got;
    }

    PtyServer<Simulator> server_;
    int fd_ = -1;
};

// Writes as the USB port does (at most 60 bytes a report, after the report
// identifier, zero-padded) and takes the data of each input report without
// the padding at its end.
class UsbWire : public Wire {
public:
    UsbWire(platform::FakeHidBackend& bus, platform::FakeHidDevice& device)
        : device_(device), handle_(bus.Open(device.info.path)) {}
    bool ok() const { return handle_ != nullptr; }

    std::string Exchange(const std::string& send, std::size_t, bool) override {
        for (std::size_t at = 0; at < send.size(); at += 60) {
            std::vector<std::uint8_t> report(65, 0);
            const std::string chunk = send.substr(at, 60);
            std::copy(chunk.begin(), chunk.end(), report.begin() + 1);
            if (!handle_->WriteReport(report.data(), report.size())) return "<write failed>";
        }
        std::string got;
        if (send.empty()) got += TakeReport();  // a wait with nothing queued
        while (!device_.inputReports.empty()) got += TakeReport();
        return got;
    }
    std::string Afterwards() override { return Exchange("", 0, false); }

private:
    std::string TakeReport() {
        std::uint8_t report[256];
        std::size_t length = 0;
        handle_->PostRead();
        if (handle_->WaitRead(0, report, sizeof report, &length) != platform::HidWaitResult::Ready) return {};
        while (length > 1 && report[length - 1] == 0) --length;
        return length > 1 ? std::string(reinterpret_cast<const char*>(report) + 1, length - 1) : std::string();
    }

    platform::FakeHidDevice& device_;
    std::unique_ptr<platform::HidDevice> handle_;
};

enum class Way { Direct, Serial, Usb };
const char* WayName(Way way) { return way == Way::Direct ? "direct" : way == Way::Serial ? "serial" : "USB"; }

void Run(const Exchange& exchange, Wire& wire) {
    SCOPED_TRACE(exchange.name);
    for (std::size_t i = 0; i < exchange.steps.size(); ++i) {
        const Step& step = exchange.steps[i];
        SCOPED_TRACE("step " + std::to_string(i + 1));
        EXPECT_EQ(wire.Exchange(step.send, step.expect.size(), step.streams), step.expect);
        if (step.endsStream) {
            EXPECT_EQ(wire.Afterwards(), "");
        }
    }
}

template <typename Simulator>
void RunEveryWay(const Exchange& exchange, std::unique_ptr<Simulator> (*make)()) {
    for (Way way : {Way::Direct, Way::Serial, Way::Usb}) {
        SCOPED_TRACE(WayName(way));
        std::unique_ptr<Simulator> simulator = make();
        if (way == Way::Direct) {
            DirectWire<Simulator> wire(*simulator);
            Run(exchange, wire);
        } else if (way == Way::Serial) {
            SerialWire<Simulator> wire(*simulator);
            ASSERT_TRUE(wire.ok());
            Run(exchange, wire);
        } else {
            platform::FakeHidBackend bus;
            std::unique_ptr<HidInstrument> plugged;
            platform::FakeHidDevice* device = nullptr;
            if constexpr (std::is_same_v<Simulator, TimerSimulator>) {
                device = &PlugTimerHid(*simulator, bus);
            } else {
                plugged = std::make_unique<HidInstrument>(*simulator, bus);
                device = &plugged->Device();
            }
            UsbWire wire(bus, *device);
            ASSERT_TRUE(wire.ok());
            Run(exchange, wire);
        }
    }
}

TEST(InstrumentExchanges, EachAnswerIsTheBytesOfItsLayout) {
    for (const Exchange& exchange : InstrumentExchanges()) RunEveryWay(exchange, &MakeInstrument);
}

TEST(TimerExchanges, EachAnswerIsTheBytesOfItsLayout) {
    for (const Exchange& exchange : TimerExchanges()) RunEveryWay(exchange, &MakeTimer);
}

// The test listing names every test type as the listing does: the
// two-operation types by their whole names, which Tickwell's listing parser
// shortens, the others as the shot-type names.
TEST(ListingTypeNames, EveryTestType) {
    const char* kNames[] = {"OPEN", "CLOSE", "OPEN-CLOSE", "CLOSE-OPEN", "OPEN-CLOSE-OPEN", "SLOW-C", "SCR"};
    for (std::uint8_t type = 0; type < 7; ++type) {
        InstrumentSimulator instrument;
        instrument.shots = {TableShot()};
        instrument.shots[0].header.testType = type;
        const std::string listing = instrument.Receive("DIR\r");
        EXPECT_NE(listing.find(std::string("\r\nTEST=") + kNames[type] + "\r\n"), std::string::npos) << listing;
    }
}

}  // namespace
}  // namespace testsupport
