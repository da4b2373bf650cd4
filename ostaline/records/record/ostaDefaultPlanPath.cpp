/*
 * Holds one process-wide path source in a function-local static; GetDefaultPlanPath calls it if
 * set, else returns an empty string.
 */
#include "ostaline/records/record/ostaDefaultPlanPath.h"

#include <utility>

namespace {
std::function<std::string()>& Source() {
    static std::function<std::string()> source;
    return source;
}
}  // namespace

std::string GetDefaultPlanPath() { return Source() ? Source()() : std::string(); }

void SetDefaultPlanPathSource(std::function<std::string()> source) { Source() = std::move(source); }
