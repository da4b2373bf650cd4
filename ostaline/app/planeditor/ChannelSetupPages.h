#pragma once
// The channel setup dialog without the GUI library: working copies of the
// plan's page tables, the wipe travel channels and the 32 lists of one page.
// Changing pages stores the lists into the working copies; the plan changes
// only when the copies are committed (OK).

#include <array>
#include <cstdint>
#include <span>

#include "ostaline/records/record/TestPlanRecord.h"

inline constexpr int kChannelSetupLists = 32;
inline constexpr int kWipeColumns = 12;

// One list of the dialog: its control id and how many items it has after
// the blank one ("1" to items).
struct ChannelSetupList {
    int id;
    int items;
};

// The lists in the order of their selections: the twelve contact columns,
// the twelve wipe lists, three voltages, two currents, three travels.
std::span<const ChannelSetupList> ChannelSetupListSet();

// The radio buttons of the four pages.
inline constexpr int kPageRadioIds[kGraphPages] = {4128, 4130, 4131, 4132};

using ChannelSelections = std::array<int, kChannelSetupLists>;

class ChannelSetupPages {
public:
    explicit ChannelSetupPages(const TestPlanRecord& plan);

    // The selections of page p; a stored number that its list does not
    // offer shows as the blank item.
    ChannelSelections LoadPage(int page) const;
    // The selections into working page p and the working wipe channels.
    void StorePage(int page, const ChannelSelections& selections);
    // The working copies into the plan.
    void CommitTo(TestPlanRecord& plan) const;

    std::uint16_t pages[kGraphPages][kPageSlots];
    std::uint32_t voltage3[kGraphPages];
    std::uint32_t wipe[kWipeColumns];
};
