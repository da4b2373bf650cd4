/*
 * Opens a replacing file at the set path, then writes the plan's raw bytes and commits them; every
 * failure drops the file and shows the same warning.
 */
#include "ostaline/records/ostaDoblePlanOutput.h"

#include <cstdio>

#include "framework/util/hcMessages.h"

bool DoblePlanOutput::Open() {
    file_.emplace(setPath_);
    if (file_->file()) return true;
    file_.reset();
    WarnCannotOpen();
    return false;
}

int DoblePlanOutput::Write(const TestPlanRecord& plan) {
    const bool written = file_ && std::fwrite(&plan, 1, sizeof plan, file_->file()) == sizeof plan && file_->Commit();
    // The file is released whether or not the write worked, so each Open allows one Write.
    file_.reset();
    if (written) return 1;
    WarnCannotOpen();
    return 0;
}

void DoblePlanOutput::WarnCannotOpen() const { ShowWarning("Can't open halcyra test plan %s", setPath_.c_str()); }
