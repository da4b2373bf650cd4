/*
 * Imports a binary Doble plan: the .pln bytes are read, the output beside setPath is opened, and
 * only then is g_testPlan reset to defaults, decoded over and written.
 */
#include "tickwell/records/files/twDoblePlan.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "ostaline/records/doble/ostaDoblePlanOutput.h"
#include "ostaline/records/doble/ostaDoblePln.h"
#include "platform/text/cp1252.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/helpers/twMessages.h"
#include "tickwell/records/files/twPlanStore.h"

int ImportDoblePlan(const std::string& doblePath, const std::string& setPath) {
    const std::optional<std::vector<std::uint8_t>> bytes = ReadDoblePlnFile(doblePath);
    if (!bytes) {
        ErrorBox("Can't open doble test plan %s", platform::NameForDisplay(doblePath).c_str());
        return 0;
    }
    // Opening the output before ResetTestPlan means a failed open returns 0 with g_testPlan as it
    // was.
    DoblePlanOutput output(setPath, kTickwellPlanSize, ErrorBox);
    if (!output.Open()) return 0;
    ResetTestPlan();
    ReadDoblePln(*bytes, g_testPlan);
    return output.Write(g_testPlan);
}
