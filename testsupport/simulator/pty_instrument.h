#pragma once
// A simulator behind a serial cable: a pseudo-terminal whose slave path the
// program opens as its serial device, served by a thread that feeds every byte
// to the simulator and writes its answers back, at once or, with a line rate
// set, paced as a cable at that rate delivers them (a few milliseconds' worth
// at a time, as a serial adapter hands them on). When the simulator can cut
// the link (IsCut), a cut closes the master once the program has taken the
// last bytes. A simulator that sends of itself (Idle) is asked for more each
// time the program has taken what it sent. A test may take the simulator's place: AnswerWith answers what
// the program writes from a script (a fuzz target: from its input).

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "testsupport/simulator/instrument_simulator.h"
#include "testsupport/simulator/pty_pair.h"

namespace testsupport {

template <typename Simulator>
class PtyServer {
public:
    // Starts serving at once; the simulator must outlive this object. With a
    // baud rate, answers leave at that rate (10 bits a byte); 0: at once.
    explicit PtyServer(Simulator& simulator, long baud = 0) : simulator_(simulator), bytesPerSecond_(baud / 10) {
        if (pty_.ok()) thread_ = std::thread([this] { Serve(); });
    }
    ~PtyServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    PtyServer(const PtyServer&) = delete;
    PtyServer& operator=(const PtyServer&) = delete;

    bool ok() const { return pty_.ok(); }
    const std::string& DevicePath() const { return pty_.SlavePath(); }

    // Runs f on the simulator while the serving thread keeps off it: to set
    // faults or read what it heard.
    template <typename F>
    auto With(F f) {
        std::lock_guard<std::mutex> lock(mutex_);
        return f(simulator_);
    }

    // From now on each batch of bytes the serving thread takes from the
    // program gets answer(bytes) as its answer instead of the simulator's;
    // an empty function gives the simulator back its line.
    void AnswerWith(std::function<std::string(std::string_view)> answer) {
        std::lock_guard<std::mutex> lock(mutex_);
        answer_ = std::move(answer);
    }

private:
    // A paced line hands on what it carried in this long.
    static constexpr int kPaceTickMs = 5;

    void Serve() {
        const int master = pty_.MasterFd();
        std::string pending;  // answers not yet taken by the line
        bool cut = false;
        const bool paced = bytesPerSecond_ > 0;
        const std::size_t tickBytes = std::max<std::size_t>(1, bytesPerSecond_ * kPaceTickMs / 1000);
        auto nextTick = std::chrono::steady_clock::now();
        while (!stop_) {
            if constexpr (requires { simulator_.Idle(); }) {
                if (pending.empty() && pty_.BytesNotYetTaken() == 0) {
                    std::lock_guard<std::mutex> lock(mutex_);
                    if (!answer_) pending += simulator_.Idle();
                }
            }
            const bool waitToWrite = !pending.empty() && !paced;
            pollfd waitFor{master, static_cast<short>(POLLIN | (waitToWrite ? POLLOUT : 0)), 0};
            int waitMs = 20;
            if (paced && !pending.empty()) {
                const auto untilTick = std::chrono::duration_cast<std::chrono::milliseconds>(
                    nextTick - std::chrono::steady_clock::now());
                waitMs = static_cast<int>(std::clamp<long long>(untilTick.count(), 0, kPaceTickMs));
            }
            ::poll(&waitFor, 1, waitMs);
            char buffer[4096];
            ssize_t got = ::read(master, buffer, sizeof buffer);
            if (got > 0) {
                std::lock_guard<std::mutex> lock(mutex_);
                const std::string_view taken(buffer, static_cast<std::size_t>(got));
                if (answer_) {
                    pending += answer_(taken);
                } else {
                    pending += simulator_.Receive(taken);
                    if constexpr (requires { simulator_.IsCut(); }) cut = simulator_.IsCut();
                }
            }
            if (!pending.empty()) {
                std::size_t allowed = pending.size();
                if (paced) {
                    const auto now = std::chrono::steady_clock::now();
                    if (now < nextTick) continue;
                    allowed = std::min(allowed, tickBytes);
                    nextTick = now + std::chrono::milliseconds(kPaceTickMs);
                }
                ssize_t put = ::write(master, pending.data(), allowed);
                if (put > 0) pending.erase(0, static_cast<std::size_t>(put));
            } else if (paced) {
                nextTick = std::chrono::steady_clock::now();  // an idle line starts anew
            }
            if (cut && pending.empty()) {
                CutWhenTaken();
                return;
            }
        }
    }

    // Lets the program take the last bytes first: a hang-up discards what it
    // has not read, and a cut in the middle of a frame is what a test wants.
    // The bytes reach the program's queue a moment after the write.
    void CutWhenTaken() {
        for (int waited = 0; waited < 2000 && !stop_; waited += 5) {
            if (waited >= 100 && pty_.BytesNotYetTaken() == 0) break;
            ::usleep(5000);
        }
        pty_.Cut();
    }

    Simulator& simulator_;
    const long bytesPerSecond_;
    PtyPair pty_;
    std::mutex mutex_;
    std::function<std::string(std::string_view)> answer_;  // under mutex_; empty: the simulator answers
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

using PtyInstrument = PtyServer<InstrumentSimulator>;

}  // namespace testsupport
