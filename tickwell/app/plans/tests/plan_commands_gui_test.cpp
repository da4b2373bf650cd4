/*
 * Drives the program's plan commands through its real frame and dialogs. It covers saving a plan
 * without a document, choosing the plan folder, the graph colours, the create and modify wizards,
 * using a plan while a document is open, and copying plans from another folder. Each test starts
 * the application, clears the scripted UI's records and points g_setupFolder at a fresh temporary
 * folder. Modal dialogs are answered by callbacks passed to DriveModal or DriveModals, and message
 * boxes and prompts take their answers from the scripted UI's queues.
 */
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/docview.h>
#include <wx/clrpicker.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ostaline/colorsetup/dlgColorSetup.h"
#include "platform/uiservices/wx_ui_services.h"
#include "testsupport/gui_test_main/gui_probe.h"
#include "testsupport/gui_test_main/gui_test_main.h"
#include "tickwell/app/document/CTimerDoc.h"
#include "tickwell/app/plans/CPlansel.h"
#include "tickwell/app/plans/CShotDescrip.h"
#include "tickwell/app/plans/ShotDescription.h"
#include "tickwell/app/plansetup/PlanSetupDialogs.h"
#include "tickwell/app/shell/TimerCommands.h"
#include "tickwell/app/tests/timer_app_gui_fixture.h"
#include "tickwell/graph/twGraphPalette.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/helpers/twDesktop.h"
#include "tickwell/records/helpers/twStrings.h"
#include "tickwell/records/record/twGlobals.h"

namespace {

using platform::MsgAnswer;
using testsupport::DriveModal;
using testsupport::DriveModals;
using testsupport::PressButton;
using testsupport::PressLabelled;

// HOME names a fresh folder while the guard lives.
class ScopedHome {
public:
    // Keeps the previous HOME so the destructor can restore it, or unset it when there was none.
    ScopedHome() {
        if (const char* saved = std::getenv("HOME")) saved_ = saved;
        ::setenv("HOME", folder.path().c_str(), 1);
    }
    ~ScopedHome() {
        if (saved_) {
            ::setenv("HOME", saved_->c_str(), 1);
        } else {
            ::unsetenv("HOME");
        }
    }
    testsupport::TempDir folder;

private:
    // Empty when HOME was not set on entry.
    std::optional<std::string> saved_;
};

// The program's own dialogs answer the user while the guard lives, then the
// test's scripted ones again.
class ProgramUi {
public:
    // Makes the program's wx UI the global one. The scripted reference is kept only so the
    // destructor can restore it, which runs before program_ is destroyed, so the global never
    // points at a destroyed object.
    explicit ProgramUi(platform::ScriptedUi& scripted) : scripted_(scripted) { platform::SetUi(&program_); }
    ~ProgramUi() { platform::SetUi(&scripted_); }

private:
    platform::ScriptedUi& scripted_;
    platform::WxUiServices program_;
};

class PlanCommandsGuiTest : public TimerAppGuiTest {
protected:
    // The scripted record is cleared after startup so that only messages from the command under
    // test are counted. The plan list is freed so that no list cached from another folder is
    // offered.
    void Start() {
        ASSERT_TRUE(app->InitInstance({"Tickwell"}));
        ui->shown.clear();
        CopyField(g_setupFolder, plans.path().c_str(), sizeof g_setupFolder);
        FreePlanList();
    }
    void TearDown() override {
        FreePlanList();
        TimerAppGuiTest::TearDown();
    }
    // Index 0 is the first description field, Company in the dialog's tab order.
    static std::string Company(const TestPlanRecord& plan) { return ReadShotDescription(plan)[0]; }

