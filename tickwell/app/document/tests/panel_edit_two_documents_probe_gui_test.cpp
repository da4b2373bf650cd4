// Probes as a user would try them: two shots open, a company typed into the
// results panel of one and left mid-typing, then every item of the menu bar
// chosen from the window of either shot, its questions answered Cancel or
// No and its dialogs cancelled. The field still shows the edit, what the
// command writes for the other shot never holds it, a shot file written from
// the edited one holds it, and a cancelled command keeps the edited shot's mark.
#include "tickwell/app/document/tests/documents_in_step_fixture.h"

namespace {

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

class PanelEditTwoDocumentsProbe : public DocumentsInStepGuiTest, public testing::WithParamInterface<bool> {};

TEST_P(PanelEditTwoDocumentsProbe, EveryMenuItemSeesOnlyItsOwnShotsEdit) {
    HC_REQUIRE_DISPLAY();
    ExportAllReports();
    const bool editSecond = GetParam();  // else the first is edited and the command given from the second
    // The items of the menu bar as it shows with a shot open.
    std::vector<std::vector<wxString>> items;
    {
        CTimerDoc* probe = Open(WriteLevelShot(folder / "PROBE.DAT", 200, 100));
        ASSERT_TRUE(probe && Activate(probe));
        wxMenuBar* bar = app->mainFrame->GetMenuBar();
        ASSERT_NE(bar, nullptr);
        for (std::size_t i = 0; i < bar->GetMenuCount(); ++i)
            for (auto& path : MenuPaths(bar->GetMenu(i), {bar->GetMenuLabelText(i)})) items.push_back(std::move(path));
        probe->Modify(false);
        ASSERT_TRUE(wxDocManager::GetDocumentManager()->CloseDocument(probe, true));
    }
    ASSERT_GT(items.size(), 10u);
    PdfPrintSink printer(folder / "printed");
    int n = 0;
    for (const std::vector<wxString>& item : items) {
        std::string name;
        for (const wxString& step : item) name += (name.empty() ? "" : " > ") + Utf8(step);
        if (name.find("Exit") != std::string::npos) continue;  // ends the program: the exit tables cover it
        for (const platform::MsgAnswer answer : {platform::MsgAnswer::Cancel, platform::MsgAnswer::No}) {
            SCOPED_TRACE(name + (answer == platform::MsgAnswer::Cancel ? " / Cancel" : " / No"));
            const int row = ++n;
            const std::string firstName = "FIRST" + std::to_string(row) + ".DAT";
            const std::string secondName = "SECOND" + std::to_string(row) + ".DAT";
            CTimerDoc* first = Open(WriteLevelShot(folder / firstName, 200, 100));
            CTimerDoc* second = Open(WriteLevelShot(folder / secondName, 200, 100));
            ASSERT_TRUE(first && second);
            CTimerDoc* edited = editSecond ? second : first;
            CTimerDoc* other = editSecond ? first : second;
            const std::string editedPath = Utf8(edited->GetFilename());
            const std::string editedStem = editSecond ? "SECOND" + std::to_string(row) : "FIRST" + std::to_string(row);
            ASSERT_TRUE(Activate(edited));
            CTimerView* view = ViewOf(edited);
            ASSERT_TRUE(ShowResultsSide(view, 0));
            COXEdit* company = view->Panel()->DescriptionField(0);
            ASSERT_NE(company, nullptr);
            TypeOverField(company, "FORMCO");
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_TRUE(Activate(other));

            const bool markedBefore = edited->IsModified();
            const auto before = Contents(folder.path());
            ui->shown.clear();
            ui->answers.clear();
            ui->fileAnswers = {std::string(folder / ("OUT" + std::to_string(row) + ".TXT"))};
            ui->defaultAnswer = answer;
            bool chosen = false;
            {
                CancelEveryDialog dialogs;
                chosen = testsupport::ChooseMenuItem(*app->mainFrame, item);
                wxYield();
            }
            ui->defaultAnswer = platform::MsgAnswer::Ok;
            ui->fileAnswers.clear();
            for (wxWindow* window : std::vector<wxWindow*>(wxTopLevelWindows.begin(), wxTopLevelWindows.end()))
                if (dynamic_cast<wxPreviewFrame*>(window)) window->Close(true);
            wxYield();
            std::string shown;
            for (const auto& message : ui->shown) shown += "{" + message.text + "} ";
            SCOPED_TRACE("shown: " + shown + (chosen ? "" : " (not chosen: disabled)"));

            const auto after = Contents(folder.path());
            for (const auto& [path, bytes] : after) {
                auto was = before.find(path);
                if (was != before.end() && was->second == bytes) continue;
                if (path.find(editedStem) != std::string::npos) continue;  // the edited shot's own files
                EXPECT_EQ(bytes.find("FORMCO"), std::string::npos) << "the other shot's file holds the edit: " << path;
            }
            if (after.count(editedPath) && after.at(editedPath) != before.at(editedPath)) {
                EXPECT_NE(after.at(editedPath).find("FORMCO"), std::string::npos) << "the edited shot saved without it";
            }
            const auto& open = wxDocManager::GetDocumentManager()->GetDocumentsVector();
            if (std::find(open.begin(), open.end(), edited) != open.end()) {
                EXPECT_EQ(Utf8(company->GetValue()), "FORMCO") << "the field still shows the edit";
                if (answer == platform::MsgAnswer::Cancel) {
                    EXPECT_TRUE(!markedBefore || edited->IsModified() || after.at(editedPath) != before.at(editedPath))
                        << "the mark went";
                }
            }
            if (std::find(open.begin(), open.end(), other) != open.end()) {
                EXPECT_NE(FieldText(other->records.plan.company), "FORMCO") << "the other shot took the edit";
            }
            for (wxDocument* document : std::vector<wxDocument*>(open.begin(), open.end())) {
                document->Modify(false);
                ASSERT_TRUE(wxDocManager::GetDocumentManager()->CloseDocument(document, true));
            }
        }
    }
    ui->shown.clear();
}

INSTANTIATE_TEST_SUITE_P(EditedShot, PanelEditTwoDocumentsProbe, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "EditSecondCommandFirst" : "EditFirstCommandSecond");
                         });

}  // namespace
