/*
 * Shows a test's plan as a scrolled form whose controls are registered by id in controls_, while
 * the field values and rules live in the TestPlanForm member form. PushTexts copies the form's
 * state into the controls and PullTexts copies it back. Document updates either load the record
 * into the form or store the form into the record. Storing checks typed numbers first, then the
 * compact-plan limits, and can roll the plan back. List handlers pull, check, let the form
 * recompute dependent fields, then push. Apply saves a plan document or re-analyses the shot of a
 * test document.
 */
#include "ostaline/app/planeditor/fvTestPlan.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <unistd.h>

#include <algorithm>
#include <array>

#include "framework/controls/COXStatic.h"
#include "framework/doc/hcDocument.h"
#include "framework/app/hcAppBase.h"
#include "framework/util/hcMessages.h"
#include "ostaline/app/shell/OstaCommands.h"
#include "ostaline/records/record/ostaDevicePlanChanges.h"
#include "ostaline/records/reports/ostaTest.h"
#include "framework/controls/hcPlanTextInput.h"
#include "platform/text/cp1252.h"
#include "platform/text/file_name_text.h"
#include "platform/uiservices/ui_services.h"

wxIMPLEMENT_DYNAMIC_CLASS(fvTestPlan, wxView);

namespace ids = TestPlanFormIds;

namespace {

// Pixel width of the number edits; the shot header edits use 220 instead.
constexpr int kNumberWidth = 70;

// A linear search of the header fields: these are the texts kept as CP1252 in the record and
// converted on the way to and from the controls.
bool IsHeaderText(int id) {
    for (const PlanTextField& field : PlanTextFields())
        if (field.id == id) return true;
    return false;
}

// Copies the C strings into the array form that wxChoice takes as its items.
wxArrayString Items(std::span<const char* const> items) {
    wxArrayString strings;
    for (const char* item : items) strings.Add(item);
    return strings;
}

// A heading inside a group: the framework's static, in the form's colours.
COXStatic* Heading(wxWindow* parent, const char* text, int id = wxID_ANY) {
    auto* heading = new COXStatic(parent, id, text);
    heading->backgroundMode = -1;  // the panel shows through
    wxFont bold = parent->GetFont();
    bold.MakeBold();
    heading->SetTextFont(bold);
    return heading;
}

}  // namespace

fvTestPlan::fvTestPlan() {
    // The form shows no report and makes none on opening.
    ViewerEnabled = 0;
    viewType = 0;
}

fvTestPlan::~fvTestPlan() = default;

// The base window is created first. The form then goes into a scrolled child that the outer sizer
// stretches over the whole window (proportion 1, wxEXPAND). The child's virtual size comes from
// FitInside at the end of BuildControls.
bool fvTestPlan::CreateViewWindow(wxWindow* parent, wxWindowID id) {
    if (!hcView::CreateViewWindow(parent, id)) return false;
    wxWindow* window = GetViewWindow();
    auto* scrolled = new wxScrolledWindow(window, wxID_ANY);
    scrolled->SetScrollRate(10, 10);
    panel_ = scrolled;
    BuildControls(scrolled);
    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(scrolled, 1, wxEXPAND);
    window->SetSizer(layout);
    window->Layout();
    return true;
}

