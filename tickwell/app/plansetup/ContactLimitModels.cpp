/*
 * Dialog models whose fields each map to one value at a byte offset inside TestPlanRecord. Bind
 * reads the current value from Work() into a field and records its id, offset and storage kind.
 * Store later walks those records and writes each field back into work(). The derived constructors
 * only declare their fields, in Enter order, with offsets taken from offsetof.
 */
#include "tickwell/app/plansetup/ContactLimitModels.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

// The most characters a comment edit accepts. The stored slot may be longer and is zero-filled
// past the text.
constexpr int kCommentLength = 30;

// Number fields ranging from 0 to kMaxContactLimitMs. A nonempty group puts the field in a titled
// box.
FieldDef LimitField(int id, const char* label, const char* group = "") {
    return FieldDef{.id = id, .label = label, .kind = FieldKind::Number, .min = 0.0, .max = kMaxContactLimitMs,
                     .group = group};
}

FieldDef WordField(int id, const char* label, double min, double max) {
    return FieldDef{.id = id, .label = label, .kind = FieldKind::Integer, .min = min, .max = max};
}

}  // namespace

// Every Text40 slot is read with the size of openContactComment. A slot filled to that size with
// no terminator stops at its end rather than running into the next field.
void PlanFieldsModel::Bind(FieldDef def, std::size_t offset, Stored stored) {
    const TestPlanRecord& plan = Work();
    switch (stored) {
        case Stored::Double: SetNumber(def.id, PlanDouble(plan, offset)); break;
        case Stored::Word: SetNumber(def.id, PlanWord(plan, offset)); break;
        case Stored::Text40: {
            const char* field = reinterpret_cast<const char*>(&plan) + offset;
            Text(def.id).assign(field, strnlen(field, sizeof plan.openContactComment));
            break;
        }
    }
    bindings_.push_back({def.id, offset, stored});
    AddField(std::move(def));
}

// Writes the fields back in the order they were bound.
void PlanFieldsModel::Store() {
    TestPlanRecord& plan = work();
    for (const Binding& binding : bindings_) {
        switch (binding.stored) {
            case Stored::Double: SetPlanDouble(plan, binding.offset, NumberOf(binding.id)); break;
            case Stored::Word:
                // Text that does not parse as an integer stores 0. The parsed value is cast to 16
                // bits.
                SetPlanWord(plan, binding.offset, static_cast<std::uint16_t>(ParseFieldInteger(Text(binding.id)).value_or(0)));
                break;
            case Stored::Text40: {
                char* field = reinterpret_cast<char*>(&plan) + binding.offset;
                // The slot is zeroed before the copy, so a shorter text leaves no old bytes
                // behind. A text as long as the slot is stored without a terminator.
                std::memset(field, 0, sizeof plan.openContactComment);
                const std::string& text = Text(binding.id);
                std::memcpy(field, text.data(), std::min(text.size(), sizeof plan.openContactComment));
                break;
            }
        }
    }
}

// Ids 1000 to 1003 map to offset, offset + 8, offset + 16 and offset + 24: contact min and max,
// then resistor min and max.
void PlanFieldsModel::BindIntervalLimits(std::size_t offset, const char* contactGroup, const char* resistorGroup) {
    Bind(LimitField(1000, "Min", contactGroup), offset, Stored::Double);
    Bind(LimitField(1001, "Max", contactGroup), offset + 8, Stored::Double);
    Bind(LimitField(1002, "Min", resistorGroup), offset + 16, Stored::Double);
    Bind(LimitField(1003, "Max", resistorGroup), offset + 24, Stored::Double);
}

ContactAnalysisModel::ContactAnalysisModel(TestPlanRecord& plan, bool open, bool wizard)
    : PlanFieldsModel(plan, wizard), open_(open) {
    // The resistor limits start 24 bytes after the main ones, past the main low, high and delta
    // doubles.
    const std::size_t main = open ? offsetof(TestPlanRecord, ctOpenLow) : offsetof(TestPlanRecord, ctCloseLow);
    const std::size_t resistor = main + 24;
    const auto d = Stored::Double;
    // In the order of the Enter key: the comment (1001) is the last field.
    Bind(LimitField(1000, "Contact Low"), main, d);
    Bind(LimitField(1002, "Contact High"), main + 8, d);
    Bind(LimitField(1003, "Contact Delta"), main + 16, d);
    Bind(LimitField(1004, "Res On Low"), resistor, d);
    Bind(LimitField(1005, "Res On High"), resistor + 8, d);
    Bind(LimitField(1006, "Res On Delta"), resistor + 16, d);
    Bind(FieldDef{.id = 1001, .label = "Comment", .kind = FieldKind::Text, .max = kCommentLength},
         open ? offsetof(TestPlanRecord, openContactComment) : offsetof(TestPlanRecord, closeContactComment),
         Stored::Text40);
}

std::string ContactAnalysisModel::Caption() const {
    return open_ ? "Open Contact Analysis" : "Close Contact Analysis";
}

LiveTimeModel::LiveTimeModel(TestPlanRecord& plan, bool wizard) : PlanFieldsModel(plan, wizard) {
    BindIntervalLimits(offsetof(TestPlanRecord, ctLiveLow), "Contact C-O (Live Time)", "Resistor C-O (Live Time)");
}

DeadTimeModel::DeadTimeModel(TestPlanRecord& plan, bool wizard) : PlanFieldsModel(plan, wizard) {
    BindIntervalLimits(offsetof(TestPlanRecord, ctDeadLow), "Contact O-C (Dead Time)", "Resistor O-C (Dead Time)");
}

// Always built as a plain dialog, never as a wizard page.
ThresholdModel::ThresholdModel(TestPlanRecord& plan) : PlanFieldsModel(plan, false) {
    const auto w = Stored::Word;
    Bind(WordField(1000, "Opened Threshold (20-240):", 0, 255), offsetof(TestPlanRecord, contactThreshold), w);
    Bind(WordField(1001, "Voltage Threshold (5-240):", 0, 255), offsetof(TestPlanRecord, reservedA), w);
    Bind(WordField(1002, "Number of Samples (1-10):", 1, 255), offsetof(TestPlanRecord, reservedB), w);
    Bind(WordField(1003, "Close Threshold: (10-20):", 10, 20), offsetof(TestPlanRecord, stateThreshold), w);
}

// Enter in the samples field (1002) wraps back to the open threshold (1000). Enter in the close
// threshold (1003) moves to the OK button. Every other field follows the default order.
int ThresholdModel::NextField(int id) const {
    switch (id) {
        case 1002: return 1000;
        case 1003: return OkId();  // the control after the last field
        default: return PlanFieldsModel::NextField(id);
    }
}
