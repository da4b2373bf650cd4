#pragma once
// The contact side of a test plan as dialogs edit it: the open or close
// contact analysis limits and comment, the C-O live-time and O-C dead-time
// limits, and the analysis thresholds. Each field stands for one plan value
// at a byte offset; the fields are loaded when the dialog opens and written
// on OK or Back.

#include <string>
#include <vector>

#include "tickwell/app/plansetup/PlanDialogModel.h"

// The most a contact, resistor, live-time or dead-time limit takes, in ms.
inline constexpr double kMaxContactLimitMs = 1000.0;

// A dialog whose every field is one plan value.
class PlanFieldsModel : public PlanDialogModel {
public:
    enum class Stored { Double, Word, Text40 };

    PlanFieldsModel(TestPlanRecord& plan, bool wizard) : PlanDialogModel(plan, wizard) {}

protected:
    void Bind(FieldDef def, std::size_t offset, Stored stored);
    void Store() override;
    // Min and max of the contact (1000, 1001) and of the resistor (1002,
    // 1003): four consecutive doubles at offset, each 0 to 1000 ms.
    void BindIntervalLimits(std::size_t offset, const char* contactGroup, const char* resistorGroup);

private:
    struct Binding {
        int id;
        std::size_t offset;
        Stored stored;
    };
    std::vector<Binding> bindings_;
};

// "Open Contact Analysis" or "Close Contact Analysis": the main and resistor
// low, high and spread limits (0 to 1000 ms) and the contact comment (at most
// 30 characters).
class ContactAnalysisModel : public PlanFieldsModel {
public:
    ContactAnalysisModel(TestPlanRecord& plan, bool open = true, bool wizard = false);
    std::string Caption() const override;

private:
    bool open_;
};

// The C-O live-time limits (contact and resistor, min and max, 0 to 1000 ms).
class LiveTimeModel : public PlanFieldsModel {
public:
    explicit LiveTimeModel(TestPlanRecord& plan, bool wizard = false);
    std::string Caption() const override { return "Live Time"; }
};

// The O-C dead-time limits.
class DeadTimeModel : public PlanFieldsModel {
public:
    explicit DeadTimeModel(TestPlanRecord& plan, bool wizard = false);
    std::string Caption() const override { return "Dead Time"; }
};

// The open, voltage and close thresholds and the number of samples. The
// ranges checked are wider than the labels say (0-255, 1-255, 10-20). Enter
// in the samples field goes back to the open threshold.
class ThresholdModel : public PlanFieldsModel {
public:
    explicit ThresholdModel(TestPlanRecord& plan);
    std::string Caption() const override { return "Threshold Setup"; }
    int NextField(int id) const override;
};
