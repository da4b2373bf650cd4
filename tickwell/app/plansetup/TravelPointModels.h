#pragma once
// The two analysis points of the open or close travel record, and the manual
// override of stroke or velocity. Choosing an entry of their combo boxes
// changes the plan copy at once; OK hands the copy back, Cancel drops it.

#include "ostaline/records/record/ostaPlanUnits.h"
#include "tickwell/app/plansetup/PlanDialogModel.h"

// "Open Analysis Point Setup" or "Close Analysis Point Setup".
class AnalysisPointModel : public PlanDialogModel {
public:
    static constexpr int kPoint1Combo = 1020, kPoint2Combo = 1021;
    static constexpr int kPoint1Field = 1000, kPoint2Field = 1001, kPoint2TimeField = 1002;

    AnalysisPointModel(TestPlanRecord& plan, bool open, bool wizard = false);

    std::string Caption() const override;
    bool Visible(int id) const override;
    std::string UnitOf(int id) const override;
    // The kind is written into the plan copy; the fields keep their texts.
    std::optional<FieldRefusal> Choose(int comboId, int index) override;
    // The Enter key moves nowhere.
    int NextField(int id) const override { return id; }
    // A value field takes what its point's kind measures (a percent, a
    // distance in the shown unit or a time) within what a stroke can hold.
    std::pair<double, double> RangeOf(const FieldDef& def) const override;

    const TravelAnalysis& Record() const;

protected:
    void Store() override;

private:
    TravelAnalysis& record();
    TravelPointQuantity QuantityOf(int field) const;
    void StorePoint(TravelPoint& point, int field, bool second);

    bool open_;
    double displayFactor_;
};

// "Manual Override": a manual stroke, one of three velocity methods with its
// constant (and Delta T for the third), or neither.
class ManualOverrideModel : public PlanDialogModel {
public:
    static constexpr int kMethodCombo = 1020;
    static constexpr int kFirstField = 1000, kDeltaTField = 1001;
    enum Choice : int { kManualStroke = 0, kMethodTime = 1, kMethodDistance = 2, kMethodDeltaT = 3, kDisabled = 4 };

    explicit ManualOverrideModel(TestPlanRecord& plan, bool wizard = false);

    std::string Caption() const override { return "Manual Override"; }
    int OkId() const override { return 1070; }
    bool Visible(int id) const override;
    std::string LabelOf(int id) const override;
    std::string UnitOf(int id) const override;
    // Checks and stores the fields of the state shown, then takes the chosen one.
    std::optional<FieldRefusal> Choose(int comboId, int index) override;
    int NextField(int id) const override { return id; }
    // A manual stroke is checked against 0 to TypedManualStrokeHighest.
    std::pair<double, double> RangeOf(const FieldDef& def) const override;
    bool RangeChecked(const FieldDef& def) const override;

protected:
    void Store() override;

private:
    Choice State() const;
    void LoadFields();

    double displayFactor_;
};
