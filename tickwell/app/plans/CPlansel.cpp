/*
 * Test-plan selection dialog: a plan list with folder and plan-count labels, and Path, Print and
 * OK buttons. PlanSelection supplies the rows and texts and does the work. The dialog only
 * rebuilds its labels and list after a folder change, or after a confirm that changed the row
 * count. OK and a double click both go through Confirm, which decides whether the dialog closes.
 */
#include "tickwell/app/plans/CPlansel.h"

#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "tickwell/app/plans/PlanSelection.h"
#include "tickwell/app/shotfiles/RecordDialogs.h"
#include "tickwell/app/shotfiles/RecordListDialog.h"
#include "tickwell/records/files/twPlanStore.h"
#include "platform/text/file_name_text.h"

namespace {

// A sample text of each column, which sets its width.
constexpr const char* kColumnSamples[] = {"WWWFileNmae.dat ", "WWWWWWWWWWWWWWW", "WWWWWWWWWWWWW",
                                          "WWWWWWWWWWWWWWWWWWWWW"};

}  // namespace

CPlansel::CPlansel(wxWindow* parent, PlanSelection& selection)
    : wxDialog(parent, wxID_ANY, "Test Plan Selection", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      selection_(selection) {
    folder_ = new wxStaticText(this, IDC_FOLDER, wxString());
    count_ = new wxStaticText(this, IDC_COUNT, wxString());
    list_ = new wxListCtrl(this, IDC_LIST, wxDefaultPosition, wxSize(-1, 320), wxLC_REPORT);
    // kColumnSamples has four entries, so kPlanSelColumns must not have more than four columns.
    // Each width is the pixel extent of its sample text in the dialog's font.
    for (std::size_t c = 0; c < std::size(kPlanSelColumns); ++c) {
        list_->AppendColumn(kPlanSelColumns[c], wxLIST_FORMAT_LEFT, GetTextExtent(kColumnSamples[c]).x);
    }

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(new wxStaticText(this, IDC_HINT, wxString::FromUTF8(selection_.HintText())), 0,
             wxALIGN_CENTER_VERTICAL);
    top->AddStretchSpacer();
    top->Add(new wxStaticText(this, wxID_ANY, "Num Plans:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    top->Add(count_, 0, wxALIGN_CENTER_VERTICAL);

    // The shared record-list layout receives the path and print button ids that the Binds below
    // handle.
    LayOutRecordListDialog(*this, top, list_, folder_, IDC_PATH, IDC_PRINT);

    Bind(wxEVT_BUTTON, &CPlansel::OnPrint, this, IDC_PRINT);
    Bind(wxEVT_BUTTON, &CPlansel::OnPath, this, IDC_PATH);
    Bind(wxEVT_BUTTON, &CPlansel::OnOK, this, wxID_OK);
    // A double click is OK, with OK's checks.
    list_->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) {
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        OnOK(ok);
    });

    ShowFolderAndCount();
    FillList();
}

void CPlansel::ShowFolderAndCount() {
    folder_->SetLabel(platform::NameForLabel(selection_.FolderText()));
    count_->SetLabel(selection_.CountText());
    // Layout again because the new labels can change width.
    Layout();
}

void CPlansel::FillList() {
    FillRecordList(*list_, selection_.RowCount(), [this](int i) { return selection_.Row(i); });
}

void CPlansel::OnPrint(wxCommandEvent&) { Dialogs().PrintFileList(g_planList, selection_.PrintTitle(), 1); }

void CPlansel::OnPath(wxCommandEvent&) {
    // A cancelled or failed folder change leaves the labels and list as they were.
    if (!selection_.ChangeFolder()) return;
    ShowFolderAndCount();
    FillList();
}

void CPlansel::OnOK(wxCommandEvent&) {
    const int rowsBefore = selection_.RowCount();
    const bool ends = selection_.Confirm(ChosenRecordRows(*list_));
    // A confirm can delete plans, so the list and count are rebuilt before the dialog may close.
    // This keeps them correct when it stays open.
    if (selection_.RowCount() != rowsBefore) {  // a delete took plans away
        ShowFolderAndCount();
        FillList();
    }
    if (ends) EndModal(wxID_OK);
}
