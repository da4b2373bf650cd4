#pragma once
// The timer's own commands in front of the instrument simulator. The timer
// shares the shot frames, the listings and the plan transfers with the other
// instruments (instrument_simulator.h answers those); these it answers here:
//
//   "REV\r"            the identification line, "<model> R<revision> SN:<serial>"
//   "G\r" 00 00        the ground-fault line ("NO GND FAULT" by default), or nothing
//   "CON\r"            the contact count as four bytes: '=', two decimal figures, CR
//   "TCB\r"            contact test: no answer
//   "X%02X\r"          (contacts 1-9) or 'X' 00 n CR (10-12): two frames as hex
//                      text, the second after the first ACK: a control frame of
//                      the contact, then a data frame of its samples coded with
//                      13 FF count value runs; the next frame after each ACK
//   "TRV\r"            the transducer records, five bytes each: figure, '=',
//                      reading high byte, low byte, CR; sent again and again
//                      (a round each time Idle is asked, once the last round
//                      was taken) until ESC
//   ESC (27)           ends the transducer read-out
//
// Everything else goes to the instrument simulator, which codes the shots'
// channels 99 and 100 as the timer does (by the contact rules). Not thread-safe: a
// transport that serves from another thread locks around it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "testsupport/simulator/frame_builder.h"
#include "testsupport/simulator/instrument_simulator.h"

namespace testsupport {

inline constexpr std::uint8_t kTimerContactSamples = 100;

// One transducer record as the timer sends it.
std::string TransducerRecord(char transducer, std::uint16_t reading);

class TimerSimulator {
public:
    TimerSimulator() { instrument.coding = SampleCoding::Timer; }

    // Shots, plans, faults (silent, bad check bytes, refused upload) and the
    // shared commands.
    InstrumentSimulator instrument;
    std::string revisionLine = "Chronatic R 3.10 SN:A1234";
    std::string groundFaultLine = "NO GND FAULT";
    // The ground-fault query goes unanswered; every other command is answered.
    bool silentGroundFault = false;
    int contactCount = 6;
    // Sample level of contact i (element i - 1); a missing entry reads 0 (closed).
    std::vector<std::uint8_t> contactLevels;
    // The second frame of each contact carries a wrong check byte.
    bool badContactFrames = false;
    // Sent as they stand after "TRV\r".
    std::vector<std::string> transducerRecords;

    // The timer's own commands heard, in order: "REV", "G", "CON", "TCB",
    // "X1" .. "X12", "TRV", "ESC"; the shared ones are in instrument.commands.
    std::vector<std::string> commands;
    int contactAcks = 0;

    // Takes bytes from the computer; returns what the timer sends now.
    std::string Receive(std::string_view bytes);
    // What the timer sends with nothing heard: the next round of transducer
    // records while the read-out runs, else nothing. A transport asks when
    // the computer has taken what was sent before.
    std::string Idle();
    // True from "TRV\r" to ESC.
    bool IsStreamingTransducers() const { return streamingTransducers_; }
    // True once the instrument's cut-link fault has struck.
    bool IsCut() const { return instrument.IsCut(); }

private:
    void TakeIdle(char c, std::string& out);
    void Forward(std::string_view bytes, std::string& out);
    bool Dispatch(const std::string& line, std::string& out);
    void StartContact(int contact, std::string& out);

    std::string line_;
    std::vector<FrameBytes> contactFrames_;
    std::size_t contactFrame_ = 0;
    bool passThrough_ = false;  // the instrument simulator takes hex data after its "G"
    bool streamingTransducers_ = false;
};

}  // namespace testsupport
