// The Tickwell program: its application object and its start.
#include "tickwell/app/shell/CTimerApp.h"
#include "platform/process/program_arguments.h"
#include "platform/process/start_environment.h"

wxIMPLEMENT_APP_NO_MAIN(CTimerApp);

int main(int argc, char** argv) {
    platform::KeepProgramArguments(argc, argv);
    platform::SkipOpenGlProbe();
    return wxEntry(argc, argv);
}
