/*
 * Runs Tickwell's shot dump on typed "Go To" text and its channel-ID field on typed IDs. Each dump
 * call starts from a cleared shot and an empty plan.
 */
#include "fuzz/tickwell_side.h"
#include "tickwell/app/diagnostics/ShotDump.h"
#include "tickwell/records/record/twGlobals.h"

namespace fuzz {

DumpMove TickwellDumpGoTo(const std::string& typed, bool lowRate) {
    // Clearing first keeps one call's shot from leaking into the next, so the dump pages an empty
    // shot.
    ClearShotWorkArea();
    g_testPlan = TestPlanRecord{};
    g_shotState.lowRate = lowRate;
    ShotDumpPages pages;
    DumpMove moved;
    moved.accepted = pages.GoTo(typed);
    moved.first = pages.First();
    moved.lastPageStart = pages.LastPageStart();
    return moved;
}

// A refused text, an empty optional, comes back as -1.
int TickwellTypedChannelId(const std::string& typed) { return TypedChannelId(typed).value_or(-1); }

long TickwellMostChannelId() { return kMostChannelId; }

}  // namespace fuzz
