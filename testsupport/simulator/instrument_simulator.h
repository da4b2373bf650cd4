#pragma once
// The instrument simulator: answers the instrument's commands byte for byte,
// over any byte transport (pty_instrument.h for serial, hid_instrument.h for
// USB through the fake HID backend). Commands, all ASCII, CR = 13:
//
//   "B" or "B\r"   identify: "OK\r\n" (four bytes, also a CR-ended line)
//   "W"            version: the identification line
//   "d"            generic directory: "#n", a date line, KEY=VALUE lines, "DONE"
//   "DIR\r"        test listing: KEY=VALUE rows from "SHOT NUMBER" (three figures),
//                  the test type by its listing name ("OPEN-CLOSE"), then an empty line
//   "TPD\r"        plan listing: rows from "TEST PLAN NUMBER" (two figures), with
//                  TYPE, MANUFACTURER and COMMENT read from each stored plan record
//   "nnn\r"        test download: the shot's frames as hex text, each next frame
//                  after ACK (0x06), the same frame again after each pair of NAKs (0x15)
//   "Unn\r"        plan download: the 256-byte plan record as 512 hex characters
//   "Dnn\r"        plan upload: the four bytes "GO" CR LF, then it takes 512 hex
//                  characters, stores them as plan nn and answers "OK"
//   "RMT\r"        operate: takes the 14 hex characters of the operate block and
//                  records the operate shot with the block's test type, delays and
//                  flags in its header; then sends the shot's frames at once, or
//                  status lines first, or "Trigger Error"
//   "RTR\r"        resend: "Shot ready to Transmit" and the last shot's frames
//
// A number the instrument does not hold gets no answer. Not thread-safe: a
// transport that serves from another thread locks around it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "testsupport/simulator/frame_builder.h"
#include "testsupport/simulator/sim_shot.h"

namespace testsupport {

// Identification lines of the supported models, and one of no supported model.
inline constexpr const char* kSimModels[] = {"KR-3500", "KR-3100 G3", "KR-5100", "KR-5100 G3",
                                            "Chronatic G2"};
inline constexpr const char* kSimUnsupportedModel = "XT-900 Recorder";

enum class OperateAnswer {
    ShotAtOnce,      // the frames follow the operate block at once
    StatusThenShot,  // two status lines, then the frames
    TriggerError,    // the status line "Trigger Error" and no shot
};

struct SimFaults {
    int badCheckFrames = 0;         // the next n frames sent carry a wrong check byte
    bool refusePlanUpload = false;  // "Dnn\r" is answered "NO" CR LF instead of "GO" CR LF
    bool silent = false;            // every byte is taken, nothing is answered
    long cutAfterBytes = -1;        // the link is cut after this many bytes sent (-1: never)
    // A listing ("DIR\r", "TPD\r") cut this many bytes into it (-1: never).
    long listingCutAfterBytes = -1;
    // A listing stops after this many rows and its end never comes (-1: whole).
    int listingRowsThenSilence = -1;
};

class InstrumentSimulator {
public:
    std::string identification = "KR-5100 G3";
    std::vector<SimShot> shots;
    std::vector<SimPlan> plans;  // an upload replaces or adds the plan of its number
    SimFaults faults;
    // How the shots' 8-bit channels are coded (the timer sets its own).
    SampleCoding coding = SampleCoding::Instrument;
    OperateAnswer operateAnswer = OperateAnswer::ShotAtOnce;
    // The shot an operation records (without one, the last stored shot); its
    // header takes the operate block's test type, delays and flags.
    std::optional<SimShot> operateShot;
    // The shot "RTR\r" sends again: the last one operated.
    std::optional<SimShot> lastShot;

    // What the instrument heard: each command ("B", "W", "d", "DIR", "007",
    // "U03", "D02", "RMT", ...), each operate block, the acknowledgements.
    std::vector<std::string> commands;
    std::vector<std::vector<std::uint8_t>> operateBlocks;
    int acks = 0;
    int naks = 0;
    int framesSent = 0;

    // Takes bytes from the computer; returns what the instrument sends now.
    std::string Receive(std::string_view bytes);
    // True once the cut-link fault has struck.
    bool IsCut() const { return cut_; }
    // The bytes sent so far: a cut can be set to strike a given way further on.
    long BytesSent() const { return bytesSent_; }
    // True while a shot's frames are being sent.
    bool IsSendingShot() const { return state_ == State::FrameStream; }

private:
    enum class State { Idle, FrameStream, PlanHex, OperateBlock };

    void TakeIdle(char c, std::string& out);
    void Dispatch(const std::string& command, std::string& out);
    void TakeFrameReply(char c, std::string& out);
    void TakeHex(char c, std::string& out);
    void StartShot(const SimShot& shot, std::string& out);
    void SendFrame(std::string& out);
    void Operate(std::string& out);
    void Directory(std::string& out) const;
    void TestListing(std::string& out) const;
    void PlanListing(std::string& out) const;
    // True when a listing fault leaves the listing silent from this row on
    // (a row index, or the row count for the end line).
    bool ListingStopsAt(std::size_t row) const;
    const SimShot* FindShot(int number) const;
    SimPlan* FindPlan(int number);

    State state_ = State::Idle;
    std::string line_;
    std::vector<FrameBytes> frames_;
    std::size_t frameIndex_ = 0;
    int nakRun_ = 0;
    std::string hex_;
    int uploadPosition_ = 0;
    long bytesSent_ = 0;
    bool cut_ = false;
};

}  // namespace testsupport
