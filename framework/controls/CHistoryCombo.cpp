/*
 * Keeps a remembered history behind an abstract hcComboList. Init stores the list and the key and
 * then loads. Load and Save map the list to numbered entries in the settings. Add keeps the list
 * capped with new entries at the top, while Browse and Open pass entries to the dialogs and the
 * desktop. Load, Save, Add and GetSelected do nothing or return -1 or an empty string when no list
 * has been given.
 */
#include "framework/controls/CHistoryCombo.h"

#include <algorithm>

#include "framework/app/hcAppBase.h"
#include "framework/util/hcDialogs.h"
#include "platform/settings/settings_store.h"
#include "platform/uiservices/ui_services.h"

namespace {

// For example, the key Plans with the suffix 3 gives Plans-3.
std::string EntryName(const std::string& key, const std::string& suffix) { return key + "-" + suffix; }

}  // namespace

void CHistoryCombo::Init(std::unique_ptr<hcComboList> combo, const std::string& keyText, int comboControl,
                         int buttonControl, int folders) {
    combo_ = std::move(combo);
    key = keyText;
    comboId = comboControl;
    buttonId = buttonControl;
    folderMode = folders;
    Load();
}

void CHistoryCombo::Load() {
    if (!combo_) return;
    hcAppBase& app = hcGetApp();
    const bool selectDefault = app.SelectDefaultFolder != 0;
    const platform::SettingsStore& store = platform::Settings();

    // A stored count outside 0 to maximum is clamped, so a count of 500 still reads at most
    // maximum entries.
    const int count = std::clamp(store.GetInt(kSettingsSection, EntryName(key, "Count"), 0), 0, maximum);
    for (int n = 1; n <= count; ++n)
        combo_->AddString(store.GetString(kSettingsSection, EntryName(key, std::to_string(n)), ""));
    int last = store.GetInt(kSettingsSection, EntryName(key, "LastSelected"), 0);
    // Save writes -1 when nothing was selected, and Load reads it back as the first entry.
    if (last == -1) last = 0;

    // Makes sure the default entry is in the list and gets its index, or -1 when there is no list.
    const int defaultIndex = Add(defaultEntry);
    int selection = last;
    // The flag works once: it selects the default entry and is then cleared, so later loads
    // restore the remembered entry.
    if (selectDefault) {
        if (defaultIndex != -1) selection = defaultIndex;
        app.SelectDefaultFolder = 0;
    }
    combo_->SetCurSel(selection);
}

void CHistoryCombo::Save() {
    if (!combo_) return;
    platform::SettingsStore& store = platform::Settings();
    const int count = combo_->GetCount();
    store.WriteInt(kSettingsSection, EntryName(key, "Count"), count);
    store.WriteInt(kSettingsSection, EntryName(key, "LastSelected"), combo_->GetCurSel());
    // Entries are written as 1 to count from list index 0, newest first, which is the order Load
    // adds them back in.
    for (int n = 1; n <= count; ++n)
        store.WriteString(kSettingsSection, EntryName(key, std::to_string(n)), combo_->GetString(n - 1));
}

int CHistoryCombo::Add(const std::string& text) {
    if (!combo_) return -1;
    // Text already in the list is not moved; only new text goes in, at the top.
    if (combo_->FindStringExact(text) == -1) {
        combo_->InsertString(0, text);
        // At most one entry is added per call, so dropping one bottom entry keeps the list within
        // maximum.
        if (combo_->GetCount() > maximum) combo_->DeleteString(combo_->GetCount() - 1);
    }
    // Searched again, because inserting at the top shifted the indexes.
    const int index = combo_->FindStringExact(text);
    combo_->SetCurSel(index);
    return index;
}

bool CHistoryCombo::Browse() {
    std::string chosen;
    const int ok = folderMode ? BrowseForFolder(defaultEntry, chosen)
                              : OpenTestPlanDialog(defaultEntry, chosen, fileFilter);
    if (!ok) return false;
    Add(chosen);
    return true;
}

void CHistoryCombo::Open() {
    const std::string selected = GetSelected();
    if (!selected.empty()) platform::Ui().OpenWithDesktop(selected, {});
}

void CHistoryCombo::GetSelected(std::string& out) const { out = GetSelected(); }

std::string CHistoryCombo::GetSelected() const {
    if (!combo_) return {};
    const int index = combo_->GetCurSel();
    return index < 0 ? std::string() : combo_->GetString(index);
}
