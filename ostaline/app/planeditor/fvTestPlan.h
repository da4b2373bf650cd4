#pragma once
// The test-plan form of a document window: it shows and edits the plan of
// the document's test (header texts, contact and travel limits, analysis
// points, units, velocity method, rotary encoder, resistor range, pass/fail
// marking). "Apply Changes" stores the form, analyses the shot again and
// updates the other views; for a plan document the button reads "Save
// Changes" and saves the plan file. Two buttons run the document's colour and
// channel setup commands on the plan.
//
// The child frame makes the view like its other views: SetDocument, then
// CreateViewWindow(frame, kTestPlanViewId), which builds the form's controls
// in the view's window. The document's updates fill the form (hint 100
// stores it instead). All field logic lives in TestPlanForm; this class moves
// its state into the controls and back.

#include <map>
#include <string>

#include "framework/doc/hcView.h"
#include "ostaline/app/planeditor/TestPlanForm.h"

class ostaTest;
class wxCommandEvent;
class wxMouseEvent;
class wxSizer;
class wxWindow;

class fvTestPlan : public hcView {
public:
    fvTestPlan();
    ~fvTestPlan() override;

    // The view's window with the form's controls in a scrolled panel.
    bool CreateViewWindow(wxWindow* parent, wxWindowID id = wxID_ANY) override;

    // Takes the document's test; hint 100 stores the form into the record,
    // any other fills the form from it.
    void OnUpdate(wxView* sender, wxObject* hint) override;

    void LoadFromRecord();
    // False, with the field named and focused, when a typed number field
    // holds no number: nothing is stored.
    bool StoreToRecord();
    // The document stores the form before it saves.
    bool StoreForm() override { return StoreToRecord(); }
    // "Apply Changes" / "Save Changes".
    void ApplyChanges();

    void SetFieldNumber(int id, double value);

    // The form's control with the id; null when it has none.
    wxWindow* GetControl(int id) const;
    // The test the form edits (the document's, as of the last update).
    ostaTest* GetTest() const { return test_; }

    TestPlanForm form;

private:
    void BuildControls(wxWindow* panel);
    // The form's state into the controls, and the controls' into the state.
    void PushTexts();
    void PullTexts();
    bool IsPlanDocument() const;
    // Tells the first typed field that holds no number; false then.
    bool AcceptTypedNumbers();
    // A compact plan just stored with values its file would change: asks
    // whether to take the values the file holds (shown then) or to go back
    // to the field, the plan as it was before (false).
    bool AcceptCompactPlanValues(const TestPlanRecord& before);
    // A list's handler pulls the controls; a refused field puts the list back
    // to its old item: false.
    bool PullTextsForListChange(int listId);

    void OnColorSetup(wxCommandEvent& event);
    void OnChannelDisplay(wxCommandEvent& event);
    void OnApply(wxCommandEvent& event);
    void OnPointKindChanged(wxCommandEvent& event);
    void OnUnitChanged(wxCommandEvent& event);
    void OnVelocityModeChanged(wxCommandEvent& event);
    void OnFieldChanged(wxCommandEvent& event);
    void OnListWheel(wxMouseEvent& event);
    // Stores the form and runs the document's command; when the document
    // does not handle it, runs the dialog here with the same effect.
    void RunPlanCommand(int commandId);

    ostaTest* test_ = nullptr;
    bool filled_ = false;  // the controls hold the record (LoadFromRecord ran)
    std::map<int, wxWindow*> controls_;
    wxWindow* panel_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(fvTestPlan);
};
