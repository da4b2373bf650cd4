#pragma once
// What the "Test Plan Selection" dialog (CPlansel) does, without its window:
// the rows of the plan list of the setup folder, the folder change, and the
// check of the chosen rows on OK in each of its modes (choosing one plan,
// choosing several, deleting). The choice of the last selection stays in
// g_fileSelected, one flag per line of g_planList, where the callers that
// take several plans read it.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum PlanSelectionMode : int {
    kPlanSelectSeveral = 0,
    kPlanDelete = 1,
    kPlanChooseOne = 4,
};

// The four columns of the dialog's list.
inline constexpr const char* kPlanSelColumns[] = {"File Name", "Mfr", "Model", "Comment"};

class PlanSelection {
public:
    // listedFolder: the folder whose plans g_planList holds, when it is not
    // g_setupFolder.
    explicit PlanSelection(int mode, std::string listedFolder = {})
        : mode_(mode), listedFolder_(std::move(listedFolder)) {}
    int Mode() const { return mode_; }

    // The cells of a plan line in UTF-8: the file name without ".SET" as
    // shown (NameForDisplay), then the manufacturer, model and comment.
    static std::vector<std::string> RowCells(std::string_view line);
    int RowCount() const;
    std::vector<std::string> Row(int i) const;
    // The folder the list shows, the count ("%d") and the hint.
    std::string FolderText() const;
    std::string CountText() const;
    std::string HintText() const;
    // "Test Plan Directory %s" of the setup folder.
    std::string PrintTitle() const;
    // "Path:": a folder the user chooses ("Select Test Plan Folder") becomes
    // the configured setup folder and the one in use, the list is read from
    // it and SYSTEM.CNF is written. True when the folder changed.
    bool ChangeFolder();
    // OK with the rows chosen: sets g_fileSelected and checks the choice
    // against the mode; a delete asks for each chosen plan and deletes it.
    // True when the dialog may end; false leaves it open (a delete may have
    // taken lines out of the list: the dialog fills its rows again).
    bool Confirm(const std::vector<bool>& chosen);

    // Choose one: the full path of the plan chosen.
    std::string chosenPath;
    // Delete: whether at least one plan was deleted.
    bool deleted = false;

private:
    bool ConfirmDelete(const std::vector<std::string>& names);

    int mode_;
    std::string listedFolder_;
};
