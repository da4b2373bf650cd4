/*
 * Two modal directory pickers share one layout: CShotDir lists test records from a
 * ShotDirectoryChoice, and CTestPlanDir lists test plans from a PlanDirectoryChoice. Each
 * constructor loads the lines under a busy cursor, fills a list box and puts the choice's prefix
 * in an edit field. On OK the edited prefix is written back to the choice and the selection goes
 * to Confirm. The dialog ends only when Confirm returns true. CShotDir passes one flag per row,
 * while CTestPlanDir passes the text of the selected rows.
 */
#include "tickwell/app/retrieval/CTimerDirectoryDialogs.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "platform/text/cp1252.h"

namespace {

// Text goes through ToDisplayText first and is then read as UTF-8.
wxString Shown(const std::string& text) { return wxString::FromUTF8(platform::ToDisplayText(text)); }

// "Select / Deselect All": every row's selection inverted.
void InvertSelection(wxListBox& list) {
    // Each row flips on its own. With no row selected every row becomes selected; with all
    // selected every row is cleared. With rows 0 and 2 of four selected, rows 1 and 3 end up
    // selected.
    for (unsigned i = 0; i < list.GetCount(); ++i) {
        if (list.IsSelected(static_cast<int>(i))) {
            list.Deselect(static_cast<int>(i));
        } else {
            list.SetSelection(static_cast<int>(i));
        }
    }
}

// The heading (if any), the list, the prefix field with its label, and the three buttons.
wxSizer* LayOut(wxDialog& dialog, wxWindow* heading, wxListBox* list, const char* prefixLabel, wxTextCtrl* prefix) {
    // The prefix row holds the label, the field, a stretch spacer and the toggle button at the
    // right. Both dialogs give that button CShotDir's IDC_TOGGLE_ALL id and bind it by that id.
    auto* prefixRow = new wxBoxSizer(wxHORIZONTAL);
    prefixRow->Add(new wxStaticText(&dialog, wxID_ANY, prefixLabel), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    prefixRow->Add(prefix, 0);
    prefixRow->AddStretchSpacer();
    prefixRow->Add(new wxButton(&dialog, CShotDir::IDC_TOGGLE_ALL, "Select / Deselect All"));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(&dialog, wxID_OK, "OK"), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(&dialog, wxID_CANCEL, "Cancel"));
    auto* column = new wxBoxSizer(wxVERTICAL);
    // The heading is added only when one is given; CTestPlanDir passes nullptr.
    if (heading) column->Add(heading, 0, wxLEFT | wxRIGHT | wxTOP, 8);
    // Proportion 1 lets the list take any extra height when the dialog is resized.
    column->Add(list, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
    column->Add(prefixRow, 0, wxEXPAND | wxALL, 8);
    column->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    return column;
}

}  // namespace

CShotDir::CShotDir(wxWindow* parent, ShotDirectoryChoice& choice)
    : wxDialog(parent, wxID_ANY, "Timer Test Record Directory"), choice_(choice) {
    // The lines are columns of fixed width under the heading.
    const wxFont fixed(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE));
    wxBusyCursor busy;
    // The busy cursor lasts until the constructor returns, which covers Load and the filling of
    // the list.
    const std::vector<std::string> lines = choice_.Load();
    auto* heading = new wxStaticText(this, wxID_ANY, ShotDirectoryChoice::kHeading);
    heading->SetFont(fixed);
    // With wxLB_EXTENDED, a plain click replaces the selection and Shift or Ctrl clicks extend it.
    list_ = new wxListBox(this, IDC_LIST, wxDefaultPosition, wxSize(-1, 260), 0, nullptr, wxLB_EXTENDED);
    list_->SetFont(fixed);
    for (const std::string& line : lines) list_->Append(Shown(line));
    // The minimum width is 60 'W' characters measured in the dialog's own font, not in the fixed
    // font of the list.
    list_->SetMinSize(wxSize(GetTextExtent(wxString('W', 60)).x, 260));
    prefix_ = new wxTextCtrl(this, IDC_PREFIX, wxString::FromUTF8(choice_.prefix));
    SetSizerAndFit(LayOut(*this, heading, list_, "File Prefix:", prefix_));
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { InvertSelection(*list_); }, IDC_TOGGLE_ALL);
    Bind(wxEVT_BUTTON, &CShotDir::OnOK, this, wxID_OK);
}

void CShotDir::OnOK(wxCommandEvent&) {
    // There is one flag per row in list order, so flag i belongs to the row that was appended from
    // lines[i].
    std::vector<bool> chosen(list_->GetCount(), false);
    for (unsigned i = 0; i < list_->GetCount(); ++i) chosen[i] = list_->IsSelected(static_cast<int>(i));
    // The prefix is stored before Confirm runs, so Confirm sees the edited value. It also stays
    // stored when Confirm refuses.
    choice_.prefix = std::string(prefix_->GetValue().utf8_str());
    // When Confirm returns false the dialog stays open with its selection unchanged.
    if (choice_.Confirm(chosen)) EndModal(wxID_OK);
}

CTestPlanDir::CTestPlanDir(wxWindow* parent, PlanDirectoryChoice& choice)
    : wxDialog(parent, wxID_ANY, "Test Plan Directory"), choice_(choice) {
    wxBusyCursor busy;
    const std::vector<std::string> lines = choice_.Load();
    // Each click toggles a row.
    list_ = new wxListBox(this, IDC_LIST, wxDefaultPosition, wxSize(360, 260), 0, nullptr, wxLB_MULTIPLE);
    for (const std::string& line : lines) list_->Append(Shown(line));
    prefix_ = new wxTextCtrl(this, IDC_PREFIX, wxString::FromUTF8(choice_.prefix));
    // The field refuses typing past kPrefixLimit characters.
    prefix_->SetMaxLength(PlanDirectoryChoice::kPrefixLimit);
    SetSizerAndFit(LayOut(*this, nullptr, list_, "File:", prefix_));
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { InvertSelection(*list_); }, IDC_TOGGLE_ALL);
    Bind(wxEVT_BUTTON, &CTestPlanDir::OnOK, this, wxID_OK);
}

void CTestPlanDir::OnOK(wxCommandEvent&) {
    std::vector<std::string> chosen;
    for (unsigned i = 0; i < list_->GetCount(); ++i) {
        // The text sent is the row as displayed after ToDisplayText, read back as UTF-8, and it is
        // taken in list order.
        if (list_->IsSelected(static_cast<int>(i))) chosen.emplace_back(list_->GetString(i).utf8_str());
    }
    choice_.prefix = std::string(prefix_->GetValue().utf8_str());
    // As in CShotDir, a false result from Confirm keeps the dialog open.
    if (choice_.Confirm(chosen)) EndModal(wxID_OK);
}
