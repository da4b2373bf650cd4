/*
 * Chooses the reference contact and the reference travel channel of a shot. The plan's graph pages
 * are scanned page by page and slot by slot, and the first channel code that the shot's directory
 * holds wins. When no page names one, the first directory row of the right kind is used instead.
 * Every directory search is bounded by RowCount.
 */
#include "ostaline/records/analysis/ostaReferenceChannels.h"

#include <algorithm>

#include "ostaline/records/analysis/ostaChannelCodes.h"

namespace {

constexpr int kContactSlots = 12;  // page slots 0-11 name contacts 1-24
constexpr int kTravelSlot = 16;    // page slots 16-18 name travel numbers 1-6

// Clamped so that a negative or oversized channelCount never reads past the channels array.
int RowCount(const ShotHeaderState& shot) { return std::clamp<int>(shot.channelCount, 0, kMaxShotChannels); }

// The first directory row of code, or -1.
int RowOf(const ShotHeaderState& shot, int code) {
    for (int row = 0; row < RowCount(shot); ++row)
        if (shot.channels[row].code == code) return row;
    return -1;
}

// The first directory row whose code is of the kind, or -1.
template <class IsKind>
int FirstRowOfKind(const ShotHeaderState& shot, IsKind isKind) {
    for (int row = 0; row < RowCount(shot); ++row)
        if (isKind(shot.channels[row].code)) return row;
    return -1;
}

}  // namespace

int FindReferenceContact(const TestPlanRecord& plan, const ShotHeaderState& shot) {
    for (int page = 0; page < kGraphPages; ++page) {
        for (int slot = 0; slot < kContactSlots; ++slot) {
            const int code = plan.pageChannels[page][slot];
            // A slot naming a contact the shot lacks is skipped, so a later slot or page can still
            // choose.
            if (IsContactCode(code) && RowOf(shot, code) >= 0) return code;
        }
    }
    const int row = FirstRowOfKind(shot, IsContactCode);
    // Gives 0 when the shot holds no contact channel at all.
    return row < 0 ? 0 : shot.channels[row].code;
}

bool FindReferenceTravel(const TestPlanRecord& plan, const ShotHeaderState& shot, int& code, int& row) {
    // Both outputs are zeroed first, so a false return leaves them at 0.
    code = 0;
    row = 0;
    for (int page = 0; page < kGraphPages; ++page) {
        for (int slot = kTravelSlot; slot < kTravelSlot + 3; ++slot) {
            const int travel = plan.pageChannels[page][slot];
            // A slot holds a travel number 1-6, not a code; other values, such as 0, are skipped.
            if (travel < 1 || travel > 6) continue;
            // Travel number 2 maps to code kCodeFirstTravel + 1.
            const int found = RowOf(shot, kCodeFirstTravel - 1 + travel);
            if (found < 0) continue;
            code = kCodeFirstTravel - 1 + travel;
            row = found;
            return true;
        }
    }
    const int found = FirstRowOfKind(shot, IsTravelCode);
    if (found < 0) return false;
    code = shot.channels[found].code;
    row = found;
    return true;
}
