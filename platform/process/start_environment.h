#pragma once
// Environment settings that make our programs start faster.
//
// GTK probes OpenGL when it opens the display, loading the software renderer
// (a few hundred ms) for windows that never draw with it; the probe is turned
// off while the toolkit starts and the user's environment is given back after.
//
// Writing the report PDF decodes, compresses and writes tens of megabytes of
// page pictures in fresh memory, and on a virtual machine each 4 KB page
// touched the first time is costly. glibc backs its large blocks with 2 MB
// pages (transparent huge pages) when its tunable glibc.malloc.hugetlb is set;
// it reads tunables only as a program starts, so the report exporter is
// started with it.

#include <string>

namespace platform {

// Before the toolkit starts: GTK is told to skip its OpenGL probe, unless the
// user chose an OpenGL setting of their own.
void SkipOpenGlProbe();
// Once the toolkit has started (the application's OnInit): the environment is
// as the user gave it again, so that programs started from here probe as usual.
void RestoreOpenGlSetting();

// The GLIBC_TUNABLES entry ("NAME=value") for a child that asks for large
// pages: the user's tunables with large pages added; theirs unchanged when
// they chose about large pages themselves.
std::string TunablesWithLargeMemoryPages();

}  // namespace platform
