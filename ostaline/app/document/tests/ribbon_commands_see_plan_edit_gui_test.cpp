// Every command of the ribbon's File, View, Test, Graph and Test Plan panels,
// and each entry of the Print button's menu, given as a user gives it while
// an edit stands in a shot's plan form (a typed company, or a number the form
// refuses), in the active shot or in the other of two; its questions answered Cancel, No and Yes, its dialogs cancelled or
// answered OK (Export Plan goes to the file system with No, to the thumb
// drive with Yes), the toolkit's file chooser cancelled. The shots stay open
// from row to row and each row types the edit anew. Afterwards the form still
// shows the edit, every file written from the edited shot holds it and none
// written for the other shot does, a refused value writes nothing, the saved
// shot's Pdf/ reports are byte-identical unless the shot was saved, a
// cancelled command keeps the mark, and a report printed is the report of
// what the form shows.
#include "ostaline/app/document/tests/osta_doc_gui_fixture.h"
#include "ostaline/records/reports/ostaTest.h"
#include "platform/chart/chart_print.h"
#include "testsupport/records/plan_builder.h"

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-page.h>
#include <wx/aui/auibook.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>

#include <map>
#include <string>
#include <tuple>

namespace {

constexpr int kCompanyField = 4049;
constexpr int kContactLowOpenField = 4065;

// Where the edit stands and from which window the command is given.
enum class EditPlace { TypedInActiveShot, TypedInOtherShot, RefusedInActiveShot };
constexpr const char* kEditPlaceNames[] = {"TypedInActiveShot", "TypedInOtherShot", "RefusedInActiveShot"};

// A print sink that counts each job and cancels it.
class CountingPrinter final : public platform::chart::PrintSink {
public:
    CountingPrinter() { platform::chart::SetPrintSink(this); }
    ~CountingPrinter() override { platform::chart::SetPrintSink(nullptr); }
    int jobs = 0;

protected:
    platform::chart::PrintOutcome PrintJob(wxWindow*, wxPrintout&, bool, const wxPrintData&) override {
        ++jobs;
        return platform::chart::PrintOutcome::Cancelled;
    }
};

// Cancels the toolkit's file chooser as it is about to show (for every
// answer): its window is the desktop's own, which no timer of the program
// reaches.
class CancelFileChooser final : public wxModalDialogHook {
public:
    CancelFileChooser() { Register(); }
    ~CancelFileChooser() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override { return dynamic_cast<wxFileDialog*>(dialog) ? wxID_CANCEL : wxID_NONE; }
    void Exit(wxDialog*) override {}
};

// Every file below the folder and its bytes.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files[entry.path().string()] = testsupport::ReadFile(entry.path().string());
    return files;
}

// The text of every page of a PDF; empty when it does not open.
std::string PdfText(const std::string& path) {
    std::unique_ptr<poppler::document> pdf(poppler::document::load_from_file(path));
    if (!pdf) return {};
    std::string text;
    for (int page = 0; page < pdf->pages(); ++page) {
        std::unique_ptr<poppler::page> shown(pdf->create_page(page));
        if (!shown) continue;
        const poppler::byte_array bytes = shown->text().to_utf8();
        text.append(bytes.begin(), bytes.end());
    }
    return text;
}

// A command: a ribbon button (`hybrid` when a menu is beside it), or an
// entry of the menu of the button `menu`.
struct Command {
    int id;
    std::size_t page;
    int menu = 0;
    bool hybrid = false;
};

