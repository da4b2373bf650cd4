// The shot-header grid, the contact override dialog and the shot dump dialog
// on screen, over a C-O shot file; the dialogs are driven from inside their
// modal loops and closed there.

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <memory>

#include "framework/dialogs/tests/run_modal.h"
#include "ostaline/app/shotdetail/CDumpShot.h"
#include "ostaline/app/document/OstaDoc.h"
#include "ostaline/app/shotdetail/dlgCTOverride.h"
#include "ostaline/app/graphview/ostaPropList.h"
#include "ostaline/app/tests/shot_fixture.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/common/temp_dir.h"
#include "testsupport/gui_test_main/gui_test_main.h"
#include "testsupport/records/shot_file_builder.h"

namespace {

// Builds a command event with the control's id and processes it synchronously, so the handler has
// run before this returns. For a checkbox the event carries the box's current state, set
// beforehand with SetValue.
void Click(wxWindow* control, wxEventType type) {
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    if (auto* box = dynamic_cast<wxCheckBox*>(control)) event.SetInt(box->GetValue() ? 1 : 0);
    control->GetEventHandler()->ProcessEvent(event);
}

// A key as the dialog's key hook sees it while source has the focus.
void PressKey(wxWindow* dialog, wxWindow* source, int keyCode) {
    // The key event goes to the dialog's handler, not the control's. The event object is the
    // control that would have the focus, so the dialog's hook can decide by its source.
    wxKeyEvent event(wxEVT_CHAR_HOOK);
    event.m_keyCode = keyCode;
    event.SetEventObject(source);
    dialog->GetEventHandler()->ProcessEvent(event);
}

void ClickButton(wxWindow* dialog, const char* label) {
    wxWindow* button = wxWindow::FindWindowByLabel(label, dialog);
    // On failure, the ASSERT leaves only this helper. The test continues and its next checks fail.
    ASSERT_NE(button, nullptr) << label;
    Click(button, wxEVT_BUTTON);
}

class ShotDetailGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        HC_REQUIRE_DISPLAY();
        // One contact on channel 3 and one travel on channel 28, each 12000 samples long. The
        // other tests read their expected times and row texts from this shot.
        const std::string path = testsupport::ShotFileBuilder()
                                     .Type(3)
                                     .Channel(3, shot_fixture::CloseOpenContact(12000))
                                     .Channel(28, testsupport::TravelRamp(12000, 2000, 4000, 32768, 33768))
                                     .Write(dir / "SHOT1.DAT");
        // Fails setup when the shot cannot be loaded, so no test body runs.
        ASSERT_EQ(document->test.Load(path), 1);
        document->SetTitle("SHOT1");
    }

    // Members are destroyed in reverse order, so the document goes first, then the scripted UI,
    // then the temporary directory with the shot file.
    testsupport::TempDir dir;
    platform::ScopedScriptedUi ui;
    std::unique_ptr<OstaDoc> document = std::make_unique<OstaDoc>();
};

