#pragma once
// The instrument's tests or plans fetched into files: ostaFileDownload lists
// what the instrument holds (on the framework's download dialog) and starts an
// ostaFileTransfer, the working dialog that fetches the selected records one
// after another ("Test_12.dat", "Plan_3.set" in the chosen folder).

#include <string>
#include <vector>

#include "framework/dialogs/dlgHCTestDownload.h"
#include "framework/dialogs/dlgHCWorking.h"
#include "framework/link/DeviceDirEntry.h"

class CSortListCtrl;
class ostaDevice;

// Shows the instrument's tests or plans (mode 0 or 1), as read from it, in the
// list: one row per record with the record number as the row's data, sorted
// as the list is.
void FillTransferList(CSortListCtrl& list, const std::vector<DeviceDirEntry>& records, int mode);

class ostaFileDownload : public dlgHCTestDownload {
public:
    // The instrument link whose records are listed and fetched.
    explicit ostaFileDownload(ostaDevice& device, wxWindow* parent = nullptr);

    int mode = 0;  // 0 tests, 1 plans; set before the dialog is shown

    // Reads the instrument's listing, then shows the dialog. Reading pumps
    // window events and may put up the detection dialog or a message: done
    // while the dialog comes up, the list was left undrawn. When the listing
    // failed (and was told) the dialog does not show: wxID_CANCEL.
    int ShowModal() override;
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
