#pragma once
// Binds a CHistoryCombo to a dialog's combo box and browse button.

#include <string>

class CHistoryCombo;
class wxStaticBoxSizer;
class wxWindow;

// The group box "Folder" of a dialog with its history combo box comboId and
// browse button buttonId, for the dialog's sizer.
wxStaticBoxSizer* CreateFolderHistoryBox(wxWindow* parent, int comboId, int buttonId);

// Looks up the combo box comboId and the button buttonId in parent, puts the
// folder picture on the button, then CHistoryCombo::Init over the combo box.
// False when parent has no combo box of that id (the history stays unbound).
bool InitHistoryCombo(CHistoryCombo& history, wxWindow* parent, const std::string& key, int comboId,
                      int buttonId, int folderMode);
