#include "tickwell/app/document/TimerDocRecords.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "framework/util/hcPaths.h"
#include "tickwell/app/shotfiles/ShotFileList.h"
#include "tickwell/records/analysis/twTravelAnalysis.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/files/twShotFile.h"
#include "tickwell/records/helpers/twPaths.h"
#include "tickwell/records/helpers/twStrings.h"
#include "tickwell/records/record/twShotHelpers.h"

namespace tickwell {

namespace {

constexpr char kScratchShotName[] = "TEMP001.DAT";
// A shot's samples that the travel trace of an overlay uses: the channel's
// count less its last five.
constexpr int kTravelTailSamples = 5;

template <std::size_t N>
void SetText(char (&field)[N], const std::string& text) {
    CopyField(field, text.c_str(), N);
}

void ReadSlotChannel(int code, std::uint8_t* buffer, OverlaySlot& slot) {
    int index = 0;
    if (!FindChannel(code, &index)) return;
    ReadShotChannel(index, buffer);
    if (code == 28) slot.travelSampleCount = g_shotState.sampleCount - kTravelTailSamples;
}

// The listed file itself, in whatever letter case the folder holds it; a
// name that is no file of the folder is taken as "<name cut at '.'>.DAT".
std::string OverlayShotPath(const std::string& shotFolder, const std::string& name) {
    const std::string listed = FindFileNoCase(shotFolder, name);
    if (FileExists(listed)) return listed;
    return FindFileNoCase(shotFolder, ChangeExtension(name, ".DAT"));
}

}  // namespace

void TakeGlobals(TimerDocRecords& records) {
    records.shotState = g_shotState;
    records.plan = g_testPlan;
}

void TakeIntoGlobals(const TimerDocRecords& records) {
    g_shotState = records.shotState;
    g_testPlan = records.plan;
    // What follows from them: the plan's units.
    SetUnits();
}

RecordsInHandScope::RecordsInHandScope(const TimerDocRecords& records)
    : RecordsInHandScope(records.plan, records.shotState) {}

RecordsInHandScope::RecordsInHandScope(const TestPlanRecord& plan, const ShotHeaderState& shot)
    : shotAndPlan_(plan, shot),
      distanceUnit_(g_distanceUnit),
      velocityUnit_(g_velocityUnit),
      countsPerUnit_(g_countsPerUnit),
      velocityScale_(g_velocityScale),
      displayFactor_(g_displayFactor) {
    // The scope has put the plan and state in hand: what follows from them.
    SetUnits();
}

RecordsInHandScope::~RecordsInHandScope() {
    g_distanceUnit = distanceUnit_;
    g_velocityUnit = velocityUnit_;
    g_countsPerUnit = countsPerUnit_;
    g_velocityScale = velocityScale_;
    g_displayFactor = displayFactor_;
}

int OpenPlanRecords(TimerDocRecords& records, const std::string& path) {
    TakeGlobals(records);
    SetText(records.planPath, path);
    SetText(records.shotState.displayName, path);
    return 1;
}

int OpenOverlayRecords(TimerDocRecords& records, const std::vector<std::string>& chosenLines,
                       const std::string& shotFolder) {
    records.shotCount = 0;
    for (const std::string& line : chosenLines) {
        if (records.shotCount >= kOverlayShots) break;
        OverlaySlot& slot = (*records.slots)[records.shotCount];
        const std::string name = GetLineFileName(line);  // whole, though it may hold a TAB
        SetText(slot.name, name);
        const std::string path = OverlayShotPath(shotFolder, name);
        SetText(slot.path, path);
        if (!LoadShotHeader(path)) return 0;  // the shot state names the whole path now
        if (records.shotCount == 0) TakeGlobals(records);
        SetText(g_shotState.displayName, slot.name);
        slot.plan = g_testPlan;
        slot.state = g_shotState;
        std::memset(slot.voltageSamples, 0, sizeof slot.voltageSamples);
        std::memset(slot.currentSamples, 0, sizeof slot.currentSamples);
        std::memset(slot.travelSamples, 0, sizeof slot.travelSamples);
        std::memset(slot.resistanceSamples, 0, sizeof slot.resistanceSamples);
        ReadSlotChannel(25, slot.voltageSamples, slot);
        ReadSlotChannel(96, slot.currentSamples, slot);
        ReadSlotChannel(28, slot.travelSamples, slot);
        ReadSlotChannel(251, slot.resistanceSamples, slot);
        ++records.shotCount;
    }
    if (records.shotCount > 0) g_shotState.SetFilePath((*records.slots)[0].state.FilePath());
    return 1;
}

int OpenShotRecords(TimerDocRecords& records, const std::string& path) {
    // The shot is known by its file's name, whichever way it was opened (the
    // shot list sets the same name; a file opened by path had none, so the
    // report said "Filename :" with nothing after it).
    SetText(g_shotState.displayName, GetFileNameOfPath(path));
    if (!LoadShotHeader(path)) return 0;
    TakeGlobals(records);
    return 1;
}

bool IsScratchShotPath(const std::string& path) {
    const std::size_t cut = path.find_last_of("/\\");
    std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    return name.find(kScratchShotName) != std::string::npos;
}

int PageCount(TimerDocRecords& records) {
    if (!records.overlay) return ShotPageCount(records);
    int pages = 0;
    for (int i = 0; i < records.shotCount && i < kOverlayShots; ++i) {
        OverlaySlot& slot = (*records.slots)[i];
        slot.results.resultsPageFlag = 1;
        slot.pageCount = 1;
        pages += slot.pageCount;
    }
    return pages;
}

int ShotPageCount(TimerDocRecords& records) {
    if (records.planDocument) return 1;
    records.results.resultsPageFlag = 1;
    return 1;
}

}  // namespace tickwell
