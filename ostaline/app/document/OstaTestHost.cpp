/*
 * Answers test objects from the application's print settings and its open-plan flag.
 */
#include "ostaline/app/document/OstaTestHost.h"

#include <iterator>

bool OstaTestHost::PrintGraphPage(int page) {
    const int pages[] = {settings_.PrintGraphPage1, settings_.PrintGraphPage2, settings_.PrintGraphPage3,
                         settings_.PrintGraphPage4, settings_.PrintGraphPage5, settings_.PrintGraphPage6};
    // An index outside 0-5 answers false instead of reading past the array.
    return page >= 0 && page < static_cast<int>(std::size(pages)) && pages[page] != 0;
}

void OstaTestHost::PlanLoaded(const TestPlanRecord& plan) {
    if (openPlanFlag_) defaultRecord_.plan = plan;
}
