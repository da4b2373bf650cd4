// Ostaline's .set plan files through the file entry, as the program opens
// them: the input written to a file, a 256-byte file read as the
// instrument's own plan and any other as the 5516-byte plan (a shorter file
// leaves the rest zero), and the plan browser's row of the file; and as the
// plan document opens and saves it, through the test object. Checks: an
// empty file holds no plan and gets no row; the document opens the file as
// a plan, the same plan as the file entry, in the same mode; a plan loaded
// and saved loads the same, in the mode it was read in, and so does the
// document's save.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "ostaline/app/document/OstaDocRules.h"
#include "ostaline/records/record/ostaGlobals.h"
#include "ostaline/records/reports/ostaTest.h"

namespace {

// The record the saved plan loads into: a type of its own, so that Fresh
// keeps it apart from the record that saved it.
struct ReloadedRecord : ostaGlobals {};

// The plan document's open of path, which must give record's plan; then its
// save, which must load the same again.
void CheckDocument(const std::string& path, int loaded, const ostaGlobals& record) {
    if (!OpensAsPlan(path)) fuzz::Fail("a .set file does not open as a plan");
    ostaTest& document = fuzz::Fresh<ostaTest>();
    document.planMode = 1;
    if ((document.Load(path) != 0) != (loaded != 0)) fuzz::Fail("the document and the file entry disagree on a plan");
    if (!loaded) return;
    if (document.devicePlanMode != record.devicePlanMode || std::memcmp(&document.plan, &record.plan, sizeof record.plan) != 0)
        fuzz::Fail("the document opened another plan than the file entry");
    const std::string savedPath = fuzz::ScratchFolder() + "/DOCUMENT.SET";
    if (!document.Save(savedPath, true)) fuzz::Fail("the document's plan could not be saved");
    ostaGlobals& again = fuzz::Fresh<ReloadedRecord>();
    again.devicePlanMode = record.devicePlanMode;
    if (!again.LoadPlan(savedPath) || std::memcmp(&again.plan, &record.plan, sizeof record.plan) != 0)
        fuzz::Fail("the document's saved plan loads different");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietUi();
    const std::string path = fuzz::WriteScratch("PLAN.SET", data, size);
    const std::string savedPath = fuzz::ScratchFolder() + "/SAVED.SET";

    DevicePlanRecord device{};
    const bool devicePlan = ostaGlobals::ReadDevicePlanFile(path, device) != 0;
    ostaGlobals& record = fuzz::Fresh<ostaGlobals>();
    record.devicePlanMode = devicePlan ? 1 : 0;
    const int loaded = record.LoadPlan(path);
    std::string row;
    const int listed = ostaGlobals::GetPlanSummary(path, row);
    if (size == 0 && (loaded || listed)) fuzz::Fail("an empty file was read as a plan");
    CheckDocument(path, loaded, record);
    if (!loaded) return 0;

    if (!record.SavePlan(savedPath)) fuzz::Fail("a loaded plan could not be saved");
    DevicePlanRecord savedDevice{};
    if ((ostaGlobals::ReadDevicePlanFile(savedPath, savedDevice) != 0) != devicePlan) {
        fuzz::Fail("a saved plan changed its form");
    }
    ostaGlobals& again = fuzz::Fresh<ReloadedRecord>();
    again.devicePlanMode = record.devicePlanMode;
    if (!again.LoadPlan(savedPath)) fuzz::Fail("a saved plan does not load");
    if (std::memcmp(&again.plan, &record.plan, sizeof record.plan) != 0) fuzz::Fail("a saved plan loads different");
    return 0;
}
