/*
 * Probes, through the real windows, what every ribbon command does with a plan-form edit that is
 * on screen but not yet stored. For each edit kind and each arrangement of one or two open shots,
 * every command is clicked once per answer (Cancel, No, Yes). Each row writes fresh shot files,
 * opens them, makes the edit, switches to the active tab and snapshots the folder. It then clicks
 * the command while a polling timer answers any modal dialog, snapshots again and checks the
 * written files, the form and the modified mark. Rows share the app, the folder and the ui answer
 * recorder, and each row ends by closing every document.
 */
#include "ostaline/app/document/tests/osta_doc_gui_fixture.h"
#include "ostaline/records/reports/ostaTest.h"
#include "platform/chart/chart_print.h"
#include "testsupport/records/plan_builder.h"

#include <wx/aui/auibook.h>

#include <map>
#include <optional>

namespace {

// Probes as a user would try them: an edit left typed in a shot's plan form
// (a text, a number, a list, a check, or a number the form refuses), in the
// active document or in the other of two, and then every command of the
// ribbon clicked, its questions answered Cancel, No or Yes and its dialogs
// cancelled or answered OK. Afterwards the form still shows the edit, every
// file written holds it (a refused value writes nothing), the saved shot's
// Pdf/ reports are byte-identical unless the shot was saved, and a cancelled
// command keeps the document's mark.

// Kinds of edit, and the plan's state after each.
enum class EditKind { Text, Number, List, Check, RefusedNumber };

// The name labels the test and trace, the id finds the form control through ShownPlanField, and
// the kind chooses both how the edit is made and how a stored plan is checked for it.
struct EditSpec {
    const char* name;
    EditKind kind;
    int id;
};

// The first test parameter indexes this table. Two entries use the same field id: one types a
// number the form accepts, the other a comma form it refuses.
const EditSpec kEdits[] = {
    {"Company", EditKind::Text, 4049},
    {"ContactLowOpen", EditKind::Number, 4065},
    {"ResistorList", EditKind::List, 4344},
    {"PassFail", EditKind::Check, 4360},
    {"ContactLowOpenRefused", EditKind::RefusedNumber, 4065},
};

// Where the edit stands and from which window the command is given.
enum class Arrangement { OneDocument, EditSecondCommandFirst, EditFirstCommandSecond };

// The resistor list's range bits of the plan's rate flags, by list item.
constexpr std::uint8_t kRangeBits[] = {0x84, 0x80, 0x82, 0x00};
// The List edit's check masks the plan's rate flags with this and compares the result with the
// kRangeBits entry for the chosen list item, so other flag bits are ignored.
constexpr std::uint8_t kRangeMask = 0x86;

// A print sink that records each job and cancels it.
class RecordingPrinter final : public platform::chart::PrintSink {
public:
    // Installed only for the lifetime of the object. The test creates it inside the block around
    // the click, so jobs sent then are counted and answered Cancelled instead of reaching a
    // printer.
    RecordingPrinter() { platform::chart::SetPrintSink(this); }
    ~RecordingPrinter() override { platform::chart::SetPrintSink(nullptr); }
    int jobs = 0;

protected:
    platform::chart::PrintOutcome PrintJob(wxWindow*, wxPrintout&, bool, const wxPrintData&) override {
        ++jobs;
        return platform::chart::PrintOutcome::Cancelled;
    }
};

// Every file below the folder and its bytes.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& root) {
    // Keys are full path strings, and whole file contents are read, so a before/after comparison
    // finds every created or rewritten file, including in subfolders.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files[entry.path().string()] = testsupport::ReadFile(entry.path().string());
    return files;
}

