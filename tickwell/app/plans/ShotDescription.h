#pragma once
// The nine description texts of a test plan that the Shot Description dialog
// edits: fixed 30-character fields, without a terminator when all 30
// characters are used, zero-filled after a shorter text.

#include <array>
#include <cstddef>
#include <span>
#include <string>

#include "ostaline/records/record/TestPlanRecord.h"

inline constexpr int kShotDescriptionFieldCount = 9;

struct ShotDescriptionField {
    int controlId;
    const char* label;
    std::size_t offset;  // of the text in the plan record
};

using ShotDescriptionTexts = std::array<std::string, kShotDescriptionFieldCount>;

// The fields in the dialog's tab order: Company to Comment #2.
std::span<const ShotDescriptionField> ShotDescriptionFields();
// Each text up to its first NUL, at most 30 characters.
ShotDescriptionTexts ReadShotDescription(const TestPlanRecord& plan);
// Each text cut at 30 characters, the rest of its field zero bytes.
void WriteShotDescription(TestPlanRecord& plan, const ShotDescriptionTexts& texts);
