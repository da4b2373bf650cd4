// The numbers a user types into Tickwell's plan dialogs and its results
// panel. The first byte picks a dialog and the plan's unit system, the rest
// is the fields' texts one a line, in the dialog's field order. Checks: a
// number field takes only a finite number, within its range where the range
// is checked, and what it takes shows again as a number that reads the same;
// a dialog that took its fields stores only finite values, and opened again
// on the plan it wrote it takes what it shows; the panel stores only finite
// values within what the forms print, and a field that refuses its text
// leaves the plan's value.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/tw_fuzz_support.h"
#include "tickwell/app/panel/ResultsPanel.h"
#include "tickwell/app/plansetup/ContactLimitModels.h"
#include "tickwell/app/plansetup/ContactOverrideModel.h"
#include "tickwell/app/plansetup/GraphSetupModel.h"
#include "tickwell/app/plansetup/TravelLimitModels.h"
#include "tickwell/app/plansetup/TravelPointModels.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/record/twGlobals.h"

namespace {

using ModelMaker = std::function<std::unique_ptr<FieldDialogModel>(TestPlanRecord&)>;

const tickwell::AnalysisResults& SomeResults() {
    static const tickwell::AnalysisResults results = [] {
        tickwell::AnalysisResults r{};
        r.contactCount = 2;
        r.contacts[0].code = 1;
        r.contacts[0].openMain = 31.25;
        r.contacts[1].code = 2;
        r.contacts[1].closeMain = 60.5;
        r.rawWipe[0] = 0.25;
        return r;
    }();
    return results;
}

// Every dialog that edits plan numbers, over the plan it is given.
const std::vector<ModelMaker>& Dialogs() {
    static const std::vector<ModelMaker> makers = {
        [](TestPlanRecord& p) { return std::make_unique<ContactAnalysisModel>(p, true); },
        [](TestPlanRecord& p) { return std::make_unique<ContactAnalysisModel>(p, false); },
        [](TestPlanRecord& p) { return std::make_unique<LiveTimeModel>(p); },
        [](TestPlanRecord& p) { return std::make_unique<DeadTimeModel>(p); },
        [](TestPlanRecord& p) { return std::make_unique<ThresholdModel>(p); },
        [](TestPlanRecord& p) { return std::make_unique<LimitSetupModel>(p, true); },
        [](TestPlanRecord& p) { return std::make_unique<LimitSetupModel>(p, false); },
        [](TestPlanRecord& p) { return std::make_unique<RotaryEncoderModel>(p); },
        [](TestPlanRecord& p) { return std::make_unique<AnalysisPointModel>(p, true); },
        [](TestPlanRecord& p) { return std::make_unique<AnalysisPointModel>(p, false); },
        [](TestPlanRecord& p) { return std::make_unique<ManualOverrideModel>(p); },
        [](TestPlanRecord& p) { return std::make_unique<GraphSetupModel>(p); },
        [](TestPlanRecord& p) {
            return std::make_unique<ContactOverrideModel>(p, SomeResults(), 1, OverrideCursor{12.5, {0.5, 1.0, 0.0}},
                                                          2u, g_displayFactor);
        },
    };
    return makers;
}

std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// What a number field takes: finite, in range when checked, and shown again
// as a text that the field takes as the same number.
void CheckNumberField(const FieldDialogModel& model, const FieldDef& def) {
    if (def.kind != FieldKind::Number || model.CheckField(def)) return;
    const std::optional<double> value = ParseFieldNumber(model.Text(def.id));
    if (!value || !std::isfinite(*value)) fuzz::Fail("a number field took what is not a finite number");
    const auto [min, max] = model.RangeOf(def);
    if (def.checked && (*value < min || *value > max)) fuzz::Fail("a number field took one outside its range");
    const std::string shown = FieldNumberText(*value);
    const std::optional<double> again = ParseFieldNumber(shown);
    if (!again || FieldNumberText(*again) != shown) fuzz::Fail("a number shown again reads otherwise");
    if (def.checked && (*again < min || *again > max)) fuzz::Fail("a number shown again leaves its range");
}

void CheckDialog(const ModelMaker& make, const std::vector<std::string>& texts) {
    TestPlanRecord plan = g_testPlan;
    const TestPlanRecord before = plan;
    std::unique_ptr<FieldDialogModel> model = make(plan);
    const std::vector<FieldDef>& fields = model->Fields();
    for (std::size_t i = 0; i < fields.size() && i < texts.size(); ++i) model->Text(fields[i].id) = texts[i];
    for (const FieldDef& def : fields) CheckNumberField(*model, def);
    if (model->Confirm(false)) {
        if (std::memcmp(&plan, &before, sizeof plan) != 0) fuzz::Fail("a refused dialog changed the plan");
        return;
    }
    // The dialog opened again shows what it stored (a value that is not a
    // finite number shows as a text no field takes); OK takes it as it stands.
    TestPlanRecord again = plan;
    std::unique_ptr<FieldDialogModel> reopened = make(again);
    if (reopened->CheckFields()) fuzz::Fail("a dialog refuses the values it stored");
}

void CheckPanel(const std::vector<std::string>& texts) {
    PanelTexts panel;
    panel.descriptions.emplace();
    panel.descriptionUnchanged.fill(true);
    panel.values.emplace();
    for (std::size_t i = 0; i < kValueFieldCount; ++i) {
        (*panel.values)[i] = i < texts.size() ? texts[i] : std::string{};
    }
    const TestPlanRecord before = g_testPlan;
    TestPlanRecord plan = before;
    const std::optional<PanelRefusal> refusal = StoreResultsPanel(panel, plan, g_displayFactor);
    bool refused = false;
    for (int i = 0; i < kValueFieldCount; ++i) {
        const std::size_t offset = ValueField(i).offset;
        double stored;
        std::memcpy(&stored, reinterpret_cast<const char*>(&plan) + offset, sizeof stored);
        if (!std::isfinite(stored)) fuzz::Fail("the panel stored a value that is not finite");
        // A field that refuses its text leaves the plan's value; one that
        // takes it holds a number no form fails to print.
        if (PanelFieldRefusal(i, (*panel.values)[static_cast<std::size_t>(i)])) {
            refused = true;
            if (std::memcmp(reinterpret_cast<const char*>(&plan) + offset,
                            reinterpret_cast<const char*>(&before) + offset, sizeof stored) != 0) {
                fuzz::Fail("a refused panel field changed the plan");
            }
        } else if (std::fabs(stored * (ValueField(i).distance ? g_displayFactor : 1.0)) > 1e14) {
            fuzz::Fail("the panel took a number past 14 integer digits");
        }
    }
    if (refused != refusal.has_value()) fuzz::Fail("the panel's refusal and its fields disagree");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietUi();
    if (size < 1) return 0;
    g_testPlan = fuzz::TickwellDefaultPlan();
    g_testPlan.unitSystem = static_cast<std::uint16_t>((data[0] >> 4) % 3);
    SetUnits();
    const std::vector<std::string> texts =
        Lines(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    const std::size_t pick = (data[0] & 0x0F) % (Dialogs().size() + 1);
    if (pick == Dialogs().size()) CheckPanel(texts);
    else CheckDialog(Dialogs()[pick], texts);
    return 0;
}
