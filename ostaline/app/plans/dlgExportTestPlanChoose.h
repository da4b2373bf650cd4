#pragma once
// "Export Test Plan": asks where "Export Plan" writes the plan. Each of the
// two buttons sets the choice and closes the dialog with OK; the close box
// and Escape cancel the export.

#include <wx/dialog.h>

class dlgExportTestPlanChoose : public wxDialog {
public:
    static constexpr int kFileSystemId = 4001;
    static constexpr int kThumbDriveId = 4002;
    enum Choice : int { kFileSystem = 0, kThumbDrive = 1 };

    explicit dlgExportTestPlanChoose(wxWindow* parent);

    int choice = kFileSystem;

    void OnFileSystem();
    void OnThumbDrive();
};
