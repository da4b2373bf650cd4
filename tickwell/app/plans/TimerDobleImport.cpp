/*
 * Turns each chosen Doble .pln file into a .set plan in the setup folder, asking before a plan
 * that is already there is replaced. DoblePlanTarget derives the target name. ImportDoblePlans
 * then walks the sources in order, passes each through AcceptTarget, and asks through one
 * ReplaceQuestions object shared by the whole loop.
 */
#include "tickwell/app/plans/TimerDobleImport.h"

#include "tickwell/app/shotfiles/FileTargets.h"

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
    return TargetInFolder(std::string(setupFolder), name);
}

void ImportDoblePlans(const std::vector<std::string>& sources) {
    ReplaceQuestions questions(sources.size() > 1);
    for (const std::string& source : sources) {
        const std::string target = DoblePlanTarget(source, g_setupFolder);
        if (!AcceptTarget(target, {source})) continue;
        const TargetAnswer answer = questions.Ask(target);
        if (answer == TargetAnswer::Cancel) break;
        if (answer == TargetAnswer::Write) ImportDoblePlan(source, target);
    }
    FreePlanList();
}
