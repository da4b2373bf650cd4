#pragma once
// What Tickwell's start-up does without a window, in its fixed order: the
// graph palette, the display settings, the system configuration (defaults, then SYSTEM.CNF), the
// current test plan (defaults, then DEFAULT.SET of the setup folder) and the
// debug log switch of the command line.

#include <cstdint>
#include <string>
#include <vector>

inline constexpr char kDebugSwitch[] = "DEBUG";

// The command line after the program's name: the arguments joined by blanks.
std::string CommandLineText(const std::vector<std::string>& args);
// True when the command line holds "DEBUG" anywhere (case matters, a longer
// word counts).
bool HasDebugSwitch(const std::string& commandLine);

// The steps above. programFolder holds SYSTEM.CNF and the default shot and
// setup folders; buttonFaceColour is the system's (palette entry 7).
void LoadStartupRecords(const std::string& programFolder, const std::string& commandLine,
                        std::uint32_t buttonFaceColour);
