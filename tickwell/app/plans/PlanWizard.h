#pragma once
// The plan wizard without its windows: the fourteen pages in their fixed
// order (description, contact limits, live and dead time, unit, travel
// limits, analysis points, manual override, rotary encoder, colours, channel
// display), Back to the page before, Cancel ending the walk, and what the
// walk does between pages (the unit conversion, the stroke limits that the
// two travel records share, the refresh of the active view).

struct TestPlanRecord;

enum class WizardPageResult { Ok, Back, Cancel };

enum WizardPage : int {
    kWizardDescription = 1,
    kWizardContactOpen,
    kWizardContactClose,
    kWizardLiveTime,
    kWizardDeadTime,
    kWizardUnit,
    kWizardTravelLimitOpen,
    kWizardTravelLimitClose,
    kWizardPointsOpen,
    kWizardPointsClose,
    kWizardManualOverride,
    kWizardRotaryEncoder,
    kWizardColors,
    kWizardChannelDisplay,
};
inline constexpr int kWizardPages = kWizardChannelDisplay;

// The pages' windows. Each page edits the plan it is given; the description
// and colour pages have no Back.
class WizardPages {
public:
    virtual ~WizardPages() = default;
    // Every page but the unit page.
    virtual WizardPageResult RunPage(int page, TestPlanRecord& plan) = 0;
    // The unit page: unit holds the plan's unit and takes the one chosen.
    virtual WizardPageResult RunUnitPage(int& unit) = 0;
    // The active view shows the current plan again.
    virtual void RefreshView() = 0;
};

// Walks the pages over plan. The pages edit a copy of their own, written into
// plan after each page that ends with OK or Back, so that the refresh after a
// page (which puts the active document's plan into g_testPlan) cannot undo
// edits when plan is g_testPlan. 1 when the last page ended with OK; 0 when a
// page was cancelled, the earlier pages' changes staying in plan.
int RunPlanWizardPages(TestPlanRecord& plan, WizardPages& pages);
