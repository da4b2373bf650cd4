#pragma once
// Starting another program and waiting for it. The program is started directly
// with an argument vector (posix_spawn), never through a shell, so no text in
// an argument can change what runs. The child gets the caller's environment and
// current folder, standard input from /dev/null, none of the caller's other
// open files, and a process group of its own, so that ending it also ends
// whatever it started.

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class ChildProcess {
public:
    enum class State {
        Running,  // still running when the wait ended
        Exited,   // ended; ExitCode() holds its result
        Lost,     // no child to wait for (never started, or its status could not be read)
    };

    ChildProcess() = default;
    // A child still running is ended (Terminate) so that none is left behind.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts the program file at programPath with args as its argument vector
    // (args[0] is the name the program sees). Each "NAME=value" of
    // environmentChanges replaces or adds that variable in the child's
    // environment. False when it cannot be started (missing, not executable,
    // ...); error() then holds the errno value.
    bool Start(const std::string& programPath, const std::vector<std::string>& args,
               const std::vector<std::string>& environmentChanges = {});

    // Waits up to ms milliseconds for the child to end. Once it has ended,
    // every further call answers Exited at once.
    State Wait(std::uint32_t ms);

    // After Wait answered Exited: the exit status, or 128 + the signal number
    // when a signal ended the child.
    int ExitCode() const { return exitCode_; }
    int error() const { return error_; }
    pid_t pid() const { return pid_; }

    // Ends the child and its process group: SIGTERM, then SIGKILL to what is
    // left after a short grace; the child is reaped. Afterwards Wait answers
    // Exited with the code of its end.
    void Terminate();

private:
    bool HasEnded();  // without reaping, so the group id stays reserved
    void Reap();

    pid_t pid_ = -1;
    bool reaped_ = false;
    int exitCode_ = -1;
    int error_ = 0;
};

}  // namespace platform
