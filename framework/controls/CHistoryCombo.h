#pragma once
// A remembered list of folders or files behind a combo box and its browse
// button: kept per key in the "Settings" section of the user's settings
// ("<key>-Count", "<key>-<n>" from 1, "<key>-LastSelected"), at most 20
// entries, the newest at the top; the browse button adds a chosen folder or
// file, and the selection comes back the next time the dialog opens.
//
// The object works on any hcComboList; InitHistoryCombo (CHistoryComboWx.h)
// binds it to a dialog's wx combo box and button.

#include <memory>
#include <string>

#include "framework/controls/hcComboList.h"

class CHistoryCombo {
public:
    static constexpr int kMaxEntries = 20;
    static constexpr char kDefaultFileFilter[] = "All Files (*.*)|*.*||";

    int comboId = 0;
    int buttonId = 0;
    int folderMode = 1;       // 1 folders (the folder chooser), 0 files
    std::string key;
    int maximum = kMaxEntries;
    std::string defaultEntry;  // the entry the owner wants present; set before Init
    std::string fileFilter = kDefaultFileFilter;

    // Keeps the arguments and the combo, then Load.
    void Init(std::unique_ptr<hcComboList> combo, const std::string& key, int comboId, int buttonId,
              int folderMode);
    // Fills the combo from the settings and selects the remembered entry, or
    // the default entry while the application's SelectDefaultFolder flag is
    // set (and clears the flag).
    void Load();
    // Writes the count, the selection and every entry.
    void Save();
    // Makes sure text is in the list (new entries go to the top, the bottom
    // one goes when there are more than the maximum) and selects it; its
    // index, or -1 when it is not in the list.
    int Add(const std::string& text);
    // Lets the user choose a folder (starting at the default entry) or a file
    // and adds it; false when the user cancelled.
    bool Browse();
    // Opens the selected entry with the desktop; nothing when none is selected.
    void Open();
    // The selected entry's text; empty when none is selected.
    void GetSelected(std::string& out) const;
    std::string GetSelected() const;

    hcComboList* combo() const { return combo_.get(); }

private:
    std::unique_ptr<hcComboList> combo_;
};
