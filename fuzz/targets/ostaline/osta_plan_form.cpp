// The numbers typed into Ostaline's plan editor: the default plan, in the
// unit system the input's first byte chooses and with the encoder and each
// velocity method in turn, shown in the form; the input's lines typed into
// its number fields one after another; the form stored into the plan and
// the plan shown again. Checks: every typed text reads as a finite number,
// blanks before it changing nothing; what the form shows after the store
// is a number in every number field, never infinity or "nan".

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "ostaline/app/planeditor/TestPlanForm.h"
#include "ostaline/records/reports/ostaTest.h"

namespace {

// A text the form filled in that reads whole as a number.
bool IsNumberText(const std::string& text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

bool ShowsNoNumber(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text.find("inf") != std::string::npos || text.find("nan") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietUi();
    if (size < 1) return 0;
    ostaTest& test = fuzz::Fresh<ostaTest>();
    test.InitDefaults();
    test.planMode = 1;
    test.plan.unitSystem = data[0] % 3;
    test.plan.encoderMode = data[0] & 0x04 ? 128 : 0;
    test.plan.velocityMode = (data[0] >> 3) % 4;
    test.SetUnits();

    TestPlanForm form;
    form.LoadFromRecord(test, true);
    std::vector<int> numberFields;
    for (const auto& [id, control] : form.controls) {
        if (control.shown && IsNumberText(control.text)) numberFields.push_back(id);
    }
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    for (std::size_t field = 0; field < numberFields.size() && !rest.empty(); ++field) {
        const std::size_t end = rest.find('\n');
        const std::string typed(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        const std::optional<double> value = ParseFieldNumber(typed);
        if (value && !std::isfinite(*value)) fuzz::Fail("a typed text read as a number that is not finite");
        if (ParseFieldNumber(" \t" + typed) != value) fuzz::Fail("blanks before a typed number changed it");
        form.controls[numberFields[field]].text = typed;
    }
    form.StoreToRecord(test, true);

    TestPlanForm shown;
    shown.LoadFromRecord(test, true);
    for (const int id : numberFields) {
        if (ShowsNoNumber(shown.controls[id].text)) fuzz::Fail("a stored plan shows a number field without a number");
    }
    return 0;
}