// Parameters are an index into kEdits and an Arrangement; each of the 15 combinations runs as one
// test.
class ScreenEditsProbe : public OstaDocGuiTest,
                         public testing::WithParamInterface<std::tuple<int, Arrangement>> {
protected:
    // Every button of the ribbon's pages, by page, as the ribbon shows them;
    // the buttons that open a menu of their own are left out.
    std::vector<std::pair<std::size_t, int>> RibbonCommands() {
        // The seen set keeps each id once, on the first page where it appears, even when several
        // bars show the same id.
        std::vector<std::pair<std::size_t, int>> commands;
        std::set<int> seen;
        wxRibbonBar* ribbon = app->mainFrame->GetRibbonBar();
        for (std::size_t page = 0; page < ribbon->GetPageCount(); ++page) {
            for (wxRibbonButtonBar* bar : AllBars(ribbon->GetPage(page))) {
                for (std::size_t i = 0; i < bar->GetButtonCount(); ++i) {
                    const int id = bar->GetItemId(bar->GetItem(i));
                    // Buttons that open a menu of their own wait for a choice
                    // there; the instrument's transfers wait for an instrument;
                    // the other maker's import opens the toolkit's own file chooser.
                    if (id == ID_FILE_MRU_MENU || id == ID_VIEW_APPLOOK_MENU || id == ID_FILE_PRINT ||
                        id == ID_TESTPLAN_DOWNLOAD || id == ID_TESTPLAN_UPLOAD || id == ID_TEST_DOWNLOAD ||
                        id == ID_DOBLE_IMPORT)
                        continue;
                    if (seen.insert(id).second) commands.emplace_back(page, id);
                }
            }
        }
        return commands;
    }
    // Depth-first over the window tree, the window itself included, so bars nested inside panels
    // are found.
    static std::vector<wxRibbonButtonBar*> AllBars(wxWindow* window) {
        std::vector<wxRibbonButtonBar*> bars;
        if (auto* bar = dynamic_cast<wxRibbonButtonBar*>(window)) bars.push_back(bar);
        for (wxWindow* child : window->GetChildren())
            for (wxRibbonButtonBar* found : AllBars(child)) bars.push_back(found);
        return bars;
    }

    // The pass/fail check is set here so the Check edit, which clicks it off, differs from what
    // the file holds.
    std::string NewShot(const std::string& name) {
        return ShotFileBuilder()
            .Type(1)
            .Plan(PlanBuilder().Model("FIXTURE-7").PassFailCheck(1))
            .Channel(1, ContactTrace(400, {100}))
            .Write(folder / name);
    }

    // Clearing the modified mark first lets Close proceed without a save question, so a row's
    // teardown opens no dialog.
    void CloseEverything() {
        for (wxDocument* open : wxDocManager::GetDocumentManager()->GetDocumentsVector()) {
            open->Modify(false);
            open->Close();
            open->DeleteAllViews();
        }
    }
};