TEST_F(ShotDetailGuiTest, GridShowsTheDocumentsRowsReadOnlyAndRefills) {
    // The frame owns the grid as its child and is destroyed at the end of the test.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "grid", wxDefaultPosition, wxSize(800, 600));
    auto* grid = new ostaPropList;
    grid->document = document.get();
    ASSERT_TRUE(grid->CreateGrid(wxRect(600, 0, 200, 600), frame));
    frame->Show();
    grid->FitNameColumn();
    grid->Update();  // paints the rows, column rows through their renderer

    // After FitNameColumn, the splitter is at 30% of the client width.
    EXPECT_EQ(grid->GetSplitterPosition(), grid->GetClientSize().GetWidth() * 30 / 100);
    wxPGProperty* filename = grid->wxPropertyGridInterface::GetFirst(wxPG_ITERATE_DEFAULT);
    ASSERT_NE(filename, nullptr);
    EXPECT_EQ(filename->GetLabel(), "Filename");
    EXPECT_EQ(filename->GetValueAsString(), "SHOT1");
    EXPECT_TRUE(filename->HasFlag(wxPG_PROP_READONLY));

    int contactRows = 0;
    for (wxPropertyGridIterator it = grid->GetIterator(); !it.AtEnd(); ++it) {
        auto* row = dynamic_cast<ostaPropColor*>(*it);
        if (!row || (*it)->GetLabel() != "   C1") continue;
        ++contactRows;
        EXPECT_EQ(row->columns.size(), 3u);
        // Columns are tab-separated close, open and their difference: 300.050 - 100.050 = 200.000.
        EXPECT_EQ(row->GetValueAsString(), "100.050\t300.050\t200.000");
    }
    EXPECT_EQ(contactRows, 1);

    // A refill after a re-analysis shows the new time and no rows twice.
    const std::size_t count = grid->GetRoot()->GetChildCount();
    // Overrides slot 2, the slot used by the contact on channel 3, which the grid shows as its row
    // C1.
    document->test.plan.firstOverrides.ctOverrideOn[2] = 1;
    document->test.plan.firstOverrides.ctOverride[2] = 101.0;
    // The re-analysis does not touch the grid. FillShotHeader must be called to show the new
    // times.
    document->test.AnalyzeShot(document->test.results);
    grid->FillShotHeader();
    grid->Update();
    EXPECT_EQ(grid->GetRoot()->GetChildCount(), count);
    bool marked = false;
    for (wxPropertyGridIterator it = grid->GetIterator(); !it.AtEnd(); ++it) {
        // The "*" marks the overridden close. The difference becomes 300.050 - 101.000 = 199.050.
        if ((*it)->GetLabel() == "   C1") marked = (*it)->GetValueAsString() == "*101.000\t300.050\t199.050";
    }
    EXPECT_TRUE(marked);
    frame->Destroy();
}

