/*
 * Maps the 32 lists of the channel setup dialog onto a plan's channel tables. Lists 0-11 and
 * 24-31, except 26, use slots of the chosen page; list 26 uses that page's third voltage; lists
 * 12-23 use the wipe travel channels, which every page shares. The constructor copies the plan's
 * tables into working arrays. LoadPage and StorePage move one page between those arrays and a set
 * of selections, and only CommitTo writes the arrays back into the plan. A page's selections
 * therefore reach the plan only if StorePage runs before the next LoadPage or CommitTo.
 */
#include "ostaline/app/planeditor/ChannelSetupPages.h"

#include <cstring>

namespace {

// Each entry's index is the list index that SlotOfList and the constants below use, so reordering
// the entries changes which table each list reads.
constexpr ChannelSetupList kLists[kChannelSetupLists] = {
    // Contact columns: page slots 0-11.
    {4146, 24}, {4014, 24}, {4016, 24}, {4018, 24}, {4020, 24}, {4022, 24},
    {4024, 24}, {4026, 24}, {4028, 24}, {4030, 24}, {4032, 24}, {4034, 24},
    // Travel channel of each column's wipe.
    {4147, 24}, {4148, 24}, {4149, 24}, {4150, 24}, {4151, 24}, {4152, 24},
    {4153, 24}, {4154, 24}, {4155, 24}, {4156, 24}, {4157, 24}, {4158, 24},
    // Voltages: slots 12 and 13, then the page's third voltage.
    {4036, 3}, {4039, 3}, {4041, 3},
    // Currents: slots 14 and 15.
    {4043, 2}, {4045, 2},
    // Travels: slots 16, 17, 18.
    {4050, 6}, {4053, 6}, {4055, 6},
};

constexpr int kFirstWipeList = 12;
constexpr int kFirstVoltageList = 24;
constexpr int kThirdVoltageList = 26;
constexpr int kFirstCurrentList = 27;
constexpr int kVoltageSlot = 12;

// The page slot of list i; -1 for the wipe lists and the third voltage.
int SlotOfList(int list) {
    if (list < kFirstWipeList) return list;
    if (list < kFirstVoltageList || list == kThirdVoltageList) return -1;
    if (list < kThirdVoltageList) return kVoltageSlot + list - kFirstVoltageList;
    return kVoltageSlot + 2 + list - kFirstCurrentList;
}

// Any stored number past the list's items shows as 0, the blank item. For example, a stored 5 in a
// three-item voltage list shows blank; a stored 0 stays blank.
int Shown(std::uint32_t value, int list) {
    return value <= static_cast<std::uint32_t>(kLists[list].items) ? static_cast<int>(value) : 0;
}

// A selection of the list as stored; no selection stores an empty slot.
std::uint16_t Stored(int selection, int list) {
    return selection > 0 && selection <= kLists[list].items ? static_cast<std::uint16_t>(selection) : 0;
}

}  // namespace

std::span<const ChannelSetupList> ChannelSetupListSet() { return kLists; }

ChannelSetupPages::ChannelSetupPages(const TestPlanRecord& plan) {
    std::memcpy(pages, plan.pageChannels, sizeof pages);
    std::memcpy(voltage3, plan.pageVoltage3, sizeof voltage3);
    // The twelve wipe channels belong to the whole plan rather than to one page.
    std::memcpy(wipe, plan.wipeTravelChannel, sizeof wipe);
}

ChannelSelections ChannelSetupPages::LoadPage(int page) const {
    ChannelSelections selections{};
    for (int list = 0; list < kChannelSetupLists; ++list) {
        const int slot = SlotOfList(list);
        std::uint32_t value;
        if (slot >= 0)
            value = pages[page][slot];
        else if (list == kThirdVoltageList)
            value = voltage3[page];
        else
            value = wipe[list - kFirstWipeList];
        // On a load the wipe lists show the shared channels, whatever the page.
        selections[list] = Shown(value, list);
    }
    return selections;
}

void ChannelSetupPages::StorePage(int page, const ChannelSelections& selections) {
    for (int list = 0; list < kChannelSetupLists; ++list) {
        // Since the wipe lists are not per page, storing any page rewrites all twelve wipe
        // channels with that page's selections.
        const std::uint16_t value = Stored(selections[list], list);
        const int slot = SlotOfList(list);
        if (slot >= 0)
            pages[page][slot] = value;
        else if (list == kThirdVoltageList)
            voltage3[page] = value;
        else
            wipe[list - kFirstWipeList] = value;
    }
}

void ChannelSetupPages::CommitTo(TestPlanRecord& plan) const {
    std::memcpy(plan.pageChannels, pages, sizeof pages);
    std::memcpy(plan.pageVoltage3, voltage3, sizeof voltage3);
    std::memcpy(plan.wipeTravelChannel, wipe, sizeof wipe);
}
