#include "platform/process/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string_view>
#include <thread>

extern char** environ;

namespace platform {
namespace {

constexpr std::uint32_t kTerminateGraceMs = 1000;

std::string_view NameOf(std::string_view entry) { return entry.substr(0, entry.find('=')); }

// Owns the spawn attribute objects for the duration of one start.
struct SpawnSetup {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    SpawnSetup() {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    ~SpawnSetup() {
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
};

}  // namespace

ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !reaped_) Terminate();
}

bool ChildProcess::Start(const std::string& programPath, const std::vector<std::string>& args,
                         const std::vector<std::string>& environmentChanges) {
    if (pid_ > 0) {  // one child per object
        error_ = EBUSY;
        return false;
    }
    SpawnSetup setup;
    posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&setup.actions, STDERR_FILENO + 1);

    // A group of its own; no signal blocked; SIGPIPE back to its default in
    // case the caller ignores it (ignored signals survive exec).
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setpgroup(&setup.attributes, 0);
    posix_spawnattr_setsigmask(&setup.attributes, &none);
    posix_spawnattr_setsigdefault(&setup.attributes, &defaults);
    posix_spawnattr_setflags(&setup.attributes,
                             POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    std::vector<char*> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view name = NameOf(*entry);
        const bool changed = std::any_of(environmentChanges.begin(), environmentChanges.end(),
                                         [&](const std::string& change) { return NameOf(change) == name; });
        if (!changed) environment.push_back(*entry);
    }
    for (const std::string& change : environmentChanges) environment.push_back(const_cast<char*>(change.c_str()));
    environment.push_back(nullptr);

    pid_t pid = -1;
    error_ = posix_spawn(&pid, programPath.c_str(), &setup.actions, &setup.attributes, argv.data(),
                         environment.data());
    if (error_ != 0) return false;
    pid_ = pid;
    reaped_ = false;
    exitCode_ = -1;
    return true;
}

bool ChildProcess::HasEnded() {
    siginfo_t info{};
    if (waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0) {
        return errno != EINTR;  // no such child any more: nothing left to wait for
    }
    return info.si_pid == pid_;
}

void ChildProcess::Reap() {
    int status = 0;
    pid_t got;
    do {
        got = waitpid(pid_, &status, 0);
    } while (got < 0 && errno == EINTR);
    reaped_ = true;
    if (got != pid_) {
        exitCode_ = -1;
        return;
    }
    if (WIFEXITED(status)) exitCode_ = WEXITSTATUS(status);
    else if (WIFSIGNALED(status)) exitCode_ = 128 + WTERMSIG(status);
}

ChildProcess::State ChildProcess::Wait(std::uint32_t ms) {
    if (pid_ <= 0) return State::Lost;
    if (!reaped_) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        // The child's end is polled each millisecond: a short sleep keeps the
        // core free and the answer prompt.
        while (!HasEnded()) {
            if (std::chrono::steady_clock::now() >= deadline) return State::Running;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Reap();
    }
    return exitCode_ < 0 ? State::Lost : State::Exited;
}

void ChildProcess::Terminate() {
    if (pid_ <= 0 || reaped_) return;
    kill(-pid_, SIGTERM);
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kTerminateGraceMs);
    while (!HasEnded() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The child is not reaped yet, so its group id cannot have been reused:
    // this reaches only what is left of its own group.
    kill(-pid_, SIGKILL);
    Reap();
}

}  // namespace platform
