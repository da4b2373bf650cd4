/*
 * Builds the About dialog: an information icon beside a title line, a grid of three label and
 * value rows for the program version, the firmware text and the device text, and an OK button. The
 * firmware row comes from GetFirmwareRevision(1) formatted by AboutFirmwareText. The device row
 * shows g_timerRevText as it stands when the constructor runs. Each value passes through
 * ToDisplayText and is then read as UTF-8.
 */
#include "tickwell/app/retrieval/CTimerAboutDlg.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "platform/text/cp1252.h"
#include "tickwell/app/retrieval/ShotSaving.h"
#include "tickwell/records/protocol/twTimerIdentity.h"
#include "tickwell/records/record/twGlobals.h"

CTimerAboutDlg::CTimerAboutDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, "About") {
    // The firmware revision is asked once, before any control exists, so the query finishes before
    // the dialog is laid out.
    const std::string firmware = AboutFirmwareText(GetFirmwareRevision(1));
    auto* grid = new wxFlexGridSizer(2, 4, 10);
    const std::pair<const char*, std::pair<int, std::string>> rows[] = {
        {"Version:", {IDC_VERSION, AboutVersionText()}},
        {"Firmware:", {IDC_FIRMWARE, firmware}},
        {"Device:", {IDC_DEVICE, g_timerRevText}},
    };
    for (const auto& [label, field] : rows) {
        grid->Add(new wxStaticText(this, wxID_ANY, label));
        // Each value label takes the IDC constant from its row as its control id, while the
        // captions use wxID_ANY.
        grid->Add(new wxStaticText(this, field.first, wxString::FromUTF8(platform::ToDisplayText(field.second))));
    }
    auto* texts = new wxBoxSizer(wxVERTICAL);
    texts->Add(new wxStaticText(this, wxID_ANY, "Tickwell Breaker Timer Series"), 0, wxBOTTOM, 8);
    texts->Add(grid);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_MESSAGE_BOX)), 0,
             wxRIGHT, 12);
    row->Add(texts, 1);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(row, 0, wxALL, 12);
    column->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 12);
    SetSizerAndFit(column);
}
