/*
 * Gives OstaDoc wxWidgets' runtime class information, so it can be created from its class info.
 */
#include "ostaline/app/OstaDoc.h"

wxIMPLEMENT_DYNAMIC_CLASS(OstaDoc, wxDocument);
