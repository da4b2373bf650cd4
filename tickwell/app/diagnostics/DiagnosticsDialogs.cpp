/*
 * Builds four wxWidgets diagnostics dialogs. Each one lays out its controls with sizers and passes
 * the real work to outside functions. TestContacts writes its lines into a list through the
 * ListBoxLines adapter, and TestTransducer fills three fields through the TransducerFields
 * interface that CTestTrav implements. DumpChannel writes a channel out from the typed text, and
 * CShotDumpDlg pages through shot samples held by a ShotDumpPages. CTestTrav shares the global
 * g_abort with its read-out: Close sets it to stop the read-out, and the Start handler clears it
 * afterwards.
 */
#include "tickwell/app/diagnostics/DiagnosticsDialogs.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "tickwell/app/shotfiles/CGetFile.h"
#include "tickwell/records/record/twGlobals.h"

namespace {

// Lets TestContacts append its lines to a wx list box without knowing wx; each line is converted
// from UTF-8.
class ListBoxLines : public TimerListBox {
public:
    explicit ListBoxLines(wxListBox& list) : list_(list) {}
    void AddString(const std::string& line) override { list_.Append(wxString::FromUTF8(line)); }

private:
    // Held by reference; the adapter is used only while the dialog's constructor runs.
    wxListBox& list_;
};

// Teletype, so the padded columns from ShotDumpPages line up under the heading.
wxFont FixedFont() { return wxFont(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE)); }

}  // namespace

// The contact test runs to its end inside the constructor, after layout and under a busy cursor
// that wxBusyCursor restores when the constructor returns. So the list is already filled when the
// dialog appears.
CTestCt::CTestCt(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Test Contacts") {
    list_ = new wxListBox(this, IDC_LIST, wxDefaultPosition, wxSize(240, 240));
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(list_, 1, wxEXPAND | wxALL, 10);
    column->Add(new wxButton(this, wxID_OK, "Close"), 0, wxALIGN_CENTER | wxBOTTOM, 10);
    SetSizerAndFit(column);
    wxBusyCursor busy;
    ListBoxLines lines(*list_);
    TestContacts(lines);
}

CTestTrav::CTestTrav(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Test Transducer") {
    // Two columns with 6 px between rows and 10 px between columns: each row holds a "TR" label,
    // then its read-out field.
    auto* grid = new wxFlexGridSizer(2, 6, 10);
    const int ids[] = {IDC_TR1, IDC_TR2, IDC_TR3};
    for (int i = 0; i < 3; ++i) {
        grid->Add(new wxStaticText(this, wxID_ANY, wxString::Format("TR%d", i + 1)));
        // fields_[0] to fields_[2] hold TR1 to TR3, and SetField maps the 1-based transducer
        // number onto them.
        fields_[i] = new wxStaticText(this, ids[i], wxString(), wxDefaultPosition, wxSize(100, -1));
        grid->Add(fields_[i]);
    }
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, IDC_START, "Start Test"), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Close"));
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(grid, 0, wxALL, 12);
    column->Add(buttons, 0, wxALIGN_CENTER | wxLEFT | wxRIGHT | wxBOTTOM, 12);
    SetSizerAndFit(column);
    // Start runs the whole read-out inside this handler. While it runs, running_ makes a second
    // Start press do nothing, and it makes OnClose stop the read-out instead of closing.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (running_) return;
        running_ = true;
        TestTransducer(*this);  // until Close sets g_abort
        running_ = false;
        g_abort = 0;  // the read-out's stop must not cancel the next command
        // The dialog closes as soon as the read-out returns, whatever ended it.
        EndModal(wxID_CANCEL);
    }, IDC_START);
    // Both the Close button and the window's own close go through OnClose, so neither one ends the
    // modal dialog while a read-out is still running.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnClose(); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnClose(); });
}

void CTestTrav::OnClose() {
    // While the read-out runs, Close stops it (and it closes the dialog);
    // before it, Close closes the dialog at once.
    if (running_) {
        g_abort = 1;
        return;
    }
    EndModal(wxID_CANCEL);
}

void CTestTrav::SetField(int transducer, const std::string& text) {
    // Numbers outside 1 to 3 are ignored; transducer 2 writes fields_[1].
    if (transducer >= 1 && transducer <= 3) fields_[transducer - 1]->SetLabel(wxString::FromUTF8(text));
}

// The dialog stays open after each dump. DumpChannel parses the typed ID and shows its own message
// for bad input or a file it cannot write.
CDumpChan::CDumpChan(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Dump Channel") {
    name_ = new wxTextCtrl(this, IDC_FILE_NAME, wxString(), wxDefaultPosition, wxSize(220, -1));
    // The channel text starts as "0".
    channel_ = new wxTextCtrl(this, IDC_CHANNEL, "0");
    auto* grid = new wxFlexGridSizer(2, 6, 10);
    grid->Add(new wxStaticText(this, wxID_ANY, "File Name"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(name_);
    grid->Add(new wxStaticText(this, wxID_ANY, "Channel ID:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(channel_);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, IDC_GENERATE, "Generate"), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Close"));
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(grid, 0, wxALL, 12);
    column->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 12);
    SetSizerAndFit(column);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        DumpChannel(std::string(name_->GetValue().utf8_str()), std::string(channel_->GetValue().utf8_str()));
    }, IDC_GENERATE);
}

