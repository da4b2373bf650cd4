#pragma once
// Tickwell's test plans: the defaults of a new plan, the .SET files (the raw
// first kTickwellPlanSize bytes of TestPlanRecord, nothing before or after),
// the cached sorted list of a folder's plans, and the unit systems with the
// conversion of a plan's distances and velocities.

#include <string>
#include <vector>

#include "ostaline/records/record/TestPlanRecord.h"
#include "ostaline/records/record/ostaPrintableText.h"

inline constexpr std::size_t kMaxPlanListLines = 1024;
inline constexpr char kDefaultPlanName[] = "DEFAULT.SET";

// The current plan file (DEFAULT.SET in the setup folder after ResetTestPlan).
extern std::string g_planPath;
// One info line per plan, "name\tManufacturer\tModel\tComment #1", sorted; a
// cache kept until FreePlanList.
extern std::vector<std::string> g_planList;
// The scratch record GetPlanInfo reads each file into.
extern TestPlanRecord g_planInfo;

// The unit globals, set from the plan's unit word by SetUnits.
extern const char* g_distanceUnit;  // "in.", "mm" or "deg"
extern const char* g_velocityUnit;  // "ft/s", "m/s" or "deg/s"
extern double g_countsPerUnit;      // transducer counts per stored distance unit
extern double g_velocityScale;      // stored distance units per velocity distance unit
extern double g_displayFactor;      // stored distance to shown distance

// The default plan, then DEFAULT.SET of the setup folder over it; whatever
// was loaded, the close threshold is 20 and the per-contact wipe travel words
// are 0. defaultPath: where DEFAULT.SET was looked for. No global changes.
TestPlanRecord DefaultTestPlan(std::string& defaultPath);
// g_testPlan := DefaultTestPlan, g_planPath its DEFAULT.SET, then SetUnits.
void ResetTestPlan();
// Both points of one travel analysis to "Percent of Stroke": 25 % and 50 %.
void SetDefaultAnalysisPoints(TravelPoint& first, TravelPoint& second);

// g_testPlan := the file (a shorter file leaves the rest zero), then
// SetUnits: 1. 0, silently and g_testPlan untouched, when it cannot be opened.
int LoadPlan(const std::string& path);
// Writes the plan's kTickwellPlanSize bytes (through a temporary file); 0 with
// "Cannot open setup file" when it cannot be written.
int SavePlan(const std::string& path);

// The unit globals from g_testPlan.unitSystem (any value but 0 and 2 is Metric).
void SetUnits();
// Converts g_testPlan's distances, velocities and rotary-encoder scale from
// previousUnitSystem into the unit system its unit word now holds
// (ConvertPlanDistances: Metric and Degrees store the same distances).
void ConvertUnits(int previousUnitSystem);
// Converts one travel analysis into the given unit system.
void ConvertTravelRecordUnits(int unitSystem, TravelAnalysis& record);

// Fills g_planList from the folder's *.set files (case ignored) and returns
// its count; returns the cached list while it holds lines.
int ListPlanFiles(const std::string& folder);
// Empties g_planList; the next ListPlanFiles reads its folder again.
void FreePlanList();
// The info line of one plan file: 1, or 0 when the file cannot be read ("Cannot
// Open File %s for info") or its texts are not printable (silently).
int GetPlanInfo(const std::string& fileName, const std::string& folder, std::string& outLine);
// The order of g_planList: the first 17 characters after the first tab, byte by byte.
int ComparePlanEntries(const std::string& a, const std::string& b);
