#pragma once
// The .set file that a Doble plan conversion writes. It is created (as a
// temporary file beside the target) before the source is read, and the target
// appears, or is replaced, only when the whole plan has been written: a failed
// conversion leaves no file and never a half-written one.

#include <optional>
#include <string>

#include "ostaline/records/TestPlanRecord.h"
#include "ostaline/records/ostaReplacingFile.h"

class DoblePlanOutput {
public:
    explicit DoblePlanOutput(std::string setPath) : setPath_(std::move(setPath)) {}

    // Creates the file; warns "Can't open halcyra test plan <path>" and gives
    // false when it cannot be created.
    bool Open();
    // Writes the 5516-byte plan and puts the file in place: 1, or a warning
    // as above and 0 when a write or the renaming failed.
    int Write(const TestPlanRecord& plan);

private:
    void WarnCannotOpen() const;

    std::string setPath_;
    std::optional<ReplacingFile> file_;
};