TEST_F(ShotDetailGuiTest, OverrideDialogFillsTheCursorTimeAndStoresOnOk) {
    TestPlanRecord planCopy = document->test.plan;
    dlgCTOverride dialog;
    dialog.plan = &planCopy;
    dialog.results = &document->test.results;
    dialog.record = &document->test;
    // The cursor time is rounded to three decimals, so enabling the first contact box fills in
    // "100.5".
    dialog.time = OverrideCursorTime(100.5004);
    dialog.travel[0] = 0.5;
    dialog.contactIndex = 2;

    // The lambda runs inside the modal loop and must end it. Here the second OK click ends it.
    const int result = guitest::RunModal(dialog, [&] {
        EXPECT_EQ(dialog.operations[0].label->GetLabel(), "Close:");
        EXPECT_EQ(dialog.operations[1].label->GetLabel(), "Open:");
        EXPECT_EQ(dialog.operations[0].contactCalc->GetLabel(), "100.050");
        // A C-O shot shows two operations. The third keeps only its calculated value visible.
        EXPECT_TRUE(dialog.operations[1].contactValue->IsShown());
        EXPECT_FALSE(dialog.operations[2].contactValue->IsShown());
        EXPECT_FALSE(dialog.operations[2].resistorOn->IsShown());
        EXPECT_TRUE(dialog.operations[2].contactCalc->IsShown());
        EXPECT_EQ(dialog.contactList->GetSelection(), 2);

        // SetValue sends no event, so Click delivers the checkbox event the dialog reacts to.
        dialog.operations[0].contactOn->SetValue(true);
        Click(dialog.operations[0].contactOn, wxEVT_CHECKBOX);
        EXPECT_EQ(dialog.operations[0].contactValue->GetValue(), "100.5");

        // A field without a number keeps the dialog open with a message.
        dialog.operations[1].resistorValue->ChangeValue("abc");
        Click(dialog.FindWindow(wxID_OK), wxEVT_BUTTON);
        EXPECT_TRUE(dialog.IsModal());
        ASSERT_EQ(ui->shown.size(), 1u);
        EXPECT_EQ(ui->shown[0].text, "Please enter a number.");
        dialog.operations[1].resistorValue->ChangeValue("7.25");
        Click(dialog.FindWindow(wxID_OK), wxEVT_BUTTON);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(+planCopy.firstOverrides.ctOverrideOn[2], 1);
    EXPECT_EQ(+planCopy.firstOverrides.ctOverride[2], 100.5);
    // The second row's resistor field is stored in secondOverrides.
    EXPECT_EQ(+planCopy.secondOverrides.resOverride[2], 7.25);

    // Copies the plan back and re-analyses the shot, so the measured close of 100.050 becomes
    // 100.5.
    ApplyContactOverrides(document->test, document->test.results, planCopy);
    EXPECT_EQ(document->test.results.contacts[0].times[kCloseTime], 100.5);
}

TEST_F(ShotDetailGuiTest, DumpDialogPagesAndGoesTo) {
    CDumpShot dialog;
    dialog.record = &document->test;
    guitest::RunModal(
        dialog,
        [&] {
            ASSERT_EQ(dialog.sampleList->GetCount(), 10u);
            EXPECT_EQ(dialog.headerText->GetLabel(), "C1  C2  C3  C4  C5  C6  V1  V2  I1   T1   T2   T3");
            // Row 0 shows channel 3 under C3 and the travel channel 28 as hex under T1.
            EXPECT_EQ(dialog.sampleList->GetString(0), "000 000 255 000 000 000 000 000 000 8000 0000 0000");
            EXPECT_EQ(dialog.indexText->GetLabel(), "1");
            EXPECT_EQ(dialog.rowTimeText->GetLabel(), "0.100");

            // Next moves first from 0 to 10, so the index shows 11.
            ClickButton(&dialog, "&Next");
            EXPECT_EQ(dialog.indexText->GetLabel(), "11");
            // 2005 rounds down to first 2000, shown as index 2001.
            dialog.gotoText->ChangeValue("2005");
            ClickButton(&dialog, "Go To");
            EXPECT_EQ(dialog.indexText->GetLabel(), "2001");
            EXPECT_EQ(dialog.sampleList->GetString(0).substr(0, 12), "000 000 050 ");

            dialog.sampleList->SetSelection(3);
            // Selecting row 3 shows index 2000 + 1 + 3 = 2004.
            Click(dialog.sampleList, wxEVT_LISTBOX);
            EXPECT_EQ(dialog.indexText->GetLabel(), "2004");

            dialog.contactPageList->SetSelection(1);
            // Contact page 1 shows contacts 7-12 with travels 4-6.
            Click(dialog.contactPageList, wxEVT_CHOICE);
            EXPECT_EQ(dialog.headerText->GetLabel(), "C7  C8  C9  C10 C11 C12 V1  V2  I1   T4   T5   T6");

            // A time past the shot's end is refused, not wrapped onto an early page.
            dialog.gotoText->ChangeValue("3277 ms");
            ClickButton(&dialog, "Go To");
            EXPECT_EQ(dialog.indexText->GetLabel(), "2001");
            ASSERT_EQ(ui->shown.size(), 1u);
            EXPECT_EQ(ui->shown[0].text, "Not in range");
        },
        true);
}

TEST_F(ShotDetailGuiTest, DumpDialogPagesByKeysUnlessTheGoToFieldHasTheFocus) {
    CDumpShot dialog;
    dialog.record = &document->test;
    guitest::RunModal(
        dialog,
        [&] {
            struct Step {
                wxWindow* source;
                int key;
                const char* index;  // shown afterwards
            };
            // Page keys move the page when they come from the list or the dialog. End shows 19990
            // because End sets first to 19989. Home and PageUp from the Go To field change
            // nothing, and Home from the dialog returns to index 1.
            const Step steps[] = {
                {dialog.sampleList, WXK_PAGEDOWN, "11"}, {dialog.sampleList, WXK_PAGEDOWN, "21"},
                {&dialog, WXK_PAGEUP, "11"},            {dialog.sampleList, WXK_END, "19990"},
                {dialog.gotoText, WXK_HOME, "19990"},   {dialog.gotoText, WXK_PAGEUP, "19990"},
                {&dialog, WXK_HOME, "1"},
            };
            for (const Step& step : steps) {
                // Each key passes through the dialog's hook, and the index label is checked after
                // every step.
                PressKey(&dialog, step.source, step.key);
                EXPECT_EQ(dialog.indexText->GetLabel(), step.index) << step.key;
            }
        },
        true);
}

}  // namespace
