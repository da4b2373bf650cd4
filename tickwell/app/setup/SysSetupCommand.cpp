/*
 * Binds the System Setup menu command: it shows CSysSetup modally over the frame and refreshes the
 * active view only after OK.
 */
#include "tickwell/app/setup/SysSetupCommand.h"

#include "tickwell/app/shell/CTimerMainFrame.h"
#include "tickwell/app/shell/TimerCommands.h"
#include "tickwell/app/setup/CSysSetup.h"

void BindSystemSetupCommand(CTimerMainFrame& frame) {
    frame.Bind(wxEVT_MENU, [&frame](wxCommandEvent&) {
        CSysSetup setup(&frame);
        if (setup.ShowModal() == wxID_OK) frame.RefreshActiveView();
    }, ID_SYSTEM_SETUP);
}
