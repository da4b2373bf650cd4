#include "ostaline/app/plans/OstaPlanImport.h"

#include <cstddef>
#include <cstring>

#include "ostaline/records/record/TestPlanRecord.h"

namespace {

// Copies the bytes [from, to) of the plan record.
void CopyPlanBytes(TestPlanRecord& target, const TestPlanRecord& source, std::size_t from, std::size_t to) {
    std::memcpy(reinterpret_cast<unsigned char*>(&target) + from,
                reinterpret_cast<const unsigned char*>(&source) + from, to - from);
}

}  // namespace

void ApplyImportedPlan(TestPlanRecord& target, const TestPlanRecord& source, const ImportTestPlanOptions& options) {
    const bool all = options.all != 0;
    if (all || options.channelDisplay) {
        CopyPlanBytes(target, source, offsetof(TestPlanRecord, pageChannels), offsetof(TestPlanRecord, stateThreshold));
    }
    if (all || options.colours) {
        CopyPlanBytes(target, source, offsetof(TestPlanRecord, channelDisplay), offsetof(TestPlanRecord, pageChannels));
        // The custom colours and the 800-byte block of second colours after them.
        CopyPlanBytes(target, source, offsetof(TestPlanRecord, customColour), offsetof(TestPlanRecord, passFailCheck));
    }
    if (all || options.header) {
        CopyPlanBytes(target, source, offsetof(TestPlanRecord, company), offsetof(TestPlanRecord, ctOpenLow));
    }
    if (all || options.timing) {
        // ctOpenLow to ctCloseResDelta with the open and close travel analysis.
        CopyPlanBytes(target, source, offsetof(TestPlanRecord, ctOpenLow), offsetof(TestPlanRecord, unitSystem));
        target.unitSystem = source.unitSystem;
        CopyPlanBytes(target, source, offsetof(TestPlanRecord, ctLiveLow), offsetof(TestPlanRecord, secondOverrides));
        target.passFailCheck = source.passFailCheck;
    }
}
