#pragma once
// What a desktop program of ours sets up for itself before the toolkit starts.
//
// Opening a shot builds and draws several pages of traces and writes their
// pictures into reports: tens of megabytes of fresh memory, and on a virtual
// machine each 4 KB page touched the first time is costly. glibc backs its large
// blocks with 2 MB pages (transparent huge pages) when its tunable
// glibc.malloc.hugetlb is set, but reads tunables only as a program starts; so
// the program starts itself once more with it set. The report exporter, started
// by the program, inherits it.
//
// GTK probes OpenGL when it opens the display, loading the software renderer
// (a few hundred ms) for windows that never draw with it; the probe is turned
// off while the toolkit starts and the user's environment is given back after.

namespace platform {

// First thing in main(): returns only when no restart was made (the machine
// hands out 2 MB pages on every large block already, or never; the user set
// the tunable; the restart failed).
void RestartWithLargeMemoryPages(char** argv);

// Before the toolkit starts: GTK is told to skip its OpenGL probe, unless the
// user chose an OpenGL setting of their own.
void SkipOpenGlProbe();
// Once the toolkit has started (the application's OnInit): the environment is
// as the user gave it again, so that programs started from here probe as usual.
void RestoreOpenGlSetting();

}  // namespace platform
