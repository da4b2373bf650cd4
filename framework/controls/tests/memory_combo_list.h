/*
 * Implements hcComboList over a vector of strings. The selected index follows insertions and
 * deletions, so the same row stays selected. Out-of-range indexes give empty text, append, do
 * nothing or clear the selection. FindStringExact returns the first entry equal ignoring case.
 */
#pragma once
// A combo box's entries and selection in memory, for the history tests.

#include <string>
#include <vector>

#include "framework/controls/hcComboList.h"
#include "framework/util/hcPaths.h"

namespace testsupport {

class MemoryComboList final : public hcComboList {
public:
    std::vector<std::string> entries;
    int selection = -1;

    int GetCount() const override { return static_cast<int>(entries.size()); }
    std::string GetString(int index) const override {
        return index >= 0 && index < GetCount() ? entries[static_cast<std::size_t>(index)] : std::string();
    }
    int FindStringExact(const std::string& text) const override {
        for (int i = 0; i < GetCount(); ++i)
            if (EqualsNoCase(entries[static_cast<std::size_t>(i)], text)) return i;
        return -1;
    }
    void InsertString(int index, const std::string& text) override {
        // An index outside 0..count appends. With {a, b}, selection 1 and an insert at 0, the
        // selection becomes 2 and still names "b".
        if (index < 0 || index > GetCount()) index = GetCount();
        entries.insert(entries.begin() + index, text);
        if (selection >= index) ++selection;
    }
    void DeleteString(int index) override {
        if (index < 0 || index >= GetCount()) return;
        entries.erase(entries.begin() + index);
        // Deleting the selected row leaves no selection; rows after it shift up by one.
        if (selection == index) selection = -1;
        else if (selection > index) --selection;
    }
    int GetCurSel() const override { return selection; }
    // Any index outside the list becomes -1, as the history tests that set 7 or -1 rely on.
    void SetCurSel(int index) override { selection = index >= 0 && index < GetCount() ? index : -1; }
};

}  // namespace testsupport
