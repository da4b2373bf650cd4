/*
 * Prints the plans marked in the plan chooser as one job, one page per plan. PrintTestPlans runs
 * the chooser, ChosenPlanPaths turns the marked rows into .SET paths, and PlanPrintout prints one
 * path per page. For each page, OnPrintPage loads the plan and draws it as a plan-document report
 * page the size of the paper.
 */
#include "tickwell/app/printing/PlanPrintout.h"

#include <wx/print.h>

#include <cairo.h>

#include "platform/chart/chart_print.h"
#include "tickwell/app/plans/PlanFiles.h"
#include "tickwell/app/shotfiles/ShotFileList.h"
#include "tickwell/records/files/twFileSelection.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/helpers/twPaths.h"
#include "tickwell/records/helpers/twStrings.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/report/ReportPage.h"

namespace tickwell {

namespace {

// Page n prints plans_[n - 1], and the page range is the whole list, so an empty list gives no
// pages.
class PlanPrintout : public wxPrintout {
public:
    explicit PlanPrintout(std::vector<std::string> plans) : wxPrintout("Test Plan"), plans_(std::move(plans)) {}

    bool HasPage(int page) override { return page >= 1 && page <= static_cast<int>(plans_.size()); }
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override {
        *minPage = *pageFrom = 1;
        *maxPage = *pageTo = static_cast<int>(plans_.size());
    }

    bool OnPrintPage(int page) override {
        if (!HasPage(page)) return false;
        const std::string& path = plans_[static_cast<std::size_t>(page - 1)];
        // This is set before the load, so it names this page's file even when the page stays
        // empty.
        g_planPath = path;
        // A plan that cannot be read leaves its page empty rather than print
        // the plan before it under its name.
        if (!LoadPlan(path)) return true;
        platform::chart::PrintCairo paper(*this);
        // Returning false from OnPrintPage ends the print job.
        if (!paper.Context()) return false;
        ReportPageRequest request;
        request.planDocument = true;
        request.printing = true;
        request.pageRect = {0, 0, static_cast<int>(paper.width), static_cast<int>(paper.height)};
        // Attached without a document: the plan's file line, no logo, no title block.
        cairo_save(paper.Context());
        DrawReportPage(paper.Context(), request, report_, nullptr, nullptr, nullptr);
        cairo_restore(paper.Context());
        return true;
    }

private:
    std::vector<std::string> plans_;
    ResultsReport report_;
};

}  // namespace

std::vector<std::string> ChosenPlanPaths() {
    std::vector<std::string> paths;
    // Only rows that both lists cover are read, so a flag past the end of g_planList is ignored.
    for (std::size_t i = 0; i < g_planList.size() && i < g_fileSelected.size(); ++i) {
        if (!g_fileSelected[i]) continue;
        // The name whole, blanks and TABs included.
        const std::string name = GetLineFileName(g_planList[i], kPlanLineFields);
        // For example, a line naming ALPHA becomes ALPHA.SET joined onto g_setupFolder.
        paths.push_back(PathJoin(g_setupFolder, ChangeExtension(name, ".SET")));
    }
    return paths;
}

void PrintTestPlans(wxWindow* parent) {
    // The chooser sets the marks in g_fileSelected, so it must run before ChosenPlanPaths reads
    // them; when it returns false, nothing prints.
    if (!SelectAndLoadPlan(g_testPlan)) return;
    PlanPrintout printout(ChosenPlanPaths());
    platform::chart::Printing().Print(parent, printout, true, wxString());
}

}  // namespace tickwell
