#include "tickwell/app/plans/TimerDobleImport.h"

#include "tickwell/records/files/twDoblePlan.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/helpers/twPaths.h"
#include "tickwell/records/files/twPlanStore.h"

std::string DoblePlanTarget(const std::string& source, const std::string& setupFolder) {
    const std::size_t slash = source.find_last_of("/\\");
    std::string name = slash == std::string::npos ? source : source.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    // Without a dot the whole name stays and the extension is added.
    name = dot == std::string::npos ? name + ".set" : name.substr(0, dot + 1) + "set";
    return PathJoin(setupFolder, name);
}

void ImportDoblePlans(const std::vector<std::string>& sources) {
    for (const std::string& source : sources) ImportDoblePlan(source, DoblePlanTarget(source, g_setupFolder));
    FreePlanList();
}
