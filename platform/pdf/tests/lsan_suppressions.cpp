// fontconfig keeps its configuration and font caches for the life of the
// process (cairo and poppler use it to find fonts), and cairo 1.16 never frees
// one copy of each raster-source pattern a PDF surface takes (about 200 bytes
// for each image EncodePdfImageStream writes). The leak checker's stack of
// that allocation stops inside cairo, which is built without frame pointers,
// so the library is named rather than our function.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libcairo.so\n"; }
