// fontconfig keeps its configuration and font caches for the life of the
// process (cairo and poppler use it to find fonts); the leak checker of
// sanitizer builds is told to ignore those, not our own allocations.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
