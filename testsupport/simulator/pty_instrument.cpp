#include "testsupport/simulator/pty_instrument.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace testsupport {

PtyInstrument::PtyInstrument(InstrumentSimulator& simulator) : simulator_(simulator) {
    if (pty_.ok()) thread_ = std::thread([this] { Serve(); });
}

PtyInstrument::~PtyInstrument() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

void PtyInstrument::Serve() {
    const int master = pty_.MasterFd();
    std::string pending;  // answers not yet taken by the line
    bool cut = false;
    while (!stop_) {
        pollfd waitFor{master, static_cast<short>(POLLIN | (pending.empty() ? 0 : POLLOUT)), 0};
        ::poll(&waitFor, 1, 20);
        char buffer[4096];
        ssize_t got = ::read(master, buffer, sizeof buffer);
        if (got > 0) {
            std::lock_guard<std::mutex> lock(mutex_);
            pending += simulator_.Receive(std::string_view(buffer, static_cast<std::size_t>(got)));
            cut = simulator_.IsCut();
        }
        if (!pending.empty()) {
            ssize_t put = ::write(master, pending.data(), pending.size());
            if (put > 0) pending.erase(0, static_cast<std::size_t>(put));
        }
        if (cut && pending.empty()) {
            // Let the program take the last bytes first: a hang-up discards what
            // it has not read, and a cut in the middle of a frame is what we want.
            // The bytes reach the program's queue a moment after the write.
            for (int waited = 0; waited < 2000 && !stop_; waited += 5) {
                if (waited >= 100 && pty_.BytesNotYetTaken() == 0) break;
                ::usleep(5000);
            }
            pty_.Cut();
            return;
        }
    }
}

}  // namespace testsupport
