#include "tickwell/app/setup/SysSetupCommand.h"

#include "tickwell/app/CTimerMainFrame.h"
#include "tickwell/app/TimerCommands.h"
#include "tickwell/app/setup/CSysSetup.h"

void BindSystemSetupCommand(CTimerMainFrame& frame) {
    frame.Bind(wxEVT_MENU, [&frame](wxCommandEvent&) {
        CSysSetup setup(&frame);
        setup.ShowModal();
    }, ID_SYSTEM_SETUP);
}
