/*
 * Edits the plan's graph page table one page at a time, along with the wipe travel channels. The
 * constructor adds the page combo and the field groups from kSlotGroups, then fills them from
 * Work. ChoosePage checks and stores the shown page before it loads another, so edits to earlier
 * pages stay in the working copy. Store, run on OK, writes only the shown page and the wipe
 * channels.
 */
#include "tickwell/app/plansetup/GraphSetupModel.h"

namespace {

// The field of each slot, in slot order.
constexpr int kSlotFields[kPageSlots] = {1000, 1001, 1002, 1003, 1004, 1005, 1007, 1008, 1009, 1011,
                                         1006, 1010, 1012, 1013, 1015, 1016, 1017, 1018, 1019};
// The wipe travel channels of contacts 1-12, one field each.
constexpr int kContactSlots = 12;
constexpr int kWipeTravelFields[kContactSlots] = {1014, 1021, 1022, 1023, 1024, 1025,
                                                  1026, 1027, 1028, 1029, 1030, 1031};

struct SlotGroup {
    int firstSlot, count;
    const char* title;
    double max;
};
// max is the group's highest channel; each field's min is 0, which means none.
constexpr SlotGroup kSlotGroups[] = {
    {0, 12, "Contact (1-24)", 24},
    {12, 2, "Voltage (1-3)", 3},
    {14, 2, "Current (1-2)", 2},
    {16, 3, "Travel (1-6)", 6},
};

}  // namespace

GraphSetupModel::GraphSetupModel(TestPlanRecord& plan, bool isWizard) : PlanDialogModel(plan, isWizard) {
    AddCombo(ComboDef{kPageCombo, "Page", {"1", "2", "3", "4"}});
    for (const SlotGroup& group : kSlotGroups) {
        for (int i = 0; i < group.count; ++i) {
            // Labels restart at 1 in each group, so slot 12 shows as "1" under Voltage.
            AddField(FieldDef{.id = kSlotFields[group.firstSlot + i], .label = std::to_string(i + 1),
                               .kind = FieldKind::Integer, .min = 0, .max = group.max, .group = group.title});
        }
    }
    for (int contact = 0; contact < kContactSlots; ++contact) {
        // With checked false any integer is taken, with no range test.
        AddField(FieldDef{.id = kWipeTravelFields[contact], .label = "Contact " + std::to_string(contact + 1),
                           .kind = FieldKind::Integer, .checked = false,
                           .group = "Transducer Channel in Wipe Calc."});
        SetNumber(kWipeTravelFields[contact], Work().wipeTravelChannel[contact]);
    }
    // Matches page_ 0, so the combo and the loaded page agree.
    selections_[kPageCombo] = 0;
    LoadPage();
}

void GraphSetupModel::LoadPage() {
    for (int slot = 0; slot < kPageSlots; ++slot) SetNumber(kSlotFields[slot], Work().pageChannels[page_][slot]);
}

void GraphSetupModel::Store() {
    TestPlanRecord& plan = work();
    for (int slot = 0; slot < kPageSlots; ++slot) {
        // Store runs only after CheckFields, so a slot value lies in its group's range and fits
        // uint16; text that is no integer becomes 0.
        plan.pageChannels[page_][slot] =
            static_cast<std::uint16_t>(ParseFieldInteger(Text(kSlotFields[slot])).value_or(0));
    }
    for (int contact = 0; contact < kContactSlots; ++contact) {
        plan.wipeTravelChannel[contact] =
            static_cast<std::uint32_t>(ParseFieldInteger(Text(kWipeTravelFields[contact])).value_or(0));
    }
}

std::optional<FieldRefusal> GraphSetupModel::ChoosePage(int page) {
    // An out-of-range page or the page already shown changes nothing and is not refused.
    if (page < 0 || page >= kGraphPages || page == page_) return std::nullopt;
    if (auto refusal = CheckFields()) return refusal;
    Store();
    page_ = page;
    selections_[kPageCombo] = page;
    LoadPage();
    return std::nullopt;
}

std::optional<FieldRefusal> GraphSetupModel::Choose(int comboId, int index) {
    return comboId == kPageCombo ? ChoosePage(index) : std::nullopt;
}

int GraphSetupModel::NextField(int id) const {
    // The Enter key runs through the page's slots only, from 1019 back to 1000.
    for (int i = 0; i < kPageSlots; ++i) {
        // Moves by id number, not by slot order, and skips 1014, which is a wipe channel field:
        // 1005 goes to 1006 and 1013 goes to 1015.
        if (kSlotFields[i] == id) return id == 1019 ? 1000 : (id + 1 == 1014 ? 1015 : id + 1);
    }
    return FieldDialogModel::NextField(id);
}
