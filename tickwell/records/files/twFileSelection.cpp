/*
 * Defines the shared selection flags, zeroed so no line is chosen until a dialog sets them.
 */
#include "tickwell/records/files/twFileSelection.h"

std::array<std::uint8_t, kMaxFileListLines> g_fileSelected{};
