#pragma once
// The .set file that a Doble plan conversion writes. It is created (as a
// temporary file beside the target) before the source is read, and the target
// appears, or is replaced, only when the whole plan has been written: a failed
// conversion leaves no file and never a half-written one.

#include <cstddef>
#include <optional>
#include <string>

#include "framework/util/hcMessages.h"
#include "ostaline/records/record/TestPlanRecord.h"
#include "ostaline/records/files/ostaReplacingFile.h"

class DoblePlanOutput {
public:
    // How the program tells the user (printf-style).
    using Teller = void (*)(const char* format, ...);

    // planSize: the bytes of the record the program keeps (Ostaline's whole
    // record, Tickwell's first kTickwellPlanSize bytes).
    explicit DoblePlanOutput(std::string setPath, std::size_t planSize = sizeof(TestPlanRecord),
                             Teller tell = ShowWarning)
        : setPath_(std::move(setPath)), planSize_(planSize), tell_(tell) {}

    // Creates the file; tells "Can't open halcyra test plan <path>" and gives
    // false when it cannot be created.
    bool Open();
    // Writes the plan's planSize bytes and puts the file in place: 1, or the
    // message above and 0 when a write or the renaming failed.
    int Write(const TestPlanRecord& plan);

private:
    void WarnCannotOpen() const;

    std::string setPath_;
    std::size_t planSize_;
    Teller tell_;
    std::optional<ReplacingFile> file_;
};