void fvTestPlan::BuildControls(wxWindow* panel) {
    // Every helper records its control in controls_ by id, which is how PushTexts, PullTexts and
    // GetControl find it. A repeated id would replace the earlier control in the map. Edits report
    // wxEVT_TEXT to OnFieldChanged, while PushTexts uses ChangeValue, which sends no such event,
    // so loading does not mark the document modified.
    auto edit = [&](wxWindow* parent, int id, int width = kNumberWidth) {
        auto* control = new wxTextCtrl(parent, id, "", wxDefaultPosition, wxSize(width, -1));
        control->Bind(wxEVT_TEXT, &fvTestPlan::OnFieldChanged, this);
        if (IsHeaderText(id)) KeepPlanTextInput(*control);
        controls_[id] = control;
        return control;
    };
    // A label takes its text's size, so a text set later ("Constant:") shows whole.
    auto label = [&](wxWindow* parent, int id, const char* text = "") {
        auto* control = new wxStaticText(parent, id, text);
        controls_[id] = control;
        return control;
    };
    // Lists also take the mouse wheel, so that scrolling over them moves the form (see
    // OnListWheel).
    auto choice = [&](wxWindow* parent, int id, std::span<const char* const> items,
                      void (fvTestPlan::*handler)(wxCommandEvent&)) {
        auto* control = new wxChoice(parent, id, wxDefaultPosition, wxDefaultSize, Items(items));
        control->Bind(wxEVT_CHOICE, handler, this);
        control->Bind(wxEVT_MOUSEWHEEL, &fvTestPlan::OnListWheel, this);
        controls_[id] = control;
        return control;
    };
    auto check = [&](wxWindow* parent, int id, const char* text) {
        auto* control = new wxCheckBox(parent, id, text);
        control->Bind(wxEVT_CHECKBOX, &fvTestPlan::OnFieldChanged, this);
        controls_[id] = control;
        return control;
    };
    auto button = [&](wxWindow* parent, int id, const char* text, void (fvTestPlan::*handler)(wxCommandEvent&)) {
        auto* control = new wxButton(parent, id, text);
        control->Bind(wxEVT_BUTTON, handler, this);
        controls_[id] = control;
        return control;
    };
    // Controls are created as children of the box's static box, not of the panel.
    auto group = [&](const char* title) { return new wxStaticBoxSizer(wxVERTICAL, panel, title); };

    // Shot Information and File Information.
    wxStaticBoxSizer* shot = group("Shot Information");
    // Two columns, each header field's label and its edit, with gaps of 4 and 8 pixels.
    auto* shotGrid = new wxFlexGridSizer(2, 4, 8);
    for (const PlanTextField& field : PlanTextFields()) {
        shotGrid->Add(new wxStaticText(shot->GetStaticBox(), wxID_ANY, field.label), 0, wxALIGN_CENTER_VERTICAL);
        shotGrid->Add(edit(shot->GetStaticBox(), field.id, 220), 0);
    }
    shot->Add(shotGrid, 0, wxALL, 4);
    wxStaticBoxSizer* file = group("File Information");
    file->Add(label(file->GetStaticBox(), ids::kFileName), 0, wxEXPAND | wxALL, 4);
    file->Add(label(file->GetStaticBox(), ids::kTypeDate), 0, wxEXPAND | wxALL, 4);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(shot, 0, wxEXPAND | wxALL, 4);
    left->Add(file, 0, wxEXPAND | wxALL, 4);

    // Contact Analysis: the limit grid, the resistor list beside it.
    wxStaticBoxSizer* contact = group("Contact Analysis");
    wxWindow* contactBox = contact->GetStaticBox();
    // Five columns: the row label, then the four limit columns; the first heading cell is a spacer
    // over the labels.
    auto* contactGrid = new wxFlexGridSizer(5, 4, 6);
    contactGrid->AddSpacer(1);
    for (const char* heading : {"Open (ms)", "Close (ms)", "C-O (LIVE) (ms)", "O-C (DEAD) (ms)"})
        contactGrid->Add(Heading(contactBox, heading));
    // Rows of the grid by the ids of the limit table (0 for an empty cell).
    const struct {
        const char* label;
        int ids[4];
    } rows[] = {
        {"Contact Low:", {4065, 4072, 4084, 4095}},   {"Contact High:", {4067, 4076, 4088, 4098}},
        {"Contact Delta:", {4066, 4074, 0, 0}},        {"Resistor On Low:", {4068, 4078, 4090, 4100}},
        {"Resistor On High:", {4069, 4080, 4092, 4102}}, {"Resistor On Delta:", {4070, 4082, 0, 0}},
    };
    for (const auto& row : rows) {
        contactGrid->Add(new wxStaticText(contactBox, wxID_ANY, row.label), 0, wxALIGN_CENTER_VERTICAL);
        // A zero id still adds a spacer, so the following cells stay under their headings.
        for (int id : row.ids) {
            if (id)
                contactGrid->Add(edit(contactBox, id));
            else
                contactGrid->AddSpacer(1);
        }
    }
    auto* resistor = new wxBoxSizer(wxVERTICAL);
    // The heading is registered by hand rather than through a helper, so PushTexts can set its
    // label and show or hide it.
    controls_[ids::kResistorHeading] = Heading(contactBox, "Resistor", ids::kResistorHeading);
    resistor->Add(controls_[ids::kResistorHeading]);
    resistor->Add(choice(contactBox, ids::kResistorList, kResistorItems, &fvTestPlan::OnFieldChanged));
    auto* contactRow = new wxBoxSizer(wxHORIZONTAL);
    contactRow->Add(contactGrid, 0, wxALL, 4);
    contactRow->Add(resistor, 0, wxALL, 4);
    contact->Add(contactRow);

    // Travel Analysis limits.
    wxStaticBoxSizer* travel = group("Travel Analysis");
    wxWindow* travelBox = travel->GetStaticBox();
    // Five columns: label, open field, open unit, close field, close unit; the spacers put "Open"
    // and "Close" over the field columns.
    auto* travelGrid = new wxFlexGridSizer(5, 4, 6);
    travelGrid->AddSpacer(1);
    travelGrid->Add(Heading(travelBox, "Open"));
    travelGrid->AddSpacer(1);
    travelGrid->Add(Heading(travelBox, "Close"));
    travelGrid->AddSpacer(1);
    for (const TravelLimitRow& row : TravelLimitRows()) {
        travelGrid->Add(new wxStaticText(travelBox, wxID_ANY, row.label), 0, wxALIGN_CENTER_VERTICAL);
        travelGrid->Add(edit(travelBox, row.openId));
        travelGrid->Add(label(travelBox, row.openUnitId), 0, wxALIGN_CENTER_VERTICAL);
        travelGrid->Add(edit(travelBox, row.closeId));
        travelGrid->Add(label(travelBox, row.closeUnitId), 0, wxALIGN_CENTER_VERTICAL);
    }
    travel->Add(travelGrid, 0, wxALL, 4);

    // Analysis points of each operation.
    auto* points = new wxBoxSizer(wxHORIZONTAL);
    // Both boxes walk the same point set and keep only the points whose closeOperation matches.
    for (bool close : {false, true}) {
        wxStaticBoxSizer* box = group(close ? "Close Analysis Point" : "Open Analysis Point");
        wxWindow* parent = box->GetStaticBox();
        // Six columns: heading, kind list, first field and unit, second field and unit. A first
        // point fills its last two cells with spacers so the rows align.
        auto* grid = new wxFlexGridSizer(6, 4, 6);
        for (const TravelPointControls& point : TravelPointControlSet()) {
            if (point.closeOperation != close) continue;
            grid->Add(Heading(parent, point.secondPoint ? "Point #2" : "Point #1"), 0, wxALIGN_CENTER_VERTICAL);
            if (point.secondPoint)
                grid->Add(choice(parent, point.kindList, kSecondPointItems, &fvTestPlan::OnPointKindChanged));
            else
                grid->Add(choice(parent, point.kindList, kFirstPointItems, &fvTestPlan::OnPointKindChanged));
            grid->Add(edit(parent, point.firstField));
            grid->Add(label(parent, point.firstUnit), 0, wxALIGN_CENTER_VERTICAL);
            if (point.secondPoint) {
                grid->Add(edit(parent, point.secondField));
                grid->Add(label(parent, point.secondUnit), 0, wxALIGN_CENTER_VERTICAL);
            } else {
                grid->AddSpacer(1);
                grid->AddSpacer(1);
            }
        }
        box->Add(grid, 0, wxALL, 4);
        points->Add(box, 0, wxALL, 4);
    }

    // Units, velocity and the rotary encoder.
    wxStaticBoxSizer* units = group("Units and Velocity");
    wxWindow* unitsBox = units->GetStaticBox();
    // Each row is padded to the four columns: the unit list, the velocity list, two velocity rows
    // and the encoder row.
    auto* unitsGrid = new wxFlexGridSizer(4, 4, 6);
    unitsGrid->Add(new wxStaticText(unitsBox, wxID_ANY, "Measure Unit:"), 0, wxALIGN_CENTER_VERTICAL);
    unitsGrid->Add(choice(unitsBox, ids::kUnitList, kUnitItems, &fvTestPlan::OnUnitChanged));
    unitsGrid->AddSpacer(1);
    unitsGrid->AddSpacer(1);
    unitsGrid->Add(Heading(unitsBox, "Manual Override"), 0, wxALIGN_CENTER_VERTICAL);
    unitsGrid->Add(choice(unitsBox, ids::kVelocityList, kVelocityItems, &fvTestPlan::OnVelocityModeChanged));
    unitsGrid->AddSpacer(1);
    unitsGrid->AddSpacer(1);
    // Each triple holds a label id, a field id and a unit id; the labels start empty and get their
    // text from the form's state.
    for (const auto& velocity : {std::array{ids::kVelocityLabel1, ids::kVelocityField1, ids::kVelocityUnit1},
                                 std::array{ids::kVelocityLabel2, ids::kVelocityField2, ids::kVelocityUnit2}}) {
        unitsGrid->Add(label(unitsBox, velocity[0]), 0, wxALIGN_CENTER_VERTICAL);
        unitsGrid->Add(edit(unitsBox, velocity[1]));
        unitsGrid->Add(label(unitsBox, velocity[2]), 0, wxALIGN_CENTER_VERTICAL);
        unitsGrid->AddSpacer(1);
    }
    unitsGrid->Add(check(unitsBox, ids::kEncoderCheck, "Enable Rotary Encoder"), 0, wxALIGN_CENTER_VERTICAL);
    unitsGrid->Add(edit(unitsBox, ids::kEncoderScale));
    unitsGrid->Add(label(unitsBox, ids::kEncoderUnit, ""), 0, wxALIGN_CENTER_VERTICAL);
    units->Add(unitsGrid, 0, wxALL, 4);

    // Display Setup.
    wxStaticBoxSizer* display = group("Display Setup");
    wxWindow* displayBox = display->GetStaticBox();
    display->Add(button(displayBox, ids::kColorSetup, "Color Setup", &fvTestPlan::OnColorSetup), 0, wxALL, 4);
    display->Add(button(displayBox, ids::kChannelDisplay, "Channel Display", &fvTestPlan::OnChannelDisplay), 0,
                 wxALL, 4);
    display->Add(check(displayBox, ids::kPassFail, "Enable Pass / Fail Check"), 0, wxALL, 4);
    display->Add(button(displayBox, ids::kApply, "Apply Changes", &fvTestPlan::OnApply), 0, wxALL, 4);

    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(contact, 0, wxEXPAND | wxALL, 4);
    right->Add(travel, 0, wxEXPAND | wxALL, 4);
    right->Add(points, 0, wxEXPAND);
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(units, 0, wxALL, 4);
    bottom->Add(display, 0, wxALL, 4);
    right->Add(bottom);

    auto* all = new wxBoxSizer(wxHORIZONTAL);
    all->Add(left, 0, wxALL, 4);
    all->Add(right, 0, wxALL, 4);
    // FitInside gives the scrolled panel its virtual size from the sizer, which sets its scroll
    // range.
    panel->SetSizer(all);
    panel->FitInside();
}

