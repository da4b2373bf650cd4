#pragma once
// The colour setup dialog without the GUI library: which channel each colour
// button and on/off box edits, and the moves between the plan and the
// dialog's choices. The same dialog serves Ostaline (template 319) and
// Tickwell (template 146): they differ in control ids and colour lookup.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

struct TestPlanRecord;

// One channel of the dialog: its label, channel code, colour button and
// on/off box (0 when it has none: only the 24 contacts have one).
struct ColorSetupEntry {
    const char* label;
    int code;
    int buttonId;
    int boxId;
};

inline constexpr int kColorSetupEntries = 37;

struct ColorSetupLayout {
    int templateId;
    ColorSetupEntry entries[kColorSetupEntries];  // C1-C24, V1-V3, I1, I2, CT, T1-T6, dynamic resistance
};

const ColorSetupLayout& OstalineColorLayout();
const ColorSetupLayout& TickwellColorLayout();

// The colour (0x00BBGGRR) a button opens with, for a plan and channel code.
using ChannelColorLookup = std::function<std::uint32_t(const TestPlanRecord&, int)>;

// What one button and box show.
struct ColorChoice {
    std::uint32_t colour = 0;
    bool onOff = false;
};

// Every button's colour from the lookup; every box from the code's onOffTrace word.
std::vector<ColorChoice> FillColorChoices(const TestPlanRecord& plan, const ColorSetupLayout& layout,
                                          const ChannelColorLookup& lookup);
// Every listed channel becomes a custom colour with the button's colour, changed
// or not; the contacts take their box's state as onOffTrace (0 or 1).
void StoreColorChoices(TestPlanRecord& plan, const ColorSetupLayout& layout,
                       const std::vector<ColorChoice>& choices);
