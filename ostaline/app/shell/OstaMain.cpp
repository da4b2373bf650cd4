// The Ostaline program: its application object and its start.
#include "ostaline/app/shell/OstaApp.h"
#include "platform/process/program_arguments.h"
#include "platform/process/start_environment.h"

wxIMPLEMENT_APP_NO_MAIN(OstaApp);

int main(int argc, char** argv) {
    platform::KeepProgramArguments(argc, argv);
    platform::SkipOpenGlProbe();
    return wxEntry(argc, argv);
}
