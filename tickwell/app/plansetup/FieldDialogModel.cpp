/*
 * Keeps a dialog's control values in maps keyed by control id, and turns field texts into numbers
 * and back in the C locale. The view writes typed texts through Text, and the derived model fills
 * fields with SetNumber. Confirm runs CheckFields over the shown, enabled fields in definition
 * order, and only then calls Store and Commit. A number that SetNumber leaves blank is kept in
 * held_ and passes the check until the user types into that field.
 */
#include "tickwell/app/plansetup/FieldDialogModel.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

#include "ostaline/records/record/TypedPlanNumber.h"

namespace {

// Number parsing and printing in the C locale, whatever the GUI's locale is.
locale_t CLocale() {
    // Made once on first use and kept for the life of the process; uselocale and strtod_l take it
    // so '.' is the decimal point even where the GUI locale uses ','.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}

// Only spaces and tabs count, so "12 " is taken but "12 x" or a trailing newline is not.
bool OnlyBlanks(const char* p) {
    while (*p == ' ' || *p == '\t') ++p;
    return *p == '\0';
}

std::string RangeText(double value) { return FieldNumberText(value); }

}  // namespace

std::string FieldNumberText(double value) {
    char text[64];
    // uselocale changes only the calling thread's locale, and the old one is put back right after
    // printing.
    const locale_t old = uselocale(CLocale());
    // With 15 significant digits in %g, 25.4 prints "25.4", 1e20 prints "1e+20" and 0.1+0.2 prints
    // "0.3".
    std::snprintf(text, sizeof text, "%.15g", value);
    uselocale(old);
    return text;
}

std::optional<double> ParseFieldNumber(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtod_l sets errno only on failure, so it is cleared first; ERANGE then marks a value out
    // of range such as "1e999".
    errno = 0;
    const double value = strtod_l(begin, &end, CLocale());
    // "nan" and "inf" parse, but no plan field holds them.
    if (end == begin || errno == ERANGE || !OnlyBlanks(end) || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<std::string> NumberFieldRefusal(const std::string& text, double min, double max, bool checked) {
    const std::optional<double> value = ParseFieldNumber(text);
    if (!value) return "Please enter a number.";
    // The range is tested before the plan-number limit. With min 0 and max 100, "150" gets "Please
    // enter a number between 0 and 100.", while an unchecked field meets only the limit test.
    if (checked && (*value < min || *value > max)) {
        return "Please enter a number between " + RangeText(min) + " and " + RangeText(max) + ".";
    }
    if (!IsTypedPlanNumber(*value)) return kTypedPlanNumberMessage;
    return std::nullopt;
}

std::optional<long> ParseFieldInteger(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    // Base 10 and no locale, so "12.5" stops at '.' and "0x10" stops after the 0; both are refused
    // by the blank test.
    const long value = std::strtol(begin, &end, 10);
    if (end == begin || errno == ERANGE || !OnlyBlanks(end)) return std::nullopt;
    return value;
}

const std::string& FieldDialogModel::Text(int id) const {
    // A const lookup must not insert, so ids never written read as this shared empty string; the
    // non-const overload inserts instead.
    static const std::string empty;
    const auto found = texts_.find(id);
    return found == texts_.end() ? empty : found->second;
}

int FieldDialogModel::Selection(int comboId) const {
    const auto found = selections_.find(comboId);
    // -1 stands for a combo whose selection was never set.
    return found == selections_.end() ? -1 : found->second;
}

bool FieldDialogModel::Checked(int checkId) const {
    const auto found = checks_on_.find(checkId);
    return found != checks_on_.end() && found->second;
}

const FieldDef* FieldDialogModel::FindField(int id) const {
    const auto found = std::find_if(fields_.begin(), fields_.end(), [id](const FieldDef& f) { return f.id == id; });
    return found == fields_.end() ? nullptr : &*found;
}

std::string FieldDialogModel::LabelOf(int id) const {
    // Fields are searched first, then check boxes, then combos, so an id in more than one list
    // gets the field's label; an unknown id gives an empty label.
    if (const FieldDef* field = FindField(id)) return field->label;
    for (const CheckDef& check : checks_) {
        if (check.id == id) return check.label;
    }
    for (const ComboDef& combo : combos_) {
        if (combo.id == id) return combo.label;
    }
    return {};
}

int FieldDialogModel::NextField(int id) const {
    std::vector<int> shown;
    for (const FieldDef& field : fields_) {
        if (Visible(field.id) && Enabled(field.id)) shown.push_back(field.id);
    }
    const auto at = std::find(shown.begin(), shown.end(), id);
    // An id that is hidden, disabled or no field at all (a combo or a button) keeps the focus
    // where it is.
    if (at == shown.end()) return id;
    // Wraps around: with shown fields 10, 11 and 12, Enter from 12 gives 10.
    return std::next(at) == shown.end() ? shown.front() : *std::next(at);
}

std::optional<double> FieldDialogModel::HeldNumber(int id) const {
    const auto held = held_.find(id);
    // The held value counts only while the text is blank. Typing anything makes the typed text
    // rule, and clearing the field again brings the held value back because held_ still keeps it.
    if (held == held_.end() || !OnlyBlanks(Text(id).c_str())) return std::nullopt;
    return held->second;
}

double FieldDialogModel::NumberOf(int id) const {
    if (const std::optional<double> held = HeldNumber(id)) return *held;
    // Text that is no number reads as 0, so "abc" gives 0.0.
    return ParseFieldNumber(Text(id)).value_or(0.0);
}

void FieldDialogModel::SetNumber(int id, double value) { SetNumber(id, value, TestPlanRecord::IsPlanNumber(value)); }

void FieldDialogModel::SetNumber(int id, double value, bool shown) {
    if (shown) {
        Text(id) = FieldNumberText(value);
        // A shown value drops any held one, so if the field is cleared later it reads as 0 and is
        // refused as no number.
        held_.erase(id);
    } else {
        Text(id).clear();
        held_[id] = value;
    }
}

std::optional<FieldRefusal> FieldDialogModel::CheckField(const FieldDef& def) const {
    const std::string& text = Text(def.id);
    switch (def.kind) {
        case FieldKind::Text:
            // Compares bytes with def.max, which is one byte per character in the records'
            // Windows-1252 texts.
            if (text.size() > static_cast<std::size_t>(def.max)) {
                return FieldRefusal{def.id, "Please enter no more than " + RangeText(def.max) + " characters."};
            }
            return std::nullopt;
        case FieldKind::Integer: {
            const std::optional<long> value = ParseFieldInteger(text);
            if (!value) return FieldRefusal{def.id, "Please enter an integer."};
            // RangeOf gives doubles, so the long is compared after conversion; a model may narrow
            // the range per field.
            const auto [min, max] = RangeOf(def);
            if (def.checked && (*value < min || *value > max)) {
                return FieldRefusal{def.id,
                                    "Please enter an integer between " + RangeText(min) + " and " + RangeText(max) + "."};
            }
            return std::nullopt;
        }
        case FieldKind::Number: {
            if (HeldNumber(def.id)) return std::nullopt;  // left blank: the plan keeps its own value
            const auto [min, max] = RangeOf(def);
            if (auto message = NumberFieldRefusal(text, min, max, RangeChecked(def))) {
                return FieldRefusal{def.id, std::move(*message)};
            }
            return std::nullopt;
        }
    }
    // Reached only for a kind value outside the enum's three.
    return std::nullopt;
}

std::optional<FieldRefusal> FieldDialogModel::CheckFields() const {
    for (const FieldDef& field : fields_) {
        // Hidden or disabled fields are never checked, whatever their text.
        if (!Visible(field.id) || !Enabled(field.id)) continue;
        if (auto refusal = CheckField(field)) return refusal;
    }
    return std::nullopt;
}

std::optional<FieldRefusal> FieldDialogModel::Confirm(bool isBack) {
    // A refusal returns before Store, so neither the edited data nor back changes.
    if (auto refusal = CheckFields()) return refusal;
    Store();
    // Commit follows Store so the owner gets what Store just wrote.
    Commit();
    back = isBack;
    return std::nullopt;
}
