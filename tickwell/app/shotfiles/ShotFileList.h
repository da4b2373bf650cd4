#pragma once
// The cached list of the shot folder's files: one tab-separated information
// line per shot file (name, date, type, Station, Circuit, Mfr, Model), kept
// sorted by g_shotSortMode. It is built once and kept until
// ClearShotFileList; every routine that moves, renames, saves or deletes shot
// files, or changes the shot folder, clears it so that the next use lists the
// folder again. Line i is chosen when g_fileSelected[i] is set.

#include <string>
#include <string_view>
#include <vector>

#include "tickwell/records/files/twFileSelection.h"

// The lines in their sorted order; never more than kMaxFileListLines.
struct ShotFileList {
    std::vector<std::string> lines;
    int Count() const { return static_cast<int>(lines.size()); }
};
extern ShotFileList g_shotFileList;

// The order of the list: 0 by date (the start value), 1 by Mfr, 2 by station.
enum : int { kSortByDate = 0, kSortByMfr = 1, kSortByStation = 2 };
extern int g_shotSortMode;

// The text of a shot type (0 "OPEN" .. 6 "SCR"); empty for any other value.
const char* ShotTypeText(unsigned type);

// Lists the folder (g_shotFolder when empty) unless the list already holds
// lines, in which case their count comes back at once. Folders, non-shot
// files and "TEMPSHOT.TMP" are skipped; at 1024 lines the list is cut with
// "File limit reached, truncating list". New lines are not chosen.
int ListShotFiles(const std::string& folder = {});
// Empties the list; the next ListShotFiles reads its folder again.
void ClearShotFileList();
// Adds one file's line (then sorts) unless the list is empty (it will be
// built when needed), already holds the name (with ".DAT", case ignored) or
// is full. Returns 1.
int AddShotFileToList(const std::string& name, const std::string& folder);
// The lines chosen (g_fileSelected), in list order.
std::vector<std::string> ChosenShotLines();
// Removes line i; the later lines move down by one, their flags do not.
void RemoveShotFileFromList(int i);
// Sorts the lines by g_shotSortMode.
void SortShotFileList();
// The order of two lines under the mode: negative, 0 or positive. A line
// with fewer fields than the mode needs compares as equal.
int CompareShotLines(std::string_view a, std::string_view b, int mode);

// The information line of a shot file: 1, or 0 when the file is not a shot
// file (silently) or cannot be opened ("Cannot Open File %s for info").
int GetShotInfoLine(const std::string& name, const std::string& folder, std::string& line);
// The fields after the name of a shot line, and of a plan line.
inline constexpr int kShotLineFields = 6;
inline constexpr int kPlanLineFields = 3;
// The file name of a line: the text before its last fieldCount fields, so
// that a name holding a TAB stays whole (the fields hold none); for a line
// with fewer fields, the text before the first tab (the first word when there
// is no tab).
std::string GetLineFileName(std::string_view line, int fieldCount = kShotLineFields);
// Field n after the name (n from 1; 0 gives the name).
std::string GetLineField(std::string_view line, int n, int fieldCount = kShotLineFields);
