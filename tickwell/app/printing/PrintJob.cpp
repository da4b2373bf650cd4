/*
 * Counts and identifies the pages of a results-view print job. PrintSubjectOf lays out each graph
 * page of the document's shot, or of each overlay shot, to see which pages show traces. The caller
 * then fills resultSheets, and PlanPrintJob turns the subject and mode into a page count, the list
 * of graph pages and the pages of the first overlay shot. DescribePrintedPage maps a page number
 * from 1 back through that plan to its kind, shot and graph page. PrintSubjectOf swaps shots into
 * g_shotState and puts the document's shot back before it returns.
 */
#include "tickwell/app/printing/PrintJob.h"

#include <algorithm>

#include "tickwell/graph/twGraphState.h"
#include "tickwell/graph/twPageLayout.h"
#include "tickwell/records/record/twShotHelpers.h"

namespace tickwell {

namespace {

// This gives the indexes of graph pages 0-3 that showed traces, in ascending order.
std::vector<int> TracedPages(const PrintSubject& subject) {
    std::vector<int> pages;
    for (int p = 0; p < static_cast<int>(subject.pageShowsTraces.size()); ++p) {
        if (subject.pageShowsTraces[static_cast<std::size_t>(p)]) pages.push_back(p);
    }
    return pages;
}

}  // namespace

PrintMode ViewPrintFlags::Mode() const {
    if (printTabulated) return PrintMode::Tabulated;
    if (printGraphic) return PrintMode::Graphic;
    return PrintMode::Combined;
}

PrintJobPlan PlanPrintJob(PrintMode mode, const PrintSubject& subject) {
    PrintJobPlan job;
    job.printPages = TracedPages(subject);
    // A document that is not an overlay counts as one shot, and an overlay reporting 0 shots still
    // counts as one.
    const int shots = std::clamp(subject.overlay ? subject.shots : 1, 1, kOverlayShots);
    const int graphs = static_cast<int>(job.printPages.size());
    int resultSide = 0;  // the result-side pages of every shot
    for (int s = 0; s < kOverlayShots; ++s) {
        const std::size_t i = static_cast<std::size_t>(s);
        // R is at least one sheet, plus the plan page when the option is on; for example, 2 sheets
        // with the option give 3. Every slot gets its R, but only loaded shots add to resultSide.
        job.resultSidePages[i] = std::max(1, subject.resultSheets[i]) + (subject.printTestPlan ? 1 : 0);
        if (s < shots) resultSide += job.resultSidePages[i];
    }
    const int firstShot = job.resultSidePages[0];
    if (subject.planDocument) {
        // A plan document prints its plan page.
        job.maxPage = 1;
    } else if (mode == PrintMode::Tabulated) {
        // For example, two overlay shots with R = 2 each give 4 pages, and the first shot owns 2
        // of them.
        job.maxPage = resultSide;
        job.pagesPerShot = firstShot;
    } else if (mode == PrintMode::Graphic) {
        // An overlay prints its first traced page and the coil page.
        if (subject.overlay && job.printPages.size() > 1) job.printPages.resize(1);
        if (subject.hasCoilCurrent) job.printPages.push_back(kCoilGraphPage);
        if (subject.hasResistance && !subject.overlay) job.printPages.push_back(kResistanceGraphPage);
        job.maxPage = static_cast<int>(job.printPages.size());
        job.pagesPerShot = job.maxPage;
    } else {
        // The graph pages follow the first shot's result-side pages only.
        job.maxPage = resultSide + graphs;
        // For example, a single shot with R = 2 and two traced pages gives 4 pages. An overlay
        // whose shots have R = 1 each gives 4 pages, 3 of them in the first shot.
        job.pagesPerShot = firstShot + graphs;
    }
    // A slow close prints one page whatever the mode.
    if (subject.slowClose && !subject.planDocument) job.maxPage = 1;
    // With 0, DescribePrintedPage never moves a page to the second shot.
    if (!subject.overlay) job.pagesPerShot = 0;
    return job;
}

PrintedPage DescribePrintedPage(PrintMode mode, const PrintSubject& subject, const PrintJobPlan& job,
                                int pageNumber) {
    PrintedPage page;
    if (subject.planDocument) {
        page.kind = PrintedPageKind::Plan;
        return page;
    }
    int number = pageNumber;
    // Pages past the first shot's count belong to shot 1, renumbered from 1: with pagesPerShot 3,
    // page 4 becomes shot 1, page 1.
    if (subject.overlay && job.pagesPerShot > 0 && number > job.pagesPerShot) {
        page.shot = 1;
        number -= job.pagesPerShot;
    }
    page.pageInShot = number;
    const int r = job.resultSidePages[static_cast<std::size_t>(page.shot)];
    // Numbers above sheets, up to R, are the plan page.
    const int sheets = r - (subject.printTestPlan ? 1 : 0);
    page.landscape = number > r || mode == PrintMode::Graphic;
    auto graphAt = [&](int index) {
        page.kind = PrintedPageKind::Graph;
        // An index outside printPages leaves graphPage at -1, which prints an empty page.
        if (index >= 0 && index < static_cast<int>(job.printPages.size()))
            page.graphPage = job.printPages[static_cast<std::size_t>(index)];
    };
    if (mode == PrintMode::Graphic) {
        graphAt(number - 1);
    } else if (mode == PrintMode::Combined && number > r) {
        // For example, with R = 2, page 3 is graph index 0.
        graphAt(number - 1 - r);
    } else {
        page.kind = number > sheets ? PrintedPageKind::Plan : PrintedPageKind::Results;
    }
    return page;
}

PrintSubject PrintSubjectOf(const TimerDocRecords& records, const GraphState& layoutState, bool printTestPlan) {
    PrintSubject subject;
    subject.planDocument = records.planDocument != 0;
    subject.overlay = records.overlay != 0;
    subject.shots = subject.overlay ? records.shotCount : 1;
    subject.printTestPlan = printTestPlan;
    subject.slowClose = records.shotState.shotType == kShotSlowClose;
    // layOut overwrites g_shotState, so the document's shot is kept here and restored at the end.
    const ShotHeaderState document = g_shotState;
    // This copy lets each page be set on it without touching the caller's state.
    GraphState state = layoutState;
    auto layOut = [&](const ShotHeaderState& shot, const TestPlanRecord& plan) {
        g_shotState = shot;
        for (int p = 0; p < static_cast<int>(subject.pageShowsTraces.size()); ++p) {
            state.page = p;
            LayoutGraphPage(state, plan);
            // The flag is only ever set, so for an overlay a page counts if any shot shows traces
            // on it.
            if (state.pageTraceCount != 0) subject.pageShowsTraces[static_cast<std::size_t>(p)] = true;
        }
    };
    if (subject.overlay) {
        for (int i = 0; i < records.shotCount && i < kOverlayShots; ++i) {
            const OverlaySlot& slot = (*records.slots)[static_cast<std::size_t>(i)];
            layOut(slot.state, slot.plan);
        }
    } else if (!subject.planDocument) {
        layOut(records.shotState, records.plan);
    }
    // Both channels are looked up in the document's own shot state, for an overlay too.
    subject.hasCoilCurrent = FindChannelInState(kCoilChannelCode, nullptr, records.shotState) != 0;
    subject.hasResistance = FindChannelInState(kResistanceChannelCode, nullptr, records.shotState) != 0;
    g_shotState = document;
    return subject;
}

}  // namespace tickwell
