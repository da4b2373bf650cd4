#include "ostaline/app/plans/OstaDobleImport.h"

#include <memory>

#include "framework/util/hcPaths.h"
#include "ostaline/records/record/ostaGlobals.h"

std::string DobleImportTarget(const std::string& source, const std::string& planFolder) {
    std::string name = GetFileNameOfPath(source);
    name = name.substr(0, name.find('.')) + ".set";
    return JoinPath(planFolder, name);
}

std::string ConvertDoblePlans(const std::vector<std::string>& sources, const std::string& planFolder) {
    for (const std::string& source : sources) {
        auto record = std::make_unique<ostaGlobals>();  // a fresh record, on the heap for its size
        const std::string target = DobleImportTarget(source, planFolder);
        if (source.find(".tdrx") != std::string::npos) {
            record->ConvertDobleXmlPlan(source, target);
        } else {
            record->ConvertDoblePlan(source, target);
        }
    }
    return "Test plans converted and imported to " + planFolder;
}
