/*
 * Builds a modal dialog with one labelled text box per shot description field, in the order
 * ShotDescriptionFields lists them, each filled from the plan's stored text. Enter in a box moves
 * focus to the next box. OK converts every box back to Windows-1252 and writes all nine texts into
 * the plan before closing. Cancel closes without writing, so the plan is left as it was.
 */
#include "tickwell/app/plans/CShotDescrip.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "framework/controls/hcPlanTextInput.h"
#include "platform/text/cp1252.h"

CShotDescrip::CShotDescrip(wxWindow* parent, TestPlanRecord& plan)
    : wxDialog(parent, wxID_ANY, "Shot Description"), plan_(plan) {
    const ShotDescriptionTexts texts = ReadShotDescription(plan);
    // Two columns (label, text box) with gaps of 4 and 6 pixels; only the text column grows.
    auto* grid = new wxFlexGridSizer(2, 4, 6);
    grid->AddGrowableCol(1);
    int i = 0;
    for (const ShotDescriptionField& field : ShotDescriptionFields()) {
        grid->Add(new wxStaticText(this, wxID_ANY, field.label), 0, wxALIGN_CENTER_VERTICAL);
        // Plan texts are Windows-1252; the control shows UTF-8.
        auto* edit = new wxTextCtrl(this, field.controlId, wxString::FromUTF8(platform::Cp1252ToUtf8(texts[i])),
                                    wxDefaultPosition, wxSize(260, -1), wxTE_PROCESS_ENTER);
        // Windows-1252 stores one byte per character, so this character cap matches the plan's
        // byte field.
        edit->SetMaxLength(kPlanTextSize);
        KeepPlanTextInput(*edit);
        // wxTE_PROCESS_ENTER is what makes Enter reach this handler instead of the dialog.
        edit->Bind(wxEVT_TEXT_ENTER, &CShotDescrip::OnEnter, this);
        grid->Add(edit, 1, wxEXPAND);
        // edits_[i] pairs with texts[i] and field i; OnEnter and OnOK both rely on that order.
        edits_[i++] = edit;
    }
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, IDC_OK, "OK"), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(grid, 1, wxEXPAND | wxALL, 8);
    column->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizerAndFit(column);
    Bind(wxEVT_BUTTON, &CShotDescrip::OnOK, this, IDC_OK);
}

void CShotDescrip::OnEnter(wxCommandEvent& event) {
    for (std::size_t i = 0; i < edits_.size(); ++i) {
        if (edits_[i]->GetId() == event.GetId()) {
            // The modulo wraps the last box back to the first: with nine boxes, i = 8 gives (8 +
            // 1) % 9 = 0.
            edits_[(i + 1) % edits_.size()]->SetFocus();
            return;
        }
    }
}

void CShotDescrip::OnOK(wxCommandEvent&) {
    ShotDescriptionTexts texts;
    for (std::size_t i = 0; i < edits_.size(); ++i) {
        texts[i] = platform::Utf8ToCp1252(std::string(edits_[i]->GetValue().utf8_str()));
    }
    // Every field is rewritten, including the ones the user left unchanged.
    WriteShotDescription(plan_, texts);
    EndModal(wxID_OK);
}
