// The Ostaline program: its application object.
#include "ostaline/app/OstaApp.h"

wxIMPLEMENT_APP(OstaApp);
