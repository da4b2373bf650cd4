#pragma once
// "Use Plan" with a document open: which parts of a chosen plan go into the
// document's plan, as the import options dialog (dlgImportTestPlanOptions)
// sets them.

struct TestPlanRecord;

struct ImportTestPlanOptions {
    int header = 0;          // the nine texts, company to comment2
    int colours = 1;         // channel display, custom and second colours
    int channelDisplay = 1;  // the channels of the four graph pages
    int timing = 1;          // time limits, travel analysis, units, interval limits, pass/fail switch
    int all = 0;             // every part above
};

// Copies the chosen parts of source into target; the rest of target stays.
void ApplyImportedPlan(TestPlanRecord& target, const TestPlanRecord& source, const ImportTestPlanOptions& options);
