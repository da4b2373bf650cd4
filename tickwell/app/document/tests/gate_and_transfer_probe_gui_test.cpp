// Probes as a user would try them. A value the results panel refuses, left
// typed in a shot's panel, against two documents, the keys and menus that
// close, switch and open, and a real modal box on the way; and plans sent to
// the timer whose values the timer's 256-byte form changes or keeps.

#include "tickwell/app/document/tests/documents_in_step_fixture.h"
#include "tickwell/app/shotfiles/tests/record_fakes.h"
#include "testsupport/records/compact_value_rows.h"

namespace {

const std::string kRefusal = "Open Contact Low: Please enter a number between 0 and 1000.";

// The menu path of the document menu's item of the command, as the user
// walks to it.
std::vector<wxString> MenuPathTo(int id) {
    std::vector<wxString> popups;
    for (const MenuEntry& entry : DocumentMenu()) {
        if (entry.kind == MenuEntryKind::PopupBegin) popups.push_back(wxStripMenuCodes(wxString::FromUTF8(entry.text)));
        if (entry.kind == MenuEntryKind::PopupEnd) popups.pop_back();
        if (entry.kind == MenuEntryKind::Item && entry.id == id) {
            popups.push_back(wxStripMenuCodes(wxString::FromUTF8(entry.text)));
            return popups;
        }
    }
    return {};
}

// Ends every modal dialog shown while it lives, as the user closes it, once
// it is really shown modal; notes their titles.
class CloseModalsSoon {
public:
    CloseModalsSoon() {
        timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            for (wxWindow* window : wxTopLevelWindows) {
                auto* dialog = dynamic_cast<wxDialog*>(window);
                if (!dialog || !dialog->IsModal()) continue;
                titles.push_back(Utf8(dialog->GetTitle()));
                dialog->EndModal(wxID_CANCEL);
            }
        });
        timer_.Start(50);
    }
    std::vector<std::string> titles;

private:
    wxTimer timer_;
};

class GateProbeGuiTest : public DocumentsInStepGuiTest {
protected:
    struct Shot {
        std::string path;
        CTimerDoc* document = nullptr;
        COXEdit* field = nullptr;
    };
    // A shot opened and shown on its plan page, its Open Contact Low field.
    Shot OpenOnPlanPage(const std::string& name) {
        Shot shot{WriteLevelShot(folder / name, 200, 100)};
        shot.document = Open(shot.path);
        if (!shot.document || !Activate(shot.document) || !ShowResultsSide(ViewOf(shot.document), 1)) return shot;
        shot.field = ViewOf(shot.document)->Panel()->ValueFieldControl(0);
        return shot;
    }
    // Whether the file at path holds the Open Contact Low.
    static bool FileHolds(const std::string& path, double ctOpenLow) {
        return LoadShotHeader(path) == 1 && g_testPlan.ctOpenLow == ctOpenLow;
    }
    // Every document closed unsaved, a refused value left in a panel first
    // mended (else the close is stopped).
    void CloseAll() {
        for (wxDocument* open : wxDocManager::GetDocumentManager()->GetDocumentsVector())
            if (CTimerView* view = ViewOf(open); view && view->Panel())
                for (int field : {0, 4})
                    if (COXEdit* edit = view->Panel()->ValueFieldControl(field)) edit->SetValue("12.5");
        for (wxWindow* window : std::vector<wxWindow*>(wxTopLevelWindows.begin(), wxTopLevelWindows.end()))
            if (dynamic_cast<wxPreviewFrame*>(window)) window->Close(true);
        wxYield();
        for (wxDocument* open : wxDocManager::GetDocumentManager()->GetDocumentsVector()) {
            open->Modify(false);
            wxDocManager::GetDocumentManager()->CloseDocument(open, true);
        }
    }
};

