/*
 * Runs the windowless start-up on shared globals, each step relying on the one before it.
 */
#include "tickwell/app/shell/TimerStartup.h"

#include "tickwell/app/settings/DisplaySettings.h"
#include "tickwell/graph/twGraphPalette.h"
#include "tickwell/records/record/SystemConfig.h"
#include "tickwell/records/helpers/twDebugLog.h"
#include "tickwell/records/files/twPlanStore.h"

std::string CommandLineText(const std::vector<std::string>& args) {
    std::string line;
    // Starting at 1 drops args[0], the program's path: {"p","a","b"} gives "a b", and a lone
    // program name gives an empty line.
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (i > 1) line += ' ';
        line += args[i];
    }
    return line;
}

bool HasDebugSwitch(const std::string& commandLine) { return commandLine.find(kDebugSwitch) != std::string::npos; }

void LoadStartupRecords(const std::string& programFolder, const std::string& commandLine,
                        std::uint32_t buttonFaceColour) {
    InitPalette();
    LoadDisplaySettings(buttonFaceColour, programFolder);
    ResetSystemConfig(RunTimeFilesFolder(programFolder));
    ReadSystemConfig();  // a missing file has told the user; the defaults stay
    // Made after the read, so the folders created follow SYSTEM.CNF rather than the defaults.
    CreateDefaultFolders();
    ResetTestPlan();
    // The flag is only ever set here, never cleared.
    if (HasDebugSwitch(commandLine)) g_debugLogOn = 1;
}
