#include "testsupport/common/run_as_nobody.h"

#include <gtest/gtest.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

extern char** environ;

namespace testsupport {

namespace {

constexpr uid_t kNobody = 65534;

}  // namespace

int RunTestAsNobody(const std::string& testFilter, const std::string& variable) {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) variables.emplace_back(*entry);
    variables.push_back(variable);
    std::vector<char*> envp;
    for (std::string& each : variables) envp.push_back(each.data());
    envp.push_back(nullptr);
    std::string program = "/proc/self/exe";
    std::string filter = "--gtest_filter=" + testFilter;
    char* argv[] = {program.data(), filter.data(), nullptr};

    const pid_t child = ::fork();
    if (child == 0) {
        // Only calls that are safe between fork and exec.
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(kChildCannotRun);
        ::execve(program.c_str(), argv, envp.data());
        ::_exit(kChildCannotRun);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return kChildCannotRun;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void EndChildRun() { std::_Exit(testing::Test::HasFailure() ? 1 : kChildPassed); }

}  // namespace testsupport
