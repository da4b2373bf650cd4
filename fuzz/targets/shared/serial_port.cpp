// The instrument link's serial transport over a pseudo-terminal: the port is
// opened on the terminal's program side as any serial device, and the input
// is a list of steps, each feeding bytes in at the far side, reading them
// through the port as the link reads (a count of bytes, a line, whatever
// waits), writing through the port, cancelling a wait or hanging up the far
// side. A model of what waits checks every read: the bytes read are the bytes
// fed, in order, none lost or added; a read of more than waits fails when its
// time-out ends, with what did wait in its buffer; a line ends at its CR or
// its capacity; a write arrives whole; a cancelled read and every read after
// a hang-up fail at once. Each read gets a buffer of exactly its size, so a
// byte stored past it is an address sanitizer report.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include <unistd.h>

#include "framework/link/hcSerialCom.h"
#include "fuzz/fuzz_support.h"
#include "testsupport/simulator/pty_pair.h"

namespace {

// Bytes fed but not yet read are kept below the terminal's input queue.
constexpr std::size_t kMostWaiting = 3000;

enum Step : std::uint8_t { kFeed, kRead, kReadLine, kReadSome, kSend, kDropLf, kCancel, kHangUp, kSteps };

class SerialModel {
public:
    explicit SerialModel(testsupport::PtyPair& pty) : pty_(pty) {}

    CSerialCom com;

    // The bytes reach the far side, and then the port's input queue.
    void Feed(std::string_view bytes) {
        if (waiting_.size() + bytes.size() > kMostWaiting) return;
        if (!pty_.Write(bytes)) fuzz::Fail("the far side takes no bytes");
        waiting_.insert(waiting_.end(), bytes.begin(), bytes.end());
        // The terminal hands them on asynchronously: the model's next read
        // must find them all waiting.
        for (int tries = 0; com.BytesWaiting() != static_cast<int>(waiting_.size()); ++tries) {
            if (tries > 2000) fuzz::Fail("fed bytes never reached the port");
            ::usleep(500);
        }
    }

    void Read(unsigned count, int timeoutMs) {
        const auto buffer = std::make_unique<std::uint8_t[]>(count);
        const int done = com.Read(buffer.get(), count, timeoutMs);
        const std::size_t expected = std::min<std::size_t>(count, waiting_.size());
        if (done != (count <= waiting_.size() ? 1 : 0)) fuzz::Fail("a read's outcome is not what waited");
        if (!std::equal(buffer.get(), buffer.get() + expected, waiting_.begin()))
            fuzz::Fail("a read gave other bytes than were fed");
        Take(expected);
    }

    void ReadLine(int capacity, int timeoutMs) {
        const auto buffer = std::make_unique<char[]>(static_cast<std::size_t>(capacity));
        const int done = com.ReadLine(buffer.get(), capacity, timeoutMs);
        if (capacity < 1) {
            if (done) fuzz::Fail("a line was read into no room");
            return;
        }
        // The line as the model reads it: each NUL a blank, up to the CR or
        // capacity - 1 bytes.
        std::string line;
        bool ended = false;
        std::size_t used = 0;
        while (used < waiting_.size()) {
            const char byte = static_cast<char>(waiting_[used++]);
            if (byte == '\r') {
                ended = true;
                break;
            }
            if (static_cast<int>(line.size()) >= capacity - 1) break;  // no room: read, not stored
            line += byte == '\0' ? ' ' : byte;
            if (static_cast<int>(line.size()) >= capacity - 1) break;
        }
        if (done != (ended ? 1 : 0)) fuzz::Fail("a line read's outcome is not what waited");
        if (std::strlen(buffer.get()) != line.size() || line.compare(buffer.get()) != 0)
            fuzz::Fail("a line read holds another text");
        // The byte after the CR is dropped when the link asks for that; with
        // nothing waiting the drop waits out its own time-out.
        if (ended && com.GetDropLf() && used < waiting_.size()) ++used;
        Take(used);
    }

