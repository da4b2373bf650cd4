#pragma once
// The entries and the selection of a combo box, as the logic that fills and
// reads one sees them; the wx combo box and the tests' fake stand behind it.

#include <string>

class hcComboList {
public:
    virtual ~hcComboList() = default;
    virtual int GetCount() const = 0;
    // "" outside the list.
    virtual std::string GetString(int index) const = 0;
    // The index of the entry equal to text, case ignored; -1 when none.
    virtual int FindStringExact(const std::string& text) const = 0;
    // index 0 puts it at the top; an index past the end appends.
    virtual void InsertString(int index, const std::string& text) = 0;
    virtual void DeleteString(int index) = 0;
    virtual void AddString(const std::string& text) { InsertString(GetCount(), text); }
    // The selected entry, -1 when none (also when the user typed a text that
    // is no entry).
    virtual int GetCurSel() const = 0;
    // Selects the entry; -1 or an index outside the list selects none.
    virtual void SetCurSel(int index) = 0;
};
