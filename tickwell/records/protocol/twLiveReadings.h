#pragma once
// Live states read from the timer for the diagnostics dialogs: the state of
// each main contact ("TCB\r", then one "X" command a contact, each answered by
// two frames) and the positions of the three travel transducers ("TRV\r", a
// stream of five-byte records until ESC).

#include <cstddef>
#include <cstdint>
#include <string>

#include "tickwell/records/protocol/twTimerDirectories.h"

inline constexpr int kMaxTestedContacts = 12;
// The contact state is read this many samples before the end.
inline constexpr int kContactStateOffset = 10;

// Expands a contact frame's payload: 13 FF count value is a run, every other
// byte one sample. Returns the samples written (at most capacity).
std::size_t ExpandContactSamples(const std::uint8_t* payload, std::size_t length, std::uint8_t* samples,
                                 std::size_t capacity);
// "OPEN" when the sample kContactStateOffset before the end (the first, in a
// shorter run) is above threshold, else "CLOSED".
const char* ContactStateText(const std::uint8_t* samples, std::size_t count, int threshold);

// One transducer record: its number '1' to '3', '=', the reading high byte
// first, one byte not read. False when the record does not fit that form.
bool ParseTransducerRecord(const std::uint8_t* record, int& transducer, std::uint16_t& reading);
// The distance of a reading from the centre (32768) in distance units, "%2.2lf".
std::string TransducerDistanceText(std::uint16_t reading, double countsPerUnit);

// The fields TR1, TR2 and TR3 of the transducer dialog.
class TransducerFields {
public:
    virtual ~TransducerFields() = default;
    virtual void SetField(int transducer, const std::string& text) = 0;
};

// Lists "CT %2d is OPEN" or "CLOSED" for each contact the timer reports (at
// most 12); stops at a frame that does not come or is bad ("Protocol Error
// With Timer"), the lines listed so far staying. Clears g_abort first.
void TestContacts(TimerListBox& list);
// Shows the transducers' distances until g_abort is set or a record is
// malformed ("Protocol Error With Timer"); then stops the stream with ESC.
void TestTransducer(TransducerFields& fields);
