// cairo 1.16 never frees one copy of each raster-source pattern a PDF surface
// takes (about 200 bytes for each image compressed apart). The leak checker's
// stack of that allocation stops inside cairo, which is built without frame
// pointers, so sanitizer builds are told to ignore leaks that end in cairo.
extern "C" const char* __lsan_default_suppressions() { return "leak:libcairo.so\n"; }
