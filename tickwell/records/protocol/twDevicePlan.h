#pragma once
// The timer's own form of a test plan, the 256-byte DevicePlanRecord, to and
// from Tickwell's plan. The conversion is the one both programs share
// (ostaGlobals' device-plan functions).

#include "ostaline/records/record/DevicePlanRecord.h"
#include "ostaline/records/record/TestPlanRecord.h"

// The device record into the plan; every plan field the record does not carry
// stays as it was, and every field it does carry (the travel records whole,
// an unknown reference code as no point) is set from it. A metric record
// turns the plan metric. With texts, Model, Manufacturer and Comment #1 are
// copied.
void ConvertDevicePlan(const DevicePlanRecord& device, TestPlanRecord& plan, int withTexts);
// The plan into a zeroed device record. A non-English plan is converted to
// English in place first: hand it a copy.
void ConvertToDevicePlan(TestPlanRecord& plan, DevicePlanRecord& device);
