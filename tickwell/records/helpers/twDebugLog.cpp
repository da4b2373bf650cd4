/*
 * Writes the DEBUG.LOG text log, opening it on the first call and keeping it open between calls. A
 * failed open sets a flag that silences later calls until CloseDebugLog clears it.
 */
#include "tickwell/records/helpers/twDebugLog.h"

#include <cstdarg>
#include <cstdio>

#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/helpers/twPaths.h"

int g_debugLogOn = 0;

namespace {

std::FILE* g_debugLogFile = nullptr;
bool g_debugLogFailed = false;

}  // namespace

void DebugLog(const char* format, ...) {
    if (!g_debugLogOn || g_debugLogFailed) return;
    if (!g_debugLogFile) {
        g_debugLogFile = std::fopen(PathJoin(g_programFolder, "DEBUG.LOG").c_str(), "w");
        if (!g_debugLogFile) {
            g_debugLogFailed = true;
            return;
        }
    }
    va_list args;
    va_start(args, format);
    std::vfprintf(g_debugLogFile, format, args);
    va_end(args);
    // Flushed after each call so the file is complete while it stays open, as the test reads it.
    std::fflush(g_debugLogFile);
}

void CloseDebugLog() {
    if (g_debugLogFile) std::fclose(g_debugLogFile);
    g_debugLogFile = nullptr;
    g_debugLogFailed = false;
}
