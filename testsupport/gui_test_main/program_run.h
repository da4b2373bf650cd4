#pragma once
// A program of the suite started as a user starts it, on the test's display
// with a window manager, and ended as a user ends it: each of its windows
// closed from its window frame, the topmost first, until the program exits.

#include <string>
#include <vector>

namespace testsupport {

struct ProgramRun {
    bool started = false;     // a window of the program came on screen
    bool ended = false;       // the program exited by itself within the time limit
    int exitStatus = -1;      // its exit status, or -1 when it did not exit
    std::vector<std::string> windowsClosed;  // the title of each window closed from its frame
    std::string errorOutput;  // what it wrote to its error output
};

// Runs program with arguments (after its own name), its home and XDG folders
// in home (created), its error output kept. Windows titled as one of
// passing (a "Please Wait" window, which the program closes when its work is
// done) are left alone. A program that has not ended within the time limit
// is stopped and reported as not ended.
ProgramRun RunAndCloseFromWindowFrames(const std::string& program, const std::vector<std::string>& arguments,
                                       const std::string& home, const std::vector<std::string>& passing = {});

}  // namespace testsupport
