/*
 * Plays the instrument's side of the link one byte at a time. Receive hands each byte to the
 * handler for the current state, and every handler appends to one answer string. In Idle, the
 * single letters B, W and d answer at once, and other bytes build a CR-ended line that Dispatch
 * acts on. A download switches to FrameStream, where ACK and NAK bytes step through the shot's
 * frames. Plan uploads and operate blocks collect hex in PlanHex or OperateBlock until it reaches
 * full length. Receive keeps a running count of the bytes sent, and the cut-link fault trims
 * answers against that count.
 */
#include "testsupport/simulator/instrument_simulator.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace testsupport {
namespace {

constexpr char kAck = 0x06;
constexpr char kNak = 0x15;
// A 256-byte plan record as two hex characters a byte.
constexpr std::size_t kPlanHexLength = 512;
// Seven operate block bytes.
constexpr std::size_t kOperateHexLength = 14;
// A longer line keeps its first 32 characters; the CR still ends it.
constexpr std::size_t kMaxCommandLength = 32;
// The answers to a plan upload's "Dnn\r": four bytes, the first 'G' to go on.
constexpr char kUploadReady[] = "GO\r\n";
constexpr char kUploadRefused[] = "NO\r\n";
// The plan record's texts that the plan listing shows.
constexpr std::size_t kPlanModelOffset = 72;
constexpr std::size_t kPlanManufacturerOffset = 92;
constexpr std::size_t kPlanCommentOffset = 112;
constexpr std::size_t kPlanTextSize = 20;

std::string Line(const std::string& text) { return text + "\r\n"; }

std::string Field(const char* key, const std::string& value) { return Line(std::string(key) + "=" + value); }

std::string DateText(const SimShotHeader& h) {
    char text[16];
    // The % 100 keeps each field to two figures: a year of 123 prints as 23.
    std::snprintf(text, sizeof text, "%02d/%02d/%02d", h.month % 100, h.day % 100, h.year % 100);
    return text;
}

std::string TimeText(const SimShotHeader& h) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", h.hour % 100, h.minute % 100, h.second % 100);
    return text;
}

// A number of at least `figures` figures, with leading zeros.
std::string Padded(int number, int figures) {
    char text[16];
    // %0* takes the width from figures: Padded(7, 3) gives "007", and a wider number is kept
    // whole.
    std::snprintf(text, sizeof text, "%0*d", figures, number);
    return text;
}

// The test type as the listing names it: the three two-operation types by
// their whole names, the others as the shot-type names.
const char* ListingTypeName(std::uint8_t testType) {
    static constexpr const char* kNames[] = {"OPEN",   "CLOSE", "OPEN-CLOSE", "CLOSE-OPEN", "OPEN-CLOSE-OPEN",
                                             "SLOW-C", "SCR"};
    // A test type past the seven names is listed as "?".
    return testType < std::size(kNames) ? kNames[testType] : "?";
}

// A text field of a plan record: up to its first NUL, at most its 20 bytes.
std::string PlanText(const std::vector<std::uint8_t>& record, std::size_t offset) {
    std::string text;
    // Stops at a NUL, after 20 bytes, or at the end of a short record, whichever comes first.
    for (std::size_t i = offset; i < offset + kPlanTextSize && i < record.size() && record[i] != 0; ++i)
        text += static_cast<char>(record[i]);
    return text;
}

// "Unn" or "Dnn": the letter and two decimal figures.
bool IsNumbered(const std::string& command, char letter) {
    return command.size() == 3 && command[0] == letter && std::isdigit(static_cast<unsigned char>(command[1])) &&
           std::isdigit(static_cast<unsigned char>(command[2]));
}

