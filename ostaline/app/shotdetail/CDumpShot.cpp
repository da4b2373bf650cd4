/*
 * Shows the Shot Dump dialog. The constructor lays out a contact page choice, a fixed heading, a
 * list of rows, paging buttons and a Go To field. OnInitDialog makes the ostaShotDump from record
 * once the dialog starts. The buttons, the PgUp/PgDn/Home/End keys and Go To each ask the dump to
 * move its first row, and when it moved, ShowPage refills the list from g_dumpRows for the chosen
 * page. Selecting a row only updates the index and time labels.
 */
#include "ostaline/app/shotdetail/CDumpShot.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>


CDumpShot::CDumpShot(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Shot Dump") {
    // A fixed-pitch font so that the columns of the heading and rows line up.
    SetFont(wxFont(wxFontInfo(9).Family(wxFONTFAMILY_TELETYPE)));
    // The font is set above before any control exists, so each control made here takes it and the
    // list's row height measured below is of that font.
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* line = new wxBoxSizer(wxHORIZONTAL);
    line->Add(new wxStaticText(this, wxID_ANY, "Contact Page:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    contactPageList = new wxChoice(this, wxID_ANY);
    // The four entries are the contact pages 0-3 by position; ShowPage reads the position as
    // contactPage.
    for (const char* item : {"1", "2", "3", "4"}) contactPageList->Append(item);
    line->Add(contactPageList, 0, wxRIGHT, 10);
    line->Add(new wxStaticText(this, wxID_ANY, "Index:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    indexText = new wxStaticText(this, wxID_ANY, "", wxDefaultPosition, wxSize(60, -1));
    line->Add(indexText, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    line->Add(new wxStaticText(this, wxID_ANY, "Time:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    rowTimeText = new wxStaticText(this, wxID_ANY, "", wxDefaultPosition, wxSize(80, -1));
    line->Add(rowTimeText, 0, wxALIGN_CENTER_VERTICAL);
    top->Add(line, 0, wxALL, 8);

    // The heading of page 0 stands only until ShowPage puts in the chosen page's heading.
    headerText = new wxStaticText(this, wxID_ANY, ostaShotDump::HeaderText(0));
    top->Add(headerText, 0, wxLEFT | wxRIGHT, 8);
    sampleList = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                               wxLB_SINGLE | wxLB_ALWAYS_SB | wxBORDER_SUNKEN);
    top->Add(sampleList, 1, wxLEFT | wxRIGHT | wxEXPAND, 8);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // Each button calls Page with a pointer to an ostaShotDump member, the same members that back
    // PgDn, PgUp, Home and End in OnKeyDown, so a button and its key act alike.
    const auto addButton = [&](const char* label, bool (ostaShotDump::*step)()) {
        auto* button = new wxButton(this, wxID_ANY, label);
        button->Bind(wxEVT_BUTTON, [this, step](wxCommandEvent&) { Page(step); });
        buttons->Add(button, 0, wxRIGHT, 4);
    };
    addButton("&Next", &ostaShotDump::Next);
    addButton("&Prev", &ostaShotDump::Prev);
    addButton("&Home", &ostaShotDump::Home);
    addButton("&End", &ostaShotDump::End);
    top->Add(buttons, 0, wxALL, 8);

    top->Add(new wxStaticText(this, wxID_ANY, "Enter Index or Time, e.g. 50.4 ms"), 0, wxLEFT | wxRIGHT, 8);
    auto* go = new wxBoxSizer(wxHORIZONTAL);
    gotoText = new wxTextCtrl(this, wxID_ANY);
    go->Add(gotoText, 1, wxRIGHT, 4);
    auto* goButton = new wxButton(this, wxID_ANY, "Go To");
    goButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { GoToSample(); });
    go->Add(goButton);
    top->Add(go, 0, wxALL | wxEXPAND, 8);
    // With the wxID_CANCEL id the Close button ends the modal dialog without a handler of its own,
    // and SetEscapeId below makes Escape do the same.
    top->Add(new wxButton(this, wxID_CANCEL, "Close"), 0, wxALL | wxALIGN_RIGHT, 8);

    // Ten rows without scrolling.
    sampleList->SetMinSize(wxSize(-1, sampleList->GetCharHeight() * 14));
    // Fitting after the list's minimum height is set makes the dialog tall enough for it.
    SetSizerAndFit(top);
    SetEscapeId(wxID_CANCEL);

    // The handlers bound here all use dump, which exists only once the dialog has started.
    Bind(wxEVT_INIT_DIALOG, &CDumpShot::OnInitDialog, this);
    Bind(wxEVT_CHAR_HOOK, &CDumpShot::OnKeyDown, this);
    // Changing the page keeps the same first row and shows those rows again in the new page's
    // columns.
    contactPageList->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { ShowPage(dump->first); });
    sampleList->Bind(wxEVT_LISTBOX, &CDumpShot::OnSelchangeRow, this);
}

void CDumpShot::OnInitDialog(wxInitDialogEvent& /*event*/) {
    // record must point to the caller's record before the dialog runs, since it is dereferenced
    // here; the dump starts with first at 0.
    dump = std::make_unique<ostaShotDump>(*record);
    dump->first = 0;
    // The choice must hold a selection before ShowPage reads it as contactPage; without one
    // GetSelection would give wxNOT_FOUND.
    contactPageList->SetSelection(0);
    ShowPage(0);
}

void CDumpShot::ShowPage(int first) {
    sampleList->Clear();
    // contactPage is taken from the choice each time, so paging and Go To also show the page
    // currently chosen.
    contactPage = contactPageList->GetSelection();
    // FillDumpRows writes the rows from first into g_dumpRows, which the loop below turns into
    // list lines.
    dump->FillDumpRows(first);
    headerText->SetLabel(ostaShotDump::HeaderText(contactPage));
    for (const DumpRow& row : g_dumpRows) sampleList->Append(ostaShotDump::RowText(row, contactPage));
    // SetSelection sends no selection event, so the first row's index and time are set here rather
    // than by OnSelchangeRow.
    sampleList->SetSelection(0);
    indexText->SetLabel(dump->IndexText(0));
    rowTimeText->SetLabel(dump->TimeText(0));
    // Focus goes to the list because OnKeyDown takes the paging keys only from the list or the
    // dialog; after the Go To button they work again at once.
    sampleList->SetFocus();
}

void CDumpShot::GoToSample() {
    // When GoToSample returns false the list stays as it was.
    if (dump->GoToSample(gotoText->GetValue().utf8_string())) ShowPage(dump->first);
}

void CDumpShot::Page(bool (ostaShotDump::*step)()) {
    // A step that returns false did not move the page, and the list and its selection are then
    // left alone.
    if (((*dump).*step)()) ShowPage(dump->first);
}

void CDumpShot::OnKeyDown(wxKeyEvent& event) {
    // The paging keys act while the list or the dialog itself has the focus;
    // in the "Go To" field they keep their editing meaning. The window that
    // has the focus is the event's object.
    auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
    // An event object that is no window falls back to the window with the focus.
    if (!source) source = FindFocus();
    if (source == this || source == sampleList) {
        bool (ostaShotDump::*step)() = nullptr;
        switch (event.GetKeyCode()) {
        case WXK_PAGEDOWN: step = &ostaShotDump::Next; break;
        case WXK_PAGEUP: step = &ostaShotDump::Prev; break;
        case WXK_HOME: step = &ostaShotDump::Home; break;
        case WXK_END: step = &ostaShotDump::End; break;
        default: break;
        }
        if (step) {
            Page(step);
            return;  // the list must not move its selection as well
        }
    }
    // Every other key, and the paging keys outside the list, go on to their usual handling, so
    // Tab, Escape and typing in the Go To field still work.
    event.Skip();
}

void CDumpShot::OnSelchangeRow(wxCommandEvent& /*event*/) {
    const int row = sampleList->GetSelection();
    // wxNOT_FOUND comes when no row is selected; the labels then keep the values they had.
    if (row == wxNOT_FOUND) return;
    // The line's position in the list is the row within the page that IndexText and TimeText take.
    indexText->SetLabel(dump->IndexText(row));
    rowTimeText->SetLabel(dump->TimeText(row));
}
