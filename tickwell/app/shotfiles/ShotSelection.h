#pragma once
// What the "Select Test Record" dialog (CShotSel) does, without its window:
// the rows of the shot-file list, the sort, the search, the folder change,
// and the check of the chosen rows against the file operation on OK (the
// deletion itself happens there). The dialog shows the rows and hands the
// user's actions here.

#include <string>
#include <string_view>
#include <vector>

// The operations of FileUtility (and of the dialog's check on OK).
enum ShotFileOperation : int {
    kOpCopy = 0,
    kOpDelete = 1,
    kOpRename = 3,
    kOpRecall = 4,
    kOpMerge = 5,
    kOpOverlay = 7,
    kOpExportExcel = 8,
};

inline constexpr int kMaxOverlayShots = 2;
inline constexpr int kSearchFieldLimit = 11;

// The seven columns of the dialog's list.
inline constexpr const char* kShotSelColumns[] = {"File Name", "Date", "Type", "Location", "Circuit", "Mfr", "Model"};

class ShotSelection {
public:
    explicit ShotSelection(int operation = kOpRecall) : operation_(operation) {}

    int Operation() const { return operation_; }

    // The cells of row i in UTF-8: the file name without ".DAT" as shown
    // (NameForDisplay), then the six fields.
    static std::vector<std::string> RowCells(std::string_view line);
    int RowCount() const;
    std::vector<std::string> Row(int i) const;
    // "Num Shots: %d".
    std::string CountText() const;
    // The shot folder the list shows.
    std::string FolderText() const;

    // A sort button: g_shotSortMode := mode and the list is sorted.
    void SetSortMode(int mode);
    // The first row whose name begins with the typed text, case ignored; -1
    // when none does (the dialog beeps).
    int FindRow(std::string_view typed) const;
    // "Shot Directory %s" of the shot folder.
    std::string PrintTitle() const;
    // "Path:": a new shot folder chosen by the user ("Select Shot Folder")
    // becomes the configured one, SYSTEM.CNF is written and the list is built
    // for it. True when the folder changed (the dialog fills its rows again).
    bool ChangeFolder();

    // OK with the rows chosen: sets g_fileSelected, checks the choice against
    // the operation and, for a delete, deletes the chosen files one by one
    // after asking. True when the dialog may end; false leaves it open (its
    // rows are filled again from the list, which a delete may have changed).
    bool Confirm(const std::vector<bool>& chosen);

private:
    bool ConfirmDelete(const std::vector<std::string>& names);
    // Recall and overlay: the shot state's name and path := the chosen line.
    static void TakeShot(const std::string& name);

    int operation_;
};