// Each row: a refused value typed into shot A's panel (A also holds a taken,
// unsaved limit, so closing asks about saving), then what the user does.
// "stops": the panel's message is shown and A's file keeps what it held.
TEST_F(GateProbeGuiTest, ARefusedPanelValueStopsWhatReadsItsDocumentAcrossWindowsAndBoxes) {
    HC_REQUIRE_DISPLAY();
    // Stops: the panel's message, nothing read. Runs: no such message (a
    // command that only zooms or opens files). Other: a command on B, which
    // may run, but leaves A's typed text and plan as they were.
    enum Expect { Stops, Runs, Other };
    struct Row {
        const char* name;
        std::function<void(Shot& a, Shot& b)> run;
        Expect expect;
    };
    FakeRecordDialogs choices;
    bool recallChooser = false;
    choices.onSelection = [&](ShotSelection&) { return !(recallChooser = true); };
    const std::vector<Row> rows = {
        {"switch to B and back, then Ctrl+S on A",
         [&](Shot& a, Shot& b) {
             ASSERT_TRUE(Activate(b.document));
             ui->shown.clear();
             ASSERT_TRUE(Activate(a.document));
             ui->shown.clear();
             ASSERT_TRUE(FocusOn(ViewOf(a.document)->GetViewWindow()));
             Press('S', wxMOD_CONTROL);
         },
         Stops},
        {"Ctrl+S twice: the second is stopped too",
         [&](Shot&, Shot&) {
             Press('S', wxMOD_CONTROL);
             testsupport::WaitFor([&] { return !ui->shown.empty(); });
             ui->shown.clear();
             Press('S', wxMOD_CONTROL);
         },
         Stops},
        {"a real About box opened and closed, then Ctrl+S",
         [&](Shot& a, Shot&) {
             {
                 CloseModalsSoon boxes;
                 ASSERT_TRUE(testsupport::ChooseMenuItem(*app->mainFrame, MenuPathTo(ID_APP_ABOUT)));
                 EXPECT_FALSE(boxes.titles.empty()) << "the About box came";
             }
             ui->shown.clear();
             ASSERT_TRUE(FocusOn(ViewOf(a.document)->GetViewWindow()));
             Press('S', wxMOD_CONTROL);
         },
         Stops},
        {"File > Close on A, answered Yes to saving",
         [&](Shot&, Shot&) {
             ui->answers = {platform::MsgAnswer::Yes, platform::MsgAnswer::Yes};
             ASSERT_TRUE(testsupport::ChooseMenuItem(*app->mainFrame, MenuPathTo(ID_FILE_CLOSE)));
         },
         Stops},
        {"closing A's window, answered Yes to saving",
         [&](Shot& a, Shot&) {
             ui->answers = {platform::MsgAnswer::Yes, platform::MsgAnswer::Yes};
             wxWindow* frame = ViewOf(a.document)->GetFrame();
             ASSERT_NE(frame, nullptr);
             frame->Close();
             wxYield();
         },
         Stops},
        {"File > Exit with B active, answered Yes to saving",
         [&](Shot&, Shot& b) {
             ASSERT_TRUE(Activate(b.document));
             ui->shown.clear();
             ui->answers = {platform::MsgAnswer::Yes, platform::MsgAnswer::Yes, platform::MsgAnswer::Yes};
             ASSERT_TRUE(testsupport::ChooseMenuItem(*app->mainFrame, MenuPathTo(ID_APP_EXIT)));
             ASSERT_TRUE(app->mainFrame) << "the program ended";
         },
         Stops},
        {"Window > New Window on A",
         [&](Shot&, Shot&) { ASSERT_TRUE(testsupport::ChooseMenuItem(*app->mainFrame, MenuPathTo(ID_WINDOW_NEW))); },
         Stops},
        {"Setup > Measure Unit > Metric with B active",
         [&](Shot&, Shot& b) {
             ASSERT_TRUE(Activate(b.document));
             ui->shown.clear();
             ASSERT_TRUE(testsupport::ChooseMenuItem(*app->mainFrame, MenuPathTo(ID_UNIT_METRIC)));
         },
         Other},
        {"F9 (unzoom) on A", [&](Shot&, Shot&) { Press(WXK_F9); }, Runs},
        {"Ctrl+O (Recall Test Record) on A",
         [&](Shot&, Shot&) {
             recallChooser = false;
             Press('O', wxMOD_CONTROL);
             EXPECT_TRUE(testsupport::WaitFor([&] { return recallChooser; })) << "the recall chooser came";
         },
         Runs},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Shot a = OpenOnPlanPage("GATEA.DAT");
        Shot b = OpenOnPlanPage("GATEB.DAT");
        ASSERT_TRUE(a.field && b.field);
        ASSERT_TRUE(Activate(a.document));
        ASSERT_TRUE(ShowResultsSide(ViewOf(a.document), 1));
        // A taken limit (Open Contact High), then the refused one left typed.
        TypeIntoField(ViewOf(a.document)->Panel()->ValueFieldControl(4), "12.5");
        ASSERT_FALSE(HasFatalFailure());
        TypeOverField(a.field, "1234567890");
        ASSERT_FALSE(HasFatalFailure());
        const std::string fileBefore = testsupport::ReadFile(a.path);
        const double kept = a.document->records.plan.ctOpenLow;
        ui->shown.clear();
        row.run(a, b);
        ASSERT_FALSE(HasFatalFailure());
        if (row.expect != Runs) testsupport::WaitFor([&] { return !ui->shown.empty(); }, std::chrono::milliseconds(1500));
        const bool aOpen = std::ranges::count(wxDocManager::GetDocumentManager()->GetDocumentsVector(), a.document) > 0;
        EXPECT_TRUE(testsupport::ReadFile(a.path) == fileBefore) << "A's file was written with the old value";
        if (row.expect == Runs) {
            for (const auto& shown : ui->shown) EXPECT_NE(shown.text, kRefusal);
        } else if (row.expect == Stops) {
            ASSERT_FALSE(ui->shown.empty()) << "no message";
            EXPECT_EQ(ui->shown[0].text, kRefusal);
            EXPECT_TRUE(aOpen) << "A was closed with its refused value";
            if (aOpen) { EXPECT_EQ(+a.document->records.plan.ctOpenLow, kept); }
        } else if (aOpen) {
            // A command on the other document leaves A's typed text as typed.
            EXPECT_EQ(Utf8(a.field->GetValue()), "1234567890");
            EXPECT_EQ(+a.document->records.plan.ctOpenLow, kept);
        }
        ui->answers.clear();
        CloseAll();
    }
    ui->shown.clear();
}

