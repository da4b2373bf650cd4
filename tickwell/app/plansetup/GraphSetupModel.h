#pragma once
// "Select Channel Display": the plan's graph page table, one page (19 slots)
// at a time, and the travel channel used for the wipe of contacts 1-12.
// A slot holds a channel number, 0 for none: contacts 0-24 in slots 0-11,
// voltages 0-3 in 12-13, currents 0-2 in 14-15, travels 0-6 in 16-18.

#include "tickwell/app/plansetup/PlanDialogModel.h"

class GraphSetupModel : public PlanDialogModel {
public:
    static constexpr int kPageCombo = 1020;

    explicit GraphSetupModel(TestPlanRecord& plan, bool wizard = false);

    std::string Caption() const override { return "Select Channel Display"; }
    int NextField(int id) const override;
    int GroupColumns() const override { return 2; }
    int FieldColumns() const override { return 2; }
    // Another page: the shown one is checked and stored first; a refusal
    // keeps the page shown.
    std::optional<FieldRefusal> ChoosePage(int page);
    std::optional<FieldRefusal> Choose(int comboId, int index) override;

    int Page() const { return page_; }

protected:
    void Store() override;

private:
    void LoadPage();

    int page_ = 0;
};
