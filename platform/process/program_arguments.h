#pragma once
// The program's arguments as the system handed them over, bytes unchanged.
// The toolkit turns its arguments into text and loses a file name that is
// not UTF-8, so main keeps them before the toolkit starts.

#include <string>
#include <vector>

namespace platform {

void KeepProgramArguments(int argc, char** argv);
// What KeepProgramArguments kept; empty when nothing was kept (in tests).
const std::vector<std::string>& ProgramArguments();

}  // namespace platform
