#pragma once
// The pages of a print job of the results view, without a display: how many
// there are, which page each one is (results, plan or graph page, of which
// overlay shot) and whether it stands landscape. The view's two print flags
// choose the mode: Print Tabulated prints the result-side pages, Print
// Graphic the graph pages, and a plain Print or Print Preview both.

#include <array>
#include <vector>

#include "tickwell/app/document/TimerDocRecords.h"
#include "tickwell/graph/twGraphState.h"

namespace tickwell {

enum class PrintMode { Tabulated, Graphic, Combined };

// The view's print flags; both are cleared when a job ends.
struct ViewPrintFlags {
    int printTabulated = 0;
    int printGraphic = 0;

    PrintMode Mode() const;
    void Clear() { printTabulated = printGraphic = 0; }
};

// What the page count reads of the document.
struct PrintSubject {
    bool planDocument = false;
    bool overlay = false;
    int shots = 1;                        // the overlay's loaded shots
    bool printTestPlan = false;           // the system's option: a plan page after the results
    std::array<bool, 4> pageShowsTraces{};  // graph pages 0-3 (for an overlay: in either shot)
    bool hasCoilCurrent = false;          // channel 98: graph page 4
    bool hasResistance = false;           // channel 251: graph page 5
    bool slowClose = false;               // a SLOW-C shot prints one page
    std::array<int, kOverlayShots> resultSheets{1, 1};  // the sheets of each shot's printed results page
};

// The job's page plan.
struct PrintJobPlan {
    // R of each shot: its results page's sheets, and the plan page with the option.
    std::array<int, kOverlayShots> resultSidePages{1, 1};
    std::vector<int> printPages;  // the graph pages of the job, in order
    int maxPage = 0;              // the job's pages; 0: nothing to print
    int pagesPerShot = 0;         // an overlay's pages of its first shot
};

PrintJobPlan PlanPrintJob(PrintMode mode, const PrintSubject& subject);

enum class PrintedPageKind { Results, Plan, Graph };

// One page of the job.
struct PrintedPage {
    PrintedPageKind kind = PrintedPageKind::Results;
    int shot = 0;           // the overlay shot it belongs to
    int pageInShot = 1;     // its number within the shot, from 1 (the results sheets first)
    int graphPage = -1;     // a graph page: 0-5 (-1: none listed, an empty page)
    bool landscape = false;
};

PrintedPage DescribePrintedPage(PrintMode mode, const PrintSubject& subject, const PrintJobPlan& job,
                                int pageNumber);

// The subject of the document's records: each graph page 0-3 laid out on a
// copy of layoutState for the shot (each overlay shot in turn, its state put
// into g_shotState) to see whether it shows traces. g_shotState holds the
// document's shot again afterwards.
PrintSubject PrintSubjectOf(const TimerDocRecords& records, const GraphState& layoutState, bool printTestPlan);

}  // namespace tickwell