CShotDumpDlg::CShotDumpDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Shot Dump") {
    contactPage_ = new wxChoice(this, IDC_CONTACT_PAGE);
    // Items "1" to "4" give selections 0 to 3, the range SetContactPage keeps.
    for (const char* item : {"1", "2", "3", "4"}) contactPage_->Append(item);
    contactPage_->SetSelection(0);
    heading_ = new wxStaticText(this, IDC_HEADING, wxString());
    heading_->SetFont(FixedFont());
    list_ = new wxListBox(this, IDC_LIST);
    list_->SetFont(FixedFont());
    // Ten rows tall: a row of the list is its text's height and the cell's padding.
    constexpr int kRowPadding = 7;
    // The width is that of sixty '0' characters plus a fifth, measured with the dialog's font.
    list_->SetMinSize(wxSize(GetTextExtent(wxString('0', 60)).x * 12 / 10,
                             ShotDumpPages::kRows * (list_->GetCharHeight() + kRowPadding)));
    index_ = new wxStaticText(this, IDC_INDEX, wxString(), wxDefaultPosition, wxSize(80, -1));
    time_ = new wxStaticText(this, IDC_TIME, wxString(), wxDefaultPosition, wxSize(80, -1));

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(new wxStaticText(this, wxID_ANY, "Contact Page:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    top->Add(contactPage_, 0, wxRIGHT, 16);
    top->Add(new wxStaticText(this, wxID_ANY, "Index:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    top->Add(index_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 16);
    top->Add(new wxStaticText(this, wxID_ANY, "Time:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    top->Add(time_, 0, wxALIGN_CENTER_VERTICAL);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    const std::pair<int, const char*> buttonTexts[] = {{IDC_NEXT, "&Next"}, {IDC_PREV, "&Prev"},
                                                       {IDC_INDEX_BUTTON, "&Index"}, {IDC_HOME, "&Home"},
                                                       {IDC_END, "&End"}, {wxID_CANCEL, "Close"}};
    // Each button gets the id that the handlers below are bound to.
    for (const auto& [id, label] : buttonTexts) buttons->Add(new wxButton(this, id, label), 0, wxRIGHT, 6);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(top, 0, wxALL, 10);
    column->Add(heading_, 0, wxLEFT | wxRIGHT, 14);
    column->Add(list_, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
    column->Add(buttons, 0, wxALL, 10);
    SetSizerAndFit(column);

    // Turns a ShotDumpPages move into a button handler: the step changes the page start, then
    // ShowPage redraws the page.
    auto move = [this](void (ShotDumpPages::*step)()) {
        return [this, step](wxCommandEvent&) {
            (pages_.*step)();
            ShowPage();
        };
    };
    Bind(wxEVT_BUTTON, move(&ShotDumpPages::Next), IDC_NEXT);
    Bind(wxEVT_BUTTON, move(&ShotDumpPages::Prev), IDC_PREV);
    Bind(wxEVT_BUTTON, move(&ShotDumpPages::Home), IDC_HOME);
    Bind(wxEVT_BUTTON, move(&ShotDumpPages::End), IDC_END);
    // The page moves only when the prompt is confirmed and GoTo accepts the text. Otherwise GoTo
    // has already shown its "Not in range" message.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        std::string answer;
        if (PromptForText("Enter Index or Time, e.g. 50.4 ms", answer) && pages_.GoTo(answer)) ShowPage();
    }, IDC_INDEX_BUTTON);
    // A new contact page keeps the same page start and redraws those samples with other columns.
    contactPage_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { ShowPage(); });
    list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& event) { ShowRow(event.GetSelection()); });
    // Bound on the list, which ShowPage gives the focus after every redraw.
    list_->Bind(wxEVT_KEY_DOWN, &CShotDumpDlg::OnKey, this);
    // The first page is drawn from the globals at construction.
    ShowPage();
}

// Every redraw refills the rows for the current page start and contact page, rebuilds the list and
// selects its first row. So each move lands on row 0 of the new page.
void CShotDumpDlg::ShowPage() {
    pages_.SetContactPage(contactPage_->GetSelection());
    pages_.Fill();
    heading_->SetLabel(pages_.Heading());
    list_->Clear();
    for (const std::string& row : pages_.Rows()) list_->Append(row);
    list_->SetSelection(0);
    ShowRow(0);
    list_->SetFocus();
}

void CShotDumpDlg::ShowRow(int row) {
    // A selection event can carry a negative index when nothing is selected; the labels then stay
    // as they are.
    if (row < 0) return;
    index_->SetLabel(pages_.IndexText(row));
    time_->SetLabel(pages_.TimeText(row));
}

// Page keys move the page like the buttons do. Any other key is passed on with Skip, so the list
// box still handles keys such as the arrows itself.
void CShotDumpDlg::OnKey(wxKeyEvent& event) {
    switch (event.GetKeyCode()) {
        case WXK_PAGEDOWN: pages_.Next(); break;
        case WXK_PAGEUP: pages_.Prev(); break;
        case WXK_HOME: pages_.Home(); break;
        case WXK_END: pages_.End(); break;
        default: event.Skip(); return;
    }
    ShowPage();
}
