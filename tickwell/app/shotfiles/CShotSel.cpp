/*
 * Presents a ShotSelection as a dialog. The constructor builds a searchable report list with sort,
 * print and path buttons, then fills it from the selection's rows. Every handler hands the work to
 * the selection and then redraws. Sorting and a folder change refill the list, and search only
 * moves the highlight. OK lets the selection confirm the chosen rows and decide whether the dialog
 * ends.
 */
#include "tickwell/app/shotfiles/CShotSel.h"

#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "tickwell/app/shotfiles/RecordDialogs.h"
#include "tickwell/app/shotfiles/RecordListDialog.h"
#include "tickwell/app/shotfiles/ShotFileList.h"
#include "tickwell/app/shotfiles/ShotSelection.h"
#include "platform/text/file_name_text.h"

namespace {

// A sample text of each column, which sets its width.
constexpr const char* kColumnSamples[] = {"WWWWWWWWWWWW", "00/00/00", "O-C-O", "WWWWWWWWWWWWWW", "WWWWWWWWWWWWWW",
                                          "WWWWWWWWWWWWWW", "WWWWWWWWWWWWWW"};

}  // namespace

CShotSel::CShotSel(wxWindow* parent, ShotSelection& selection)
    : wxDialog(parent, wxID_ANY, "Select Test Record", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      selection_(selection) {
    folder_ = new wxStaticText(this, IDC_FOLDER, wxString());
    count_ = new wxStaticText(this, IDC_COUNT, wxString());
    search_ = new wxTextCtrl(this, IDC_SEARCH);
    search_->SetMaxLength(kSearchFieldLimit);
    list_ = new wxListCtrl(this, IDC_LIST, wxDefaultPosition, wxSize(-1, 320), wxLC_REPORT);
    for (std::size_t c = 0; c < std::size(kShotSelColumns); ++c) {
        // Each column is as wide as its sample text in the dialog font plus 12 pixels, so
        // kColumnSamples needs an entry for each of kShotSelColumns.
        list_->AppendColumn(kShotSelColumns[c], wxLIST_FORMAT_LEFT, GetTextExtent(kColumnSamples[c]).x + 12);
    }

    auto* sortRow = new wxBoxSizer(wxHORIZONTAL);
    const std::pair<int, const char*> sorts[] = {
        {IDC_SORT_DATE, "Date"}, {IDC_SORT_MFR, "Mfr"}, {IDC_SORT_STATION, "Sub Station"}};
    for (const auto& [id, label] : sorts) {
        auto* button = new wxRadioButton(this, id, label, wxDefaultPosition, wxDefaultSize,
                                         id == IDC_SORT_DATE ? wxRB_GROUP : 0);
        // The button ids run on from IDC_SORT_DATE, so id minus IDC_SORT_DATE is the sort mode:
        // Mfr, 1081, is mode 1 and is checked when g_shotSortMode is 1.
        button->SetValue(id - IDC_SORT_DATE == g_shotSortMode);
        button->Bind(wxEVT_RADIOBUTTON, &CShotSel::OnSort, this);
        sortRow->Add(button, 0, wxRIGHT, 12);
    }

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(new wxStaticText(this, wxID_ANY, "Search:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    top->Add(search_, 0, wxRIGHT, 16);
    top->Add(sortRow, 0, wxALIGN_CENTER_VERTICAL);
    top->AddStretchSpacer();
    top->Add(count_, 0, wxALIGN_CENTER_VERTICAL);

    LayOutRecordListDialog(*this, top, list_, folder_, IDC_PATH, IDC_PRINT);

    search_->Bind(wxEVT_TEXT, &CShotSel::OnSearch, this);
    Bind(wxEVT_BUTTON, &CShotSel::OnPrint, this, IDC_PRINT);
    Bind(wxEVT_BUTTON, &CShotSel::OnPath, this, IDC_PATH);
    Bind(wxEVT_BUTTON, &CShotSel::OnOK, this, wxID_OK);
    // A double click chooses the row as OK does, with OK's checks.
    list_->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) {
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        OnOK(ok);
    });

    ShowFolderAndCount();
    FillList();
}

void CShotSel::ShowFolderAndCount() {
    folder_->SetLabel(platform::NameForLabel(selection_.FolderText()));
    count_->SetLabel(selection_.CountText());
}

void CShotSel::FillList() {
    FillRecordList(*list_, selection_.RowCount(), [this](int i) { return selection_.Row(i); });
}

void CShotSel::OnSort(wxCommandEvent& event) {
    // Same offset as the buttons: Sub Station, 1082, gives mode 2.
    selection_.SetSortMode(event.GetId() - IDC_SORT_DATE);
    FillList();
}

void CShotSel::OnSearch(wxCommandEvent&) {
    const wxString typed = search_->GetValue();
    // Typed text is forced to upper case. ChangeValue sends no text event, so this does not call
    // OnSearch again, and the caret is put back where it was.
    if (typed != typed.Upper()) {
        const long at = search_->GetInsertionPoint();
        search_->ChangeValue(typed.Upper());
        search_->SetInsertionPoint(at);
    }
    // Every row is unselected first, so a failed search leaves no row selected.
    for (long i = 0; i < list_->GetItemCount(); ++i) list_->SetItemState(i, 0, wxLIST_STATE_SELECTED);
    // FindRow gets the upper-cased text; a negative row means no match and rings the bell.
    const int row = selection_.FindRow(std::string(typed.Upper().utf8_str()));
    if (row < 0) {
        wxBell();
        return;
    }
    list_->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    list_->EnsureVisible(row);
}

void CShotSel::OnPrint(wxCommandEvent&) {
    Dialogs().PrintFileList(g_shotFileList.lines, selection_.PrintTitle(), 0);
}

void CShotSel::OnPath(wxCommandEvent&) {
    if (!selection_.ChangeFolder()) return;
    ShowFolderAndCount();
    FillList();
}

void CShotSel::OnOK(wxCommandEvent&) {
    // The row count is taken before Confirm because Confirm may delete files; a changed count is
    // the sign that the list must be rebuilt.
    const int rowsBefore = selection_.RowCount();
    const bool ends = selection_.Confirm(ChosenRecordRows(*list_));
    if (selection_.RowCount() != rowsBefore) {  // a delete took files away
        ShowFolderAndCount();
        FillList();
    }
    // The dialog closes only when Confirm reports the choice is complete; otherwise it stays open
    // with the refreshed list.
    if (ends) EndModal(wxID_OK);
}
