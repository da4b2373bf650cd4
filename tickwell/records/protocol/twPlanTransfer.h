#pragma once
// The timer's plan slots (1 to 99): a plan read from a slot ("U%02d\r") and
// written to one ("D%02d\r"), as 256-byte device records sent as hexadecimal
// text (twDevicePlan.h converts them).

#include "ostaline/records/record/TestPlanRecord.h"

// Reads the plan of timer slot `slot`, starting from the defaults and
// DEFAULT.SET, and replaces plan by it. 0 after "Error reading test plan
// from device", plan and g_testPlan left as they were.
int DownloadPlan(TestPlanRecord& plan, int slot);
// Writes plan to timer slot `slot`. 0 when the timer is not available, does
// not answer 'G' ("Error response from KR5100") or does not acknowledge the
// plan ("No response from KR5100").
int UploadPlan(const TestPlanRecord& plan, int slot);
