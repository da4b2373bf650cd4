/*
 * Keeps the installed test host; until one is installed, a static default host answers.
 */
#include "ostaline/records/reports/ostaTestHost.h"

namespace {

ostaTestHost* g_testHost = nullptr;

}  // namespace

void SetTestHost(ostaTestHost* host) { g_testHost = host; }

ostaTestHost& GetTestHost() {
    static ostaTestHost defaults;
    return g_testHost ? *g_testHost : defaults;
}
