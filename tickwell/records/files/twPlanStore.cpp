/*
 * Keeps Tickwell's current plan path, the cached plan list of a folder and the unit globals, and
 * moves plans between g_testPlan and .SET files. DefaultTestPlan builds the built-in plan and lays
 * DEFAULT.SET over it; ResetTestPlan and LoadPlan store into g_testPlan and call SetUnits, so the
 * unit globals follow plan.unitSystem. ListPlanFiles fills g_planList once until FreePlanList,
 * calling GetPlanInfo for each file, which reuses g_planInfo as its scratch record.
 */
#include "tickwell/records/files/twPlanStore.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "framework/util/hcPaths.h"
#include "ostaline/records/record/ostaBytes.h"
#include "ostaline/records/record/ostaPlanUnits.h"
#include "ostaline/records/files/ostaReplacingFile.h"
#include "platform/text/cp1252.h"
#include "tickwell/records/record/SystemConfig.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/helpers/twMessages.h"
#include "tickwell/records/helpers/twPaths.h"

std::string g_planPath;
std::vector<std::string> g_planList;
TestPlanRecord g_planInfo{};

// These unit values stand until the first SetUnits call replaces them from the plan's unit word.
const char* g_distanceUnit = "in.";
const char* g_velocityUnit = "ft/s";
double g_countsPerUnit = 200.0;
double g_velocityScale = 12.0;
double g_displayFactor = 1.0;

namespace {

// Forced into every default plan, even over a DEFAULT.SET that holds another threshold.
constexpr std::uint16_t kDefaultCloseThreshold = 20;
constexpr std::size_t kInfoNameLength = 17;     // Manufacturer and Model in the info line
constexpr std::size_t kInfoCommentLength = 25;  // Comment #1 in the info line

// The first kTickwellPlanSize bytes of the file into a zeroed record; false
// when it cannot be opened or read.
bool ReadPlanFile(const std::string& path, TestPlanRecord& plan) {
    FilePtr file = OpenFile(path, "rb");
    if (!file) return false;
    // Zeroing first means a file shorter than kTickwellPlanSize leaves the rest zero; the fread
    // count is not checked, only a stream error fails.
    plan = TestPlanRecord{};
    std::fread(&plan, 1, kTickwellPlanSize, file.get());
    return !std::ferror(file.get());  // a folder opens here but does not read
}

std::string InfoText(const char (&field)[kPlanTextSize], std::size_t length) {
    // substr with a length beyond the text returns the whole text, so short fields are kept as
    // they are.
    return FieldText(field).substr(0, length);
}

bool IsSetFile(const std::filesystem::directory_entry& entry) {
    // The error_code overload makes an entry whose status cannot be read count as not a plan file
    // instead of throwing.
    std::error_code error;
    return entry.is_regular_file(error) && EqualsNoCase(GetExtension(entry.path().filename().string()), ".set");
}

}  // namespace

void SetDefaultAnalysisPoints(TravelPoint& first, TravelPoint& second) {
    first = TravelPoint{1, 25.0, 25.0};
    second = TravelPoint{1, 50.0, 50.0};
}

TestPlanRecord DefaultTestPlan(std::string& defaultPath) {
    TestPlanRecord plan{};
    plan.unitSystem = kUnitsEnglish;
    // Every channel display gets {1, 7, 0} first; page 0 and the two curve overrides below then
    // change single entries.
    for (ChannelDisplay& display : plan.channelDisplay) display = ChannelDisplay{1, 7, 0};
    // Page 0: contacts 1-6, voltages 1 and 2, current 1, travel 1; voltages 1 and 2 drawn as curves.
    for (std::uint16_t slot = 0; slot < 6; ++slot) plan.pageChannels[0][slot] = slot + 1;
    plan.pageChannels[0][12] = 1;
    plan.pageChannels[0][13] = 2;
    plan.pageChannels[0][14] = 1;
    plan.pageChannels[0][16] = 1;
    plan.channelDisplay[25].onOffTrace = 0;
    plan.channelDisplay[26].onOffTrace = 0;
    plan.contactThreshold = 220;
    plan.reservedA = 10;  // Tickwell's voltage threshold
    plan.reservedB = 5;   // Tickwell's number of samples
    SetDefaultAnalysisPoints(plan.openTravel.point1, plan.openTravel.point2);
    SetDefaultAnalysisPoints(plan.closeTravel.point1, plan.closeTravel.point2);

    // The path is kept in defaultPath even when no such file exists, so g_planPath names where
    // DEFAULT.SET belongs.
    defaultPath = FindFileNoCase(ConfiguredSetupFolder(), kDefaultPlanName);
    TestPlanRecord loaded;
    // A loaded DEFAULT.SET replaces the whole record, page layout and analysis points included,
    // not single fields.
    if (ReadPlanFile(defaultPath, loaded)) plan = loaded;  // a missing DEFAULT.SET leaves the defaults
    plan.stateThreshold = kDefaultCloseThreshold;
    std::memset(plan.wipeTravelChannel, 0, sizeof plan.wipeTravelChannel);
    return plan;
}