wxWindow* fvTestPlan::GetControl(int id) const {
    const auto found = controls_.find(id);
    return found == controls_.end() ? nullptr : found->second;
}

// False when the view has no document.
bool fvTestPlan::IsPlanDocument() const {
    const hcDocument* document = GetHcDocument();
    return document && document->IsPlan;
}

void fvTestPlan::PushTexts() {
    // The loop runs over the form's state, not the controls, and skips ids that have no control.
    for (const auto& [id, state] : form.controls) {
        wxWindow* control = GetControl(id);
        if (!control) continue;
        // Header texts go from CP1252 to UTF-8; other texts go through the display conversion.
        const std::string text = IsHeaderText(id) ? platform::Cp1252ToUtf8(state.text) : platform::ToDisplayText(state.text);
        if (auto* edit = dynamic_cast<wxTextCtrl*>(control)) {
            edit->ChangeValue(wxString::FromUTF8(text));
        } else if (auto* list = dynamic_cast<wxChoice*>(control)) {
            // A selection outside the list's item count shows no item instead of being passed on.
            const bool listed = state.selection >= 0 && state.selection < static_cast<int>(list->GetCount());
            list->SetSelection(listed ? state.selection : wxNOT_FOUND);
        } else if (auto* box = dynamic_cast<wxCheckBox*>(control)) {
            box->SetValue(state.checked);
        } else if (dynamic_cast<wxButton*>(control) || dynamic_cast<wxStaticText*>(control)) {
            // The file's name by the one name conversion, its "&" no mnemonic.
            const wxString label = id == ids::kFileName ? platform::NameForLabel(state.text) : wxString::FromUTF8(text);
            // A button keeps its built label ("Apply Changes") unless the state gives a text,
            // while a static text is always set, even to empty.
            if (!text.empty() || dynamic_cast<wxStaticText*>(control)) control->SetLabel(label);
        }
        control->Show(state.shown);
        control->Enable(state.enabled);
    }
    // Showing, hiding and relabelling change sizes, so the panel is laid out again and its scroll
    // range refitted.
    if (panel_) {
        panel_->Layout();
        panel_->FitInside();
    }
}

