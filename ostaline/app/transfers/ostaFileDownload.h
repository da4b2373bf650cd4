#pragma once
// The instrument's tests or plans fetched into files: ostaFileDownload lists
// what the instrument holds (on the framework's download dialog) and starts an
// ostaFileTransfer, the working dialog that fetches the selected records one
// after another ("Test_12.dat", "Plan_3.set" in the chosen folder).

#include <string>

#include "framework/dialogs/dlgHCTestDownload.h"
#include "framework/dialogs/dlgHCWorking.h"

class CSortListCtrl;
class ostaDevice;

// Lists the instrument's tests or plans (mode 0 or 1) in the list, one row per
// record with the record number as the row's data, sorted as the list is;
// false when the listing failed (the list stays empty).
bool FillTransferList(CSortListCtrl& list, ostaDevice& device, int mode);

class ostaFileDownload : public dlgHCTestDownload {
public:
    // The instrument link whose records are listed and fetched.
    explicit ostaFileDownload(ostaDevice& device, wxWindow* parent = nullptr);

    int mode = 0;  // 0 tests, 1 plans; set before the dialog is shown

    int InitDialogMode() override;
    void FillList() override;
    void DownloadSelected() override;

    ostaDevice& Device() { return device_; }

private:
    ostaDevice& device_;
};

class ostaFileTransfer : public dlgHCWorking {
public:
    explicit ostaFileTransfer(ostaFileDownload& downloadDialog);

    int mode = 0;
    std::string text;  // the working text of the current record
    ostaFileDownload* downloadDialog;

    int InitText() override;
    int DoWork() override;
};
