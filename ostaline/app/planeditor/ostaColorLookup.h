#pragma once
// Ostaline's colour lookup for the colour setup dialog: the plan's channel
// colour, never the graph background of the program's settings.

#include "ostaline/colorsetup/ColorSetupTable.h"

ChannelColorLookup OstalineChannelColors();
