#pragma once
// What a Tickwell document holds, without the GUI library: its copies of the
// shot state and the plan, the analysis its view fills, its kind (shot, plan
// or overlay of two shots) and, for an overlay, one slot per shot with the
// four channels the overlay pages read. The records layer loads a shot into
// the globals; the opening steps here take the document's copies from there,
// so each open window can put its own shot back into the globals before it
// draws.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ostaline/records/record/ShotHeaderState.h"
#include "ostaline/records/record/TestPlanRecord.h"
#include "tickwell/records/record/AnalysisResults.h"
#include "tickwell/records/record/twGlobals.h"

namespace tickwell {

inline constexpr std::size_t kPlanPathSize = 256;
inline constexpr std::size_t kSlotPathSize = 256;
inline constexpr std::size_t kSlotNameSize = 260;
inline constexpr int kOverlayShots = 2;

// One shot of an overlay document.
struct OverlaySlot {
    TestPlanRecord plan{};            // the plan stored in this shot's file
    ShotHeaderState state{};
    char path[kSlotPathSize]{};       // the shot file's path, cut to the field (whole: state.FilePath())
    char name[kSlotNameSize]{};       // the shot's name in the shot-file list
    AnalysisResults results{};        // filled by the view
    std::int32_t pageCount = 0;       // result pages of this shot (always 1)
    std::uint8_t voltageSamples[kSampleBufferSize]{};     // channel 25 (V1)
    std::uint8_t currentSamples[kSampleBufferSize]{};     // channel 96 (I1)
    std::uint8_t travelSamples[kSampleBufferSize]{};      // channel 28 (first travel)
    std::uint8_t resistanceSamples[kSampleBufferSize]{};  // channel 251
    std::int32_t travelSampleCount = 0;  // the shot's sample count less 5, when channel 28 is there
};

struct TimerDocRecords {
    ShotHeaderState shotState{};
    TestPlanRecord plan{};
    AnalysisResults results{};
    std::int32_t planDocument = 0;  // a test plan, not a shot
    char planPath[kPlanPathSize]{};
    std::int32_t overlay = 0;       // an overlay of shots
    std::int32_t shotCount = 1;     // 1, or the overlay slots loaded
    // Large (four sample buffers each): kept on the heap.
    std::unique_ptr<std::array<OverlaySlot, kOverlayShots>> slots = std::make_unique<std::array<OverlaySlot, kOverlayShots>>();
};

// The copies taken from the globals: g_shotState and g_testPlan.
void TakeGlobals(TimerDocRecords& records);
// The copies put back into g_shotState and g_testPlan, with the unit globals
// that follow from them.
void TakeIntoGlobals(const TimerDocRecords& records);

// Makes a document's records the shot in hand for the scope's life (shot
// state, plan and units) and puts back what was
// in hand before: a view paints, reads out and builds its pages under it
// while the globals belong to whatever command runs.
class RecordsInHandScope {
public:
    explicit RecordsInHandScope(const TimerDocRecords& records);
    // One shot's plan and state with their units (an overlay slot, as alone).
    RecordsInHandScope(const TestPlanRecord& plan, const ShotHeaderState& shot);
    ~RecordsInHandScope();
    RecordsInHandScope(const RecordsInHandScope&) = delete;
    RecordsInHandScope& operator=(const RecordsInHandScope&) = delete;

private:
    ShotInHandScope shotAndPlan_;
    const char* distanceUnit_;
    const char* velocityUnit_;
    double countsPerUnit_;
    double velocityScale_;
    double displayFactor_;
};

// A plan already loaded into g_testPlan becomes the document: its path is
// the plan path and the display name of the shot-state copy. 1.
int OpenPlanRecords(TimerDocRecords& records, const std::string& path);

// The overlay of the shot-file list lines chosen, in list order: each line's
// name (up to its first TAB) is the shot file in shotFolder (letter case
// ignored; a name that is no file there gives "<name cut at '.'>.DAT"),
// loaded into its slot with its plan, state and four channels (a channel the
// shot lacks stays all zero). The first shot's state and plan
// are the document's copies. 0 when a shot cannot be loaded (the loader told
// the user why); at most kOverlayShots lines are taken.
int OpenOverlayRecords(TimerDocRecords& records, const std::vector<std::string>& chosenLines,
                       const std::string& shotFolder);

// A single shot: loaded into the globals and copied. 0 when it cannot be loaded.
int OpenShotRecords(TimerDocRecords& records, const std::string& path);

// Whether the file is the scratch shot of a breaker operation: its name (after
// the last '/' or '\') holds "TEMP001.DAT" in any letter case.
bool IsScratchShotPath(const std::string& path);

// Result pages: an overlay has one per loaded slot (each slot's results page
// flag set); otherwise ShotPageCount.
int PageCount(TimerDocRecords& records);
// A plan has one page; a shot has its results page (flag set): 1.
int ShotPageCount(TimerDocRecords& records);

}  // namespace tickwell
