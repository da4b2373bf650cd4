// The Tickwell program: its application object and its start.
#include "tickwell/app/shell/CTimerApp.h"
#include "platform/process/program_start.h"

wxIMPLEMENT_APP_NO_MAIN(CTimerApp);

int main(int argc, char** argv) {
    platform::RestartWithLargeMemoryPages(argv);
    platform::SkipOpenGlProbe();
    return wxEntry(argc, argv);
}
