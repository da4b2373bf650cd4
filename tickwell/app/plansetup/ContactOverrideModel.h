#pragma once
// The Contact Override dialog's contents: for one contact (1-24) at a time,
// the calculated main and resistor times of up to three operations and the
// calculated wipe, beside the plan's override values and their Enable boxes.
// Checking an Enable box fills its value from the graph's measure cursor.
// Choosing another contact stores the shown one first.

#include <array>

#include "tickwell/app/plansetup/PlanDialogModel.h"
#include "tickwell/records/record/AnalysisResults.h"

// Where the graph's measure cursor stands: its time and the distances it
// reads on travel channels 1, 2 and 3.
struct OverrideCursor {
    double timeMs = 0.0;
    std::array<double, 3> travelDistance{};
};

class ContactOverrideModel : public PlanDialogModel {
public:
    static constexpr int kContactCombo = 1020;
    static constexpr int kTimeNote = 1078;
    static constexpr int kWipeField = 1105;
    static constexpr int kWipeCheck = 1075;

    // contact: the contact number shown first (1-24; anything else shows 1).
    ContactOverrideModel(TestPlanRecord& plan, const tickwell::AnalysisResults& results, int contact,
                         const OverrideCursor& cursor, std::uint32_t shotType, double displayFactor);

    std::string Caption() const override { return "Contact Override"; }
    bool Enabled(int id) const override;
    std::string InfoText(int id) const override;
    std::optional<FieldRefusal> Choose(int comboId, int index) override;
    void Check(int checkId, bool on) override;

    int Contact() const { return contact_; }

protected:
    void Store() override;

private:
    // Number of operations of the shot type (1 to 3).
    int Operations() const;
    void LoadContact();

    const tickwell::AnalysisResults& results_;
    OverrideCursor cursor_;
    std::uint32_t shotType_;
    double displayFactor_;
    int contact_;
};