TEST_P(ScreenEditsProbe, EveryRibbonCommandSeesTheEditOnScreen) {
    const EditSpec& edit = kEdits[std::get<0>(GetParam())];
    const Arrangement arrangement = std::get<1>(GetParam());
    // The wait makes sure the wider frame has taken effect before buttons are looked up and
    // clicked.
    app->mainFrame->SetSize(1600, 1000);
    ASSERT_TRUE(testsupport::WaitFor([&] { return app->mainFrame->GetSize().x == 1600; }));
    // The plan that the browser dialog picks for Open and Import; it stays in the folder for the
    // whole test.
    const std::string otherPlan = PlanBuilder().Model("OTHER").WriteSet(folder / "other.set");
    const std::vector<std::pair<std::size_t, int>> commands = RibbonCommands();
    // A guard that the ribbon was actually enumerated before any rows run.
    ASSERT_GT(commands.size(), 20u);
    using A = platform::MsgAnswer;
    int n = 0;
    for (const auto& [page, command] : commands) {
        bool asks = true;  // whether the command asked anything when cancelled
        for (A answer : {A::Cancel, A::No, A::Yes}) {
            if (!asks) break;  // No and Yes would run it the same way
            SCOPED_TRACE(std::string(edit.name) + " / command " + std::to_string(command) + " / answer " +
                         (answer == A::Cancel ? "Cancel" : answer == A::No ? "No" : "Yes"));
            // Exit in an earlier row destroyed the program; TearDown and SetUp build a new one and
            // restore the width.
            if (!app || !app->mainFrame) {
                TearDown();
                SetUp();
                app->mainFrame->SetSize(1600, 1000);
            }
            // The row number makes each row's files unique, for example first7.dat, since earlier
            // rows' files stay in the folder.
            const int row = ++n;
            std::vector<std::string> paths = {NewShot("first" + std::to_string(row) + ".dat")};
            if (arrangement != Arrangement::OneDocument) paths.push_back(NewShot("second" + std::to_string(row) + ".dat"));
            std::vector<OstaDoc*> docs;
            for (const std::string& path : paths) {
                docs.push_back(Open(path));
                ASSERT_NE(docs.back(), nullptr);
            }
            // For example, EditSecondCommandFirst gives edited 1 and active 0,
            // EditFirstCommandSecond gives edited 0 and active 1, and OneDocument gives 0 for
            // both.
            const std::size_t edited = arrangement == Arrangement::EditSecondCommandFirst ? 1 : 0;
            const std::size_t active = arrangement == Arrangement::EditFirstCommandSecond ? 1 : 0;
            OstaDoc* document = docs[edited];
            wxAuiNotebook* tabs = app->mainFrame->GetNotebook();
            // The edited shot's tab must be current so its plan form is shown when the field is
            // looked up.
            tabs->SetSelection(static_cast<std::size_t>(tabs->GetPageIndex(document->GetChildFrame())));
            wxWindow* field = ShownPlanField(document, edit.id);
            ASSERT_NE(field, nullptr);

            // The edit, made with the keyboard and the mouse.
            std::function<bool()> shows;
            std::function<bool(const TestPlanRecord&)> holds;
            switch (edit.kind) {
                case EditKind::Text:
                case EditKind::Number:
                case EditKind::RefusedNumber: {
                    const char* typed = edit.kind == EditKind::Text     ? "FORMCO"
                                        : edit.kind == EditKind::Number ? "1.50"
                                                                        : "1,5";
                    auto* text = dynamic_cast<wxTextCtrl*>(field);
                    ASSERT_NE(text, nullptr);
                    // ChangeValue empties the control without a change event, so the typed text
                    // alone becomes its value.
                    text->ChangeValue("");
                    ASSERT_TRUE(testsupport::TypeInto(*field, typed));
                    shows = [text, typed] { return text->GetValue() == typed; };
                    // Number and RefusedNumber share the 1.5 check; for the refused text it is the
                    // value that must never reach a file.
                    if (edit.kind == EditKind::Text)
                        holds = [](const TestPlanRecord& plan) { return FieldText(plan.company) == "FORMCO"; };
                    else
                        holds = [](const TestPlanRecord& plan) { return plan.ctOpenLow == 1.5; };
                    break;
                }
                case EditKind::List: {
                    auto* list = dynamic_cast<wxChoice*>(field);
                    ASSERT_NE(list, nullptr);
                    const int before = list->GetSelection();
                    // Moves one item down, or up from the last item; for example, selection 3 of 4
                    // items gives chosen 2 and the Up key.
                    const int chosen = before + 1 < static_cast<int>(list->GetCount()) ? before + 1 : before - 1;
                    // The simulated key goes to the focused window, so focus must reach the list
                    // first.
                    list->SetFocus();
                    ASSERT_TRUE(testsupport::WaitFor([&] { return wxWindow::FindFocus() == list; }));
                    wxUIActionSimulator().Char(chosen > before ? WXK_DOWN : WXK_UP);
                    ASSERT_TRUE(testsupport::WaitFor([&] { return list->GetSelection() == chosen; }))
                        << "the list key did not move the list";
                    shows = [list, chosen] { return list->GetSelection() == chosen; };
                    holds = [chosen](const TestPlanRecord& plan) {
                        return (plan.rateFlags & kRangeMask) == kRangeBits[chosen];
                    };
                    break;
                }
                case EditKind::Check: {
                    auto* box = dynamic_cast<wxCheckBox*>(field);
                    ASSERT_NE(box, nullptr);
                    // One click toggles the box; NewShot set the check, so the expected state is
                    // unchecked and a stored 0.
                    testsupport::ClickOn(*field);
                    shows = [box] { return !box->GetValue(); };
                    holds = [](const TestPlanRecord& plan) { return plan.passFailCheck == 0; };
                    break;
                }
            }
            ASSERT_TRUE(testsupport::WaitFor(shows)) << "the edit is on screen";
            // The document's plan must still differ, proving the edit lives only in the control
            // when the command runs.
            ASSERT_FALSE(holds(document->test.plan)) << "typed, not yet stored";
            const bool refused = edit.kind == EditKind::RefusedNumber;

            tabs->SetSelection(static_cast<std::size_t>(tabs->GetPageIndex(docs[active]->GetChildFrame())));
            ASSERT_TRUE(testsupport::WaitFor([&] { return tabs->GetCurrentPage() == docs[active]->GetChildFrame(); }));
            // Idle processing runs the update handlers, so IsEnabled sees the enabled state for
            // the new active tab.
            wxTheApp->ProcessIdle();
            // A disabled button behaves the same for every answer, so the row is closed and the
            // remaining answers skipped.
            if (!IsEnabled(command)) {
                CloseEverything();
                break;  // the same for every answer
            }
            const std::map<std::string, std::string> before = Snapshot(folder.path());
            // Weak references become null if the command destroys the main frame (Exit) or the
            // edited shot's window.
            wxWeakRef<wxWindow> frame(app->mainFrame);
            wxWeakRef<wxWindow> child(document->GetChildFrame());
            std::set<std::string> dialogs;
            {
                RecordingPrinter printer;
                ui->shown.clear();
                ui->answers.clear();
                ui->defaultAnswer = answer;
                int chosen = 0;
                wxTimer poll;
                // Every 20 ms it handles the first modal dialog found other than the progress
                // dialog, records its class and title, and re-arms itself as a one-shot, so nested
                // dialogs are met one per tick.
                poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
                    for (wxWindow* window : wxTopLevelWindows) {
                        auto* dialog = dynamic_cast<wxDialog*>(window);
                        if (!dialog || !dialog->IsModal() || dynamic_cast<dlgHCWorking*>(dialog)) continue;
                        dialogs.insert(wxString(dialog->GetClassInfo()->GetClassName()).utf8_string() + " " +
                                       dialog->GetTitle().utf8_string());
                        // With Cancel every dialog is cancelled, whatever its kind.
                        if (answer == A::Cancel) {
                            dialog->EndModal(wxID_CANCEL);
                        } else if (auto* browser = dynamic_cast<dlgHCOpenTest*>(dialog)) {
                            // Open and Import pick the prepared plan; any other browser gets a
                            // fresh name numbered by row and by count of browsers in the row, for
                            // example chosen4_2.dat.
                            const bool opens = command == ID_TESTPLAN_IMPORT || command == ID_TESTPLAN_OPEN;
                            browser->chosenPath =
                                opens ? otherPlan
                                      : (folder / ("chosen" + std::to_string(row) + "_" + std::to_string(++chosen) +
                                                   (command == ID_TESTPLAN_EXPORT ? ".set" : ".dat")));
                            dialog->EndModal(wxID_OK);
                        } else if (auto* place = dynamic_cast<dlgExportTestPlanChoose*>(dialog)) {
                            place->choice = dlgExportTestPlanChoose::kFileSystem;
                            dialog->EndModal(wxID_OK);
                        } else if (dynamic_cast<dlgColorSetup*>(dialog) || dynamic_cast<dlgChannelSetup*>(dialog) ||
                                   dynamic_cast<dlgImportTestPlanOptions*>(dialog)) {
                            // Pressing OK runs the dialog's own OK handling; EndModal follows only
                            // if that left it open.
                            testsupport::PressButton(*dialog, wxID_OK);
                            if (dialog->IsModal()) dialog->EndModal(wxID_OK);
                        } else {
                            dialog->EndModal(wxID_CANCEL);
                        }
                        break;
                    }
                    poll.StartOnce(20);
                });
                poll.StartOnce(20);
                // The click returns only after the command's nested dialogs are gone, which the
                // timer ensures by answering them.
                const bool clicked = ClickRibbonButton(command, page);
                poll.Stop();
                ui->defaultAnswer = A::Ok;
                EXPECT_TRUE(clicked) << "the button was not clicked";
            }
            // If nothing was asked under Cancel, No and Yes would run the command identically and
            // are skipped.
            asks = !dialogs.empty() || !ui->shown.empty();
            std::string seen;
            for (const std::string& dialog : dialogs) seen += "[" + dialog + "] ";
            for (const auto& shown : ui->shown) seen += "{" + shown.text + "} ";
            SCOPED_TRACE("shown: " + seen);

            if (!frame) {
                // The program ended (Exit answered): each shot file holds the
                // edit only when it was written.
                app->mainFrame = nullptr;
                EXPECT_NE(answer, A::Cancel);
                const std::string after = testsupport::ReadFile(paths[edited]);
                if (after != before.at(paths[edited])) {
                    auto reloaded = std::make_unique<ostaTest>();
                    ASSERT_TRUE(reloaded->Load(paths[edited]));
                    EXPECT_FALSE(refused) << "a refused value let the shot be written";
                    EXPECT_TRUE(holds(reloaded->plan)) << "the shot written at exit holds the edit";
                }
                // No drops the edit, the refused value with it; Yes stops at the refusal.
                EXPECT_FALSE(refused && answer == A::Yes) << "a refused value let the program end";
                // Nothing remains to close, so the row ends here.
                continue;
            }
            const std::map<std::string, std::string> after = Snapshot(folder.path());
            const std::string editedStem = std::filesystem::path(paths[edited]).stem().string();
            if (refused) {
                // Nothing is written from the document that holds the refused
                // value (a command given for the other shot goes ahead).
                for (const auto& [path, bytes] : after) {
                    auto was = before.find(path);
                    // When the command is given from the other shot, only files whose path
                    // contains the edited shot's stem must stay unchanged.
                    if (active != edited && path.find(editedStem) == std::string::npos) continue;
                    EXPECT_TRUE(was != before.end() && was->second == bytes) << "written with a refused value: " << path;
                }
            }
            if (child) {
                EXPECT_TRUE(shows()) << "the form still shows the edit";
            } else {
                EXPECT_FALSE(refused && answer == A::Yes) << "the document closed over a refused value";
            }
            // The edited shot's file and reports.
            const bool saved = after.count(paths[edited]) && after.at(paths[edited]) != before.at(paths[edited]);
            if (saved) {
                auto reloaded = std::make_unique<ostaTest>();
                ASSERT_TRUE(reloaded->Load(paths[edited]));
                EXPECT_TRUE(holds(reloaded->plan)) << "the saved shot holds the edit";
                EXPECT_NE(answer, A::Cancel) << "written though cancelled";
            }
            // The edited (modified) shot's saved reports stay unless it was saved.
            const hcExportPaths reports = MakeExportPaths(paths[edited]);
            for (const std::string& report : {reports.reportPdf, reports.graphPdf}) {
                if (!before.count(report)) continue;
                EXPECT_TRUE(saved || (after.count(report) && after.at(report) == before.at(report)))
                    << "the saved shot's report replaced: " << report;
            }
            // Only the Text edit leaves a byte string, FORMCO, that can be searched for in
            // arbitrary files.
            if (!refused && active != edited && edit.kind == EditKind::Text) {
                // What the command wrote for the other shot never holds the edit.
                for (const auto& [path, bytes] : after) {
                    auto was = before.find(path);
                    if ((was != before.end() && was->second == bytes) || path.find(editedStem) != std::string::npos)
                        continue;
                    EXPECT_EQ(bytes.find("FORMCO"), std::string::npos) << "the other shot's file holds the edit: " << path;
                }
            }
            // Each changed file is checked by kind: plans reload through LoadPlan, XML is searched
            // for the text, and other shot files reload as shots.
            if (!refused && active == edited) {
                // Every plan or XML written from the edited document holds the edit.
                for (const auto& [path, bytes] : after) {
                    auto was = before.find(path);
                    if (was != before.end() && was->second == bytes) continue;
                    const std::string extension = std::filesystem::path(path).extension().string();
                    if (extension == ".set") {
                        auto written = std::make_unique<ostaGlobals>();
                        ASSERT_EQ(written->LoadPlan(path), 1) << path;
                        EXPECT_TRUE(holds(written->plan)) << "the plan written lacks the edit: " << path;
                    } else if (extension == ".xml" && edit.kind == EditKind::Text) {
                        EXPECT_NE(bytes.find("FORMCO"), std::string::npos) << "the XML written lacks the edit: " << path;
                    } else if (extension == ".dat" && path != paths[edited] && path != paths[1 - edited]) {
                        auto reloaded = std::make_unique<ostaTest>();
                        ASSERT_TRUE(reloaded->Load(path));
                        EXPECT_TRUE(holds(reloaded->plan)) << "the shot written lacks the edit: " << path;
                    }
                }
            }
            // A cancelled command must leave the document marked modified, unless the shot was
            // written.
            if (child && answer == A::Cancel) {
                EXPECT_TRUE(document->IsModified() || saved) << "a cancelled command took the mark";
            }
            // Every row starts from no open documents, so the next row's Open is not affected by
            // this one.
            CloseEverything();
        }
    }
    ui->shown.clear();
}

// For example, Company with EditSecondCommandFirst becomes Company_EditSecondCommandFirst.
std::string RowName(const testing::TestParamInfo<std::tuple<int, Arrangement>>& info) {
    const Arrangement arrangement = std::get<1>(info.param);
    return std::string(kEdits[std::get<0>(info.param)].name) +
           (arrangement == Arrangement::OneDocument             ? "_OneDocument"
            : arrangement == Arrangement::EditSecondCommandFirst ? "_EditSecondCommandFirst"
                                                                 : "_EditFirstCommandSecond");
}

INSTANTIATE_TEST_SUITE_P(EditsByArrangement, ScreenEditsProbe,
                         testing::Combine(testing::Range(0, static_cast<int>(std::size(kEdits))),
                                          testing::Values(Arrangement::OneDocument,
                                                          Arrangement::EditSecondCommandFirst,
                                                          Arrangement::EditFirstCommandSecond)),
                         RowName);

}  // namespace
