/*
 * Builds a wxWidgets dialog over a FieldDialogModel and keeps each control in a map keyed by its
 * control id. Build creates the controls from top to bottom: notes, combos, field rows, checks,
 * then the buttons. ShowModel copies labels, texts, visibility, enabling, selections and check
 * states from the model into those controls. Each handler first pulls the typed texts into the
 * model and then calls the model (Confirm, Choose, Check or a row button). Afterwards the model is
 * shown again, or the refusal the model returned is reported. The model holds CP1252 strings and
 * the controls hold UTF-8, so every crossing converts.
 */
#include "tickwell/app/plansetup/CFieldDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "framework/controls/hcPlanTextInput.h"
#include "platform/text/cp1252.h"
#include "platform/uiservices/ui_services.h"

namespace {

// The model's strings are CP1252; they are converted to UTF-8 before wxString takes them.
wxString Shown(const std::string& cp1252) { return wxString::FromUTF8(platform::Cp1252ToUtf8(cp1252)); }

}  // namespace

// Returns null for an id that has no edit, such as a combo's id. Refuse relies on this to skip
// focusing.
wxTextCtrl* CFieldDialog::Edit(int id) const {
    const auto found = edits_.find(id);
    return found == edits_.end() ? nullptr : found->second;
}

// model_ is set first because AddFieldRows and ShowModel dereference it. Notes are created with
// empty text, and ShowModel fills them through InfoText.
void CFieldDialog::Build(wxWindow* parent, FieldDialogModel& model) {
    model_ = &model;
    Create(parent, wxID_ANY, Shown(model.Caption()));
    auto* column = new wxBoxSizer(wxVERTICAL);

    for (int id : model.Notes()) {
        auto* note = new wxStaticText(this, id, wxString());
        infos_[id] = note;
        column->Add(note, 0, wxALL, 6);
    }
    for (const ComboDef& def : model.Combos()) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new wxStaticText(this, wxID_ANY, Shown(def.label)), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
        auto* choice = new wxChoice(this, def.id);
        for (const std::string& item : def.items) choice->Append(Shown(item));
        choice->Bind(wxEVT_CHOICE, &CFieldDialog::OnChoice, this);
        combos_[def.id] = choice;
        row->Add(choice, 1);
        column->Add(row, 0, wxEXPAND | wxALL, 6);
    }
    AddFieldRows(*column);
    for (const CheckDef& def : model.Checks()) {
        auto* check = new wxCheckBox(this, def.id, Shown(def.label));
        check->Bind(wxEVT_CHECKBOX, &CFieldDialog::OnCheck, this);
        checks_[def.id] = check;
        column->Add(check, 0, wxALL, 6);
    }

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    if (model.ShowsBack()) {
        buttons->Add(new wxButton(this, FieldDialogModel::kBackId, "Back"), 0, wxRIGHT, 6);
        // Back runs the same path as OK (pull, Confirm, EndModal(wxID_OK)). The dialog's return
        // code cannot tell them apart, so the model records which one was pressed.
        Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnConfirm(true); }, FieldDialogModel::kBackId);
    }
    // kStandardOkId maps to wxID_OK. Any other id gives the OK button an id the model can return
    // from NextField, as ThresholdModel does. Cancel gets no handler of its own, so no typed text
    // reaches the model on Cancel.
    const int okId = model.OkId() == FieldDialogModel::kStandardOkId ? wxID_OK : model.OkId();
    buttons->Add(new wxButton(this, okId, "OK"), 0, wxRIGHT, 6);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnConfirm(false); }, okId);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
    column->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizer(column);
    ShowModel();
    CentreOnParent();
}

void CFieldDialog::AddFieldRows(wxSizer& column) {
    const FieldDialogModel& model = *model_;
    // Groups stand side by side in GroupColumns() columns; fields without a
    // group stand in a grid of their own.
    auto* groups = new wxFlexGridSizer(model.GroupColumns(), 4, 4);
    column.Add(groups, 0, wxEXPAND | wxALL, 2);
    wxFlexGridSizer* grid = nullptr;
    std::string group;
    for (const FieldDef& def : model.Fields()) {
        // A new grid starts whenever a field's group differs from the previous field's, so fields
        // of one group must be consecutive. Groups A, B, A give three boxes.
        if (!grid || def.group != group) {
            group = def.group;
            // Each field takes six cells: label, info, edit, unit, Enable box or spacer, Edit
            // button or spacer. FieldColumns() fields share one row.
            grid = new wxFlexGridSizer(6 * model.FieldColumns(), 4, 6);
            if (group.empty()) {
                groups->Add(grid, 0, wxEXPAND | wxALL, 6);
            } else {
                auto* box = new wxStaticBoxSizer(wxVERTICAL, this, Shown(group));
                box->Add(grid, 0, wxEXPAND | wxALL, 4);
                groups->Add(box, 0, wxEXPAND | wxALL, 4);
            }
        }
        auto* label = new wxStaticText(this, wxID_ANY, wxString());
        labels_[def.id] = label;
        grid->Add(label, 0, wxALIGN_CENTER_VERTICAL);
        // Only an info text with a nonzero infoId goes into infos_, so only those are refreshed by
        // ShowModel.
        auto* info = new wxStaticText(this, def.infoId ? def.infoId : wxID_ANY, wxString());
        if (def.infoId) infos_[def.infoId] = info;
        grid->Add(info, 0, wxALIGN_CENTER_VERTICAL);
        // wxTE_PROCESS_ENTER turns Enter into wxEVT_TEXT_ENTER, which OnEnter uses to move the
        // focus.
        auto* edit = new wxTextCtrl(this, def.id, wxString(), wxDefaultPosition, wxSize(90, -1), wxTE_PROCESS_ENTER);
        if (def.kind == FieldKind::Text) {
            // A text field accepts at most def.max characters; the contact comment, for example,
            // takes 30.
            edit->SetMaxLength(static_cast<unsigned long>(def.max));
            KeepPlanTextInput(*edit);
        }
        edit->Bind(wxEVT_TEXT_ENTER, &CFieldDialog::OnEnter, this);
        edits_[def.id] = edit;
        grid->Add(edit, 1, wxEXPAND);
        auto* unit = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(40, -1));
        units_[def.id] = unit;
        grid->Add(unit, 0, wxALIGN_CENTER_VERTICAL);
        if (def.checkId) {
            auto* check = new wxCheckBox(this, def.checkId, "Enable");
            check->Bind(wxEVT_CHECKBOX, &CFieldDialog::OnCheck, this);
            checks_[def.checkId] = check;
            grid->Add(check, 0, wxALIGN_CENTER_VERTICAL);
        } else {
            grid->AddSpacer(0);
        }
        if (def.buttonId) {
            auto* button = new wxButton(this, def.buttonId, "Edit");
            // The typed texts reach the model before OnFieldButton runs, and ShowModel picks up
            // whatever the override changed.
            Bind(wxEVT_BUTTON, [this, id = def.buttonId](wxCommandEvent&) {
                PullTexts();
                OnFieldButton(id);
                ShowModel();
            }, def.buttonId);
            buttons_[def.id] = button;
            grid->Add(button);
        } else {
            grid->AddSpacer(0);
        }
    }
}

