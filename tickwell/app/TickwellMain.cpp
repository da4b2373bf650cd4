// The Tickwell program: its application object.
#include "tickwell/app/CTimerApp.h"

wxIMPLEMENT_APP(CTimerApp);
