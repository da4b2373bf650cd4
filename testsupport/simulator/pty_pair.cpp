/*
 * Opens a pseudo-terminal pair in raw mode and keeps both ends: the non-blocking master carries
 * the test's traffic, and a held slave descriptor keeps the pair alive and lets queued input be
 * counted. Write and Read loop over the master, waiting in short polls when it has nothing to give
 * or take; only Read has a deadline. Cut closes just the master, after which ok() is false and
 * Read returns at once, and the destructor cuts before closing the held slave.
 */
#include "testsupport/simulator/pty_pair.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace testsupport {

PtyPair::PtyPair() {
    int master = -1, slave = -1;
    char name[256] = {};
    // On failure every member keeps its default, so ok() reports false, SlavePath() is empty and
    // Read returns nothing.
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) return;
    // Raw from the start: no echo back to the master, no CR/LF translation,
    // until the program under test sets its own (also raw) settings.
    termios settings{};
    ::tcgetattr(slave, &settings);
    ::cfmakeraw(&settings);
    ::tcsetattr(slave, TCSANOW, &settings);
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave, F_SETFD, FD_CLOEXEC);
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    master_ = master;
    slaveKeep_ = slave;
    slavePath_ = name;
}

PtyPair::~PtyPair() {
    Cut();
    if (slaveKeep_ >= 0) ::close(slaveKeep_);
}

bool PtyPair::Write(std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        if (master_ < 0) return false;
        ssize_t put = ::write(master_, bytes.data() + done, bytes.size() - done);
        if (put > 0) {
            done += static_cast<std::size_t>(put);
        } else if (put < 0 && errno != EAGAIN && errno != EINTR) {
            return false;
        } else {
            // A zero-byte write, EAGAIN or EINTR waits up to 10 ms for room and retries; Write has
            // no deadline and returns only when every byte is in or an error occurs.
            pollfd waitFor{master_, POLLOUT, 0};
            ::poll(&waitFor, 1, 10);
        }
    }
    return true;
}

std::string PtyPair::Read(std::size_t count, std::uint32_t timeoutMs) {
    std::string got;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (master_ >= 0 && got.size() < count) {
        char buffer[4096];
        // Asks for no more than is still missing, so no bytes beyond count are taken from the
        // master.
        std::size_t want = std::min(sizeof buffer, count - got.size());
        ssize_t n = ::read(master_, buffer, want);
        if (n > 0) {
            got.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        // A read of 0 or -1 lands here; for example, timeoutMs 50 with nothing arriving polls in
        // slices of at most 20 ms until the deadline, then returns what came.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd waitFor{master_, POLLIN, 0};
        ::poll(&waitFor, 1, static_cast<int>(std::min<long long>(left.count(), 20)));
    }
    return got;
}

int PtyPair::BytesNotYetTaken() const {
    int waiting = 0;  // the slave's input queue, seen through the slave we hold
    // FIONREAD on the held slave counts bytes written by Write that the program has not read yet;
    // a failed ioctl also gives 0.
    return slaveKeep_ >= 0 && ::ioctl(slaveKeep_, FIONREAD, &waiting) == 0 ? waiting : 0;
}

void PtyPair::Cut() {
    if (master_ >= 0) {
        ::close(master_);
        master_ = -1;
    }
}

}  // namespace testsupport
