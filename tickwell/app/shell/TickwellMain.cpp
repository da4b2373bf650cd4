// The Tickwell program: its application object.
#include "tickwell/app/shell/CTimerApp.h"

wxIMPLEMENT_APP(CTimerApp);
