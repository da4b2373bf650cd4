#include "tickwell/app/plans/PlanWizard.h"

#include <algorithm>

#include "ostaline/records/record/TestPlanRecord.h"
#include "tickwell/app/plansetup/TravelLimitModels.h"
#include "tickwell/app/shell/TimerUnits.h"

int RunPlanWizardPages(TestPlanRecord& plan, WizardPages& pages) {
    TestPlanRecord work = plan;
    int page = kWizardDescription;
    while (page <= kWizardPages) {
        WizardPageResult result;
        bool refresh = true;
        if (page == kWizardUnit) {
            // A unit chosen here converts the plan at once.
            int unit = work.unitSystem;
            result = pages.RunUnitPage(unit);
            refresh = result != WizardPageResult::Cancel && unit != work.unitSystem;
            if (refresh) ConvertPlanUnits(work, unit);
        } else {
            if (page == kWizardTravelLimitOpen || page == kWizardTravelLimitClose) {
                g_limitSetupOpen = page == kWizardTravelLimitOpen ? 1 : 0;
            }
            // The close record's limits page opens with the stroke limits of
            // the open record, and hands its own back to it.
            if (page == kWizardTravelLimitClose) {
                work.closeTravel.strokeLow = work.openTravel.strokeLow;
                work.closeTravel.strokeHigh = work.openTravel.strokeHigh;
            }
            result = pages.RunPage(page, work);
            if (page == kWizardTravelLimitClose && result != WizardPageResult::Cancel) {
                work.openTravel.strokeLow = work.closeTravel.strokeLow;
                work.openTravel.strokeHigh = work.closeTravel.strokeHigh;
            }
        }
        plan = work;
        switch (result) {
            case WizardPageResult::Cancel: return 0;
            case WizardPageResult::Back: page = std::max(page - 1, static_cast<int>(kWizardDescription)); break;
            case WizardPageResult::Ok:
                if (refresh) {
                    pages.RefreshView();
                    plan = work;  // the refresh may have put another plan into g_testPlan
                }
                ++page;
                break;
        }
    }
    return 1;
}
