#pragma once
// Root opens and writes whatever the mode bits say, so a test of a refused
// permission makes its check in a child run as the user nobody: the test
// binary again, for that one test, with a variable that tells the child what
// to check (and that it is the child).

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

}  // namespace testsupport
