#pragma once
// A dialog that edits a test plan. It works on a copy of the plan and hands
// the copy back only when the user confirms (OK or Back), so Cancel leaves
// the plan exactly as it was, whatever the dialog changed while it was open.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "ostaline/records/record/TestPlanRecord.h"
#include "tickwell/app/plansetup/FieldDialogModel.h"

class PlanDialogModel : public FieldDialogModel {
public:
    PlanDialogModel(TestPlanRecord& plan, bool isWizard) : plan_(plan), work_(plan) { wizard = isWizard; }

    // The copy the dialog edits.
    const TestPlanRecord& Work() const { return work_; }

protected:
    void Commit() override { plan_ = work_; }

    TestPlanRecord& work() { return work_; }

private:
    TestPlanRecord& plan_;
    TestPlanRecord work_;
};

// Plan values by byte offset: the record is packed, so values are copied out
// and back, never referenced.
inline double PlanDouble(const TestPlanRecord& plan, std::size_t offset) {
    double value;
    std::memcpy(&value, reinterpret_cast<const char*>(&plan) + offset, sizeof value);
    return value;
}
inline void SetPlanDouble(TestPlanRecord& plan, std::size_t offset, double value) {
    std::memcpy(reinterpret_cast<char*>(&plan) + offset, &value, sizeof value);
}
inline std::uint16_t PlanWord(const TestPlanRecord& plan, std::size_t offset) {
    std::uint16_t value;
    std::memcpy(&value, reinterpret_cast<const char*>(&plan) + offset, sizeof value);
    return value;
}
inline void SetPlanWord(TestPlanRecord& plan, std::size_t offset, std::uint16_t value) {
    std::memcpy(reinterpret_cast<char*>(&plan) + offset, &value, sizeof value);
}
