#pragma once
// The running program's side of the test objects' reports, shared by both
// programs' test objects (Ostaline's ostaTest, Tickwell's CTimerTest).

#include "ostaline/records/record/TestPlanRecord.h"
#include "ostaline/records/reports/ostaReportValues.h"
#include "ostaline/records/reports/ostaXmlReport.h"

class hcView;

// What a test object needs of the running program, which the record layer
// cannot see: its report settings, the graph view that draws page images, and
// its current plan. The program installs its own (SetTestHost); without one
// every graph page and the plan print, and no page image is drawn.
class ostaTestHost {
public:
    virtual ~ostaTestHost() = default;
    // Settings PrintGraphPage1 .. PrintGraphPage6 (page 0-5) and PrintTestPlan.
    virtual bool PrintGraphPage(int page) { return page >= 0 && page < kReportGraphPages; }
    virtual bool PrintTestPlan() { return true; }
    // The graph-page writer of the view an export was given; null when the
    // view draws no pages.
    virtual ostaGraphPageWriter* GraphPageWriter(hcView* /*view*/) { return nullptr; }
    // A plan was loaded: while "Use Plan" runs without a document it also
    // becomes the program's current plan.
    virtual void PlanLoaded(const TestPlanRecord& /*plan*/) {}
};

// Installs the program's host (null: the defaults above); the host outlives its use.
void SetTestHost(ostaTestHost* host);
ostaTestHost& GetTestHost();
