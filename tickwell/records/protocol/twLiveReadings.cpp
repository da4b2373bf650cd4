/*
 * Drives the timer's two diagnostic streams through the link functions. TestContacts selects each
 * contact with an X command, takes two acknowledged frames for it, expands the second frame's
 * run-coded payload into g_samples and judges one sample against the plan threshold.
 * TestTransducer switches the link to five-byte records and shows each parsed reading until
 * g_abort or a bad record, then stops the stream and restores text answers.
 */
#include "tickwell/records/protocol/twLiveReadings.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "ostaline/records/device/DeviceFrame.h"
#include "platform/clock/clock.h"
#include "tickwell/records/protocol/twFrameReceiver.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/protocol/twLink.h"
#include "tickwell/records/helpers/twMessages.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/protocol/twTimerIdentity.h"
#include "tickwell/records/helpers/twWaits.h"

namespace {

constexpr std::uint8_t kAck = 0x06;
constexpr std::uint8_t kEsc = 27;
constexpr std::uint8_t kRunMark = 0x13;
constexpr int kTransducerRecordBytes = 5;

// Reads one contact frame and acknowledges it after a pause.
bool TakeContactFrame() {
    // A failed or bad frame returns before the acknowledgement, so the timer gets no ACK for it.
    if (!ReceiveFrame()) return false;
    WaitMsAbortable(100);
    CommWriteByte(kAck);
    return true;
}

}  // namespace

std::size_t ExpandContactSamples(const std::uint8_t* payload, std::size_t length, std::uint8_t* samples,
                                 std::size_t capacity) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < length;) {
        // A run needs the mark, 0xFF, a count and a value: 41 13 FF 03 7A 42 expands to 41 7A 7A
        // 7A 42. A 0x13 not followed by 0xFF is an ordinary sample.
        if (payload[at] == kRunMark && at + 1 < length && payload[at + 1] == 0xFF) {
            if (at + 4 > length) break;  // a run cut short ends the data
            for (unsigned n = 0; n < payload[at + 2] && count < capacity; ++n) samples[count++] = payload[at + 3];
            at += 4;
        } else {
            if (count < capacity) samples[count++] = payload[at];
            ++at;
        }
    }
    return count;
}

const char* ContactStateText(const std::uint8_t* samples, std::size_t count, int threshold) {
    // With 25 samples the state is read at index 15; with 10 or fewer, at index 0.
    const std::size_t at = count > kContactStateOffset ? count - kContactStateOffset : 0;
    return count > 0 && samples[at] > threshold ? "OPEN" : "CLOSED";
}

bool ParseTransducerRecord(const std::uint8_t* record, int& transducer, std::uint16_t& reading) {
    if (record[0] < '1' || record[0] > '3' || record[1] != '=') return false;
    transducer = record[0] - '0';
    reading = static_cast<std::uint16_t>(record[2] << 8 | record[3]);
    return true;
}

std::string TransducerDistanceText(std::uint16_t reading, double countsPerUnit) {
    char text[32];
    // Bytes 80 64 give 32868; at 50 counts per unit that is |100| / 50, printed as 2.00. Readings
    // on either side of the centre print alike.
    std::snprintf(text, sizeof text, "%2.2lf", std::abs(reading - 32768) / countsPerUnit);
    return text;
}

void TestContacts(TimerListBox& list) {
    g_abort = 0;  // a Cancel of an earlier dialog must not fail the frame reads
    if (!EnsureTimerAvailable()) return;
    const int count = std::min(ReadContactCount(), kMaxTestedContacts);
    if (count <= 0) return;
    WaitMsAbortable(50);
    CommPurge();
    CommPurge();
    CommWrite("TCB\r", 4);
    WaitMsAbortable(300);
    // The close threshold of the plan, read as the signed word it is stored as.
    const int threshold = static_cast<std::int16_t>(g_testPlan.stateThreshold);
    for (int contact = 1; contact <= count; ++contact) {
        // Contacts 10 to 12 go as a zero byte and the number.
        char command[8] = {'X', 0, static_cast<char>(contact), '\r'};
        // Contacts 1 to 9 become X01\r to X09\r; snprintf's terminating NUL lands in the fifth
        // byte, which is never sent.
        if (contact <= 9) std::snprintf(command, sizeof command, "X%02X\r", contact);
        CommWrite(command, 4);
        // Each contact answers with two frames; only the second, left in g_frame, is expanded
        // below.
        if (!TakeContactFrame()) {
            ErrorBox("Protocol Error With Timer");
            return;
        }
        if (!TakeContactFrame()) {
            ErrorBox("Protocol Error with Timer");
            return;
        }
        const std::span<const std::uint8_t> payload = ReceivedFrame().Payload();
        const std::size_t samples = ExpandContactSamples(payload.data(), payload.size(), g_samples, sizeof g_samples);
        g_shotState.sampleCount = static_cast<std::int32_t>(samples);
        char line[32];
        std::snprintf(line, sizeof line, "CT %2d is %s", contact, ContactStateText(g_samples, samples, threshold));
        list.AddString(line);
    }
}

void TestTransducer(TransducerFields& fields) {
    g_abort = 0;
    BeginWait();
    if (EnsureTimerAvailable()) {
        CommPurge();
        // A reading of 32768 is sent as the bytes 80 00.
        CommSetRecordBytes(kTransducerRecordBytes);
        CommWrite("TRV\r", 4);
        for (bool stop = false; !stop;) {
            PumpAllMessages();
            // Nothing is read until a whole record is queued; otherwise the loop sleeps 1 ms and
            // polls again, pumping messages so g_abort can be set.
            if (CommInQueue() >= kTransducerRecordBytes) {
                std::uint8_t record[kTransducerRecordBytes];
                int transducer = 0;
                std::uint16_t reading = 0;
                if (!CommRead(record, kTransducerRecordBytes, -1) ||
                    !ParseTransducerRecord(record, transducer, reading)) {
                    // A short read or malformed record ends the loop after a CR and an error box;
                    // the ESC below is still sent.
                    CommWriteByte('\r');
                    ErrorBox("Protocol Error With Timer");
                    stop = true;
                } else {
                    fields.SetField(transducer, TransducerDistanceText(reading, g_countsPerUnit));
                }
            } else {
                platform::SystemClock().SleepMs(1);
            }
            if (g_abort) stop = true;
        }
        // ESC stops the stream; after the pause both purges drop records still in flight, and
        // record size 0 returns the link to text answers.
        CommWriteByte(kEsc);
        WaitMsAbortable(400);
        CommPurge();
        CommPurge();
        CommSetRecordBytes(0);
    }
    EndWait();
}