    void ReadSome(unsigned capacity) {
        const auto buffer = std::make_unique<std::uint8_t[]>(capacity);
        unsigned got = 0;
        if (!com.ReadSome(buffer.get(), capacity, &got)) fuzz::Fail("a read of what waits failed");
        if (got > capacity || got > waiting_.size()) fuzz::Fail("a read of what waits took more than there was");
        if (capacity > 0 && !waiting_.empty() && got == 0) fuzz::Fail("a read of what waits missed the bytes");
        if (!std::equal(buffer.get(), buffer.get() + got, waiting_.begin()))
            fuzz::Fail("a read of what waits gave other bytes than were fed");
        Take(got);
    }

    // A write first discards what waits: the answer read after it is the answer to it.
    void Send(std::string_view bytes) {
        if (!com.Send(bytes.data(), static_cast<int>(bytes.size()))) fuzz::Fail("a write through the port failed");
        waiting_.clear();
        if (com.BytesWaiting() != 0) fuzz::Fail("bytes waited after a write");
        if (pty_.Read(bytes.size(), 2000) != bytes) fuzz::Fail("the far side got other bytes than were written");
    }

    void Cancelled() {
        std::uint8_t byte = 0;
        com.SetCancel(1);
        const bool read = com.Read(&byte, 1, 10000) != 0;
        unsigned got = 0;
        const bool some = com.ReadSome(&byte, 1, &got) != 0;
        com.SetCancel(0);
        if (read || some) fuzz::Fail("a cancelled read went on");
    }

    // What waited is read first: bytes that came before a hang-up may still be read.
    void HungUp() {
        Read(static_cast<unsigned>(waiting_.size()), -1);
        pty_.Cut();
        if (!com.LinkLost()) fuzz::Fail("a hang-up is not seen");
        std::uint8_t byte = 0;
        unsigned got = 0;
        // The time-outs are long: a read that waited them out shows as a slow input.
        if (com.Read(&byte, 1, 60000) || com.ReadSome(&byte, 1, &got)) fuzz::Fail("a read after a hang-up succeeded");
    }

private:
    void Take(std::size_t count) { waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<long>(count)); }

    testsupport::PtyPair& pty_;
    std::deque<std::uint8_t> waiting_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietUi();
    static fuzz::RushingClock clock;
    static platform::ScopedClock rushing(clock);
    testsupport::PtyPair pty;
    if (!pty.ok()) fuzz::Fail("no pseudo-terminal");
    SerialModel model(pty);
    model.com.SetDevicePath(pty.SlavePath());
    model.com.SetTraceFolder(fuzz::ScratchFolder());
    if (!model.com.Open(0)) fuzz::Fail("the port does not open");

    // Each step: its kind (and for reads a time-out of 0-15 ms, or the
    // default one), a size or flag, and for feeds and writes that many bytes.
    std::size_t at = 0;
    while (at + 2 <= size) {
        const std::uint8_t kind = data[at] % kSteps;
        const int timeoutMs = data[at] & 0x80 ? -1 : (data[at] >> 3) & 0x0F;
        const std::uint8_t param = data[at + 1];
        at += 2;
        const auto bytes = [&] {
            const std::size_t count = std::min<std::size_t>(param, size - at);
            const std::string_view taken(reinterpret_cast<const char*>(data + at), count);
            at += count;
            return taken;
        };
        switch (kind) {
        case kFeed: model.Feed(bytes()); break;
        case kRead: model.Read(param, timeoutMs); break;
        case kReadLine: model.ReadLine(param, timeoutMs); break;
        case kReadSome: model.ReadSome(param); break;
        case kSend: model.Send(bytes()); break;
        case kDropLf: model.com.SetDropLf(param & 1); break;
        case kCancel: model.Cancelled(); break;
        case kHangUp: model.HungUp(); return 0;
        }
    }
    return 0;
}
