/*
 * Builds the Contact Override dialog over the ostaContactOverrideEdit members it inherits and
 * keeps the two in step. The controls sit in a four-column grid: for each operation a contact row
 * and a resistor row, with the wipe row after the first operation, and each check box reports
 * which EnableBox it is. Each handler that reacts to the user follows one order: ReadMembers
 * copies the controls into the members, the base class acts on them, and PutMembers writes them
 * back. OK stores the shown contact into the plan copy and ends the dialog with wxID_OK only when
 * every field read as a number.
 */
#include "ostaline/app/shotdetail/dlgCTOverride.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ostaline/app/shotdetail/ostaDialogFields.h"

namespace {

// Width in pixels of the calculated and override columns, so both line up in the grid.
constexpr int kFieldWidth = 80;

}  // namespace

dlgCTOverride::dlgCTOverride(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Contact Override", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE) {
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* header = new wxBoxSizer(wxHORIZONTAL);
    header->Add(new wxStaticText(this, wxID_ANY, "Contact:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    contactList = new wxChoice(this, wxID_ANY);
    // The list shows contacts from 1 while its positions start at 0, so a position is the
    // contactIndex it selects.
    for (int n = 1; n <= kPlanContacts; ++n) contactList->Append(wxString::Format("%d", n));
    header->Add(contactList, 0, wxRIGHT, 15);
    timeLabel = new wxStaticText(this, wxID_ANY, "");
    header->Add(timeLabel, 1, wxALIGN_CENTER_VERTICAL);
    top->Add(header, 0, wxALL | wxEXPAND, 8);

    // Four columns (name, calculated, override, enable) with gaps of 4 and 6 pixels; the four
    // cells added next are the column heads.
    auto* grid = new wxFlexGridSizer(4, 4, 6);
    grid->Add(new wxStaticText(this, wxID_ANY, ""));
    grid->Add(new wxStaticText(this, wxID_ANY, "Calculated"));
    grid->Add(new wxStaticText(this, wxID_ANY, "Override"));
    grid->Add(new wxStaticText(this, wxID_ANY, ""));
    // calc, value and enable are references to the member pointers, so each call fills in the
    // fields of the operation or of the wipe row it is given.
    const auto addRow = [&](wxStaticText* name, wxStaticText*& calc, wxTextCtrl*& value, wxCheckBox*& enable) {
        calc = new wxStaticText(this, wxID_ANY, "", wxDefaultPosition, wxSize(kFieldWidth, -1));
        value = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxSize(kFieldWidth, -1));
        enable = new wxCheckBox(this, wxID_ANY, "Enable");
        grid->Add(name, 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(calc, 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(value, 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(enable, 0, wxALIGN_CENTER_VERTICAL);
    };
    // Rows are made in this order, which is also the Tab order: the contact and resistor rows of
    // each operation, with the wipe row right after the first operation's.
    for (int k = 0; k < 3; ++k) {
        OperationControls& op = operations[k];
        // The operation's label starts empty; PutMembers sets it from the labels Prepare chose for
        // the shot type.
        op.label = new wxStaticText(this, wxID_ANY, "");
        addRow(op.label, op.contactCalc, op.contactValue, op.contactOn);
        addRow(new wxStaticText(this, wxID_ANY, "Resistor:"), op.resistorCalc, op.resistorValue, op.resistorOn);
        if (k == 0) addRow(new wxStaticText(this, wxID_ANY, "Wipe:"), wipeCalcText, wipeValueEdit, wipeOnBox);
    }
    top->Add(grid, 0, wxLEFT | wxRIGHT | wxEXPAND, 8);
    // OK is bound to OnOK below; Cancel keeps the standard handling and ends the dialog with
    // wxID_CANCEL.
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 8);
    SetSizerAndFit(top);

    Bind(wxEVT_INIT_DIALOG, &dlgCTOverride::OnInitDialog, this);
    contactList->Bind(wxEVT_CHOICE, &dlgCTOverride::OnSelchangeContact, this);
    // Each box passes its own EnableBox, so one handler serves all seven; the values follow the
    // order EnableChanged indexes by.
    const auto bindEnable = [this](wxCheckBox* box, EnableBox which) {
        box->Bind(wxEVT_CHECKBOX, [this, which](wxCommandEvent&) { OnEnable(which); });
    };
    bindEnable(operations[0].contactOn, EnableBox::Contact1);
    bindEnable(operations[0].resistorOn, EnableBox::Resistor1);
    bindEnable(operations[1].contactOn, EnableBox::Contact2);
    bindEnable(operations[1].resistorOn, EnableBox::Resistor2);
    bindEnable(operations[2].contactOn, EnableBox::Contact3);
    bindEnable(operations[2].resistorOn, EnableBox::Resistor3);
    bindEnable(wipeOnBox, EnableBox::Wipe);
    // Bound on the dialog for the OK id, OnOK decides when the dialog ends; it does not skip the
    // event, so the dialog's own OK handling does not run as well.
    Bind(wxEVT_BUTTON, &dlgCTOverride::OnOK, this, wxID_OK);
}

void dlgCTOverride::OnInitDialog(wxInitDialogEvent& /*event*/) {
    // Prepare must come first: it sets the labels, the time text and the shown contact's members
    // that the rest of this method puts into the controls.
    Prepare();
    // Rows of operations the shot type does not have are hidden; their labels
    // and calculated times stay.
    const bool shown[3] = {true, ShowsSecondOperation(), ShowsThirdOperation()};
    // The first operation's rows are always shown, so only the second and third are checked
    // against the shot type.
    for (int k = 1; k < 3; ++k) {
        for (wxWindow* control : {static_cast<wxWindow*>(operations[k].contactValue),
                                  static_cast<wxWindow*>(operations[k].resistorValue),
                                  static_cast<wxWindow*>(operations[k].contactOn),
                                  static_cast<wxWindow*>(operations[k].resistorOn)}) {
            // Hidden fields still hold their members and are read by ReadMembers, so their
            // override values are kept in the plan copy.
            control->Show(shown[k]);
        }
    }
    PutMembers();
}

void dlgCTOverride::PutMembers() {
    // Each array below lists the three operations' members in order, so one loop fills all three
    // operations' rows.
    timeLabel->SetLabel(DialogText(timeText));
    contactList->SetSelection(contactIndex);
    const std::string* labels[3] = {&label1, &label2, &label3};
    const int contactOn[3] = {contactOn1, contactOn2, contactOn3};
    const int resistorOn[3] = {resistorOn1, resistorOn2, resistorOn3};
    const double contactValue[3] = {contactValue1, contactValue2, contactValue3};
    const double resistorValue[3] = {resistorValue1, resistorValue2, resistorValue3};
    const std::string* contactCalc[3] = {&contactCalc1, &contactCalc2, &contactCalc3};
    const std::string* resistorCalc[3] = {&resistorCalc1, &resistorCalc2, &resistorCalc3};
    for (int k = 0; k < 3; ++k) {
        OperationControls& op = operations[k];
        op.label->SetLabel(DialogText(*labels[k]));
        op.contactCalc->SetLabel(DialogText(*contactCalc[k]));
        op.resistorCalc->SetLabel(DialogText(*resistorCalc[k]));
        // ChangeValue, unlike SetValue, sends no text event, and the choice's SetSelection and the
        // check boxes' SetValue send none either, so putting the members back never runs a handler
        // again.
        op.contactValue->ChangeValue(NumberText(contactValue[k]));
        op.resistorValue->ChangeValue(NumberText(resistorValue[k]));
        // A flag counts as checked when nonzero, so a flag widened to -1 shows checked.
        op.contactOn->SetValue(contactOn[k] != 0);
        op.resistorOn->SetValue(resistorOn[k] != 0);
    }
    wipeCalcText->SetLabel(DialogText(wipeCalc));
    wipeValueEdit->ChangeValue(NumberText(wipeValue));
    wipeOnBox->SetValue(wipeOn != 0);
}

bool dlgCTOverride::ReadMembers() {
    // In the order the controls are bound: each operation's flags, then its values.
    int* contactOn[3] = {&contactOn1, &contactOn2, &contactOn3};
    int* resistorOn[3] = {&resistorOn1, &resistorOn2, &resistorOn3};
    double* contactValue[3] = {&contactValue1, &contactValue2, &contactValue3};
    double* resistorValue[3] = {&resistorValue1, &resistorValue2, &resistorValue3};
    for (int k = 0; k < 3; ++k) {
        OperationControls& op = operations[k];
        *contactOn[k] = op.contactOn->GetValue() ? 1 : 0;
        *resistorOn[k] = op.resistorOn->GetValue() ? 1 : 0;
        // The || stops at the first field that fails, and members read before it keep their new
        // values: a bad second resistor value returns false after operation 0, the wipe and
        // operation 1's flags and contact value are already stored.
        if (!ReadNumber(op.contactValue, *contactValue[k]) || !ReadNumber(op.resistorValue, *resistorValue[k])) {
            return false;
        }
        // The wipe is read right after the first operation, matching its row's place in the grid.
        if (k == 0) {
            wipeOn = wipeOnBox->GetValue() ? 1 : 0;
            if (!ReadNumber(wipeValueEdit, wipeValue)) return false;
        }
    }
    return true;
}

void dlgCTOverride::OnSelchangeContact(wxCommandEvent& /*event*/) {
    // The controls are read first because ChangeContact stores the members into the plan copy for
    // the old contact; without this, edits typed since the last read would be lost.
    ReadMembers();
    ChangeContact(contactList->GetSelection());
    PutMembers();
}

void dlgCTOverride::OnEnable(EnableBox box) {
    // Reading first hands EnableChanged the box's new flag; the controls are rewritten only when
    // it set a value.
    ReadMembers();
    if (EnableChanged(box)) PutMembers();
}

void dlgCTOverride::OnOK(wxCommandEvent& /*event*/) {
    if (!ReadMembers()) return;  // the field without a number has been told; the dialog stays
    // Confirm stores the shown contact; contacts shown earlier were stored by ChangeContact when
    // the list moved off them.
    Confirm();
    EndModal(wxID_OK);
}
