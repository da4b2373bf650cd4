#pragma once
// What a data-entry dialog holds, without a window: its edit fields (as the
// texts they show), combo boxes, check boxes and read-only texts, their
// labels, units and visibility, the field the Enter key moves to, and the
// checks of OK and Back. A thin view (CFieldDialog) lays the controls out from
// this description, copies what the user typed into the model before every
// action and shows the model again after it.
//
// Field texts are in the records' Windows-1252; the view converts them.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

enum class FieldKind {
    Number,     // a decimal number within what the forms print, checked against [min, max] unless unchecked
    Integer,    // a whole number, checked against [min, max] unless unchecked
    Text,       // at most max characters
};

struct FieldDef {
    int id;
    std::string label;
    FieldKind kind = FieldKind::Number;
    double min = 0.0;
    double max = 0.0;
    bool checked = true;      // numbers: whether the range is checked
    std::string group{};      // fields of one group stand in one box
    int checkId = 0;          // an "Enable" box in the field's row (0: none)
    int infoId = 0;           // a read-only text before the field (0: none)
    int buttonId = 0;         // an "Edit" button in the field's row (0: none)
};

struct ComboDef {
    int id;
    std::string label;
    std::vector<std::string> items;
};

struct CheckDef {
    int id;
    std::string label;
};

// Why OK or Back did not close the dialog: the field to give the focus and
// the message to show.
struct FieldRefusal {
    int id;
    std::string message;
};

class FieldDialogModel {
public:
    static constexpr int kBackId = 1103;
    // The standard OK button (the view gives it the GUI library's own id).
    static constexpr int kStandardOkId = 1;

    virtual ~FieldDialogModel() = default;

    virtual std::string Caption() const = 0;
    const std::vector<FieldDef>& Fields() const { return fields_; }
    const std::vector<ComboDef>& Combos() const { return combos_; }
    const std::vector<CheckDef>& Checks() const { return checks_; }
    // Read-only texts above the fields (ids and the texts they show).
    const std::vector<int>& Notes() const { return notes_; }

    // The id of the button that confirms (1046 for most dialogs).
    virtual int OkId() const { return 1046; }
    // Whether Back shows: only on a wizard page.
    bool ShowsBack() const { return wizard; }

    // The values the controls show.
    std::string& Text(int id) { return texts_[id]; }
    const std::string& Text(int id) const;
    int Selection(int comboId) const;
    bool Checked(int checkId) const;

    // How the view arranges the field groups side by side, and the fields
    // of a group (a field's row holds its label, edit, unit and extras).
    virtual int GroupColumns() const { return 1; }
    virtual int FieldColumns() const { return 1; }

    virtual bool Visible(int /*id*/) const { return true; }
    virtual bool Enabled(int /*id*/) const { return true; }
    virtual std::string LabelOf(int id) const;
    virtual std::string UnitOf(int /*id*/) const { return {}; }
    // A read-only text (notes and infos).
    virtual std::string InfoText(int id) const { return Text(id); }

    // The user chose an entry (a refusal keeps the entry shown before) or
    // (un)checked a box.
    virtual std::optional<FieldRefusal> Choose(int comboId, int index) {
        selections_[comboId] = index;
        return std::nullopt;
    }
    virtual void Check(int checkId, bool on) { checks_on_[checkId] = on; }
    // The field the Enter key moves to from id: by default the next shown
    // field, from the last back to the first. May name a button.
    virtual int NextField(int id) const;

    // OK (back false) or Back (back true): checks every shown field and, when
    // all hold, stores them; the dialog closes with OK. Else the refusal.
    std::optional<FieldRefusal> Confirm(bool back);

    // Checks one field's text against its definition.
    std::optional<FieldRefusal> CheckField(const FieldDef& def) const;
    // The range a checked number field takes: by default its definition's.
    virtual std::pair<double, double> RangeOf(const FieldDef& def) const { return {def.min, def.max}; }
    // Whether a number field's range is checked: by default as defined.
    virtual bool RangeChecked(const FieldDef& def) const { return def.checked; }
    // The first shown field whose text does not hold.
    std::optional<FieldRefusal> CheckFields() const;

    bool wizard = false;
    bool back = false;  // set by Back

protected:
    // Writes the fields into what the dialog edits, after they were checked.
    virtual void Store() = 0;
    // Hands what the dialog edited to its owner, after Store.
    virtual void Commit() {}

    void AddField(FieldDef def) { fields_.push_back(std::move(def)); }
    void AddCombo(ComboDef def) { combos_.push_back(std::move(def)); }
    void AddCheck(CheckDef def) { checks_.push_back(std::move(def)); }
    void AddNote(int id) { notes_.push_back(id); }
    const FieldDef* FindField(int id) const;

    // The field's text read as a number (0 when it holds none); a field
    // filled with a value that is no plan number and left blank reads that value.
    double NumberOf(int id) const;
    // Shows value in the field: blank where it is no plan number
    // (TestPlanRecord::IsPlanNumber; a plan file may hold any number), and
    // then, while the field stays blank, the value is taken as it was and
    // not refused: only a number the user types is checked and stored.
    void SetNumber(int id, double value);
    // As SetNumber, shown blank (and held) also where shown is false.
    void SetNumber(int id, double value, bool shown);
    // The value a blank field holds from SetNumber; nullopt once it is typed in.
    std::optional<double> HeldNumber(int id) const;

    std::map<int, int> selections_;
    std::map<int, bool> checks_on_;

private:
    std::vector<FieldDef> fields_;
    std::vector<ComboDef> combos_;
    std::vector<CheckDef> checks_;
    std::vector<int> notes_;
    std::map<int, std::string> texts_;
    std::map<int, double> held_;  // values SetNumber showed blank
};

// A number as a dialog field shows it: up to 15 significant digits, C locale
// ("1.23", "25.4", "0"). Plan values are shown through SetNumber.
std::string FieldNumberText(double value);
// The whole text as a number (blanks around it allowed); nullopt otherwise.
std::optional<double> ParseFieldNumber(const std::string& text);
std::optional<long> ParseFieldInteger(const std::string& text);
// Why a number field refuses its text (the message shown), or nullopt when it
// takes it: no number, outside [min, max] when the range is checked, or past
// kLargestTypedPlanNumber (no form prints it) whatever the range.
std::optional<std::string> NumberFieldRefusal(const std::string& text, double min, double max, bool checked);
