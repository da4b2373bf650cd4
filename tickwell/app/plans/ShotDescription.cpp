/*
 * Reads and writes the nine shot description texts of a TestPlanRecord through one table of dialog
 * id, label and field offset. The dialog's row order is the table's order. Every field is a fixed
 * char array of kPlanTextSize bytes. A text is at most that long, and it ends at the first zero
 * byte, or fills the whole field when there is none.
 */
#include "tickwell/app/plans/ShotDescription.h"

#include <cstring>

namespace {

// clang-format off
constexpr ShotDescriptionField kFields[kShotDescriptionFieldCount] = {
    {1009, "Company", offsetof(TestPlanRecord, company)},
    {1001, "Station", offsetof(TestPlanRecord, station)},
    {1002, "Circuit", offsetof(TestPlanRecord, circuit)},
    {1003, "Manufacturer", offsetof(TestPlanRecord, manufacturer)},
    {1004, "Model", offsetof(TestPlanRecord, model)},
    {1005, "Serial Number", offsetof(TestPlanRecord, serialNumber)},
    {1006, "Operator", offsetof(TestPlanRecord, operatorName)},
    {1007, "Comment #1", offsetof(TestPlanRecord, comment1)},
    {1008, "Comment #2", offsetof(TestPlanRecord, comment2)},
};
// clang-format on

const char* FieldOf(const TestPlanRecord& plan, std::size_t offset) {
    // Offsets come from offsetof in kFields, so the pointer stays within plan.
    return reinterpret_cast<const char*>(&plan) + offset;
}

}  // namespace

std::span<const ShotDescriptionField> ShotDescriptionFields() { return kFields; }

ShotDescriptionTexts ReadShotDescription(const TestPlanRecord& plan) {
    ShotDescriptionTexts texts;
    for (int i = 0; i < kShotDescriptionFieldCount; ++i) {
        const char* field = FieldOf(plan, kFields[i].offset);
        // strnlen caps the read, so a field filled to all kPlanTextSize bytes has no terminator
        // and is read whole.
        texts[i].assign(field, strnlen(field, kPlanTextSize));
    }
    return texts;
}

void WriteShotDescription(TestPlanRecord& plan, const ShotDescriptionTexts& texts) {
    for (int i = 0; i < kShotDescriptionFieldCount; ++i) {
        char* field = reinterpret_cast<char*>(&plan) + kFields[i].offset;
        // Zeroing first clears the old text's tail; a longer text is cut to kPlanTextSize bytes.
        std::memset(field, 0, kPlanTextSize);
        std::memcpy(field, texts[i].data(), std::min(texts[i].size(), kPlanTextSize));
    }
}