void CFieldDialog::ShowModel() {
    const FieldDialogModel& model = *model_;
    for (const FieldDef& def : model.Fields()) {
        const bool shown = model.Visible(def.id);
        const bool enabled = model.Enabled(def.id);
        // ChangeValue sets the text without sending a text event. operator[] is safe here because
        // AddFieldRows filled these maps from the same Fields() list.
        edits_[def.id]->ChangeValue(Shown(model.Text(def.id)));
        edits_[def.id]->Show(shown);
        edits_[def.id]->Enable(enabled);
        labels_[def.id]->SetLabel(Shown(model.LabelOf(def.id)));
        labels_[def.id]->Show(shown);
        units_[def.id]->SetLabel(Shown(model.UnitOf(def.id)));
        units_[def.id]->Show(shown);
        // Only rows that have an Edit button are in buttons_, so the lookup uses find.
        if (const auto button = buttons_.find(def.id); button != buttons_.end()) button->second->Show(shown);
    }
    for (auto& [id, info] : infos_) info->SetLabel(Shown(model.InfoText(id)));
    for (auto& [id, choice] : combos_) choice->SetSelection(model.Selection(id));
    for (auto& [id, check] : checks_) {
        check->SetValue(model.Checked(id));
        // An Enable box is enabled by the model's answer for the box's own id, not for its
        // field's.
        check->Enable(model.Enabled(id));
    }
    // The sizer's minimum becomes the dialog's least size as well as its
    // size: when the window manager's frame turns out other than the toolkit
    // assumed, the toolkit keeps the outer size and takes the difference from
    // the client area unless a least size forbids it, which squashed the last
    // row (OK and Cancel) to a few pixels.
    GetSizer()->SetSizeHints(this);
    Layout();
}

void CFieldDialog::PullTexts() {
    // Every edit is copied, hidden or disabled ones too, so the model's texts always match the
    // window.
    for (auto& [id, edit] : edits_) model_->Text(id) = platform::Utf8ToCp1252(std::string(edit->GetValue().utf8_str()));
}

// Shows the model's message under the dialog's title, then puts the focus on the refused edit with
// its text selected. The dialog stays open.
void CFieldDialog::Refuse(const FieldRefusal& refusal) {
    platform::Ui().MessageBox(std::string(GetTitle().utf8_str()), refusal.message, platform::MsgButtons::Ok,
                              platform::MsgIcon::Warning);
    if (wxTextCtrl* edit = Edit(refusal.id)) {
        edit->SetFocus();
        edit->SelectAll();
    }
}

// When NextField returns the same id, the focus stays put. Otherwise the focus goes to the named
// window, which may be the OK button.
void CFieldDialog::OnEnter(wxCommandEvent& event) {
    const int next = model_->NextField(event.GetId());
    if (next == event.GetId()) return;
    if (wxWindow* target = FindWindow(next)) target->SetFocus();
}

// On a refusal the dialog stays open with the typed texts kept in the model.
void CFieldDialog::OnConfirm(bool back) {
    PullTexts();
    if (const auto refusal = model_->Confirm(back)) {
        Refuse(*refusal);
        return;
    }
    EndModal(wxID_OK);
}

void CFieldDialog::OnChoice(wxCommandEvent& event) {
    PullTexts();
    const auto refusal = model_->Choose(event.GetId(), event.GetSelection());
    // The model is shown before the refusal so that the window already reflects the state the
    // message refers to.
    ShowModel();
    if (refusal) Refuse(*refusal);
}

void CFieldDialog::OnCheck(wxCommandEvent& event) {
    PullTexts();
    model_->Check(event.GetId(), event.IsChecked());
    ShowModel();
}