void fvTestPlan::PullTexts() {
    // Only edits, lists and check boxes are read back; labels and buttons are output only.
    for (const auto& [id, control] : controls_) {
        FormControl& state = form[id];
        if (auto* edit = dynamic_cast<wxTextCtrl*>(control)) {
            const std::string text = edit->GetValue().utf8_string();
            // Header texts return to CP1252 for the record.
            state.text = IsHeaderText(id) ? platform::Utf8ToCp1252(text) : text;
        } else if (auto* list = dynamic_cast<wxChoice*>(control)) {
            state.selection = list->GetSelection();
        } else if (auto* box = dynamic_cast<wxCheckBox*>(control)) {
            state.checked = box->GetValue();
        }
    }
}

void fvTestPlan::OnUpdate(wxView*, wxObject* hint) {
    hcDocument* document = GetHcDocument();
    // The test is fetched again on every update and is null when the document holds no ostaTest.
    test_ = document ? dynamic_cast<ostaTest*>(document->GetTest()) : nullptr;
    if (HintValue(hint) == kHintTestChanged)
        StoreToRecord();
    else
        LoadFromRecord();
}

void fvTestPlan::LoadFromRecord() {
    hcDocument* document = GetHcDocument();
    if (!test_ || !document) return;
    // The document's modified flag is saved and restored around the load, so filling the form
    // never leaves the document marked changed.
    const bool modified = document->IsModified();
    form.LoadFromRecord(*test_, IsPlanDocument());
    // Once set, StoreToRecord may write the controls into the record.
    filled_ = true;
    document->SetModified(modified);
    PushTexts();
}

