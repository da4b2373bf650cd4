#pragma once
// The path of the shot in hand. The shot state's filePath field keeps its
// 260 bytes, so a longer path is kept whole beside it, in a string the
// record holds; the field holds as much of it as fits.

#include <algorithm>
#include <string>

#include "ostaline/records/record/ShotHeaderState.h"
#include "ostaline/records/record/TestPlanRecord.h"

inline void SetShotFilePath(ShotHeaderState& shot, std::string& keptPath, const std::string& path) {
    keptPath = path;
    SetFieldText(shot.filePath, path, sizeof shot.filePath - 1);
}

// The kept path while the field still holds it (cut to the field); the
// field's own text once something else was put there (a copied shot state).
inline std::string ShotFilePath(const ShotHeaderState& shot, const std::string& keptPath) {
    const std::string field = FieldText(shot.filePath);
    const bool fieldHoldsPath = field.size() == std::min(keptPath.size(), sizeof shot.filePath - 1) &&
                                keptPath.compare(0, field.size(), field) == 0;
    return fieldHoldsPath ? keptPath : field;
}
