// Every item of the menu bar, chosen as a user chooses it, while a company
// typed into one shot's results panel is left mid-typing and the command is
// given from the window of another shot; its questions answered Cancel, then
// No, and its dialogs cancelled. The field still shows the edit, what the
// command writes for the other shot never holds it, a shot file written from
// the edited one holds it, and a cancelled command keeps the edited shot's
// mark. The items are dealt into slices, a test each, so that each runs well
// within a test's time.
#include "tickwell/app/document/tests/documents_in_step_fixture.h"

namespace {

constexpr int kSlices = 4;

// The labels leading to each item of the menu bar (a menu's title, its
// submenus' labels, the item's label).
std::vector<std::vector<wxString>> MenuPaths(wxMenu* menu, std::vector<wxString> path) {
    std::vector<std::vector<wxString>> paths;
    for (wxMenuItem* item : menu->GetMenuItems()) {
        if (item->IsSeparator()) continue;
        std::vector<wxString> next = path;
        next.push_back(item->GetItemLabelText());
        if (wxMenu* sub = item->GetSubMenu()) {
            for (auto& inner : MenuPaths(sub, next)) paths.push_back(std::move(inner));
        } else {
            paths.push_back(std::move(next));
        }
    }
    return paths;
}

// The file's bytes, for each file below the folder.
std::map<std::string, std::string> Contents(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files[entry.path().string()] = testsupport::ReadFile(entry.path().string());
    return files;
}

// The open documents, apart from the manager's list that closing changes.
std::vector<wxDocument*> Documents() {
    const wxDocVector open = wxDocManager::GetDocumentManager()->GetDocumentsVector();
    return {open.begin(), open.end()};
}

class PanelEditEveryMenuItem : public DocumentsInStepGuiTest, public testing::WithParamInterface<int> {};

TEST_P(PanelEditEveryMenuItem, SeesOnlyItsOwnShotsEdit) {
    HC_REQUIRE_DISPLAY();
    ExportAllReports();
    CopyField(g_setupFolder, folder.path().c_str(), sizeof g_setupFolder);
    // The two shots: the command is given from the first, the edit stands in
    // the second. Opened again when a command closed one.
    CTimerDoc* first = nullptr;
    CTimerDoc* second = nullptr;
    int pair = 0;
    const auto isOpen = [](CTimerDoc* document) {
        const auto& open = wxDocManager::GetDocumentManager()->GetDocumentsVector();
        return document && std::find(open.begin(), open.end(), document) != open.end();
    };
    const auto openPair = [&] {
        for (wxDocument* document : Documents()) {
            document->Modify(false);
            ASSERT_TRUE(wxDocManager::GetDocumentManager()->CloseDocument(document, true));
        }
        ++pair;
        first = Open(WriteLevelShot(folder / ("FIRST" + std::to_string(pair) + ".DAT"), 200, 100));
        second = Open(WriteLevelShot(folder / ("SECOND" + std::to_string(pair) + ".DAT"), 200, 100));
        ASSERT_TRUE(first && second);
    };
    openPair();
    ASSERT_FALSE(HasFatalFailure());
    // The items of the menu bar as it shows with a shot open, this test's slice of them.
    std::vector<std::vector<wxString>> items;
    {
        wxMenuBar* bar = app->mainFrame->GetMenuBar();
        ASSERT_NE(bar, nullptr);
        int n = 0;
        for (std::size_t i = 0; i < bar->GetMenuCount(); ++i)
            for (auto& path : MenuPaths(bar->GetMenu(i), {bar->GetMenuLabelText(i)}))
                if (n++ % kSlices == GetParam()) items.push_back(std::move(path));
    }
    ASSERT_GT(items.size(), 5u);
    PdfPrintSink printer(folder / "printed");
    int row = 0;
    for (const std::vector<wxString>& item : items) {
        std::string name;
        for (const wxString& step : item) name += (name.empty() ? "" : " > ") + Utf8(step);
        if (name.find("Exit") != std::string::npos) continue;  // ends the program: the exit tables cover it
        bool asks = true;
        for (const platform::MsgAnswer answer : {platform::MsgAnswer::Cancel, platform::MsgAnswer::No}) {
            if (!asks) break;  // No would run it as Cancel did
            SCOPED_TRACE(name + (answer == platform::MsgAnswer::Cancel ? " / Cancel" : " / No"));
            if (!isOpen(first) || !isOpen(second)) openPair();
            ASSERT_FALSE(HasFatalFailure());
            const std::string typed = "FORMCO" + std::to_string(++row);
            const std::string editedPath = Utf8(second->GetFilename());
            const std::string editedStem = "SECOND" + std::to_string(pair);
            ASSERT_TRUE(Activate(second));
            CTimerView* view = ViewOf(second);
            ASSERT_TRUE(ShowResultsSide(view, 0));
            COXEdit* company = view->Panel()->DescriptionField(0);
            ASSERT_NE(company, nullptr);
            TypeOverField(company, typed);
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_TRUE(Activate(first));

            const bool markedBefore = second->IsModified();
            const auto before = Contents(folder.path());
            ui->shown.clear();
            ui->answers.clear();
            ui->fileAnswers = {std::string(folder / ("OUT" + std::to_string(row) + ".TXT"))};
            ui->defaultAnswer = answer;
            bool chosen = false;
            std::size_t dialogs = 0;
            {
                CancelEveryDialog cancel;
                chosen = testsupport::ChooseMenuItem(*app->mainFrame, item);
                wxYield();
                dialogs = cancel.shown.size();
            }
            ui->defaultAnswer = platform::MsgAnswer::Ok;
            const bool fileAsked = ui->fileAnswers.empty();
            ui->fileAnswers.clear();
            for (wxWindow* window : std::vector<wxWindow*>(wxTopLevelWindows.begin(), wxTopLevelWindows.end()))
                if (dynamic_cast<wxPreviewFrame*>(window)) window->Close(true);
            wxYield();
            asks = dialogs > 0 || !ui->shown.empty() || fileAsked;
            std::string shown;
            for (const auto& message : ui->shown) shown += "{" + message.text + "} ";
            SCOPED_TRACE("shown: " + shown + (chosen ? "" : " (not chosen: disabled)"));

            const auto after = Contents(folder.path());
            for (const auto& [path, bytes] : after) {
                auto was = before.find(path);
                if (was != before.end() && was->second == bytes) continue;
                if (path.find(editedStem) != std::string::npos) continue;  // the edited shot's own files
                EXPECT_EQ(bytes.find(typed), std::string::npos) << "the other shot's file holds the edit: " << path;
            }
            const bool editedWritten = after.count(editedPath) && after.at(editedPath) != before.at(editedPath);
            if (editedWritten) {
                EXPECT_NE(after.at(editedPath).find(typed), std::string::npos) << "the edited shot saved without it";
            }
            if (isOpen(second)) {
                EXPECT_EQ(Utf8(company->GetValue()), typed) << "the field still shows the edit";
                if (answer == platform::MsgAnswer::Cancel) {
                    EXPECT_TRUE(!markedBefore || second->IsModified() || editedWritten)
                        << "the mark went";
                }
            }
            if (isOpen(first)) {
                EXPECT_NE(FieldText(first->records.plan.company), typed) << "the other shot took the edit";
            }
        }
    }
    for (wxDocument* document : Documents()) {
        document->Modify(false);
        ASSERT_TRUE(wxDocManager::GetDocumentManager()->CloseDocument(document, true));
    }
    ui->shown.clear();
}

INSTANTIATE_TEST_SUITE_P(MenuBar, PanelEditEveryMenuItem, testing::Range(0, kSlices),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Slice" + std::to_string(info.param + 1) + "of" + std::to_string(kSlices);
                         });

}  // namespace