bool fvTestPlan::StoreToRecord() {
    // Empty controls of a form never filled would clear the plan.
    if (!test_ || !filled_) return true;
    // Typed numbers are checked before anything is stored, so a refused field leaves the record
    // untouched. The copy made next lets the compact check restore the plan.
    PullTexts();
    if (!AcceptTypedNumbers()) return false;
    const TestPlanRecord before = test_->plan;
    form.StoreToRecord(*test_, IsPlanDocument());
    return AcceptCompactPlanValues(before);
}

bool fvTestPlan::AcceptCompactPlanValues(const TestPlanRecord& before) {
    // Only compact plans are checked. With no differing values the stored plan stands.
    if (!TestPlanForm::IsCompactPlan(*test_, IsPlanDocument())) return true;
    const std::vector<DevicePlanChange> changes = DevicePlanChanges(test_->plan);
    if (changes.empty()) return true;
    // The question defaults to No, which keeps the user's values out of the plan.
    const platform::MsgAnswer answer =
        platform::Ui().MessageBox(hcGetApp().AppTitle(), TestPlanForm::CompactPlanQuestion(changes),
                                  platform::MsgButtons::YesNo, platform::MsgIcon::Question, platform::MsgAnswer::No);
    if (answer == platform::MsgAnswer::Yes) {
        // The window shows what the file will hold.
        KeepWhatDevicePlanHolds(test_->plan);
        test_->SetUnits();
        LoadFromRecord();
        return true;
    }
    // On No the plan returns to its pre-store copy and the focus moves to the control of the first
    // differing field.
    test_->plan = before;
    if (wxWindow* field = GetControl(TestPlanForm::ControlOfPlanField(changes.front().offset))) field->SetFocus();
    return false;
}

