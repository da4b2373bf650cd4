/*
 * Builds the progress dialog of a shot transfer and serves as the view that the ShotTransfer
 * reports to while it runs. The constructor lays out seven label and value rows and starts a
 * one-shot timer when the dialog initializes. The timer handler runs the whole transfer inside the
 * modal loop and ends the dialog with OK or Cancel, depending on the result. The Cancel button and
 * closing the window both ask the transfer to cancel. Status, counter and file name updates write
 * into the value labels through the Field index.
 */
#include "tickwell/app/retrieval/CShotLoad.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "platform/text/file_name_text.h"

namespace {

// The order must match the rows array in the constructor, because fields_[i] is created for
// rows[i]; kStatus, which is 5, is therefore the IDC_STATUS row.
enum Field { kChannel, kFrames, kBytes, kCheckErrors, kProtocolErrors, kStatus, kFileName };

}  // namespace

CShotLoad::CShotLoad(wxWindow* parent, ShotTransfer& transfer)
    : wxDialog(parent, wxID_ANY, "Trasnsferring Data"), transfer_(transfer), start_(this) {
    const std::pair<int, const char*> rows[] = {
        {IDC_CHANNEL, "Loading Channel:"},      {IDC_FRAMES, "Total Frames:"},
        {IDC_BYTES, "Total Bytes:"},            {IDC_CHECK_ERRORS, "Check Sum Errors:"},
        {IDC_PROTOCOL_ERRORS, "Protocol Errors:"}, {IDC_STATUS, ""},
        {IDC_FILE_NAME, "FileName:"}};
    auto* grid = new wxFlexGridSizer(2, 6, 10);
    grid->AddGrowableCol(1);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        grid->Add(new wxStaticText(this, wxID_ANY, rows[i].second));
        // The fixed width of 280 pixels keeps room for values that change after SetSizerAndFit has
        // sized the dialog around empty labels.
        fields_[i] = new wxStaticText(this, rows[i].first, wxString(), wxDefaultPosition, wxSize(280, -1));
        grid->Add(fields_[i], 1, wxEXPAND);
    }
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(grid, 0, wxEXPAND | wxALL, 10);
    column->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALIGN_CENTER | wxBOTTOM, 10);
    SetSizerAndFit(column);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
    Bind(wxEVT_TIMER, &CShotLoad::OnTimer, this);
    // Starting the transfer from a 1 ms one-shot timer, rather than here, lets the dialog appear
    // before Run takes over. Skip keeps the default initialization.
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
        start_.StartOnce(1);
        event.Skip();
    });
}

void CShotLoad::OnTimer(wxTimerEvent&) {
    const bool ok = transfer_.Run(*this);
    // The result of Run alone picks the modal return code, so a failed transfer reads the same as
    // a cancelled one.
    EndModal(ok ? wxID_OK : wxID_CANCEL);
}

void CShotLoad::OnCancel() {
    // When Cancel returns false the dialog stays open and Run keeps control until it finishes.
    if (transfer_.Cancel()) EndModal(wxID_CANCEL);
}

void CShotLoad::SetStatusText(const std::string& text) { fields_[kStatus]->SetLabel(wxString::FromUTF8(text)); }

void CShotLoad::ShowCounters(int channelCode, int frames, long bytes, int checkErrors, int protocolErrors) {
    fields_[kChannel]->SetLabel(wxString::Format("%d", channelCode));
    fields_[kFrames]->SetLabel(wxString::Format("%d", frames));
    fields_[kBytes]->SetLabel(wxString::Format("%ld", bytes));
    fields_[kCheckErrors]->SetLabel(wxString::Format("%d", checkErrors));
    fields_[kProtocolErrors]->SetLabel(wxString::Format("%d", protocolErrors));
}

// The raw name is passed through NameForLabel before it is shown.
void CShotLoad::ShowFileName(const std::string& name) { fields_[kFileName]->SetLabel(platform::NameForLabel(name)); }