// The commands of the ribbon's panels named, each once, in ribbon order
// (buttons that only open a menu, and the page list, are left out: their
// entries are commands of their own).
std::vector<Command> CommandsOf(std::initializer_list<std::string> panels) {
    std::vector<Command> commands;
    std::set<int> seen;
    for (const RibbonItem& item : RibbonItems()) {
        if (std::find(panels.begin(), panels.end(), std::string(item.panel)) == panels.end()) continue;
        const std::size_t page = std::strcmp(item.page, kRibbonFilePage) == 0 ? 0 : 1;
        if (item.kind == RibbonItemKind::MenuItem && item.parent != ID_FILE_MRU_MENU) {
            const RibbonItem* parent = FindRibbonItem(item.parent);
            if (parent && seen.insert(item.id).second)
                commands.push_back({item.id, std::strcmp(parent->page, kRibbonFilePage) == 0 ? 0u : 1u, item.parent});
            continue;
        }
        if (item.kind != RibbonItemKind::Button && item.kind != RibbonItemKind::Toggle &&
            item.kind != RibbonItemKind::Hybrid)
            continue;
        if (seen.insert(item.id).second)
            commands.push_back({item.id, page, 0, item.kind == RibbonItemKind::Hybrid});
    }
    return commands;
}

// Commands by ribbon panel, a test each so that each runs well within a
// test's time. The Window and Application panels' commands (the window
// list, a new window, the settings) do not read or write a document.
struct CommandGroup {
    const char* name;
    std::initializer_list<std::string> panels;
    bool printing = false;  // the Print button and its menu's entries, else the rest of the panels
};

bool IsPrintCommand(const Command& command) { return command.id == ID_FILE_PRINT || command.menu == ID_FILE_PRINT; }

const CommandGroup kGroups[] = {
    {"File", {"File"}},
    {"Print", {"File"}, true},
    {"Test", {"Test"}},
    {"ViewAndGraph", {"View", "Graph"}},
    {"TestPlan", {"Test Plan"}},
};

// A test for each group of commands and each place of the edit.
class RibbonCommandsSeePlanEdit : public OstaDocGuiTest,
                                  public testing::WithParamInterface<std::tuple<std::size_t, EditPlace>> {
protected:
    std::string NewShot(const std::string& name) {
        return ShotFileBuilder()
            .Type(1)
            .Plan(PlanBuilder().Model("FIXTURE-7"))
            .Channel(1, ContactTrace(400, {100}))
            .Write(folder / name);
    }

    void CloseEverything() {
        for (wxDocument* open : wxDocManager::GetDocumentManager()->GetDocumentsVector()) {
            open->Modify(false);
            open->Close();
            open->DeleteAllViews();
        }
    }

    // Each row starts on a folder holding only the plan the commands may choose.
    void ClearFolder(const std::string& keep) {
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            if (entry.path() != keep) std::filesystem::remove_all(entry.path());
    }

    void Widen() {
        app->mainFrame->SetSize(1600, 1000);
        ASSERT_TRUE(testsupport::WaitFor([&] { return app->mainFrame->GetSize().x == 1600; }));
    }

    // Chooses the entry of the button's menu as a user does: a click on the
    // button's arrow, Down until the entry is highlighted, and Return (or
    // Escape when a round of the menu never reached it). True once the
    // command was sent (and whatever it showed has closed).
    bool ChooseFromButtonMenu(const Command& command) {
        wxRibbonBar* ribbon = app->mainFrame->GetRibbonBar();
        ribbon->SetActivePage(command.page);
        wxRibbonButtonBar* bar = nullptr;
        if (!testsupport::WaitFor([&] { return (bar = ShownBarWith(ribbon, command.menu)) != nullptr; })) return false;
        wxTheApp->ProcessIdle();
        const wxRect rect = bar->GetItemRect(command.menu);
        testsupport::MenuWatcher watcher;
        bool done = false;
        int downs = 0;
        wxTimer keys;
        keys.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (done || watcher.opened.empty()) return;
            const bool reached = !watcher.highlighted.empty() && watcher.highlighted.back() == command.id;
            if (reached || downs > 2 * watcher.openedItemCounts.front() + 2) {
                done = true;
                wxUIActionSimulator().Char(reached ? WXK_RETURN : WXK_ESCAPE);
            } else {
                ++downs;
                wxUIActionSimulator().Char(WXK_DOWN);
            }
        });
        keys.Start(60);
        testsupport::ClickAt(bar->ClientToScreen(wxPoint(rect.GetRight() - 3, rect.GetBottom() - 3)));
        const bool sent = testsupport::WaitFor([&] {
            return done && std::count(watcher.commands.begin(), watcher.commands.end(), command.id) > 0;
        });
        keys.Stop();
        return sent;
    }

    testsupport::TempDir thumb;  // the thumb drive's medium
};

