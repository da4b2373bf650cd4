/*
 * Implements the plan-position dialog and the plan upload working dialog. ShowModal first reads
 * the instrument's plan listing; only then does the dialog come up, and OnInitDialog fills the
 * list from that listing after loading the list's saved widths and sort state. Selecting or
 * deselecting a row writes the row's record number into the edit. OK turns the edit's text into a
 * position with UploadPositionFromText and refuses anything outside 1 - 99. ostaPlanUpload then
 * passes the plan dialog's selected paths and the first position to RunPlanUpload.
 */
#include "ostaline/app/transfers/dlgUploadTestPlan.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "framework/controls/CSortListCtrl.h"
#include "framework/dialogs/dlgHCOpenTest.h"
#include "framework/util/hcMessages.h"
#include "ostaline/app/transfers/ostaFileDownload.h"
#include "ostaline/app/transfers/ostaTransfer.h"
#include "ostaline/records/device/ostaDevice.h"

dlgUploadTestPlan::dlgUploadTestPlan(ostaDevice& device, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Upload Test Plan", wxDefaultPosition, wxSize(600, 400),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      device_(device) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    list = new CSortListCtrl(this, kListId);
    top->Add(list, 1, wxEXPAND | wxALL, 8);
    top->Add(new wxStaticText(this, kHintId,
                              "Select the plan to overwrite or leave unselected to choose next available"),
             0, wxLEFT | wxRIGHT, 8);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(new wxStaticText(this, wxID_ANY, "Upload To Record:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    recordEdit_ = new wxTextCtrl(this, kRecordId);
    bottom->Add(recordEdit_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
    bottom->Add(new wxButton(this, wxID_OK, "OK"), 0, wxRIGHT, 6);
    bottom->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
    top->Add(bottom, 0, wxEXPAND | wxALL, 8);
    SetSizer(top);

    // OnInitDialog runs as the dialog comes up, after ShowModal has read the listing, so the list
    // is filled from a complete one.
    Bind(wxEVT_INIT_DIALOG, &dlgUploadTestPlan::OnInitDialog, this);
    // OK goes through OnOK so that an out-of-range position keeps the dialog open rather than
    // closing it.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    // Skip lets the list's own selection handling go on.
    list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) {
        event.Skip();
        OnClickList();
    });
    // Deselection also updates the edit, so with no row selected it empties and OK falls back to
    // the next free position.
    list->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent& event) {
        event.Skip();
        OnClickList();
    });
}

void dlgUploadTestPlan::OnInitDialog(wxInitDialogEvent&) {
    // Reset on each showing, so the list state is saved again when this showing closes.
    closed_ = false;
    // Only one row can be selected: it is the single plan position to overwrite.
    list->SetSingleStyle(wxLC_SINGLE_SEL, true);
    list->SetHeadings(TransferHeadings(kTransferPlans));
    list->LoadColumnWidths();
    list->LoadSortState();
    recordEdit_->ChangeValue(wxString::FromUTF8(recordText));
    FillTransferList(*list, device_.RecordList(), kTransferPlans);
}

int dlgUploadTestPlan::ShowModal() {
    // A listing that failed has been told; positions are chosen from a whole one.
    if (!device_.GetRecordList(kTransferPlans)) return wxID_CANCEL;
    return wxDialog::ShowModal();
}

void dlgUploadTestPlan::OnClickList() {
    const int row = list->GetSelectedItem();
    // No selection (-1) empties the edit; a selected row whose data is 7 puts "7" in the edit.
    recordText = row < 0 ? std::string() : std::to_string(list->GetItemData(row));
    recordEdit_->ChangeValue(wxString::FromUTF8(recordText));
}

void dlgUploadTestPlan::OnOK() {
    recordText = recordEdit_->GetValue().utf8_string();
    // Typed text wins. An empty text with a listing whose last plan is 12 gives 13, and text with
    // no number gives 0, which the range check refuses.
    record = UploadPositionFromText(recordText, &device_.RecordList());
    // Numbers past 99 were capped at 100 by UploadPositionFromText, so they land here too.
    if (record < kFirstPlanPosition || record > kLastPlanPosition) {
        ShowWarning("Please Select a test plan from 1 - 99");
        return;
    }
    EndModal(wxID_OK);
}

void dlgUploadTestPlan::EndModal(int returnCode) {
    // The list's widths and sort state are saved only once per showing, even if EndModal is called
    // again.
    if (!closed_) {
        closed_ = true;
        list->SaveColumnWidths();
        list->SaveSortState();
    }
    wxDialog::EndModal(returnCode);
}

ostaPlanUpload::ostaPlanUpload(ostaDevice& device, dlgHCOpenTest& dialog, int position, wxWindow* parent)
    : dlgHCWorking(parent), firstPosition(position), planDialog(&dialog), device_(device) {}

int ostaPlanUpload::InitText() {
    caption = "Transferring Test Plan(s) ...";
    return 1;
}

int ostaPlanUpload::DoWork() {
    wxBusyCursor wait;
    // Each working text goes into message and is pushed to the window at once.
    return RunPlanUpload(device_, planDialog->selectedPaths, firstPosition, [this](const std::string& working) {
        message = working;
        TransferDataToWindow();
    });
}
