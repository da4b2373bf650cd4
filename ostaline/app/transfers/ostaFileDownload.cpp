/*
 * Connects the instrument's listing to the framework's download dialog and runs the selected
 * downloads. ShowModal reads the listing for the current mode before the dialog is on screen. The
 * framework then calls InitDialogMode to set the title, headings and settings names, and FillList
 * to put the listing into the list. DownloadSelected opens an ostaFileTransfer, whose DoWork maps
 * the selected rows back to record numbers and runs RunFileTransfer into the dialog's folder.
 */
#include "ostaline/app/transfers/ostaFileDownload.h"

#include <wx/utils.h>

#include "framework/app/hcAppBase.h"
#include "framework/controls/CSortListCtrl.h"
#include "framework/doc/hcOpenDocuments.h"
#include "ostaline/app/transfers/ostaTransfer.h"
#include "ostaline/records/device/ostaDevice.h"

ostaFileDownload::ostaFileDownload(ostaDevice& device, wxWindow* parent)
    : dlgHCTestDownload(parent), device_(device) {}

int ostaFileDownload::InitDialogMode() {
    const bool plans = mode == kTransferPlans;
    SetTitle(plans ? "Select Test Plan(s) to Download" : "Select Test(s) to Download");
    list->SetHeadings(TransferHeadings(mode));
    // Plans get the "Plan_" prefix and the application's test plan folder; tests keep the prefix
    // and folder the framework dialog set.
    if (plans) {
        filePrefix = "Plan_";
        folder = hcGetApp().TestPlanFolder;
    }
    // Separate profile names keep the column widths and sort state of the two listings apart.
    list->profileName = plans ? "TestPlanDownload" : "TestDownload";
    name = plans ? "ostaTestPlanDownload" : "ostaTestDownload";
    return 1;
}

void FillTransferList(CSortListCtrl& list, const std::vector<DeviceDirEntry>& records, int mode) {
    list.DeleteAllItems();
    for (const DeviceDirEntry& entry : records) {
        const int row = list.AddItem(TransferRowTexts(entry, mode));
        // The record number, not the row index, identifies the record once the list is re-sorted.
        list.SetItemData(row, entry.recordNumber);
    }
    // The rows follow the sort state the list loaded before the fill.
    list.SortItems();
}

int ostaFileDownload::ShowModal() {
    // A listing that failed has been told; what came of it is no list to choose from.
    if (!device_.GetRecordList(mode)) return wxID_CANCEL;
    return dlgHCTestDownload::ShowModal();
}

void ostaFileDownload::FillList() { FillTransferList(*list, device_.RecordList(), mode); }

void ostaFileDownload::DownloadSelected() {
    ostaFileTransfer transfer(*this);
    // Modal: the working dialog runs its DoWork while this dialog waits, reaching it through
    // downloadDialog.
    transfer.ShowModal();
}

ostaFileTransfer::ostaFileTransfer(ostaFileDownload& dialog)
    : dlgHCWorking(&dialog), mode(dialog.mode), downloadDialog(&dialog) {}

int ostaFileTransfer::InitText() {
    caption = "Transferring File(s) ...";
    return 1;
}

int ostaFileTransfer::DoWork() {
    wxBusyCursor wait;
    // Each selected row's record number, whatever order the list is sorted in.
    std::vector<int> records;
    for (unsigned row : downloadDialog->selectedRows) records.push_back(downloadDialog->list->GetItemData(row));
    // IsFileOpenInWindow lets RunFileTransfer refuse a target open in a window; DoWork returns 1
    // whatever number of files was written.
    RunFileTransfer(downloadDialog->Device(), mode, records, downloadDialog->folder, downloadDialog->filePrefix,
                    [this](const std::string& working) {
                        text = working;
                        message = working;
                        TransferDataToWindow();
                    },
                    IsFileOpenInWindow);
    return 1;
}