bool fvTestPlan::AcceptTypedNumbers() {
    const std::optional<PlanFieldRefusal> refusal = form.CheckTypedNumbers(*test_);
    if (!refusal) return true;
    // The message is passed as an argument to "%s", so any percent sign in it is printed as text.
    ShowWarning("%s", refusal->message.c_str());
    if (wxWindow* field = GetControl(refusal->id)) field->SetFocus();
    return false;
}

void fvTestPlan::SetFieldNumber(int id, double value) {
    // Only an edit control is refreshed, and ChangeValue leaves the modified flag alone.
    form.SetFieldNumber(id, value);
    if (auto* edit = dynamic_cast<wxTextCtrl*>(GetControl(id))) edit->ChangeValue(form.Text(id));
}

void fvTestPlan::ApplyChanges() {
    hcDocument* document = GetHcDocument();
    // A refused store stops here, with the warning already shown and the field focused.
    if (!test_ || !document || !StoreToRecord()) return;
    if (IsPlanDocument()) {
        // The document's own save: it asks for a path when the file has none
        // or cannot be written.
        wxCommandEvent save(wxEVT_MENU, ID_TEST_SAVE);
        // If the document handles the save event itself, that ends the apply.
        if (document->ProcessEvent(save)) return;
        const std::string path = platform::PathFromWx(document->GetFilename());
        // SaveAs is used when there is no path or the file exists but cannot be written; a path
        // with no file yet goes to Save.
        if (path.empty() || (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0))
            document->SaveAs();
        else
            document->Save();
        return;
    }
    // A test document re-analyses its shot with the stored plan, then rebuilds its report. The
    // views are updated with hint 0, which for this form means load rather than store.
    test_->AnalyzeShot(test_->results);
    document->UpdateReport();
    document->UpdateAllViewsWith(this, 0);
}

void fvTestPlan::RunPlanCommand(int commandId) {
    hcDocument* document = GetHcDocument();
    // The form is stored first, so the command works on the values just typed.
    if (!test_ || !document || !StoreToRecord()) return;
    wxCommandEvent command(wxEVT_MENU, commandId);
    document->ProcessEvent(command);  // the document runs the dialog and updates its views
}

