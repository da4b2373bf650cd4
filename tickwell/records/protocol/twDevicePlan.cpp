#include "tickwell/records/protocol/twDevicePlan.h"

#include "ostaline/records/record/ostaGlobals.h"
#include "tickwell/records/files/twPlanStore.h"

void ConvertDevicePlan(const DevicePlanRecord& device, TestPlanRecord& plan, int withTexts) {
    // Both travel records go metric with the record; the shared conversion
    // then overwrites all but the analysis points whose code it does not know.
    if (device.unitFlags & kDeviceMetricFlag) {
        ConvertTravelRecordUnits(kUnitsMetric, plan.openTravel);
        ConvertTravelRecordUnits(kUnitsMetric, plan.closeTravel);
    }
    ostaGlobals::ConvertDevicePlan(device, plan, withTexts);
}

void ConvertToDevicePlan(TestPlanRecord& plan, DevicePlanRecord& device) { ostaGlobals::ConvertToDevicePlan(plan, device); }
