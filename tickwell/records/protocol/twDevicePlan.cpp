/*
 * Each conversion hands its arguments unchanged to the ostaGlobals function of the same name,
 * adding no checks or steps.
 */
#include "tickwell/records/protocol/twDevicePlan.h"

#include "ostaline/records/record/ostaGlobals.h"

void ConvertDevicePlan(const DevicePlanRecord& device, TestPlanRecord& plan, int withTexts) {
    ostaGlobals::ConvertDevicePlan(device, plan, withTexts);
}

void ConvertToDevicePlan(TestPlanRecord& plan, DevicePlanRecord& device) { ostaGlobals::ConvertToDevicePlan(plan, device); }
