#include "tickwell/app/plans/CPlansel.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "platform/text/cp1252.h"
#include "tickwell/app/plans/PlanSelection.h"
#include "tickwell/app/shotfiles/RecordDialogs.h"
#include "tickwell/records/files/twPlanStore.h"

namespace {

wxString Shown(const std::string& text) { return wxString::FromUTF8(platform::ToDisplayText(text)); }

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
    for (std::size_t c = 0; c < std::size(kPlanSelColumns); ++c) {
        list_->AppendColumn(kPlanSelColumns[c], wxLIST_FORMAT_LEFT, GetTextExtent(kColumnSamples[c]).x);
    }

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(new wxStaticText(this, IDC_HINT, wxString::FromUTF8(selection_.HintText())), 0,
             wxALIGN_CENTER_VERTICAL);
    top->AddStretchSpacer();
    top->Add(new wxStaticText(this, wxID_ANY, "Num Plans:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    top->Add(count_, 0, wxALIGN_CENTER_VERTICAL);

    auto* pathRow = new wxBoxSizer(wxHORIZONTAL);
    pathRow->Add(new wxButton(this, IDC_PATH, "Path:"), 0, wxRIGHT, 8);
    pathRow->Add(folder_, 1, wxALIGN_CENTER_VERTICAL);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, IDC_PRINT, "Print Directory"));
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(top, 0, wxEXPAND | wxALL, 8);
    column->Add(list_, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
    column->Add(pathRow, 0, wxEXPAND | wxALL, 8);
    column->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(column);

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
    folder_->SetLabel(wxString::FromUTF8(selection_.FolderText()));
    count_->SetLabel(selection_.CountText());
    Layout();
}

void CPlansel::FillList() {
    list_->DeleteAllItems();
    for (int i = 0; i < selection_.RowCount(); ++i) {
        const std::vector<std::string> cells = selection_.Row(i);
        const long item = list_->InsertItem(i, Shown(cells[0]));
        for (std::size_t c = 1; c < cells.size(); ++c) list_->SetItem(item, static_cast<int>(c), Shown(cells[c]));
    }
}

void CPlansel::OnPrint(wxCommandEvent&) { Dialogs().PrintFileList(g_planList, selection_.PrintTitle(), 1); }

void CPlansel::OnPath(wxCommandEvent&) {
    if (!selection_.ChangeFolder()) return;
    ShowFolderAndCount();
    FillList();
}

void CPlansel::OnOK(wxCommandEvent&) {
    std::vector<bool> chosen(static_cast<std::size_t>(list_->GetItemCount()), false);
    for (long i = 0; i < list_->GetItemCount(); ++i) {
        chosen[static_cast<std::size_t>(i)] = list_->GetItemState(i, wxLIST_STATE_SELECTED) != 0;
    }
    const int rowsBefore = selection_.RowCount();
    const bool ends = selection_.Confirm(chosen);
    if (selection_.RowCount() != rowsBefore) {  // a delete took plans away
        ShowFolderAndCount();
        FillList();
    }
    if (ends) EndModal(wxID_OK);
}
