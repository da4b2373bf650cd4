#pragma once
// The window over a FieldDialogModel: a row per field (label, the read-only
// text it may carry, the edit, its unit, its Enable box and Edit button),
// fields of one group in a titled box, the combo and check boxes, and OK,
// Back (on wizard pages) and Cancel. No button is the default: Enter moves to
// the field the model names. Before every action the typed texts go into the
// model; after it the model is shown again.

#include <wx/dialog.h>

#include <map>

#include "tickwell/app/plansetup/FieldDialogModel.h"

class wxCheckBox;
class wxChoice;
class wxSizer;
class wxStaticText;
class wxTextCtrl;

class CFieldDialog : public wxDialog {
public:
    CFieldDialog() = default;

    // The edit of a field, for tests and for the views built on this one.
    wxTextCtrl* Edit(int id) const;

protected:
    // Makes the window over the model; the model outlives the window.
    void Build(wxWindow* parent, FieldDialogModel& model);
    // A row's Edit button was pressed (the typed texts are in the model).
    virtual void OnFieldButton(int /*buttonId*/) {}
    // Shows the model again.
    void ShowModel();

private:
    void AddFieldRows(wxSizer& column);
    void PullTexts();
    void Refuse(const FieldRefusal& refusal);
    void OnEnter(wxCommandEvent& event);
    void OnConfirm(bool back);
    void OnChoice(wxCommandEvent& event);
    void OnCheck(wxCommandEvent& event);

    FieldDialogModel* model_ = nullptr;
    std::map<int, wxTextCtrl*> edits_;
    std::map<int, wxStaticText*> labels_, units_, infos_;
    std::map<int, wxChoice*> combos_;
    std::map<int, wxCheckBox*> checks_;
    std::map<int, wxWindow*> buttons_;  // row buttons, by field id
};
