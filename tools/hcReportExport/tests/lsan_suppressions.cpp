// cairo 1.16 never frees one copy of each raster-source pattern a PDF surface
// takes (about 200 bytes for each image compressed apart): the leak checker of
// sanitizer builds is told to ignore those, not our own allocations.
extern "C" const char* __lsan_default_suppressions() { return "leak:EncodePdfImageStream\n"; }
