// An overlay of two shots through each of Tickwell's graph pages, as the
// overlay document opens them from the shot folder and its view analyses each
// slot and shows them: each page built off screen as the report's page
// pictures are made, laid out and drawn, and built on screen with the cursor
// read-out of both shots taken across the time axis. Input: the first shot,
// kShotSeparator, the second. Checks: those of tw_graph_page_checks.h.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/overlay_input.h"
#include "fuzz/tw_graph_page_checks.h"
#include "tickwell/records/record/twGlobals.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietUi();
    if (!fuzz::WriteOverlayShots(data, size)) return 0;
    ClearShotWorkArea();
    g_testPlan = TestPlanRecord{};
    auto& records = fuzz::Fresh<tickwell::TimerDocRecords>();
    records.overlay = 1;
    // The shot-file list's lines of the two files, as the overlay choice gives them.
    if (!tickwell::OpenOverlayRecords(records, {"FIRST.DAT\t1", "SECOND.DAT\t2"}, fuzz::ScratchFolder())) return 0;
    for (int i = 0; i < records.shotCount; ++i) {
        tickwell::OverlaySlot& slot = (*records.slots)[i];
        const ShotInHandScope inHand(slot.plan, slot.state);
        tickwell::AnalyzeShot(slot.results);
    }
    // The view shows the first shot's records as the document's.
    const tickwell::OverlaySlot& shown = (*records.slots)[0];
    records.shotState = shown.state;
    records.plan = shown.plan;
    records.results = shown.results;
    fuzz::CheckTickwellPages(records, true, "OVERLAY");
    return 0;
}