bool IsTestNumber(const std::string& command) {
    // Any three digits name a shot, so "007" asks for shot 7 through stoi.
    return command.size() == 3 && std::all_of(command.begin(), command.end(),
                                              [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

}  // namespace

std::string InstrumentSimulator::Receive(std::string_view bytes) {
    // A cut or silent instrument drops the bytes without touching its state.
    if (cut_ || faults.silent) return {};
    std::string out;
    for (char c : bytes) {
        switch (state_) {
        case State::Idle: TakeIdle(c, out); break;
        case State::FrameStream: TakeFrameReply(c, out); break;
        case State::PlanHex:
        case State::OperateBlock: TakeHex(c, out); break;
        }
    }
    // The cut strikes once the total would reach cutAfterBytes. With 90 sent, a cut at 100 and a
    // 30-byte answer, 120 >= 100, so the answer is trimmed to 10. The max gives an empty answer
    // when the limit is already passed.
    if (faults.cutAfterBytes >= 0 && bytesSent_ + static_cast<long>(out.size()) >= faults.cutAfterBytes) {
        out.resize(static_cast<std::size_t>(std::max(0L, faults.cutAfterBytes - bytesSent_)));
        cut_ = true;
    }
    // Counts only the bytes that actually leave.
    bytesSent_ += static_cast<long>(out.size());
    return out;
}

void InstrumentSimulator::TakeIdle(char c, std::string& out) {
    // B, W and d act only as the first byte of a line; inside a line they are plain characters. A
    // CR, LF, ACK or NAK with no line pending is dropped, so an empty line is never dispatched.
    if (line_.empty()) {
        switch (c) {
        case 'B':  // over serial a CR follows; it makes an empty line, which is ignored
            commands.push_back("B");
            out += "OK\r\n";
            return;
        case 'W':
            commands.push_back("W");
            out += Line(identification);
            return;
        case 'd':
            commands.push_back("d");
            Directory(out);
            return;
        case '\r':
        case '\n':
        case kAck:
        case kNak:
            return;
        default:
            break;
        }
    }
    if (c == '\r') {
        std::string command = std::move(line_);
        // A moved-from string has an unspecified value, so it is emptied explicitly.
        line_.clear();
        commands.push_back(command);
        Dispatch(command, out);
    } else if (line_.size() < kMaxCommandLength) {
        line_ += c;
    }
}

void InstrumentSimulator::Dispatch(const std::string& command, std::string& out) {
    // The listing cut is measured from what is already sent plus what this answer holds so far.
    // With 500 sent and a fault of 40, the link is cut at byte 540.
    if ((command == "DIR" || command == "TPD") && faults.listingCutAfterBytes >= 0) {
        faults.cutAfterBytes = bytesSent_ + static_cast<long>(out.size()) + faults.listingCutAfterBytes;
    }
    if (command == "DIR") {
        TestListing(out);
    } else if (command == "TPD") {
        PlanListing(out);
    } else if (IsTestNumber(command)) {
        // A shot number the instrument does not hold gets no answer.
        if (const SimShot* shot = FindShot(std::stoi(command))) StartShot(*shot, out);
    } else if (IsNumbered(command, 'U')) {
        if (SimPlan* plan = FindPlan(std::stoi(command.substr(1)))) out += ToHexText(plan->record);
    } else if (IsNumbered(command, 'D')) {
        if (faults.refusePlanUpload) {
            out += kUploadRefused;
            return;
        }
        out += kUploadReady;
        // Two digits, so plan numbers run from 0 to 99; the following bytes go to TakeHex.
        uploadPosition_ = std::stoi(command.substr(1));
        hex_.clear();
        state_ = State::PlanHex;
    } else if (command == "RMT") {
        hex_.clear();
        // RMT itself gets no answer; the reply comes once the 14 hex characters arrive.
        state_ = State::OperateBlock;
    } else if (command == "RTR") {
        if (lastShot) {
            out += "Shot ready to Transmit\r\n";
            StartShot(*lastShot, out);
        } else {
            out += "No shot stored\r\n";
        }
    }
}

void InstrumentSimulator::StartShot(const SimShot& shot, std::string& out) {
    auto frames = BuildShotFrames(shot, coding);
    if (!frames) return;  // a shot the frame layout cannot carry: the instrument stays silent
    frames_ = std::move(*frames);
    // Starts from the first frame with a fresh NAK count.
    frameIndex_ = 0;
    nakRun_ = 0;
    state_ = State::FrameStream;
    SendFrame(out);
}

void InstrumentSimulator::SendFrame(std::string& out) {
    // A copy, so a corrupted check byte never reaches frames_; a resend goes out whole once
    // badCheckFrames runs out.
    FrameBytes frame = frames_[frameIndex_];
    if (faults.badCheckFrames > 0) {
        --faults.badCheckFrames;
        frame[frame.size() - 3] ^= 0x5A;  // the check byte stands before the two further bytes
    }
    out += ToHexText(frame);
    // Counts resends as well.
    ++framesSent;
}

void InstrumentSimulator::TakeFrameReply(char c, std::string& out) {
    if (c == kAck) {
        ++acks;
        nakRun_ = 0;
        // The ACK of the last frame ends the download and returns to Idle.
        if (++frameIndex_ >= frames_.size()) {
            state_ = State::Idle;
            frames_.clear();
            return;
        }
        SendFrame(out);
    } else if (c == kNak) {
        ++naks;
        // NAK, NAK resends the frame; a third NAK waits for a fourth.
        if (++nakRun_ % 2 == 0) SendFrame(out);  // the computer refuses a frame with two NAKs
    } else {
        // Anything else: the computer gave up the download and speaks again.
        state_ = State::Idle;
        frames_.clear();
        // The byte starts a new command at once, so a "B" or a command line is answered as usual.
        TakeIdle(c, out);
    }
}

void InstrumentSimulator::TakeHex(char c, std::string& out) {
    // Every byte up to space is skipped, control bytes included.
    if (static_cast<unsigned char>(c) <= ' ') return;  // blanks and line ends between characters
    hex_ += c;
    const bool upload = state_ == State::PlanHex;
    if (hex_.size() < (upload ? kPlanHexLength : kOperateHexLength)) return;
    std::vector<std::uint8_t> bytes;
    const bool good = FromHexText(hex_, bytes);
    hex_.clear();
    state_ = State::Idle;
    if (!upload) {
        // A block that is not hex is recorded as empty and still operates; Operate then leaves the
        // header as it is, since the size is not 7.
        operateBlocks.push_back(good ? bytes : std::vector<std::uint8_t>{});
        Operate(out);
        return;
    }
    if (!good) {
        // "ER" has no line end; no plan is stored, and the state is already back to Idle.
        out += "ER";
        return;
    }
    SimPlan* plan = FindPlan(uploadPosition_);
    if (!plan) {
        // An unknown number adds a new plan; a known one has its record replaced.
        plan = &plans.emplace_back();
        plan->number = uploadPosition_;
    }
    plan->record = std::move(bytes);
    out += "OK";
}

void InstrumentSimulator::Operate(std::string& out) {
    // An operate shot is used if set, otherwise the last stored shot.
    const SimShot* shot = operateShot ? &*operateShot : (shots.empty() ? nullptr : &shots.back());
    if (!shot || operateAnswer == OperateAnswer::TriggerError) {
        out += "Trigger Error\r\n";
        return;
    }
    // A copy, so the header edits below leave the stored shots unchanged.
    lastShot = *shot;
    // The shot is recorded as the block asks: byte 0 the flags (the header's
    // rate flags), byte 2 the test type, bytes 3-4 and 5-6 the first and
    // second delays, high byte first.
    const std::vector<std::uint8_t>& block = operateBlocks.back();
    if (block.size() == kOperateHexLength / 2) {
        SimShotHeader& header = lastShot->header;
        header.rateFlags = block[0];
        header.testType = block[2];
        // High byte first: block bytes 0x01, 0x2C give a delay1 of 300.
        header.delay1 = static_cast<std::uint16_t>(block[3] << 8 | block[4]);
        header.delay2 = static_cast<std::uint16_t>(block[5] << 8 | block[6]);
    }
    if (operateAnswer == OperateAnswer::StatusThenShot) {
        out += "Waiting for breaker\r\n";
        out += "Breaker operated\r\n";
    }
    // The frames are built from the edited copy, which RTR also resends.
    StartShot(*lastShot, out);
}

void InstrumentSimulator::Directory(std::string& out) const {
    // Every shot is listed; the listing faults do not apply here.
    for (const SimShot& shot : shots) {
        const SimShotHeader& h = shot.header;
        out += Line("#" + std::to_string(shot.number));
        out += Line(DateText(h) + " " + TimeText(h));
        out += Field("TESTS", "1");
        out += Field("COMPANY", h.texts[kCompany]);
        out += Field("STATION", h.texts[kStation]);
        out += Field("CIRCUIT", h.texts[kCircuit]);
        out += Field("MFR", h.texts[kManufacturer]);
        out += Field("MODEL", h.texts[kModel]);
        out += Field("SN", h.texts[kSerialNumber]);
        out += Field("OPERATOR", h.texts[kOperator]);
    }
    out += Line("DONE");
}

bool InstrumentSimulator::ListingStopsAt(std::size_t row) const {
    // With 2 rows, rows 0 and 1 are sent and row 2 stops the listing. With a value equal to the
    // row count, every row is sent but the ending empty line is not.
    return faults.listingRowsThenSilence >= 0 && row == static_cast<std::size_t>(faults.listingRowsThenSilence);
}

void InstrumentSimulator::TestListing(std::string& out) const {
    for (const SimShot& shot : shots) {
        // The row index comes from the element's position in the vector.
        if (ListingStopsAt(static_cast<std::size_t>(&shot - shots.data()))) return;
        const SimShotHeader& h = shot.header;
        out += Field("SHOT NUMBER", Padded(shot.number, 3));
        out += Field("TEST", ListingTypeName(h.testType));
        out += Field("DATE", DateText(h));
        out += Field("TIME", TimeText(h));
        out += Field("STATION", h.texts[kStation]);
        out += Field("CIRCUIT", h.texts[kCircuit]);
        out += Field("MFR", h.texts[kManufacturer]);
        out += Field("MODEL", h.texts[kModel]);
    }
    if (!ListingStopsAt(shots.size())) out += "\r\n";
}

void InstrumentSimulator::PlanListing(std::string& out) const {
    for (const SimPlan& plan : plans) {
        if (ListingStopsAt(static_cast<std::size_t>(&plan - plans.data()))) return;
        out += Field("TEST PLAN NUMBER", Padded(plan.number, 2));
        out += Field("TYPE", PlanText(plan.record, kPlanModelOffset));
        out += Field("MANUFACTURER", PlanText(plan.record, kPlanManufacturerOffset));
        out += Field("COMMENT", PlanText(plan.record, kPlanCommentOffset));
    }
    if (!ListingStopsAt(plans.size())) out += "\r\n";
}

// With duplicate numbers, the first match wins.
const SimShot* InstrumentSimulator::FindShot(int number) const {
    for (const SimShot& shot : shots) {
        if (shot.number == number) return &shot;
    }
    return nullptr;
}

// Non-const so an upload can replace the record in place.
SimPlan* InstrumentSimulator::FindPlan(int number) {
    for (SimPlan& plan : plans) {
        if (plan.number == number) return &plan;
    }
    return nullptr;
}

}  // namespace testsupport
