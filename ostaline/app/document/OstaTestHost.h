#pragma once
// What Ostaline's test objects ask of the program: which graph pages and
// whether the plan go into a report (the print settings), and, while
// "Use Plan" runs with no document open, taking each plan loaded as the
// application's current plan.

#include <functional>

#include "ostaline/app/settings/OstaAppSettings.h"
#include "ostaline/records/reports/ostaTest.h"

class OstaTestHost : public ostaTestHost {
public:
    // The settings, the open-plan flag and the default record are the
    // application's; they outlive the host.
    OstaTestHost(const OstaAppSettings& settings, const int& openPlanFlag, ostaGlobals& defaultRecord)
        : settings_(settings), openPlanFlag_(openPlanFlag), defaultRecord_(defaultRecord) {}

    // Page 0-5: PrintGraphPage1 .. PrintGraphPage6.
    bool PrintGraphPage(int page) override;
    bool PrintTestPlan() override { return settings_.PrintTestPlan != 0; }
    // With the open-plan flag set the whole plan becomes the default record's.
    void PlanLoaded(const TestPlanRecord& plan) override;
    // The graph view's page writer, through the lookup the GUI installs.
    ostaGraphPageWriter* GraphPageWriter(hcView* view) override {
        return graphPageWriterOf ? graphPageWriterOf(view) : nullptr;
    }

    std::function<ostaGraphPageWriter*(hcView*)> graphPageWriterOf;

private:
    const OstaAppSettings& settings_;
    const int& openPlanFlag_;
    ostaGlobals& defaultRecord_;
};
