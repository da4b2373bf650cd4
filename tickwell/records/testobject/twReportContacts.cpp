#include "tickwell/records/testobject/twReportContacts.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/files/twPlanStore.h"

namespace tickwell {

namespace {

ReportContact ToReportContact(const AnalysisResults& results, const ContactResult& c) {
    ReportContact contact;
    contact.channel = static_cast<int>(c.code);
    const double times[6] = {c.openMain, c.openResistor, c.closeMain, c.closeResistor, c.reopenMain, c.reopenResistor};
    std::copy_n(times, 6, contact.times);
    std::copy_n(times, 6, contact.measured);
    // The times as measured, before the plan's overrides (Tickwell's form
    // marks no overridden time, but the values stay true to their names).
    // The analysis keeps them by operation in the order the shot performs
    // them: rawTimes rows 2k (main) and 2k + 1 (resistor) of operation k.
    const int n = static_cast<int>(c.code) - 1;
    const std::vector<int> operations =
        n >= 0 && n < kPlanContacts ? OperationKinds(static_cast<int>(results.shotType)) : std::vector<int>{};
    for (std::size_t k = 0; k < operations.size(); ++k) {
        const int slot = ContactTimeSlot(operations[k], false);
        contact.measured[slot] = results.rawTimes[2 * k][n];
        contact.measured[slot + 1] = results.rawTimes[2 * k + 1][n];
    }
    // The bounce the analysis measured: the edge-pair duration of each operation.
    contact.bounce[0] = c.openDuration;
    contact.bounce[1] = c.closeDuration;
    contact.bounce[2] = c.reopenDuration;
    contact.wipe = c.wipe;
    contact.openPass = static_cast<int>(c.openMainPass);
    contact.closePass = static_cast<int>(c.closeMainPass);
    contact.openResPass = static_cast<int>(c.openResistorPass);
    contact.closeResPass = static_cast<int>(c.closeResistorPass);
    return contact;
}

}  // namespace

void FillContactReportValues(const AnalysisResults& results, const TestPlanRecord& plan, ReportValues& values) {
    values.form = ReportForm::Tickwell;
    values.cycleMs = g_cycleMs;
    values.displayFactor = g_displayFactor;
    values.shotType = static_cast<int>(results.shotType);
    values.isDual = static_cast<int>(results.multiOperation);
    values.hasResistor = static_cast<int>(results.resistorFlag);
    values.startsClosed = static_cast<int>(results.startsClosed);
    values.hasTravel = results.travelCount > 0 || results.slowCloseMeasured != 0;
    std::copy_n(results.slowCloseDistances, 4, values.slowClose);
    std::copy_n(results.scrWords, 2, values.scrWords);
    values.scrRecorded = results.scrRecorded != 0;
    // Tickwell's plan is the record's first kTickwellPlanSize bytes: the
    // fields after them (pass/fail switch, device series ...) stay zero.
    values.plan = TestPlanRecord{};
    std::memcpy(&values.plan, &plan, kTickwellPlanSize);
    values.contacts.clear();
    const std::uint32_t contactCount = std::min<std::uint32_t>(results.contactCount, kMaxContactResults);
    for (std::uint32_t i = 0; i < contactCount; ++i)
        values.contacts.push_back(ToReportContact(results, results.contacts[i]));
}

}  // namespace tickwell
