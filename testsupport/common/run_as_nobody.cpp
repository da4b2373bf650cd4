/*
 * Runs a gtest case again as the user nobody so that it can check a folder it cannot write to. The
 * parent copies its environment, adds one variable, forks, drops to the nobody user and group in
 * the child, and re-executes its own binary with a filter for that one test.
 * CheckInUnwritableFolder is entered twice: in the parent it locks the folder and starts the child
 * run, and in the child, where the variable is set, it runs the checks and exits with
 * EndChildRun's code. FolderContents reads a folder's regular files so that a test can compare
 * them before and after.
 */
#include "testsupport/common/run_as_nobody.h"

#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern char** environ;

namespace testsupport {

namespace {

// The user and group id that the child switches to.
constexpr uid_t kNobody = 65534;

}  // namespace

int RunTestAsNobody(const std::string& testFilter, const std::string& variable) {
    // The strings must outlive execve, because envp and argv point into their buffers rather than
    // copying them.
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
    // A child killed by a signal gives -1, which is neither kChildPassed nor kChildCannotRun.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// _Exit ends the child without running the rest of the test program. The parent then reads the
// outcome from the exit code alone.
void EndChildRun() { std::_Exit(testing::Test::HasFailure() ? 1 : kChildPassed); }

namespace {

// Set in the child run of CheckInUnwritableFolder: the parent's folder.
constexpr char kUnwritableFolderVariable[] = "HC_TEST_UNWRITABLE_FOLDER";

}  // namespace

bool CheckInUnwritableFolder(const std::string& folder, const std::function<void(const std::string&)>& checks) {
    // The variable is only present in the child run. There the checks run on the folder the parent
    // passed down, and the child never returns from this call.
    if (const char* locked = std::getenv(kUnwritableFolderVariable)) {
        checks(locked);
        EndChildRun();
    }
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        // The files must stay readable after the switch to nobody, or the child could not read
        // what it checks.
        if (entry.is_regular_file(error)) ::chmod(entry.path().c_str(), 0644);  // readable by the user nobody
    }
    if (::chmod(folder.c_str(), 0555) != 0) {
        ADD_FAILURE() << "cannot make " << folder << " read-only";
        return true;
    }
    bool ran = true;
    // When the test is not running as root, the read-only mode already applies to the current
    // user, so the checks run in process. When it is root, the mode would not stop writes, so the
    // checks run in a child as nobody.
    if (::geteuid() != 0) {
        checks(folder);
    } else {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        // The child makes its own folders where the user nobody may write.
        const char* tmp = std::getenv("TMPDIR");
        const std::string kept = tmp ? tmp : "";
        ::setenv("TMPDIR", "/tmp", 1);
        const int status = RunTestAsNobody(std::string(test->test_suite_name()) + "." + test->name(),
                                           std::string(kUnwritableFolderVariable) + "=" + folder);
        if (tmp) ::setenv("TMPDIR", kept.c_str(), 1);
        else ::unsetenv("TMPDIR");
        // Returns false only when the child could not start, switch users or exec, so the caller
        // can skip the test instead of failing it. The folder's mode is restored to 0755 in every
        // case except the failed chmod above.
        ran = status != kChildCannotRun;
        if (ran) { EXPECT_EQ(status, kChildPassed) << "the unprivileged run failed (its output is above)"; }
    }
    ::chmod(folder.c_str(), 0755);
    return ran;
}

// Maps each regular file's name to its bytes. Folders and other entries are skipped, and an
// unreadable folder gives an empty map.
std::map<std::string, std::string> FolderContents(const std::string& folder) {
    std::map<std::string, std::string> contents;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!entry.is_regular_file(error)) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        contents[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return contents;
}

}  // namespace testsupport
