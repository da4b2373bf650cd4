#pragma once
// Saving the shot in hand: under a new name in the shot folder, or over its
// own file after the "Save" choice; and the texts of the About box.

#include <string>

// Asks for a name ("Save Shot As"), copies the shot file in hand to it in the
// shot folder (asking "Overwrite Shot ?" when it exists) and writes the plan
// in hand into the copy, which becomes the shot in hand. True when the plan
// was written.
bool SaveShotAs();
// Writes the plan in hand into the shot file, after the "Save" choice when
// the file exists; a scratch shot is saved under a new name instead. True
// when the plan was written.
bool SaveShot();

// The About box's texts: the version of the format word 0x0305 ("3.5"), the
// firmware revision ("%3.3lf", or "N/A" for 0.0).
std::string AboutVersionText();
std::string AboutFirmwareText(double revision);