// A value the panel takes, left typed in A, is what A holds after the user
// goes to B and back; a command that only chooses a folder runs past a
// refused value, without the panel's message.
TEST_F(GateProbeGuiTest, ATakenValueSurvivesAWindowSwitchAndFolderCommandsRunPastARefusedOne) {
    HC_REQUIRE_DISPLAY();
    Shot a = OpenOnPlanPage("TAKEA.DAT");
    Shot b = OpenOnPlanPage("TAKEB.DAT");
    ASSERT_TRUE(a.field && b.field);
    FakeRecordDialogs overwrite;  // Ctrl+S asks before it writes over the shot's file
    overwrite.overwriteChoice = OverwriteChoice::Overwrite;
    ASSERT_TRUE(Activate(a.document));
    ASSERT_TRUE(ShowResultsSide(ViewOf(a.document), 1));
    TypeOverField(a.field, "12.5");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Activate(b.document));
    ASSERT_TRUE(Activate(a.document));
    ui->shown.clear();
    ASSERT_TRUE(FocusOn(ViewOf(a.document)->GetViewWindow()));
    Press('S', wxMOD_CONTROL);
    EXPECT_TRUE(testsupport::WaitFor([&] { return FileHolds(a.path, 12.5); })) << "Ctrl+S saved the typed 12.5";
    for (const auto& shown : ui->shown) EXPECT_NE(shown.text.find("Open Contact Low"), 0u) << shown.text;

    TypeOverField(a.field, "1234567890");
    ASSERT_FALSE(HasFatalFailure());
    ui->shown.clear();
    {
        FakeRecordDialogs& choices = overwrite;
        bool chooserCame = false;
        choices.onSelection = [&](ShotSelection&) { return !(chooserCame = true); };
        ASSERT_TRUE(testsupport::ChooseMenuItem(*app->mainFrame, MenuPathTo(ID_COPY_TEST_RECORD)));
        EXPECT_TRUE(testsupport::WaitFor([&] { return chooserCame; })) << "Copy Test Record chose no shots";
    }
    for (const auto& shown : ui->shown) EXPECT_NE(shown.text, kRefusal);

    // Mended, left typed: File > Close answered Yes saves what is typed.
    TypeOverField(a.field, "7.5");
    ASSERT_FALSE(HasFatalFailure());
    ui->shown.clear();
    ui->answers = {platform::MsgAnswer::Yes};
    ASSERT_TRUE(testsupport::ChooseMenuItem(*app->mainFrame, MenuPathTo(ID_FILE_CLOSE)));
    EXPECT_TRUE(testsupport::WaitFor([&] { return FileHolds(a.path, 7.5); })) << "Close saved the typed 7.5";
    ui->answers.clear();
    ui->shown.clear();
    CloseAll();
}

// Plans sent with Transfer Test Plan To Timer: each value the timer's form
// changes is asked about (No sends nothing); a plan it keeps goes without a
// question.
TEST_F(GateProbeGuiTest, TransferTestPlanAsksAboutEachValueTheTimersFormChanges) {
    HC_REQUIRE_DISPLAY();
    FakeRecordDialogs choices;
    choices.onPlanDirectory = [](PlanDirectoryChoice& choice) { return choice.Confirm({"04 - empty"}); };
    int n = 0;
    for (const testsupport::CompactValueRow& row : testsupport::CompactValueRows()) {
        SCOPED_TRACE(row.name);
        testsupport::PlanBuilder plan;
        plan.Units(kUnitsEnglish);
        row.set(plan);
        const std::string picked = folder / ("SEND" + std::to_string(++n) + ".SET");
        plan.WriteTickwellSet(picked);
        PickPlan chooser;
        chooser.path = picked;
        SetPlanDialogs(&chooser);
        timer.instrument.plans.clear();
        ui->shown.clear();
        ui->answers = {platform::MsgAnswer::No};
        ASSERT_TRUE(testsupport::ChooseMenuItem(*app->mainFrame, {"File", "Transfer Test Plan To Timer..."}));
        SetPlanDialogs(nullptr);
        if (row.changed) {
            ASSERT_EQ(ui->shown.size(), 1u);
            EXPECT_EQ(ui->shown[0].buttons, platform::MsgButtons::YesNo);
            EXPECT_TRUE(timer.instrument.plans.empty()) << "No sent the plan";
        } else {
            for (const auto& shown : ui->shown) ADD_FAILURE() << shown.text;
            EXPECT_EQ(timer.instrument.plans.size(), 1u);
        }
        ui->answers.clear();
    }
    ui->shown.clear();
}

}  // namespace