    testsupport::TempDir plans;
};

TEST_F(PlanCommandsGuiTest, SaveTestPlanWithoutADocumentSavesUnderTheTypedName) {
    HC_REQUIRE_DISPLAY();
    Start();
    // The typed name is cut at its first dot and .SET is added, so "NEW.PLAN.txt" is saved as
    // NEW.SET.
    ui->promptAnswers = {"NEW.PLAN.txt"};
    EXPECT_TRUE(app->mainFrame->RouteCommand(ID_SAVE_TEST_PLAN));
    EXPECT_TRUE(std::filesystem::exists(plans / "NEW.SET"));
    EXPECT_EQ(g_planPath, plans / "NEW.SET");
    // The file holds exactly one whole plan record.
    EXPECT_EQ(std::filesystem::file_size(plans / "NEW.SET"), kTickwellPlanSize);
}

// "Select TestPlan Folder" takes a folder that fits the program's 259 bytes
// whole and refuses a longer one, naming the limit, with the folder in use
// kept; "ü" (two bytes) stands across the limit.
TEST_F(PlanCommandsGuiTest, SelectTestPlanFolderRefusesAFolderLongerThanItsField) {
    HC_REQUIRE_DISPLAY();
    Start();
    // The chosen folder is exactly length bytes long: the slash, length-3 'p' characters and the
    // two bytes of "ü". For example, 259 = 1 + 256 + 2, so 258 and 259 fit, and 260 to 262 are
    // refused.
    for (std::size_t length = 258; length <= 262; ++length) {
        SCOPED_TRACE(length);
        const std::string chosen = "/" + std::string(length - 3, 'p') + "\xC3\xBC";
        // Taken each round, so a refused folder must leave the one accepted last, the 259-byte
        // folder, in place.
        const std::string before = g_setupFolder;
        ui->shown.clear();
        ui->folderAnswers = {chosen};
        EXPECT_TRUE(app->mainFrame->RouteCommand(ID_SET_PLAN_FOLDER));  // no menu item sends it
        if (length <= 259) {
            EXPECT_EQ(std::string(g_setupFolder), chosen);
            EXPECT_TRUE(ui->shown.empty());
            continue;
        }
        EXPECT_EQ(std::string(g_setupFolder), before);
        ASSERT_EQ(ui->shown.size(), 1u);
        // The refusal message names the limit.
        EXPECT_NE(ui->shown[0].text.find("at most 259 bytes"), std::string::npos) << ui->shown[0].text;
    }
}

TEST_F(PlanCommandsGuiTest, GraphColorOkChangesOnlyTheColoursAndCancelNothing) {
    HC_REQUIRE_DISPLAY();
    Start();
    // A snapshot of the whole record, compared byte by byte after each run of the dialog.
    const TestPlanRecord before = g_testPlan;
    // Cancel after a button has been changed must leave the plan untouched.
    ASSERT_TRUE(DriveModal<dlgColorSetup>([&] { app->mainFrame->RouteCommand(ID_GRAPH_COLOR); },
                                          [](dlgColorSetup& dialog) {
                                              dialog.GetColorButton(2)->SetColour(wxColour(1, 2, 3));
                                              dialog.EndModal(wxID_CANCEL);
                                          }));
    EXPECT_EQ(std::memcmp(&g_testPlan, &before, sizeof before), 0);

    wxColour shownC1;
    ASSERT_TRUE(DriveModal<dlgColorSetup>([&] { app->mainFrame->RouteCommand(ID_GRAPH_COLOR); },
                                          [&](dlgColorSetup& dialog) {
                                              shownC1 = dialog.GetColorButton(0)->GetColour();
                                              dialog.GetColorButton(2)->SetColour(wxColour(1, 2, 3));
                                              PressButton(dialog, wxID_OK);
                                          }));
    // Button n shows slot n+1 of the plan: button 0 is checked against slot 1 here, and button 2
    // is stored in slot 3 below. Colours are kept with red in the low byte, so wxColour(1, 2, 3)
    // is stored as 0x030201.
    const std::uint32_t storedC1 = GetPaletteColor(static_cast<std::int16_t>(before.channelDisplay[1].colourIndex),
                                                   before.customColour[1]);
    EXPECT_EQ(shownC1, wxColour(storedC1 & 0xFF, (storedC1 >> 8) & 0xFF, (storedC1 >> 16) & 0xFF));
    EXPECT_EQ(g_testPlan.customColour[3], 0x030201u);
    EXPECT_EQ(g_testPlan.channelDisplay[3].colourIndex, 0xFFFF);
    // Apart from the colour table and the custom colours the plan is as it was.
    TestPlanRecord rest = g_testPlan;
    // The two arrays the dialog may change are copied back from before, so the memcmp checks every
    // other byte.
    std::memcpy(rest.channelDisplay, before.channelDisplay, sizeof rest.channelDisplay);
    std::memcpy(rest.customColour, before.customColour, sizeof rest.customColour);
    EXPECT_EQ(std::memcmp(&rest, &before, sizeof before), 0);
}

// Create Test Plan from its menu, the wizard finished with a Back on the way:
// the plan is saved under the name typed and opened, with nothing left to ask
// about; a cancelled name prompt asks before the plan is dropped, and No there
// asks for the name again.
TEST_F(PlanCommandsGuiTest, CreateSavesTheFinishedPlanOrAsksBeforeDroppingIt) {
    HC_REQUIRE_DISPLAY();
    Start();
    // Colours already custom, so that the colour page's OK stores what they were.
    {
        dlgColorSetup colours(app->mainFrame, &g_testPlan, TickwellColorLayout(),
                              [](const TestPlanRecord& p, int code) { return GetTraceColor(p, code, kTraceColour); });
        colours.ReadColorButtons();
    }
    // Taken after the block above, so before holds whatever the colour dialog left in g_testPlan.
    const TestPlanRecord before = g_testPlan;
    const std::string discard = "The new test plan is not saved. Discard it?";
    struct Case {
        const char* name;
        std::vector<std::optional<std::string>> names;  // the name prompt's answers, nullopt for Cancel
        std::vector<MsgAnswer> answers;                 // to the discard question
        bool saved;
    };
    const Case cases[] = {
        {"a name", {"WIZ"}, {}, true},
        {"Cancel, keep it, then a name", {std::nullopt, "WIZ"}, {MsgAnswer::No}, true},
        {"Cancel, drop it", {std::nullopt}, {MsgAnswer::Yes}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without WIZ.SET and with the same plan.
        std::filesystem::remove(plans / "WIZ.SET");
        g_testPlan = before;
        ui->shown.clear();
        ui->prompts.clear();
        ui->promptAnswers.assign(c.names.begin(), c.names.end());
        ui->answers.assign(c.answers.begin(), c.answers.end());
        std::vector<wxString> titles;
        bool backPressed = false;
        // DriveModals calls the callback for each dialog shown and returns how many were shown.
        const int shown = DriveModals(
            [&] { EXPECT_TRUE(testsupport::ChooseMenuItem(*app->mainFrame, {"Test-Plan", "Create Test Plan..."})); },
            [&](wxDialog& dialog) {
                titles.push_back(dialog.GetTitle());
                // The close travel limits, the eighth page.
                if (titles.size() == 8 && !backPressed) {
                    backPressed = true;
                    EXPECT_TRUE(PressLabelled(dialog, "Back"));
                    return;
                }
                EXPECT_TRUE(PressLabelled(dialog, "OK")) << dialog.GetTitle();
            });
        EXPECT_EQ(shown, 16) << "fourteen pages, the seventh and eighth twice";
        ASSERT_EQ(titles.size(), 16u);
        EXPECT_EQ(titles[6], titles[8]);
        EXPECT_EQ(titles[7], titles[9]);
        EXPECT_EQ(titles[0], "Shot Description");
        EXPECT_EQ(titles[14], "Color Setup");
        // Each Cancel answered No leads to another prompt, so the prompt count equals the number
        // of names the case supplies.
        EXPECT_EQ(ui->prompts.size(), c.names.size()) << "the name is asked for again after No";
        ASSERT_EQ(ui->shown.size(), c.answers.size());
        for (const auto& question : ui->shown) {
            EXPECT_EQ(question.text, discard);
            EXPECT_EQ(question.defaultAnswer, MsgAnswer::Yes);
        }
        ASSERT_EQ(std::filesystem::exists(plans / "WIZ.SET"), c.saved);
        CTimerDoc* document = app->mainFrame->GetActiveTimerDoc();
        if (!c.saved) {
            EXPECT_EQ(document, nullptr) << "nothing is opened";
            continue;
        }
        // The saved file is read back into g_testPlan, and its first kTickwellPlanSize bytes are
        // compared with before.
        ASSERT_EQ(LoadPlan(plans / "WIZ.SET"), 1);
        EXPECT_EQ(std::memcmp(&g_testPlan, &before, kTickwellPlanSize), 0) << "OK and Back changed no value";
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(document->Kind(), tickwell::DocKind::Plan);
        EXPECT_EQ(std::string(document->records.planPath), plans / "WIZ.SET");
        EXPECT_FALSE(document->IsModified()) << "the plan is saved: closing has nothing to ask";
        // Closing is forced, and the next check shows it raised no question.
        ASSERT_TRUE(wxDocManager::GetDocumentManager()->CloseDocuments(true));
        EXPECT_EQ(ui->shown.size(), c.answers.size()) << "closing asks nothing";
    }
}

TEST_F(PlanCommandsGuiTest, ModifySavesTheEditedPlanOverItsFile) {
    HC_REQUIRE_DISPLAY();
    Start();
    // Both files hold the same default plan, and EDIT sorts before OTHER as row 0.
    ResetTestPlan();
    ASSERT_EQ(SavePlan(plans / "EDIT.SET"), 1);
    ASSERT_EQ(SavePlan(plans / "OTHER.SET"), 1);
    // The first Yes saves the plan, and the second lets the save go over the existing file.
    ui->answers = {MsgAnswer::Yes, MsgAnswer::Yes};  // save it, over the existing plan
    int pages = 0;
    DriveModals([&] { app->mainFrame->RouteCommand(ID_MODIFY_TEST_PLAN); },
                [&](wxDialog& dialog) {
                    // The chooser arrives through the same callback. It returns before the count,
                    // so pages counts only wizard pages.
                    if (auto* chooser = dynamic_cast<CPlansel*>(&dialog)) {
                        EXPECT_EQ(chooser->List()->GetItemCount(), 2);
                        EXPECT_EQ(chooser->List()->GetItemText(0), "EDIT");
                        chooser->List()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                        PressButton(dialog, wxID_OK);
                        return;
                    }
                    if (++pages == 1) {
                        EXPECT_NE(app->mainFrame->GetActiveTimerDoc(), nullptr) << "the plan is open while it is edited";
                        auto* company = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(1009));
                        ASSERT_NE(company, nullptr);
                        company->SetValue("Edited Co");
                    }
                    PressLabelled(dialog, "OK");
                });
    // All 14 wizard pages are passed with OK and no Back.
    EXPECT_EQ(pages, 14);
    ASSERT_EQ(ui->shown.size(), 2u);
    EXPECT_EQ(ui->shown[0].text, "Save Test Plan ?");
    EXPECT_EQ(ui->shown[1].text, "Update Existing Plan ?");
    ASSERT_EQ(LoadPlan(plans / "EDIT.SET"), 1);
    EXPECT_EQ(Company(g_testPlan), "Edited Co");
    ASSERT_EQ(LoadPlan(plans / "OTHER.SET"), 1);
    // OTHER.SET keeps its empty company, so only the chosen file was written.
    EXPECT_EQ(Company(g_testPlan), "");
}

TEST_F(PlanCommandsGuiTest, UseTestPlanWithADocumentOpenKeepsItsFlagsAndAsksAboutTheDescription) {
    HC_REQUIRE_DISPLAY();
    Start();
    ResetTestPlan();
    ShotDescriptionTexts texts = ReadShotDescription(g_testPlan);
    texts[0] = "From File";
    WriteShotDescription(g_testPlan, texts);
    g_testPlan.rateFlags = 0x84;
    // The file carries a company of "From File" and rateFlags 0x84, both different from the
    // document's.
    ASSERT_EQ(SavePlan(plans / "USE.SET"), 1);
    for (MsgAnswer keep : {MsgAnswer::Yes, MsgAnswer::No}) {
        ResetTestPlan();
        texts[0] = "Shot Co";
        WriteShotDescription(g_testPlan, texts);
        g_testPlan.rateFlags = 0x41;
        ASSERT_NE(app->OpenPlanDocument(plans / "SHOT.SET"), nullptr);
        CTimerDoc* document = app->mainFrame->GetActiveTimerDoc();
        ASSERT_NE(document, nullptr);
        ui->answers = {keep};
        ASSERT_TRUE(DriveModal<CPlansel>([&] { app->mainFrame->RouteCommand(ID_USE_TEST_PLAN); },
                                         [](CPlansel& chooser) {
                                             chooser.List()->SetItemState(0, wxLIST_STATE_SELECTED,
                                                                          wxLIST_STATE_SELECTED);
                                             PressButton(chooser, wxID_OK);
                                         }));
        // Unary plus promotes the byte to int so that a failure prints a number. The document
        // keeps its 0x41 whatever the answer, and only the description follows the keep question.
        EXPECT_EQ(+document->records.plan.rateFlags, 0x41);
        EXPECT_EQ(Company(document->records.plan), keep == MsgAnswer::Yes ? "Shot Co" : "From File");
        EXPECT_EQ(ui->shown.back().text, "Keep existing shot description?");
        // Closing the document and deleting its views lets the next round open a fresh one.
        document->Close();
        document->DeleteAllViews();
    }
}

// The copy from another folder, once the floppy disk, proposes the user's
// home folder in the program's own prompt; OK there lists the plans found in
// it and copies those chosen into the setup folder.
TEST_F(PlanCommandsGuiTest, TheCopyFromFloppyCommandsProposeTheHomeFolder) {
    HC_REQUIRE_DISPLAY();
    Start();
    const ScopedHome home;
    ResetTestPlan();
    ASSERT_EQ(SavePlan(home.folder / "HOME1.SET"), 1);
    ASSERT_TRUE(app->mainFrame->RouteCommand(ID_FILE_NEW)) << "the Setup menu comes with a document";
    // From here on the program's own wx dialogs run, so the prompt appears as a wxTextEntryDialog
    // whose proposed value can be read. The scripted UI returns when the guard goes out of scope.
    const ProgramUi programUi(*ui);

    std::vector<std::string> proposed;
    DriveModals([&] { EXPECT_TRUE(testsupport::ChooseMenuItem(*app->mainFrame, {"Setup", "Copy Test Plan From Floppy..."})); },
                [&](wxDialog& dialog) {
                    // OK accepts the proposed folder unchanged.
                    if (auto* prompt = dynamic_cast<wxTextEntryDialog*>(&dialog)) {
                        proposed.push_back(std::string(prompt->GetValue().utf8_str()));
                        PressButton(dialog, wxID_OK);
                    } else if (auto* chooser = dynamic_cast<CPlansel*>(&dialog)) {
                        EXPECT_EQ(chooser->List()->GetItemText(0), "HOME1");
                        chooser->List()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                        PressButton(dialog, wxID_OK);
                    } else {
                        ADD_FAILURE() << dialog.GetTitle();
                        dialog.EndModal(wxID_CANCEL);
                    }
                });
    // The shots' copy has no menu item; its prompt is cancelled.
    EXPECT_TRUE(DriveModal<wxTextEntryDialog>([&] { app->mainFrame->RouteCommand(ID_COPY_SHOTS_FROM_FLOPPY); },
                                              [&](wxTextEntryDialog& prompt) {
                                                  proposed.push_back(std::string(prompt.GetValue().utf8_str()));
                                                  PressButton(prompt, wxID_CANCEL);
                                              }));
    // Both prompts proposed the home folder set by ScopedHome.
    EXPECT_EQ(proposed, (std::vector<std::string>{home.folder.path(), home.folder.path()}));
    EXPECT_TRUE(std::filesystem::exists(plans / "HOME1.SET"));
}

}  // namespace
