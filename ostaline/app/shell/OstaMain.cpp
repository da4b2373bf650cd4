// The Ostaline program: its application object.
#include "ostaline/app/shell/OstaApp.h"

wxIMPLEMENT_APP(OstaApp);