void fvTestPlan::OnColorSetup(wxCommandEvent&) { RunPlanCommand(ID_GRAPH_COLORS); }

void fvTestPlan::OnChannelDisplay(wxCommandEvent&) { RunPlanCommand(ID_CHANNEL_SETUP); }

void fvTestPlan::OnApply(wxCommandEvent&) { ApplyChanges(); }

void fvTestPlan::OnPointKindChanged(wxCommandEvent& event) {
    if (!test_) return;
    const auto points = TravelPointControlSet();
    // The point index passed to the form is the list's position in the point set. A refused pull
    // returns before the document is marked modified.
    for (int point = 0; point < static_cast<int>(points.size()); ++point) {
        if (points[point].kindList != event.GetId()) continue;
        if (!PullTextsForListChange(event.GetId())) return;
        form.OnPointKindChanged(*test_, point, IsPlanDocument());
        PushTexts();
    }
    // Reached for every accepted change, so any list change marks the document modified.
    OnFieldChanged(event);
}

void fvTestPlan::OnUnitChanged(wxCommandEvent& event) {
    if (!test_ || !PullTextsForListChange(event.GetId())) return;
    form.OnUnitChanged(*test_, IsPlanDocument());
    PushTexts();
    OnFieldChanged(event);
}

void fvTestPlan::OnVelocityModeChanged(wxCommandEvent& event) {
    if (!test_ || !PullTextsForListChange(event.GetId())) return;
    form.OnVelocityModeChanged(*test_);
    PushTexts();
    OnFieldChanged(event);
}

bool fvTestPlan::PullTextsForListChange(int listId) {
    // The old item is read before PullTexts, since pulling overwrites the selection with the newly
    // chosen item.
    const int before = form[listId].selection;
    PullTexts();
    std::optional<std::string> refusal;
    // A compact plan may refuse the chosen item outright; otherwise the typed numbers are checked.
    if (TestPlanForm::IsCompactPlan(*test_, IsPlanDocument()))
        refusal = TestPlanForm::RefuseCompactChoice(*test_, listId, form[listId].selection);
    if (refusal) {
        ShowWarning("%s", refusal->c_str());
    } else if (AcceptTypedNumbers()) {
        return true;
    }
    // A refused item, or a change that would store a refused field: the list
    // keeps its old item.
    form[listId].selection = before;
    if (auto* list = dynamic_cast<wxChoice*>(GetControl(listId))) list->SetSelection(before);
    return false;
}

void fvTestPlan::OnListWheel(wxMouseEvent& event) {
    // The form is taller than most windows and is scrolled with the wheel: a
    // list the pointer passes over scrolls the form instead of changing its
    // item (a unit system, a velocity method). A list with the focus takes
    // the wheel as lists do.
    if (event.GetEventObject() == wxWindow::FindFocus()) {
        event.Skip();
        return;
    }
    auto* form = dynamic_cast<wxScrolledWindow*>(panel_);
    if (!form || event.GetWheelDelta() <= 0) return;
    // A rotation of 120 with a delta of 120 and 3 lines per action gives 3 lines. Integer division
    // makes a rotation smaller than the delta give 0.
    const int lines = event.GetWheelRotation() / event.GetWheelDelta() * event.GetLinesPerAction();
    const wxPoint start = form->GetViewStart();
    // A positive vertical rotation scrolls up, so it is subtracted; both axes stop at 0. The event
    // is not skipped, so the list keeps its item.
    if (event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL)
        form->Scroll(std::max(0, start.x + lines), start.y);
    else
        form->Scroll(start.x, std::max(0, start.y - lines));
}

// Every edit, check or accepted list change marks the document modified.
void fvTestPlan::OnFieldChanged(wxCommandEvent&) {
    if (hcDocument* document = GetHcDocument()) document->SetModified(true);
}
