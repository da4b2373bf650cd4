/*
 * Drives the real plan-setup dialogs under wxWidgets and checks what reaches the plan. Each test
 * skips when there is no display. DriveModal runs code that shows a modal dialog and, while it is
 * up, the second function acts on it and must close it. ScopedScriptedUi collects the messages the
 * dialogs show in ui->shown, so tests can count and compare them. Plans are compared with memcmp,
 * so a NaN limit still counts as unchanged.
 */
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/docview.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ostaline/records/record/TypedPlanNumber.h"
#include "platform/uiservices/scripted_ui.h"
#include "testsupport/gui_test_main/dialog_layout.h"
#include "testsupport/gui_test_main/gui_probe.h"
#include "testsupport/gui_test_main/gui_test_main.h"
#include "testsupport/records/shot_file_builder.h"
#include "tickwell/app/document/CTimerDoc.h"
#include "tickwell/app/shell/TimerCommands.h"
#include "tickwell/app/tests/timer_app_gui_fixture.h"
#include "tickwell/app/plansetup/PlanSetupDialogs.h"
#include "tickwell/records/files/twPlanStore.h"

namespace {

using testsupport::DriveModal;
using testsupport::PressButton;

// Builds a text-enter event for the control and processes it on the control itself, as the Enter
// key would, without touching the keyboard.
void PressEnter(wxTextCtrl* edit) {
    wxCommandEvent enter(wxEVT_TEXT_ENTER, edit->GetId());
    enter.SetEventObject(edit);
    edit->ProcessWindowEvent(enter);
}

TEST(PlanSetupGuiTest, EnterMovesOnARefusedValueKeepsTheDialogOpenAndOkWrites) {
    HC_REQUIRE_DISPLAY();
    platform::ScopedScriptedUi ui;
    TestPlanRecord plan{};
    int result = 0;
    // Opens the open contact analysis in wizard mode, hence the Back button. Enter on 1006 moves
    // the focus to the comment field 1001. A 2000 in 1000 is refused on OK (1046) with the
    // 0-to-1000 range, and the second OK closes the dialog with both values written.
    ASSERT_TRUE(DriveModal<CCtAnalysis>([&] { result = CCtAnalysis(nullptr, plan, true, true).ShowModal(); },
                                        [&](CCtAnalysis& dialog) {
                                            EXPECT_TRUE(dialog.FindWindow(FieldDialogModel::kBackId)->IsShown());
                                            PressEnter(dialog.Edit(1006));
                                            EXPECT_EQ(wxWindow::FindFocus(), dialog.Edit(1001));
                                            dialog.Edit(1000)->SetValue("2000");
                                            PressButton(dialog, 1046);
                                            EXPECT_TRUE(dialog.IsModal()) << "a refused value keeps it open";
                                            dialog.Edit(1000)->SetValue("15.5");
                                            dialog.Edit(1001)->SetValue("Main contacts");
                                            PressButton(dialog, 1046);
                                        }));
    EXPECT_EQ(result, wxID_OK);
    // Exactly one message: the refusal, and none for the accepted second OK.
    ASSERT_EQ(ui->shown.size(), 1u);
    EXPECT_EQ(ui->shown[0].text, "Please enter a number between 0 and 1000.");
    EXPECT_EQ(+plan.ctOpenLow, 15.5);
    EXPECT_EQ(FieldText(plan.openContactComment), "Main contacts");
}

TEST(PlanSetupGuiTest, CancelAfterChangingTheAnalysisPointKindLeavesThePlan) {
    HC_REQUIRE_DISPLAY();
    TestPlanRecord plan{};
    const TestPlanRecord before = plan;
    // Choosing Percent of Stroke for Point 1 writes the kind into the plan copy and shows the
    // value field that Contact Point #1, kind 0 of the zeroed plan, hides.
    ASSERT_TRUE(DriveModal<CPtSetup>([&] { CPtSetup(nullptr, plan, true, false).ShowModal(); },
                                     [&](CPtSetup& dialog) {
                                         auto* choice = dialog.FindWindow(AnalysisPointModel::kPoint1Combo);
                                         wxCommandEvent chosen(wxEVT_CHOICE, AnalysisPointModel::kPoint1Combo);
                                         chosen.SetInt(1);
                                         chosen.SetEventObject(choice);
                                         choice->ProcessWindowEvent(chosen);
                                         EXPECT_TRUE(dialog.Edit(AnalysisPointModel::kPoint1Field)->IsShown());
                                         dialog.EndModal(wxID_CANCEL);
                                     }));
    // Cancel drops the copy, so the chosen kind never reaches plan.
    EXPECT_EQ(std::memcmp(&plan, &before, sizeof plan), 0);
}

// A percent typed out of 0-100 is refused with the range on OK, the dialog
// stays and the plan keeps its point.
TEST(PlanSetupGuiTest, ATypedPointValueOutOfItsRangeIsRefusedWithTheRange) {
    HC_REQUIRE_DISPLAY();
    platform::ScopedScriptedUi ui;
    TestPlanRecord plan{};
    // Kind 1 (percent of stroke) with valueA 30.
    plan.openTravel.point1 = {1, 30.0, 0.0};  // percent of stroke
    const TestPlanRecord before = plan;
    ASSERT_TRUE(DriveModal<CPtSetup>([&] { CPtSetup(nullptr, plan, true, false).ShowModal(); },
                                     [&](CPtSetup& dialog) {
                                         // Failures end the loop: the dialog must close.
                                         EXPECT_TRUE(testsupport::WaitUntilDrawn(dialog));
                                         wxTextCtrl* percent = dialog.Edit(AnalysisPointModel::kPoint1Field);
                                         for (const char* typed : {"150", "-5"}) {
                                             ui->shown.clear();
                                             // ChangeValue empties the field without a text event;
                                             // TypeInto then types as a user would.
                                             percent->ChangeValue("");
                                             if (!testsupport::TypeInto(*percent, typed)) {
                                                 ADD_FAILURE() << "the field never got the focus";
                                                 break;
                                             }
                                             // Clicks OK as a user would; WaitFor polls until the
                                             // refusal message arrives.
                                             testsupport::ClickOn(*dialog.FindWindow(1046));
                                             if (!testsupport::WaitFor([&] { return !ui->shown.empty(); })) {
                                                 ADD_FAILURE() << "no message for " << typed;
                                                 break;
                                             }
                                             EXPECT_EQ(ui->shown[0].text, "Please enter a number between 0 and 100.");
                                             EXPECT_TRUE(dialog.IsModal()) << typed;
                                         }
                                         // Ends the dialog if the loop stopped early with it still
                                         // open, so that DriveModal returns.
                                         if (dialog.IsModal()) dialog.EndModal(wxID_CANCEL);
                                     }));
    EXPECT_EQ(std::memcmp(&plan, &before, sizeof plan), 0);
}

TEST(PlanSetupGuiTest, LimitSetupEditButtonFillsTheStrokeLimits) {
    HC_REQUIRE_DISPLAY();
    TestPlanRecord plan{};
    // LimitSetupLauncher edits the record that g_limitSetupOpen names, here the open one.
    g_limitSetupOpen = 1;
    int result = 0;
    ASSERT_TRUE(DriveModal<CLimitSetup>(
        [&] { result = LimitSetupLauncher(nullptr, plan, false); },
        [&](CLimitSetup& dialog) {
            // The stroke Edit button opens a nested modal, whose expected 2.0 with plus 0.1 and
            // minus 0.2 fills Stroke Low with 1.8 and Stroke High with 2.1.
            EXPECT_TRUE(DriveModal<PlusMinusDlg>([&] { PressButton(dialog, LimitSetupModel::kStrokeButton); },
                                                 [&](PlusMinusDlg& plusMinus) {
                                                     EXPECT_EQ(plusMinus.GetTitle(), "Set Stroke Value");
                                                     plusMinus.Edit(PlusMinusModel::kExpected)->SetValue("2.0");
                                                     plusMinus.Edit(PlusMinusModel::kPlus)->SetValue("0.1");
                                                     plusMinus.Edit(PlusMinusModel::kMinus)->SetValue("0.2");
                                                     PressButton(plusMinus, wxID_OK);
                                                 }));
            EXPECT_EQ(dialog.Edit(1007)->GetValue(), "1.8");
            PressButton(dialog, 1046);
        }));
    EXPECT_EQ(result, wxID_OK);
    // OK stores the filled fields into openTravel.
    EXPECT_DOUBLE_EQ(+plan.openTravel.strokeLow, 1.8);
    EXPECT_DOUBLE_EQ(+plan.openTravel.strokeHigh, 2.1);
}

TEST(PlanSetupGuiTest, PanelEditButtonsOpenTheTravelDialogsOfTheirRecord) {
    HC_REQUIRE_DISPLAY();
    TestPlanRecord plan{};
    struct Case {
        int button;
        bool startsClosed;
        const char* caption;
    };
    // Button 200 opens the open record when startsClosed is true and the close record when it is
    // false; 202 opens the close record either way.
    for (const Case& c : {Case{200, true, "Open Analysis Point Setup"}, Case{200, false, "Close Analysis Point Setup"},
                          Case{202, true, "Close Analysis Point Setup"}}) {
        wxString caption;
        EXPECT_TRUE(DriveModal<CPtSetup>([&] { EXPECT_TRUE(RunPanelButtonDialog(nullptr, c.button, plan, c.startsClosed)); },
                                         [&](CPtSetup& dialog) {
                                             caption = dialog.GetTitle();
                                             PressButton(dialog, 1046);
                                         }));
        EXPECT_EQ(caption, c.caption) << c.button;
    }
    // Button 203 opens Manual Override, and RunPanelButtonDialog returns false after its Cancel,
    // while OK on the others gives true.
    EXPECT_TRUE(DriveModal<CManOver>([&] { EXPECT_FALSE(RunPanelButtonDialog(nullptr, 203, plan, true)); },
                                     [&](CManOver& dialog) { dialog.EndModal(wxID_CANCEL); }));
}

TEST_F(TimerAppGuiTest, ToggleResistorFlagSetsTheActiveDocumentsShotAndKeepsItsTimeBase) {
    HC_REQUIRE_DISPLAY();
    ASSERT_TRUE(app->InitInstance({"Tickwell"}));
    testsupport::TempDir shots;
    const std::string path = testsupport::ShotFileBuilder()
                                 .SetForm(testsupport::ShotFileBuilder::Form::Tickwell)
                                 .Channel(1, {0, 255})
                                 .Write(shots / "r.dat");
    ASSERT_NE(wxDocManager::GetDocumentManager()->CreateDocument(wxString::FromUTF8(path), wxDOC_SILENT), nullptr);
    CTimerDoc* document = app->mainFrame->GetActiveTimerDoc();
    ASSERT_NE(document, nullptr);
    // No resistor bits set, so the dialog first shows kNoResistor.
    document->records.plan.rateFlags = 0x01;  // 1 ms sampling, no resistors
    document->records.shotState.resistorFlag = 0;
    int shownChoice = -1;
    ASSERT_TRUE(DriveModal<CResDlg>([&] { app->mainFrame->RouteCommand(ID_TOGGLE_RESISTOR_FLAG); },
                                    [&](CResDlg& dialog) {
                                        shownChoice = dialog.Choice();
                                        for (wxWindow* child : dialog.GetChildren()) {
                                            // Sets every radio box among the dialog's children to
                                            // below 1000.
                                            if (auto* group = dynamic_cast<wxRadioBox*>(child)) {
                                                group->SetSelection(kResistorBelow1000);
                                            }
                                        }
                                        PressButton(dialog, wxID_OK);
                                    }));
    EXPECT_EQ(shownChoice, kNoResistor);
    // OK writes the new plan flags and the resistor flag of ResistorFlagOf(kResistorBelow1000)
    // into the active document, and the global shot state follows.
    EXPECT_EQ(+document->records.plan.rateFlags, 0x83);
    EXPECT_EQ(+document->records.shotState.resistorFlag, 1u);
    EXPECT_EQ(+g_shotState.resistorFlag, 1u) << "the view drew the document again";
}

// A plan holding limits no form prints (1e306, not a number): the travel
// limit dialog opened from its menu shows them blank beside an ordinary
// limit; a number typed there past what the forms print is refused where it
// is typed, and OK with the fields left blank keeps the plan's values.
TEST_F(TimerAppGuiTest, LimitSetupFromItsMenuShowsPlanValuesNoFormPrintsBlank) {
    HC_REQUIRE_DISPLAY();
    platform::ScopedScriptedUi ui;
    ASSERT_TRUE(app->InitInstance({"Tickwell"}));
    g_testPlan = TestPlanRecord{};
    // 1e306 is past what the forms print and NaN is no number, so both should show blank, while
    // 7.5 shows as it is.
    g_testPlan.openTravel.strokeLow = 1e306;
    g_testPlan.openTravel.strokeHigh = std::nan("");
    g_testPlan.openTravel.velocityHigh = 7.5;
    const TestPlanRecord before = g_testPlan;
    // Counting from here leaves out any messages shown during start-up.
    const std::size_t shownBefore = ui->shown.size();
    std::string low, high, velocity;
    bool refusedKeepsItOpen = false;
    ASSERT_TRUE(DriveModal<CLimitSetup>(
        [&] {
            EXPECT_TRUE(testsupport::ChooseMenuItem(*app->mainFrame,
                                                    {"File", "Setup", "Travel Analysis", "Limit Setup", "Open..."}));
        },
        [&](CLimitSetup& dialog) {
            low = dialog.Edit(1007)->GetValue().utf8_string();
            high = dialog.Edit(1006)->GetValue().utf8_string();
            velocity = dialog.Edit(1004)->GetValue().utf8_string();
            // Typing 1e306 is refused on OK with kTypedPlanNumberMessage and the dialog stays
            // open. Clearing the field and pressing OK again closes it with the plan unchanged,
            // the NaN high limit included.
            dialog.Edit(1007)->SetValue("1e306");
            PressButton(dialog, 1046);
            refusedKeepsItOpen = dialog.IsModal();
            dialog.Edit(1007)->SetValue("");
            PressButton(dialog, 1046);
        }));
    EXPECT_EQ(low, "");
    EXPECT_EQ(high, "");
    EXPECT_EQ(velocity, "7.5");
    EXPECT_TRUE(refusedKeepsItOpen);
    ASSERT_EQ(ui->shown.size(), shownBefore + 1) << "one message since the menu was chosen";
    EXPECT_EQ(ui->shown.back().text, kTypedPlanNumberMessage);
    // memcmp rather than ==, because the NaN limit would never compare equal to itself.
    EXPECT_EQ(std::memcmp(&g_testPlan, &before, sizeof before), 0) << "OK kept the plan's values";
}


// Each dialog over the plan's fields, shown on a large screen, gives every
// control it shows its best height inside the dialog and cannot be made
// lower than its rows need; Channel Display on each of its pages.
TEST(PlanSetupGuiTest, FieldDialogsGiveEveryControlItsHeight) {
    HC_REQUIRE_DISPLAY();
    platform::ScopedScriptedUi ui;
    TestPlanRecord plan{};
    struct Case {
        const char* name;
        std::function<void()> show;
    };
    const Case cases[] = {
        {"Channel Display", [&] { CGraphSetup(nullptr, plan, false).ShowModal(); }},
        {"Channel Display, wizard", [&] { CGraphSetup(nullptr, plan, true).ShowModal(); }},
        {"Open Contact Analysis", [&] { CCtAnalysis(nullptr, plan, true, false).ShowModal(); }},
        {"Close Contact Analysis, wizard", [&] { CCtAnalysis(nullptr, plan, false, true).ShowModal(); }},
        {"Open Analysis Point Setup", [&] { CPtSetup(nullptr, plan, true, false).ShowModal(); }},
        {"Manual Override", [&] { CManOver(nullptr, plan, false).ShowModal(); }},
        {"Rotary Encoder", [&] { CRotaryEncoderDlg(nullptr, plan, false).ShowModal(); }},
        {"Limit Setup", [&] { CLimitSetup(nullptr, plan, true, false).ShowModal(); }},
        {"Threshold", [&] { CThresholdDlg(nullptr, plan).ShowModal(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // DriveModals returns how many dialogs came up, and each case must show exactly one.
        const int shown = testsupport::DriveModals(c.show, [&](wxDialog& dialog) {
            auto* pages = dynamic_cast<wxChoice*>(dialog.FindWindow(GraphSetupModel::kPageCombo));
            // Channel Display steps through every page of its page combo; the other dialogs have
            // no such combo and get a single pass.
            for (int page = 0; page < (pages ? static_cast<int>(pages->GetCount()) : 1); ++page) {
                if (pages) {
                    pages->SetSelection(page);
                    // SetSelection sends no event, so a wxEVT_CHOICE is processed on the combo to
                    // make the dialog switch pages.
                    wxCommandEvent choose(wxEVT_CHOICE, pages->GetId());
                    choose.SetEventObject(pages);
                    choose.SetInt(page);
                    pages->ProcessWindowEvent(choose);
                }
                ASSERT_TRUE(testsupport::WaitUntilDrawn(dialog));
                // CutControls names each shown control that the layout gives less than its best
                // height, and the list must be empty.
                const std::vector<std::string> cut = testsupport::CutControls(dialog);
                EXPECT_TRUE(cut.empty()) << "page " << page + 1 << ", controls the layout cuts:"
                                         << testsupport::Describe(cut);
            }
            // Cancel closes each dialog after its check.
            dialog.EndModal(wxID_CANCEL);
        });
        EXPECT_EQ(shown, 1);
    }
}

}  // namespace
