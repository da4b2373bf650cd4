#pragma once
// The timer's plan slots (1 to 99): a plan read from a slot ("U%02d\r") and
// written to one ("D%02d\r"), as 256-byte device records sent as hexadecimal
// text (twDevicePlan.h converts them).

#include "ostaline/records/record/TestPlanRecord.h"

// Reads the plan of timer slot `slot` into plan, which starts from the
// defaults and DEFAULT.SET. 0 after "Error reading test plan from device".
int DownloadPlan(TestPlanRecord& plan, int slot);
// Writes plan to timer slot `slot`. 0 when the timer is not available or does
// not answer 'G' ("Error response from KR5100"); a missing acknowledgement of
// the plan is shown ("No response from KR5100") but still gives 1.
int UploadPlan(const TestPlanRecord& plan, int slot);
