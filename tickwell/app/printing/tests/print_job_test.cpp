// The pages of the results view's print jobs: their number, order, overlay
// shot and orientation by document, mode and the plan-page option.

#include <gtest/gtest.h>

#include <string>

#include "tickwell/app/printing/PrintJob.h"

namespace {

using namespace tickwell;

// "R" results, "P" plan, "G<n>" graph page n ("G-" none listed), each with
// its overlay shot and "L" when landscape: "R0 P0 G0L".
std::string Describe(PrintMode mode, const PrintSubject& subject) {
    // maxPage is the job's page count. Pages are numbered 1 through maxPage, and each one is
    // described on its own from the mode, the subject and the plan.
    const PrintJobPlan job = PlanPrintJob(mode, subject);
    std::string text;
    // A job with maxPage 0 gives an empty string, so that case is checked through maxPage
    // directly.
    for (int n = 1; n <= job.maxPage; ++n) {
        const PrintedPage page = DescribePrintedPage(mode, subject, job, n);
        if (!text.empty()) text += ' ';
        switch (page.kind) {
            case PrintedPageKind::Results: text += 'R'; break;
            case PrintedPageKind::Plan: text += 'P'; break;
            case PrintedPageKind::Graph:
                text += 'G';
                // A negative graphPage is written as "-", so a graph page with no listed page
                // number for shot 0 reads "G-0".
                text += page.graphPage < 0 ? std::string("-") : std::to_string(page.graphPage);
                break;
        }
        // The shot index follows the kind. In "G20L", for example, graph page 2 belongs to shot 0
        // and is printed landscape.
        text += std::to_string(page.shot);
        if (page.landscape) text += 'L';
    }
    return text;
}

// Builds a subject with one shot, or two shots when overlay is set. Of the four graph pages only 0
// and 2 show traces, and both coil current and resistance are present.
PrintSubject Shot(bool option, bool overlay = false) {
    PrintSubject s;
    s.printTestPlan = option;
    s.overlay = overlay;
    s.shots = overlay ? 2 : 1;
    s.pageShowsTraces = {true, false, true, false};
    s.hasCoilCurrent = true;
    s.hasResistance = true;
    return s;
}

// In Graphic mode, extra pages 4 and 5 follow the traced pages 0 and 2, while Combined mode prints
// only the traced pages, and only after shot 0's results. With slow close and with a plan
// document, the job shrinks to a single page whatever the option is.
TEST(PrintJob, PagesByDocumentModeAndOption) {
    PrintSubject slowClose = Shot(true);
    slowClose.slowClose = true;
    PrintSubject plan;
    plan.planDocument = true;
    plan.printTestPlan = true;
    const struct {
        const char* name;
        PrintMode mode;
        PrintSubject subject;
        const char* pages;
    } cases[] = {
        {"single tabulated", PrintMode::Tabulated, Shot(false), "R0"},
        {"single tabulated, option", PrintMode::Tabulated, Shot(true), "R0 P0"},
        {"single graphic", PrintMode::Graphic, Shot(false), "G00L G20L G40L G50L"},
        {"single combined", PrintMode::Combined, Shot(false), "R0 G00L G20L"},
        {"single combined, option", PrintMode::Combined, Shot(true), "R0 P0 G00L G20L"},
        {"overlay tabulated", PrintMode::Tabulated, Shot(false, true), "R0 R1"},
        {"overlay tabulated, option", PrintMode::Tabulated, Shot(true, true), "R0 P0 R1 P1"},
        {"overlay graphic", PrintMode::Graphic, Shot(true, true), "G00L G40L"},
        {"overlay combined", PrintMode::Combined, Shot(false, true), "R0 G00L G20L R1"},
        {"overlay combined, option", PrintMode::Combined, Shot(true, true), "R0 P0 G00L G20L R1 P1"},
        {"slow close tabulated", PrintMode::Tabulated, slowClose, "R0"},
        {"slow close graphic", PrintMode::Graphic, slowClose, "G00L"},
        {"slow close combined", PrintMode::Combined, slowClose, "R0"},
        {"plan document", PrintMode::Combined, plan, "P0"},
        {"plan document tabulated", PrintMode::Tabulated, plan, "P0"},
    };
    for (const auto& c : cases) EXPECT_EQ(Describe(c.mode, c.subject), c.pages) << c.name;
}

// A results page printed over several sheets: its sheets, then the plan
// page, for each shot by its own count of sheets.
TEST(PrintJob, ResultsSheetsComeBeforeThePlanPageForEachShot) {
    // The subject is copied by value, and resultSheets gives the sheet count per shot: the first
    // value is for shot 0 and the second for shot 1.
    const auto sheets = [](PrintSubject s, int first, int second) {
        s.resultSheets = {first, second};
        return s;
    };
    const struct {
        const char* name;
        PrintMode mode;
        PrintSubject subject;
        const char* pages;
    } cases[] = {
        {"single tabulated", PrintMode::Tabulated, sheets(Shot(false), 2, 1), "R0 R0"},
        {"single tabulated, option", PrintMode::Tabulated, sheets(Shot(true), 3, 1), "R0 R0 R0 P0"},
        {"single combined, option", PrintMode::Combined, sheets(Shot(true), 2, 1), "R0 R0 P0 G00L G20L"},
        {"single graphic", PrintMode::Graphic, sheets(Shot(false), 2, 1), "G00L G20L G40L G50L"},
        {"overlay tabulated, option", PrintMode::Tabulated, sheets(Shot(true, true), 1, 2), "R0 P0 R1 R1 P1"},
        {"overlay combined", PrintMode::Combined, sheets(Shot(false, true), 2, 3), "R0 R0 G00L G20L R1 R1 R1"},
    };
    // For "overlay tabulated, option" with 1 and 2 sheets, the job is R0 P0, then R1 R1 P1.
    // Graphic mode ignores the sheet counts.
    for (const auto& c : cases) EXPECT_EQ(Describe(c.mode, c.subject), c.pages) << c.name;
}

TEST(PrintJob, GraphicJobWithoutTracedPagesOrExtraChannelsHasNoPage) {
    PrintSubject s;
    // A default subject has no traced pages and no extra channels, so the plan has zero pages.
    EXPECT_EQ(PlanPrintJob(PrintMode::Graphic, s).maxPage, 0);
    s.overlay = true;
    s.shots = 2;
    s.hasCoilCurrent = true;
    // With two overlaid shots and only coil current, the single page is graph page 4 of shot 0.
    EXPECT_EQ(Describe(PrintMode::Graphic, s), "G40L");
}

TEST(PrintJob, FlagsChooseTheModeAndClear) {
    ViewPrintFlags flags;
    EXPECT_EQ(flags.Mode(), PrintMode::Combined);
    flags.printTabulated = 1;
    EXPECT_EQ(flags.Mode(), PrintMode::Tabulated);
    // Aggregate assignment sets the first two members in order; setting the second member alone
    // makes the mode Graphic.
    flags = {0, 1};
    EXPECT_EQ(flags.Mode(), PrintMode::Graphic);
    flags.Clear();
    // Clear resets both flags, so the mode falls back to the default, Combined.
    EXPECT_EQ(flags.Mode(), PrintMode::Combined);
}

}  // namespace
