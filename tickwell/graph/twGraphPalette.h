#pragma once
// Tickwell's graph palette and the colour of a plan's channel.

#include <cstdint>

struct TestPlanRecord;

// Fills g_palette's cube and greys (entries 16-251) with the generator both
// programs share and makes its count 252. Called once at start-up.
void InitPalette();

enum : int { kSecondColour = 0, kTraceColour = 1 };

// The colour (0x00BBGGRR) of channel code 0-199 by the plan's colour table:
// the trace colour (which = kTraceColour) or the second colour; an index of
// -1 selects the plan's custom value, stored beside it, unchanged. A code
// outside the table reads as black; an index past the palette as the custom value.
std::uint32_t GetTraceColor(const TestPlanRecord& plan, int code, int which);
