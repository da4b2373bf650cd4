#pragma once
// "Save": the shot file exists; overwrite it, save under another name, or cancel.

#include <wx/dialog.h>

class dlgOverwrite : public wxDialog {
public:
    enum ControlId : int { IDC_SAVE_AS = 1113, IDC_OVERWRITE = 1114 };

    explicit dlgOverwrite(wxWindow* parent);
    // 1 Overwrite, 0 Save As (read after OK).
    int GetChoice() const { return choice_; }

private:
    int choice_ = 0;
};
