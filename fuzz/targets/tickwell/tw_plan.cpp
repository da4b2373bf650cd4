// Tickwell's plan files: the input as a .SET plan (loaded, its info line for
// the plan list, its units changed through every system, saved and loaded
// again) and as a Doble .pln plan imported into a .SET file; then the plan
// list of the folder that holds them. Checks: the info line is four printable
// fields, a plan saved loads byte for byte, an import reported done opens, a
// refused one leaves no file, the plan list is sorted.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "tickwell/records/files/twDoblePlan.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/record/SystemConfig.h"
#include "tickwell/records/record/twGlobals.h"

namespace {

void CheckInfoLine(const std::string& line) {
    int tabs = 0;
    for (char c : line) {
        if (c == '\t') ++tabs;
        else if (c < ' ' || c > '~') fuzz::Fail("an info line with a character outside the printable ones");
    }
    if (tabs != 3) fuzz::Fail("an info line of other than four fields");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietUi();
    static const bool configured = [] {
        ResetSystemConfig(fuzz::ScratchFolder());  // no DEFAULT.SET in its setup folder: the defaults stand
        return true;
    }();
    (void)configured;
    const std::string folder = fuzz::ScratchFolder();
    const std::string source = fuzz::WriteScratch("FUZZ.SET", data, size);

    if (!LoadPlan(source)) fuzz::Fail("a plan file does not load");
    std::string line;
    if (GetPlanInfo("FUZZ.SET", folder, line)) CheckInfoLine(line);
    const int units = g_testPlan.unitSystem;
    for (int to : {1, 2, 0, units}) {
        const int from = g_testPlan.unitSystem;
        g_testPlan.unitSystem = static_cast<std::uint16_t>(to);
        SetUnits();
        ConvertUnits(from);
    }
    const std::string saved = folder + "/SAVED.SET";
    if (!SavePlan(saved)) fuzz::Fail("a plan cannot be saved");
    const TestPlanRecord before = g_testPlan;
    g_testPlan = TestPlanRecord{};
    if (!LoadPlan(saved) || std::memcmp(&before, &g_testPlan, kTickwellPlanSize) != 0)
        fuzz::Fail("a saved plan loads otherwise");

    const std::string imported = folder + "/DOBLE.SET";
    std::remove(imported.c_str());
    if (ImportDoblePlan(source, imported)) {
        if (!LoadPlan(imported)) fuzz::Fail("an imported plan does not open");
    } else if (fuzz::FileExists(imported)) {
        fuzz::Fail("a refused import left a file");
    }

    FreePlanList();
    const int listed = ListPlanFiles(folder);
    if (listed < 0 || listed > 3 || listed != static_cast<int>(g_planList.size())) fuzz::Fail("a plan list of other plans");
    for (std::size_t i = 1; i < g_planList.size(); ++i)
        if (ComparePlanEntries(g_planList[i - 1], g_planList[i]) > 0) fuzz::Fail("the plan list is not sorted");
    for (const std::string& entry : g_planList) CheckInfoLine(entry);
    FreePlanList();
    return 0;
}
