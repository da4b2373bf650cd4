/*
 * Builds the two fixed dialog layouts at compile time and moves colours and on/off states between
 * a test plan and a list of per-entry choices. MakeLayout gives each of the 37 entries a label, a
 * channel code and control ids. The two layouts differ only in those ids and the template id.
 * FillColorChoices reads the plan through a caller-supplied lookup, and StoreColorChoices writes
 * back by entry index, so a choices vector must follow layout order, as FillColorChoices returns
 * it.
 */
#include "ostaline/colorsetup/ColorSetupTable.h"

#include "ostaline/records/record/TestPlanRecord.h"

namespace {

// The colourIndex value that GetChannelColor reads as "take plan.customColour for this code".
constexpr std::uint16_t kCustomColour = 0xFFFF;

// The contact buttons' ids by column: buttons and boxes of C1-C12 are given
// one by one, those of C13-C24 step by two.
constexpr ColorSetupLayout MakeLayout(int templateId, const int (&firstButtons)[12], const int (&firstBoxes)[12],
                                      int secondColumnButton, const int (&others)[13]) {
    constexpr const char* kContactLabels[24] = {"C1",  "C2",  "C3",  "C4",  "C5",  "C6",  "C7",  "C8",
                                                "C9",  "C10", "C11", "C12", "C13", "C14", "C15", "C16",
                                                "C17", "C18", "C19", "C20", "C21", "C22", "C23", "C24"};
    constexpr const char* kOtherLabels[13] = {"V1", "V2", "V3", "I1", "I2", "CT", "T1",
                                              "T2", "T3", "T4", "T5", "T6", "Dynamic Resistance"};
    // Position k here is the channel code for kOtherLabels[k]. Reordering one array without the
    // other remaps channels.
    constexpr int kOtherCodes[13] = {25, 26, 27, 96, 97, 98, 28, 29, 30, 31, 32, 33, 99};
    ColorSetupLayout layout{templateId, {}};
    for (int i = 0; i < 12; ++i) {
        layout.entries[i] = {kContactLabels[i], i + 1, firstButtons[i], firstBoxes[i]};
        // Column two steps by two from secondColumnButton. For Ostaline (4270), C13 gets button
        // 4270 and box 4271, and C24 gets 4292 and 4293. The channel codes run 13 to 24.
        layout.entries[12 + i] = {kContactLabels[12 + i], 13 + i, secondColumnButton + 2 * i,
                                  secondColumnButton + 2 * i + 1};
    }
    // boxId 0 marks an entry with no on/off box. Both FillColorChoices and StoreColorChoices test
    // it before touching onOffTrace.
    for (int i = 0; i < 13; ++i) layout.entries[24 + i] = {kOtherLabels[i], kOtherCodes[i], others[i], 0};
    return layout;
}

constexpr ColorSetupLayout kOstaline =
    MakeLayout(319, {4226, 4230, 4234, 4237, 4241, 4245, 4247, 4249, 4251, 4253, 4255, 4257},
               {4228, 4232, 4235, 4239, 4243, 4246, 4248, 4250, 4252, 4254, 4256, 4258}, 4270,
               {4259, 4260, 4261, 4262, 4263, 4348, 4264, 4265, 4266, 4267, 4268, 4269, 4294});

constexpr ColorSetupLayout kTickwell =
    MakeLayout(146, {1122, 1124, 1126, 1128, 1130, 1132, 1134, 1136, 1138, 1140, 1142, 1144},
               {1123, 1125, 1127, 1129, 1131, 1133, 1135, 1137, 1139, 1141, 1143, 1145}, 1172,
               {1146, 1148, 1150, 1156, 1158, 1159, 1160, 1162, 1164, 1166, 1168, 1170, 1196});

}  // namespace

const ColorSetupLayout& OstalineColorLayout() { return kOstaline; }
const ColorSetupLayout& TickwellColorLayout() { return kTickwell; }

std::vector<ColorChoice> FillColorChoices(const TestPlanRecord& plan, const ColorSetupLayout& layout,
                                          const ChannelColorLookup& lookup) {
    // Default-constructed choices keep onOff false for the 13 entries that have no box.
    std::vector<ColorChoice> choices(kColorSetupEntries);
    for (int i = 0; i < kColorSetupEntries; ++i) {
        const ColorSetupEntry& entry = layout.entries[i];
        // entry.code indexes the plan's per-channel arrays directly. The codes used here go up to
        // 99, so those arrays need at least 100 elements.
        choices[i].colour = lookup(plan, entry.code);
        if (entry.boxId) choices[i].onOff = plan.channelDisplay[entry.code].onOffTrace != 0;
    }
    return choices;
}

void StoreColorChoices(TestPlanRecord& plan, const ColorSetupLayout& layout,
                       const std::vector<ColorChoice>& choices) {
    // A shorter vector stores only its leading entries, and extra elements are ignored.
    for (int i = 0; i < kColorSetupEntries && i < static_cast<int>(choices.size()); ++i) {
        const ColorSetupEntry& entry = layout.entries[i];
        plan.customColour[entry.code] = choices[i].colour;
        // Each stored entry becomes custom even if its colour was not changed, so a previous
        // palette index is replaced.
        plan.channelDisplay[entry.code].colourIndex = kCustomColour;
        if (entry.boxId) plan.channelDisplay[entry.code].onOffTrace = choices[i].onOff ? 1 : 0;
    }
}
