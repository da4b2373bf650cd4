// A program that starts as ours do and says how it ran: how many times it
// started, the glibc tunables it ended with, and its arguments.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/process/program_start.h"

int main(int argc, char** argv) {
    const char* starts = std::getenv("PROBE_STARTS");
    const std::string count = std::to_string((starts ? std::atoi(starts) : 0) + 1);
    setenv("PROBE_STARTS", count.c_str(), 1);
    platform::RestartWithLargeMemoryPages(argv);
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    std::printf("starts=%s\ntunables=%s\n", count.c_str(), tunables ? tunables : "(none)");
    for (int i = 1; i < argc; ++i) std::printf("arg=%s\n", argv[i]);
    return 0;
}