void ResetTestPlan() {
    g_testPlan = DefaultTestPlan(g_planPath);
    SetUnits();
}

int LoadPlan(const std::string& path) {
    TestPlanRecord plan;
    // Reading into a local keeps g_testPlan unchanged when the read fails.
    if (!ReadPlanFile(path, plan)) return 0;
    g_testPlan = plan;
    SetUnits();
    return 1;
}

int SavePlan(const std::string& path) {
    std::error_code error;
    // The first kTickwellPlanSize bytes of g_testPlan's memory are the file content; error carries
    // the system's reason into the message.
    if (!ReplaceFileContents(path, &g_testPlan, kTickwellPlanSize, &error)) {
        ErrorBox("Cannot open setup file %s: %s", platform::NameForDisplay(path).c_str(), error.message().c_str());
        return 0;
    }
    return 1;
}

void SetUnits() {
    const UnitSystemInfo& units = GetUnitSystemInfo(g_testPlan.unitSystem);
    g_distanceUnit = units.distanceUnitText;
    g_velocityUnit = units.velocityUnitText;
    g_countsPerUnit = units.countsPerUnit;
    g_velocityScale = units.velocityScale;
    g_displayFactor = units.displayFactor;
}

void ConvertTravelRecordUnits(int unitSystem, TravelAnalysis& record) {
    // Only English is told apart: a target of English scales from centimetres, and any other
    // target, Degrees included, scales from inches.
    const bool english = unitSystem == kUnitsEnglish;
    ScaleTravelAnalysis(record, english ? kCmToInch : kInchToCm,
                        english ? kMetricToFeetPerSecond : kFeetPerSecondToMetric);
}

// SetUnits is not called here; the caller has already set the new unit word and passes the old
// one.
void ConvertUnits(int previousUnitSystem) { ConvertPlanDistances(g_testPlan, previousUnitSystem); }

int GetPlanInfo(const std::string& fileName, const std::string& folder, std::string& outLine) {
    const std::string path = PathJoin(folder, fileName);
    // Each call overwrites g_planInfo, so it holds only the last file read.
    if (!ReadPlanFile(path, g_planInfo)) {
        ErrorBox("Cannot Open File %s for info", platform::NameForDisplay(path).c_str());
        return 0;
    }
    const std::string manufacturer = InfoText(g_planInfo.manufacturer, kInfoNameLength);
    const std::string model = InfoText(g_planInfo.model, kInfoNameLength);
    const std::string comment = InfoText(g_planInfo.comment1, kInfoCommentLength);
    // A file whose texts are not printable is left out of the list with no message.
    if (!IsPrintableText(manufacturer) || !IsPrintableText(model) || !IsPrintableText(comment)) return 0;
    // For example "A.SET\tABB\tHPL 245\tYard test"; ComparePlanEntries sorts on the part after the
    // first tab.
    outLine = fileName + '\t' + manufacturer + '\t' + model + '\t' + comment;
    return 1;
}

int ComparePlanEntries(const std::string& a, const std::string& b) {
    auto key = [](const std::string& line) {
        const std::size_t tab = line.find('\t');
        // With no tab the whole line is the key; the 17 bytes compared can run past a short
        // manufacturer into the tab and the model.
        return tab == std::string::npos ? line.c_str() : line.c_str() + tab + 1;
    };
    return std::strncmp(key(a), key(b), kInfoNameLength);
}

int ListPlanFiles(const std::string& folder) {
    // The cached list is returned whatever folder is passed; call FreePlanList first to list
    // another folder.
    if (!g_planList.empty()) return static_cast<int>(g_planList.size());
    // An empty folder part is iterated as ".", while GetPlanInfo still joins each name onto where.
    const std::string where = FolderOfPath(PathJoin(folder, "*.set"));
    std::vector<std::string> names;
    std::error_code error;
    // The error_code form stops the listing at the first error instead of throwing.
    for (std::filesystem::directory_iterator it(where.empty() ? "." : where, error), end; !error && it != end;
         it.increment(error)) {
        if (IsSetFile(*it)) names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());  // the same list whatever order the folder lists its files in
    for (const std::string& name : names) {
        // Checked before each file, so the list never exceeds kMaxPlanListLines and the message
        // shows once.
        if (g_planList.size() >= kMaxPlanListLines) {
            ErrorBox("File limit reached, truncating list");
            break;
        }
        std::string line;
        if (GetPlanInfo(name, where, line)) g_planList.push_back(std::move(line));
    }
    // stable_sort keeps file-name order among entries whose keys compare equal, since the names
    // were sorted before reading.
    std::stable_sort(g_planList.begin(), g_planList.end(),
                     [](const std::string& a, const std::string& b) { return ComparePlanEntries(a, b) < 0; });
    return static_cast<int>(g_planList.size());
}

void FreePlanList() { g_planList.clear(); }
