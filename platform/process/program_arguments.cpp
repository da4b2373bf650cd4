/*
 * Copies main's arguments into a function-local static vector that KeepProgramArguments fills and
 * ProgramArguments reads back.
 */
#include "platform/process/program_arguments.h"

namespace platform {

namespace {

std::vector<std::string>& Kept() {
    static std::vector<std::string> arguments;
    return arguments;
}

}  // namespace

void KeepProgramArguments(int argc, char** argv) {
    // A negative argc copies nothing.
    Kept().assign(argv, argv + (argc > 0 ? argc : 0));
}

const std::vector<std::string>& ProgramArguments() { return Kept(); }

}  // namespace platform
