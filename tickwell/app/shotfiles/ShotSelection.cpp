/*
 * Backs the shot-selection dialog with the global shot-file list g_shotFileList. Rows are read
 * from its lines, sorted by g_shotSortMode, searched by their shown name, and listed again when
 * the folder changes. On OK, Confirm records the chosen rows in g_fileSelected, collects their
 * file names and checks how many there are against the operation given at construction. Recall and
 * overlay then set g_shotState to a chosen file. Delete removes files and their list lines one at
 * a time, after asking about each.
 */
#include "tickwell/app/shotfiles/ShotSelection.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "framework/util/hcDialogs.h"
#include "platform/text/cp1252.h"
#include "tickwell/app/shotfiles/FileCopy.h"
#include "tickwell/app/shotfiles/ShotFileList.h"
#include "tickwell/records/helpers/twMessages.h"
#include "tickwell/records/helpers/twPaths.h"
#include "tickwell/records/record/SystemConfig.h"
#include "tickwell/records/record/twGlobals.h"

namespace {

// Each byte goes through unsigned char before toupper, so bytes above 127 never reach it as
// negative values. An empty prefix matches any text, so FindRow("") gives row 0 whenever the list
// has rows.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (prefix.size() > text.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(text[i])) != std::toupper(static_cast<unsigned char>(prefix[i]))) {
            return false;
        }
    }
    return true;
}

// An exact, case-kept name match, or -1 when no line has the name. Deleting a line shifts every
// line after it, so the name is looked up again for each deletion.
int LineIndexOfName(const std::string& name) {
    for (int i = 0; i < g_shotFileList.Count(); ++i) {
        if (GetLineFileName(g_shotFileList.lines[i]) == name) return i;
    }
    return -1;
}

// Copies at most size-1 bytes and always ends the field with a terminator, so a longer text is
// cut. For example, a 300-byte path in a 260-byte field keeps its first 259 bytes. The size must
// be at least 1.
void CopyText(char* field, std::size_t size, const std::string& text) {
    std::strncpy(field, text.c_str(), size - 1);
    field[size - 1] = '\0';
}

}  // namespace

// Cell 0 is the file name with ".DAT" removed, converted for display. Cells 1 to 6 are line fields
// 1 to 6, converted from Windows-1252 to UTF-8. Together they give one cell for each of the seven
// kShotSelColumns headings.
std::vector<std::string> ShotSelection::RowCells(std::string_view line) {
    std::vector<std::string> cells{platform::NameForDisplay(RemoveExtension(GetLineFileName(line), ".DAT"))};
    for (int n = 1; n <= 6; ++n) cells.push_back(platform::Cp1252ToUtf8(GetLineField(line, n)));
    return cells;
}

int ShotSelection::RowCount() const { return g_shotFileList.Count(); }

// at() throws for an index outside the list instead of reading past its end.
std::vector<std::string> ShotSelection::Row(int i) const { return RowCells(g_shotFileList.lines.at(i)); }

std::string ShotSelection::CountText() const { return "Num Shots: " + std::to_string(RowCount()); }

std::string ShotSelection::FolderText() const { return g_shotFolder; }

// Sorting reorders g_shotFileList. A row index taken before this call may name another file after
// it.
void ShotSelection::SetSortMode(int mode) {
    g_shotSortMode = mode;
    SortShotFileList();
}

// Compares against the shown name, so ".DAT" is already stripped. Each Row call rebuilds all seven
// cells of the row just to read cell 0.
int ShotSelection::FindRow(std::string_view typed) const {
    for (int i = 0; i < RowCount(); ++i) {
        if (StartsWithNoCase(Row(i)[0], typed)) return i;
    }
    return -1;
}

std::string ShotSelection::PrintTitle() const { return "Shot Directory " + FolderText(); }

