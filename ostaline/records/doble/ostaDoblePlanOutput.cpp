/*
 * Writes a plan record through a ReplacingFile at the .set path and commits it, warning through
 * the stored teller on failure. Open must come first, and each Write ends the file, so every Open
 * serves one Write.
 */
#include "ostaline/records/doble/ostaDoblePlanOutput.h"

#include <algorithm>
#include <cstdio>

bool DoblePlanOutput::Open() {
    file_.emplace(setPath_);
    if (file_->file()) return true;
    file_.reset();
    WarnCannotOpen();
    return false;
}

int DoblePlanOutput::Write(const TestPlanRecord& plan) {
    // The size is capped at the record, so a planSize_ above sizeof plan writes only the record's
    // bytes.
    const std::size_t size = std::min(planSize_, sizeof plan);
    const bool written = file_ && std::fwrite(&plan, 1, size, file_->file()) == size && file_->Commit();
    file_.reset();
    if (written) return 1;
    WarnCannotOpen();
    return 0;
}

void DoblePlanOutput::WarnCannotOpen() const { tell_("Can't open halcyra test plan %s", setPath_.c_str()); }
