// A shot through each of Tickwell's graph pages, as its document opens it
// and its view analyses and shows it: each page built off screen as the
// report's page pictures are made, laid out and drawn into a picture (the
// long traces stroked on helper threads), and built on screen with the cursor
// read-out taken across its time axis. Checks: those of tw_graph_page_checks.h
// (layout and traces inside the picture or screen, the read-out's cells and
// the samples a page keeps).

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "fuzz/tw_graph_page_checks.h"
#include "tickwell/records/record/twGlobals.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietUi();
    ClearShotWorkArea();
    g_testPlan = TestPlanRecord{};
    const std::string path = fuzz::WriteScratch("SHOT.DAT", data, size);
    auto& records = fuzz::Fresh<tickwell::TimerDocRecords>();
    if (!fuzz::OpenAnalysedShot(records, path)) return 0;
    fuzz::CheckTickwellPages(records, false, "SHOT.DAT");
    return 0;
}