bool ShotSelection::ChangeFolder() {
    std::string chosen;
    // A cancelled browse or a refused folder returns false with the configuration, the folder and
    // the list all unchanged.
    if (!BrowseForFolder(ConfiguredShotFolder(), chosen, "Select Shot Folder")) return false;
    if (RefuseConfigFolder("shot", chosen)) return false;
    CopyText(g_systemConfig.shotFolder, sizeof g_systemConfig.shotFolder, chosen);
    CopyText(g_shotFolder, sizeof g_shotFolder, chosen);
    // The list is emptied and then built again for the new folder before SYSTEM.CNF is written.
    ClearShotFileList();
    ListShotFiles(g_shotFolder);
    WriteSystemConfig();
    return true;
}

void ShotSelection::TakeShot(const std::string& name) {
    CopyText(g_shotState.displayName, sizeof g_shotState.displayName, name);
    g_shotState.SetFilePath(PathJoin(g_shotFolder, name));
}

bool ShotSelection::Confirm(const std::vector<bool>& chosen) {
    std::vector<std::string> names;
    // Only rows that exist and fit within kMaxFileListLines are recorded. A chosen vector shorter
    // than the list counts the missing rows as not chosen.
    for (int i = 0; i < RowCount() && i < static_cast<int>(kMaxFileListLines); ++i) {
        const bool on = i < static_cast<int>(chosen.size()) && chosen[i];
        g_fileSelected[i] = on ? 1 : 0;
        if (on) names.push_back(GetLineFileName(g_shotFileList.lines[i]));
    }
    const int n = static_cast<int>(names.size());
    // Copy and rename need at least 1 row, merge at least 2, and recall exactly 1. Any other
    // operation, such as kOpExportExcel, ends the dialog whatever was chosen.
    switch (operation_) {
        case kOpCopy:
            if (n >= 1) return true;
            ErrorBox("Select file to copy");
            return false;
        case kOpDelete:
            if (n > 0) return ConfirmDelete(names);
            ErrorBox("Select Shot to Delete");
            return false;
        case kOpRename:
            if (n >= 1) return true;
            ErrorBox("Select files to rename");
            return false;
        case kOpRecall:
            if (n == 0) {
                ErrorBox("Select Shot First");
                return false;
            }
            if (n > 1) {
                ErrorBox("Select only one shot");
                return false;
            }
            TakeShot(names.front());
            return true;
        case kOpMerge:
            if (n >= 2) return true;
            AppMessageBox("Must select at least 2 files to merge");
            return false;
        case kOpOverlay:
            if (n > kMaxOverlayShots) {
                ErrorBox("Maximum shots to overlay is %d", kMaxOverlayShots);
                return false;
            }
            // Fewer than kMaxOverlayShots rows returns false with no message. For example, one
            // chosen row leaves the dialog open without saying why.
            if (n < kMaxOverlayShots) return false;
            // Of the two chosen rows, the later one in list order becomes the shot state.
            TakeShot(names.back());
            return true;
        default:
            return true;
    }
}

bool ShotSelection::ConfirmDelete(const std::vector<std::string>& names) {
    // Walks the chosen names: the lines of the deleted files leave the list
    // as it goes, so their indexes would point at other files.
    for (const std::string& name : names) {
        const platform::MsgAnswer answer = QuestionBox(platform::MsgButtons::YesNoCancel, platform::MsgIcon::Question,
                                                       "Delete shot %s ?", platform::NameForDisplay(name).c_str());
        // Cancel stops the walk at once and keeps the files already deleted. No moves on to the
        // next name.
        if (answer == platform::MsgAnswer::Cancel) return false;
        if (answer != platform::MsgAnswer::Yes) continue;
        const std::string path = PathJoin(g_shotFolder, name);
        // A failed removal ends the walk and keeps the dialog open. Files deleted before it stay
        // deleted.
        if (!RemoveFile(path)) {
            ErrorBox("Can't delete file %s", platform::NameForDisplay(path).c_str());
            return false;
        }
        RemoveShotFileFromList(LineIndexOfName(name));
    }
    return true;
}
