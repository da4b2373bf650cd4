// The numbers typed into Ostaline's contact override dialog: the input is
// the texts of its seven fields (the three operations' contact and resistor
// times, then the wipe), one a line. Checks: a text reads as a finite number
// or not at all, blanks around it change nothing; a number shown again as
// the dialog shows it reads back to a number shown the same; a number kept
// in the plan's copy for a contact is the number the dialog loads again.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "ostaline/app/shotdetail/ostaContactOverrideEdit.h"
#include "ostaline/records/record/ostaGlobals.h"
#include "ostaline/records/reports/ostaReportValues.h"

namespace {

constexpr int kFields = 7;

// The number as the dialog puts it into a field.
std::string Shown(double value) { return ReportFormat("%.15g", value); }

std::optional<double> Checked(const std::string& text) {
    const std::optional<double> number = ParseOverrideNumber(text);
    if (number && !std::isfinite(*number)) fuzz::Fail("a typed number that is not finite was taken");
    if (ParseOverrideNumber(" \t" + text + "\t ") != number) fuzz::Fail("blanks around a typed number changed it");
    if (number) {
        const std::optional<double> again = ParseOverrideNumber(Shown(*number));
        if (!again || Shown(*again) != Shown(*number)) fuzz::Fail("a number shown does not read back as shown");
    }
    return number;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static TestPlanRecord plan{};
    static const ShotResults results{};
    static const auto record = std::make_unique<ostaGlobals>();  // large: made once
    ostaContactOverrideEdit edit;
    edit.plan = &plan;
    edit.results = &results;
    edit.record = record.get();
    edit.contactIndex = data && size > 0 ? data[0] % kPlanContacts : 0;
    double* const fields[kFields] = {&edit.contactValue1, &edit.resistorValue1, &edit.contactValue2,
                                     &edit.resistorValue2, &edit.contactValue3, &edit.resistorValue3,
                                     &edit.wipeValue};

    std::string_view rest(reinterpret_cast<const char*>(data), size);
    if (!rest.empty()) rest.remove_prefix(1);
    double typed[kFields] = {};
    for (int field = 0; field < kFields; ++field) {
        const std::size_t end = rest.find('\n');
        const std::optional<double> number = Checked(std::string(rest.substr(0, end)));
        typed[field] = number.value_or(field);
        *fields[field] = typed[field];
        if (end == std::string_view::npos) {
            rest = {};
        } else {
            rest.remove_prefix(end + 1);
        }
    }
    edit.Confirm();
    *fields[0] = *fields[kFields - 1] = -1;
    edit.LoadContact(edit.contactIndex);
    for (int field = 0; field < kFields; ++field) {
        if (*fields[field] != typed[field]) fuzz::Fail("a number kept for a contact loads as another");
    }
    return 0;
}
