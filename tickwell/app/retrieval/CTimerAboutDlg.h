#pragma once
// Tickwell's About box: the program's version, and the firmware and
// identification of the timer (which is asked when the box opens).

#include <wx/dialog.h>

class CTimerAboutDlg : public wxDialog {
public:
    enum ControlId : int { IDC_VERSION = 1068, IDC_FIRMWARE = 1095, IDC_DEVICE = 1120 };

    explicit CTimerAboutDlg(wxWindow* parent);
};
