#pragma once
// Root opens and writes whatever the mode bits say, so a test of a refused
// permission makes its check in a child run as the user nobody: the test
// binary again, for that one test, with a variable that tells the child what
// to check (and that it is the child).

#include <functional>
#include <map>
#include <string>

namespace testsupport {

// The child's exit status when every check passed, and when it could not be
// started as the user nobody (the test then skips).
constexpr int kChildPassed = 42;
constexpr int kChildCannotRun = 127;

// Runs this test binary again as the user nobody for the tests testFilter
// names (a --gtest_filter value), with variable ("NAME=value") added to the
// environment; its exit status.
int RunTestAsNobody(const std::string& testFilter, const std::string& variable);

// Ends the child run: kChildPassed when no check failed, else 1.
[[noreturn]] void EndChildRun();

// Runs checks(folder) with the folder not writable by the user who runs them
// (its files readable by anyone, their bytes as they are): here when this process is not root,
// else in a child run of the running test as the user nobody, which calls
// checks on the parent's folder and ends (what the test did before the call
// is done again in the child, in folders of its own). The folder's mode is
// 0555 for the checks and 0755 after. False when the child could not be
// started as the user nobody (the caller skips the test); the checks' failures
// are the test's.
bool CheckInUnwritableFolder(const std::string& folder, const std::function<void(const std::string&)>& checks);

// Each file of the folder (not its subfolders) by name, with its bytes: equal
// before and after a command that must write nothing there.
std::map<std::string, std::string> FolderContents(const std::string& folder);

}  // namespace testsupport
