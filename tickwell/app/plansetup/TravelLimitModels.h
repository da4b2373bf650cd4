#pragma once
// The travel limits of the open or close travel record, the expected value
// with tolerances that fills a pair of limits, and the rotary encoder.
// Distances are shown in displayed units (stored value x g_displayFactor) and
// stored back divided by it.

#include "tickwell/app/plansetup/PlanDialogModel.h"

// Which record the Travel Limit Setup commands edit: 1 the open record, 0 the
// close record. The menu commands and the plan wizard set it.
extern std::uint32_t g_limitSetupOpen;

// "Open Travel Limit Setup" or "Close Travel Limit Setup": stroke, velocity,
// overtravel and bounce-back low and high, none range-checked. Shown values
// are rounded to two decimals in the unit shown (2.54 cm shows 25.4 mm) and
// stored back on OK (1.234 in. becomes 1.23); a field whose value is the
// plan's own but for the unit's conversion leaves the plan's value as it was.
class LimitSetupModel : public PlanDialogModel {
public:
    static constexpr int kStrokeButton = 1099;
    static constexpr int kOvertravelButton = 1029;
    static constexpr int kBounceBackButton = 1030;

    LimitSetupModel(TestPlanRecord& plan, bool open, bool wizard = false);

    std::string Caption() const override;
    std::string UnitOf(int id) const override;
    // The title of the expected-value dialog that a row's Edit button opens.
    static const char* PlusMinusTitle(int buttonId);
    // The row's low field := expected - minus, its high field := expected + plus.
    void ApplyPlusMinus(int buttonId, double expected, double plus, double minus);

protected:
    void Store() override;

private:
    std::size_t RecordOffset() const;

    bool open_;
    double displayFactor_;
};

// The expected value and its tolerances (all 0 at first, not range-checked).
class PlusMinusModel : public FieldDialogModel {
public:
    static constexpr int kExpected = 1100, kPlus = 1101, kMinus = 1102;

    explicit PlusMinusModel(std::string title);
    std::string Caption() const override { return title_; }
    int OkId() const override { return kStandardOkId; }

    double Expected() const { return NumberOf(kExpected); }
    double Plus() const { return NumberOf(kPlus); }
    double Minus() const { return NumberOf(kMinus); }

protected:
    void Store() override {}

private:
    std::string title_;
};

// "Rotary Encoder Setup": on or off (plan byte 128 or 0) and the distance per
// degree, shown in inches for English plans, else in millimeters (Degrees
// too: the live download reads it as a length there as well).
class RotaryEncoderModel : public PlanDialogModel {
public:
    static constexpr int kEnableCheck = 1026;
    static constexpr int kDistanceField = 1000;

    explicit RotaryEncoderModel(TestPlanRecord& plan, bool wizard = false);
    std::string Caption() const override { return "Rotary Encoder Setup"; }
    int OkId() const override { return kStandardOkId; }

protected:
    void Store() override;

private:
    double displayFactor_;
};