TEST_P(RibbonCommandsSeePlanEdit, WithAnEditStandingInAPlanForm) {
    const CommandGroup& group = kGroups[std::get<0>(GetParam())];
    const EditPlace setup = std::get<1>(GetParam());
    Widen();
    const std::string otherPlan = PlanBuilder().Model("OTHER").WriteSet(folder / "other.set");
    std::vector<Command> commands = CommandsOf(group.panels);
    std::erase_if(commands, [&](const Command& command) { return IsPrintCommand(command) != group.printing; });
    ASSERT_FALSE(commands.empty());
    using A = platform::MsgAnswer;
    int n = 0;
    // The shots of the rows: opened again when a command closed one.
    std::vector<OstaDoc*> docs;
    std::vector<std::string> paths;
    for (const Command& command : commands) {
        bool asks = true;  // whether the command asked anything when cancelled
        for (A answer : {A::Cancel, A::No, A::Yes}) {
            if (!asks) break;  // No and Yes would run it the same way
            SCOPED_TRACE("command " + std::to_string(command.id) + " / setup " +
                         std::to_string(static_cast<int>(setup)) + " / answer " +
                         (answer == A::Cancel ? "Cancel" : answer == A::No ? "No" : "Yes"));
            if (!app || !app->mainFrame) {  // Exit ended the program: it starts again
                TearDown();
                SetUp();
                Widen();
                docs.clear();
            }
            const int row = ++n;
            const bool refused = setup == EditPlace::RefusedInActiveShot;
            const wxDocVector open = wxDocManager::GetDocumentManager()->GetDocumentsVector();
            const bool allOpen = !docs.empty() && std::all_of(docs.begin(), docs.end(), [&](OstaDoc* doc) {
                return std::find(open.begin(), open.end(), doc) != open.end();
            });
            if (!allOpen) {
                CloseEverything();
                ClearFolder(otherPlan);
                paths = {NewShot("first" + std::to_string(row) + ".dat")};
                if (setup == EditPlace::TypedInOtherShot)
                    paths.push_back(NewShot("second" + std::to_string(row) + ".dat"));
                docs.clear();
                for (const std::string& path : paths) {
                    docs.push_back(Open(path));
                    ASSERT_NE(docs.back(), nullptr);
                }
            }
            // In the other shot the edit stands in the second, and the
            // command is given from the first.
            const std::size_t edited = setup == EditPlace::TypedInOtherShot ? 1 : 0;
            OstaDoc* document = docs[edited];
            wxAuiNotebook* tabs = app->mainFrame->GetNotebook();
            tabs->SetSelection(static_cast<std::size_t>(tabs->GetPageIndex(document->GetChildFrame())));
            auto* text = dynamic_cast<wxTextCtrl*>(
                ShownPlanField(document, refused ? kContactLowOpenField : kCompanyField));
            ASSERT_NE(text, nullptr);
            const std::string typed = refused ? "1,5" : "FORMCO" + std::to_string(row);
            text->ChangeValue("");
            ASSERT_TRUE(testsupport::TypeInto(*text, typed.c_str()));
            const auto shows = [text, typed] { return text->GetValue() == typed; };
            ASSERT_TRUE(testsupport::WaitFor(shows)) << "the edit is on screen";
            ASSERT_NE(FieldText(document->test.plan.company), typed) << "typed, not yet stored";
            tabs->SetSelection(static_cast<std::size_t>(tabs->GetPageIndex(docs[0]->GetChildFrame())));
            ASSERT_TRUE(testsupport::WaitFor([&] { return tabs->GetCurrentPage() == docs[0]->GetChildFrame(); }));
            wxTheApp->ProcessIdle();
            if (!IsEnabled(command.id)) break;  // the same for every answer
            const std::map<std::string, std::string> before = Snapshot(folder.path());
            wxWeakRef<wxWindow> frame(app->mainFrame);
            wxWeakRef<wxWindow> child(document->GetChildFrame());
            std::set<std::string> dialogs;
            int printed = 0;
            {
                CountingPrinter printer;
                CancelFileChooser fileChooser;
                ui->shown.clear();
                ui->answers.clear();
                ui->defaultAnswer = answer;
                int chosen = 0;
                wxTimer poll;
                poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
                    for (wxWindow* window : wxTopLevelWindows) {
                        auto* dialog = dynamic_cast<wxDialog*>(window);
                        if (!dialog || !dialog->IsModal() || dynamic_cast<dlgHCWorking*>(dialog)) continue;
                        dialogs.insert(wxString(dialog->GetClassInfo()->GetClassName()).utf8_string() + " " +
                                       dialog->GetTitle().utf8_string());
                        if (answer == A::Cancel) {
                            dialog->EndModal(wxID_CANCEL);
                        } else if (auto* browser = dynamic_cast<dlgHCOpenTest*>(dialog)) {
                            const bool opens = command.id == ID_TESTPLAN_IMPORT || command.id == ID_TESTPLAN_OPEN;
                            browser->chosenPath =
                                opens ? otherPlan
                                      : (folder / ("chosen" + std::to_string(row) + "_" + std::to_string(++chosen) +
                                                   (command.id == ID_TESTPLAN_EXPORT ? ".set" : ".dat")));
                            dialog->EndModal(wxID_OK);
                        } else if (auto* place = dynamic_cast<dlgExportTestPlanChoose*>(dialog)) {
                            place->choice = answer == A::Yes ? dlgExportTestPlanChoose::kThumbDrive
                                                             : dlgExportTestPlanChoose::kFileSystem;
                            dialog->EndModal(wxID_OK);
                        } else if (auto* drive = dynamic_cast<dlgThumbDrive*>(dialog)) {
                            app->LastThumbDrive = thumb.path();
                            drive->deviceType = 0;
                            drive->recordNumber = row;
                            drive->nextAvailable = 0;
                            dialog->EndModal(wxID_OK);
                        } else if (dynamic_cast<dlgColorSetup*>(dialog) || dynamic_cast<dlgChannelSetup*>(dialog) ||
                                   dynamic_cast<dlgImportTestPlanOptions*>(dialog)) {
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
                const bool given =
                    command.menu ? ChooseFromButtonMenu(command)
                                 : ClickRibbonButton(command.id, command.page, command.hybrid);
                poll.Stop();
                printed = printer.jobs;
                ui->defaultAnswer = A::Ok;
                EXPECT_TRUE(given) << "the command was not given";
            }
            asks = !dialogs.empty() || !ui->shown.empty();
            std::string seen;
            for (const std::string& dialog : dialogs) seen += "[" + dialog + "] ";
            for (const auto& shown : ui->shown) seen += "{" + shown.text + "} ";
            SCOPED_TRACE("shown: " + seen);

            const auto holdsEdit = [&](const TestPlanRecord& plan) {
                return refused ? plan.ctOpenLow == 1.5 : FieldText(plan.company) == typed;
            };
            if (!frame) {
                // The program ended (Exit answered): the shot holds the
                // edit only when it was written; a refused value stops it.
                app->mainFrame = nullptr;
                EXPECT_NE(answer, A::Cancel);
                if (testsupport::ReadFile(paths[edited]) != before.at(paths[edited])) {
                    auto reloaded = std::make_unique<ostaTest>();
                    ASSERT_TRUE(reloaded->Load(paths[edited]));
                    EXPECT_FALSE(refused) << "a refused value let the shot be written";
                    EXPECT_TRUE(holdsEdit(reloaded->plan)) << "the shot written at exit holds the edit";
                }
                EXPECT_FALSE(refused && answer == A::Yes) << "a refused value let the program end";
                docs.clear();
                continue;
            }
            const std::map<std::string, std::string> after = Snapshot(folder.path());
            const std::string editedStem = std::filesystem::path(paths[edited]).stem().string();
            if (refused) {
                for (const auto& [path, bytes] : after) {
                    auto was = before.find(path);
                    EXPECT_TRUE(was != before.end() && was->second == bytes)
                        << "written with a refused value: " << path;
                }
            }
            if (child) {
                EXPECT_TRUE(shows()) << "the form still shows the edit";
            } else {
                EXPECT_FALSE(refused && answer == A::Yes) << "the document closed over a refused value";
            }
            const bool saved = after.count(paths[edited]) && after.at(paths[edited]) != before.at(paths[edited]);
            if (saved) {
                auto reloaded = std::make_unique<ostaTest>();
                ASSERT_TRUE(reloaded->Load(paths[edited]));
                EXPECT_TRUE(holdsEdit(reloaded->plan)) << "the saved shot holds the edit";
                EXPECT_NE(answer, A::Cancel) << "written though cancelled";
            }
            const hcExportPaths reports = MakeExportPaths(paths[edited]);
            for (const std::string& report : {reports.reportPdf, reports.graphPdf}) {
                if (!before.count(report)) continue;
                EXPECT_TRUE(saved || (after.count(report) && after.at(report) == before.at(report)))
                    << "the saved shot's report replaced: " << report;
            }
            if (!refused) {
                for (const auto& [path, bytes] : after) {
                    auto was = before.find(path);
                    if (was != before.end() && was->second == bytes) continue;
                    const bool editedShots = path.find(editedStem) != std::string::npos;
                    if (setup == EditPlace::TypedInOtherShot && !editedShots) {
                        EXPECT_EQ(bytes.find("FORMCO"), std::string::npos)
                            << "the other shot's file holds the edit: " << path;
                        continue;
                    }
                    // Every plan, XML or shot written from the edited shot holds the edit.
                    const std::string extension = std::filesystem::path(path).extension().string();
                    if (extension == ".set") {
                        auto written = std::make_unique<ostaGlobals>();
                        ASSERT_EQ(written->LoadPlan(path), 1) << path;
                        EXPECT_TRUE(holdsEdit(written->plan)) << "the plan written lacks the edit: " << path;
                    } else if (extension == ".xml") {
                        EXPECT_NE(bytes.find(typed), std::string::npos)
                            << "the XML written lacks the edit: " << path;
                    } else if (extension == ".dat" && path != paths[edited]) {
                        auto reloaded = std::make_unique<ostaTest>();
                        ASSERT_TRUE(reloaded->Load(path));
                        EXPECT_TRUE(holdsEdit(reloaded->plan)) << "the shot written lacks the edit: " << path;
                    }
                }
                const bool printsReport =
                    command.id == ID_PRINT_REPORT || command.id == ID_PRINT_ALL || command.id == ID_FILE_PRINT;
                if (printsReport || command.id == ID_PRINT_GRAPH) {
                    EXPECT_EQ(printed, 1) << "one print job";
                }
                if (printsReport && setup == EditPlace::TypedInActiveShot) {
                    EXPECT_NE(PdfText(document->GetReportPdfPath()).find(typed), std::string::npos)
                        << "the report printed lacks the edit: " << document->GetReportPdfPath();
                }
            }
            if (child && answer == A::Cancel) {
                EXPECT_TRUE(document->IsModified() || saved) << "a cancelled command took the mark";
            }
        }
    }
    CloseEverything();
    ClearFolder(otherPlan);
    ui->shown.clear();
}

INSTANTIATE_TEST_SUITE_P(
    RibbonPanels, RibbonCommandsSeePlanEdit,
    testing::Combine(testing::Range<std::size_t>(0, std::size(kGroups)),
                     testing::Values(EditPlace::TypedInActiveShot, EditPlace::TypedInOtherShot,
                                     EditPlace::RefusedInActiveShot)),
    [](const testing::TestParamInfo<std::tuple<std::size_t, EditPlace>>& info) {
        return std::string(kGroups[std::get<0>(info.param)].name) + "_" +
               kEditPlaceNames[static_cast<int>(std::get<1>(info.param))];
    });

}  // namespace
