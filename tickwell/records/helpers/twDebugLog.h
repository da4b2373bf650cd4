#pragma once
// DEBUG.LOG, written only when the program was started with the DEBUG switch.

// 1 when the log is wanted (set at start-up from the command line).
extern int g_debugLogOn;

// Nothing unless g_debugLogOn is set. The first call creates DEBUG.LOG in
// g_programFolder (replacing an earlier file); each call appends the formatted
// text as it is (no line end added) and flushes. When the file cannot be
// created nothing is logged for the rest of the run.
void DebugLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Closes the log (at exit); the next DebugLog creates it anew.
void CloseDebugLog();
