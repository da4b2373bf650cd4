/*
 * Supplies the Test Plan Selection dialog's data and its OK logic, without any window. Each row is
 * derived from a line of g_planList. On OK, Confirm marks g_fileSelected for every listed line,
 * then checks the choice against the mode. A delete asks about each chosen plan in turn, and
 * ChangeFolder switches the setup folder and reads the list again. The dialog must show g_planList
 * rows in order, because Confirm matches its flags to list lines by index.
 */
#include "tickwell/app/plans/PlanSelection.h"

#include <algorithm>

#include "framework/util/hcDialogs.h"
#include "platform/text/cp1252.h"
#include "tickwell/app/shotfiles/FileCopy.h"
#include "tickwell/app/shotfiles/ShotFileList.h"
#include "tickwell/records/files/twFileSelection.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/helpers/twMessages.h"
#include "tickwell/records/helpers/twPaths.h"
#include "tickwell/records/helpers/twStrings.h"
#include "tickwell/records/record/SystemConfig.h"
#include "tickwell/records/record/twGlobals.h"

std::vector<std::string> PlanSelection::RowCells(std::string_view line) {
    // The first cell is the line's file name without ".SET"; the next cells are fields 1 to
    // kPlanLineFields of the line.
    std::vector<std::string> cells{platform::NameForDisplay(RemoveExtension(GetLineFileName(line, kPlanLineFields), ".SET"))};
    for (int n = 1; n <= kPlanLineFields; ++n) cells.push_back(platform::Cp1252ToUtf8(GetLineField(line, n, kPlanLineFields)));
    return cells;
}

int PlanSelection::RowCount() const { return static_cast<int>(g_planList.size()); }

std::vector<std::string> PlanSelection::Row(int i) const { return RowCells(g_planList.at(i)); }

// An empty listedFolder_ means the list is from the setup folder.
std::string PlanSelection::FolderText() const { return listedFolder_.empty() ? g_setupFolder : listedFolder_; }

std::string PlanSelection::CountText() const { return std::to_string(RowCount()); }

std::string PlanSelection::HintText() const {
    // The delete and select-several modes both get the Ctrl hint.
    return mode_ == kPlanChooseOne ? "Select Test Plan" : "Use Ctrl Key to select multiple files";
}

std::string PlanSelection::PrintTitle() const { return "Test Plan Directory " + FolderText(); }

bool PlanSelection::ChangeFolder() {
    std::string chosen;
    if (!BrowseForFolder(g_setupFolder, chosen, "Select Test Plan Folder")) return false;
    if (RefuseConfigFolder("setup", chosen)) return false;
    // The list is now the setup folder's, so FolderText must follow it.
    listedFolder_.clear();
    // Both copies are set: the configured folder that is written out, and the one in use. The list
    // is dropped first and then read from the new folder.
    CopyField(g_systemConfig.setupFolder, chosen.c_str(), sizeof g_systemConfig.setupFolder);
    FreePlanList();
    CopyField(g_setupFolder, chosen.c_str(), sizeof g_setupFolder);
    ListPlanFiles(g_setupFolder);
    WriteSystemConfig();
    return true;
}

bool PlanSelection::Confirm(const std::vector<bool>& chosen) {
    std::vector<std::string> names;
    // g_fileSelected holds at most kMaxFileListLines flags; rows beyond that are neither marked
    // nor collected. A chosen vector shorter than the list counts the missing rows as not chosen.
    for (int i = 0; i < RowCount() && i < static_cast<int>(kMaxFileListLines); ++i) {
        const bool on = i < static_cast<int>(chosen.size()) && chosen[i];
        g_fileSelected[i] = on ? 1 : 0;
        if (on) names.push_back(GetLineFileName(g_planList[i], kPlanLineFields));
    }
    switch (mode_) {
        case kPlanDelete:
            if (names.empty()) {
                ErrorBox("Select Plan(s) to Delete");
                return false;
            }
            return ConfirmDelete(names);
        case kPlanChooseOne:
            if (names.empty()) {
                ErrorBox("Select Test Plan First");
                return false;
            }
            // The last chosen row wins: with chosen {false, true, true}, names holds the files of
            // rows 1 and 2, and row 2's file is used.
            chosenPath = PathJoin(g_setupFolder, names.back());
            return true;
        // Select-several accepts any choice, an empty one too.
        default:
            return true;
    }
}

bool PlanSelection::ConfirmDelete(const std::vector<std::string>& names) {
    // Walks the chosen names and takes each deleted plan's line out of the
    // list, so that a dialog left open never offers a plan that is gone.
    for (const std::string& name : names) {
        const platform::MsgAnswer answer = QuestionBox(platform::MsgButtons::YesNoCancel, platform::MsgIcon::Question,
                                                       "Delete plan %s ?", platform::NameForDisplay(name).c_str());
        // Cancel stops the loop, so the plans after it are not asked about.
        if (answer == platform::MsgAnswer::Cancel) return false;
        if (answer != platform::MsgAnswer::Yes) continue;
        const std::string path = PathJoin(g_setupFolder, name);
        // A failed delete stops the loop; plans deleted before it stay deleted and deleted stays
        // set.
        if (!RemoveFile(path)) {
            ErrorBox("Can't delete file %s", platform::NameForDisplay(path).c_str());
            return false;
        }
        deleted = true;
        const auto line = std::find_if(g_planList.begin(), g_planList.end(),
                                       [&](const std::string& l) { return GetLineFileName(l, kPlanLineFields) == name; });
        // Only the first line with that file name is removed.
        if (line != g_planList.end()) g_planList.erase(line);
    }
    return true;
}
