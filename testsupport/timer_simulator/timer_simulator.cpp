/*
 * Simulates the timer by putting its own commands in front of an InstrumentSimulator. Receive
 * routes each byte one at a time: during a pass-through or a shot transfer it goes to the
 * instrument; an ACK during a contact test releases the next contact frame; anything else is
 * gathered into a line by TakeIdle. At CR, Dispatch answers the timer's own commands and the rest
 * go to the instrument with the CR. State in line_, passThrough_ and the contact frames carries
 * over between calls, so a command may arrive split across several Receive calls.
 */
#include "testsupport/timer_simulator/timer_simulator.h"

#include <cstdio>
#include <cstdlib>

namespace testsupport {
namespace {

constexpr char kAck = 0x06;
constexpr char kNak = 0x15;
constexpr char kEsc = 0x1B;
// Bytes beyond this length are dropped until the CR, so an overlong line is dispatched truncated.
constexpr std::size_t kMaxCommandLength = 32;

// The contact of an "X" command: two hex figures, or a zero byte and the number.
int ContactOfCommand(const std::string& line) {
    // "X0A" parses as hex 0A, giving 10; "X" 00 0C gives 12. Non-hex text or "X00" gives 0, which
    // Dispatch does not treat as a contact, so the line goes to the instrument.
    if (line.size() != 3 || line[0] != 'X') return 0;
    if (line[1] == '\0') return static_cast<unsigned char>(line[2]);
    char* end = nullptr;
    long contact = std::strtol(line.c_str() + 1, &end, 16);
    return *end == '\0' ? static_cast<int>(contact) : 0;
}

}  // namespace

std::string TransducerRecord(char transducer, std::uint16_t reading) {
    // Example: ('2', 0x812C) gives '2', '=', 0x81, 0x2C, CR.
    return {transducer, '=', static_cast<char>(reading >> 8), static_cast<char>(reading & 0xFF), '\r'};
}

std::string TimerSimulator::Receive(std::string_view bytes) {
    if (instrument.faults.silent) return {};
    std::string out;
    for (char c : bytes) {
        // Here every byte goes to the instrument, ACK and NAK included.
        if (passThrough_ || instrument.IsSendingShot()) {
            Forward(std::string_view(&c, 1), out);
        } else if (contactFrame_ < contactFrames_.size() && c == kAck) {
            ++contactAcks;
            if (++contactFrame_ < contactFrames_.size()) out += ToHexText(contactFrames_[contactFrame_]);
        } else {
            TakeIdle(c, out);
        }
    }
    return out;
}

void TimerSimulator::Forward(std::string_view bytes, std::string& out) {
    std::string answer = instrument.Receive(bytes);
    // Pass-through ends at the instrument's first answer, such as "OK" after the plan record or
    // the header start frame after the operation block.
    if (passThrough_ && !answer.empty()) passThrough_ = false;  // the transfer's answer
    out += answer;
}

void TimerSimulator::TakeIdle(char c, std::string& out) {
    // Only at a line's start are 'B' (sent without CR) and ESC taken alone, and stray CR, LF, NUL,
    // ACK or NAK ignored.
    if (line_.empty()) {
        switch (c) {
        case 'B':
            Forward("B", out);
            return;
        case kEsc:
            commands.push_back("ESC");
            streamingTransducers_ = false;
            return;
        case '\r':
        case '\n':
        case '\0':
        case kAck:
        case kNak:
            return;
        default:
            break;
        }
    }
    if (c != '\r') {
        if (line_.size() < kMaxCommandLength) line_ += c;
        return;
    }
    std::string line = std::move(line_);
    line_.clear();
    if (Dispatch(line, out)) return;
    std::string answer;
    Forward(line + '\r', answer);
    // A plan upload's 512 hex characters follow the instrument's "G", an
    // operation's block its "RMT".
    const bool uploadGoesOn = line.size() == 3 && line[0] == 'D' && !answer.empty() && answer[0] == 'G';
    if (uploadGoesOn || line == "RMT") passThrough_ = true;
    out += answer;
}

bool TimerSimulator::Dispatch(const std::string& line, std::string& out) {
    if (line == "REV") {
        out += revisionLine + "\r\n";
    } else if (line == "G") {
        if (!silentGroundFault) out += groundFaultLine + "\r\n";
    } else if (line == "CON") {
        char text[8];
        // The % 100 keeps the answer at two figures: 12 gives "=12\r".
        std::snprintf(text, sizeof text, "=%02d\r", contactCount % 100);
        out += text;
    } else if (line == "TCB") {
    } else if (line == "TRV") {
        streamingTransducers_ = true;
        out += Idle();
    } else if (int contact = ContactOfCommand(line); contact > 0) {
        commands.push_back("X" + std::to_string(contact));
        StartContact(contact, out);
        return true;
    } else {
        return false;
    }
    commands.push_back(line);
    return true;
}

std::string TimerSimulator::Idle() {
    std::string out;
    if (!streamingTransducers_ || instrument.faults.silent) return out;
    for (const std::string& record : transducerRecords) out += record;
    return out;
}

void TimerSimulator::StartContact(int contact, std::string& out) {
    const std::uint8_t level =
        static_cast<std::size_t>(contact) <= contactLevels.size() ? contactLevels[contact - 1] : 0;
    const std::vector<std::uint8_t> run = {0x13, 0xFF, kTimerContactSamples, level};
    contactFrames_ = {BuildControlFrame(static_cast<std::uint8_t>(contact)), BuildDataFrame(run)};
    // The check byte sits three from the end, before the two trailing zero bytes.
    if (badContactFrames) contactFrames_[1][contactFrames_[1].size() - 3] ^= 0x5A;  // the check byte
    contactFrame_ = 0;
    out += ToHexText(contactFrames_[0]);
}

}  // namespace testsupport
