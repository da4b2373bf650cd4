/*
 * Builds and keeps the global list of shot information lines. ListShotFiles walks the folder's
 * file names in name order, GetShotInfoLine opens each file and formats a tab-separated line from
 * its header, date, directory type word and plan, and SortShotFileList orders the lines by
 * g_shotSortMode. Lines are parsed back from the right, because only the name may hold a tab. The
 * selection flags live in g_fileSelected by index, so sorting or removing lines does not move
 * them.
 */
#include "tickwell/app/shotfiles/ShotFileList.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "framework/util/hcPaths.h"
#include "ostaline/records/files/ostaShotLayout.h"
#include "ostaline/records/record/TestPlanRecord.h"
#include "platform/text/cp1252.h"
#include "tickwell/records/files/twFileIo.h"
#include "tickwell/records/helpers/twMessages.h"
#include "tickwell/records/helpers/twPaths.h"
#include "tickwell/records/helpers/twWaits.h"
#include "tickwell/records/record/twGlobals.h"

ShotFileList g_shotFileList;
int g_shotSortMode = kSortByDate;

namespace {

// These are column widths of the line: station and manufacturer are cut to 18 characters, and the
// date field takes 8.
constexpr std::size_t kStationWidth = 18;
constexpr std::size_t kShotDateWidth = 8;
constexpr char kScratchListFile[] = "TEMPSHOT.TMP";

// A text of the file, at most n characters (no terminator when it fills
// them), as the line shows it: a control character (a tab would start
// another field) shows as a blank.
std::string Shown(const char* text, std::size_t n) {
    // strnlen stops at n, so a plan field that fills all its bytes without a terminator is still
    // read only up to its width.
    std::string shown(text, strnlen(text, n));
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < ' ' || c == '\x7F') c = ' ';
    return shown;
}

// Where the line's name ends: at the TAB before its last fieldCount fields,
// for the fields never hold a TAB but a file name may. npos for a line with
// fewer fields.
std::size_t NameEnd(std::string_view line, int fieldCount) {
    // Walks back one tab per field: "A\tB.DAT\t1\t2" with fieldCount 2 stops at the tab before
    // "1", which leaves the name "A\tB.DAT".
    std::size_t end = line.size();
    for (int i = 0; i < fieldCount; ++i) {
        if (end == 0) return std::string_view::npos;
        end = line.rfind('\t', end - 1);
        if (end == std::string_view::npos) return end;
    }
    return end;
}

// Field n of the line (n from 1) up to the next tab; false when the line has
// fewer than n fields after its name.
bool FieldAfterTab(std::string_view line, int n, std::string_view& field, int fieldCount = kShotLineFields) {
    const std::size_t nameEnd = NameEnd(line, fieldCount);
    // When no name end is found, the text before the first tab counts as the name, so the loop
    // starts at 0 and skips one more tab to reach field n.
    std::size_t start = nameEnd == std::string_view::npos ? 0 : nameEnd + 1;
    for (int i = nameEnd == std::string_view::npos ? 0 : 1; i < n; ++i) {
        const std::size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) return false;
        start = tab + 1;
    }
    field = line.substr(start);
    field = field.substr(0, field.find('\t'));
    return true;
}

// "MM/DD/YY" as "YYYYMMDD": years whose first figure is below '8' are 20YY.
std::string DateKey(std::string_view date) {
    auto at = [&](std::size_t i) { return i < date.size() ? date[i] : ' '; };
    // "03/15/98" gives "19980315" and "03/15/07" gives "20070315"; missing characters read as
    // blanks.
    const char* century = at(6) < '8' ? "20" : "19";
    return std::string(century) + at(6) + at(7) + at(0) + at(1) + at(3) + at(4);
}

int CompareBytes(std::string_view a, std::string_view b) {
    const int order = a.compare(b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

bool HoldsName(std::string_view name) {
    // The name is given the .DAT extension before the case-blind match against each line's name.
    const std::string datName = ChangeExtension(name, ".DAT");
    return std::any_of(g_shotFileList.lines.begin(), g_shotFileList.lines.end(),
                       [&](const std::string& line) { return EqualsNoCase(GetLineFileName(line), datName); });
}

}  // namespace

const char* ShotTypeText(unsigned type) {
    static const char* const kTexts[] = {"OPEN", "CLOSE", "O-C", "C-O", "O-C-O", "SLOW-C", "SCR"};
    // Any type past the table gives an empty text, including the 0xFFFF that stays when the type
    // word cannot be read.
    return type < std::size(kTexts) ? kTexts[type] : "";
}

int GetShotInfoLine(const std::string& name, const std::string& folder, std::string& line) {
    char padded[128];
    // On a 0 return the line holds only this name, padded to 74 columns.
    std::snprintf(padded, sizeof padded, "%-74s", name.c_str());
    line = padded;
    std::FILE* file = FileOpen(PathJoin(folder, name), "rb");
    if (!file) {
        ErrorBox("Cannot Open File %s for info", platform::NameForDisplay(name).c_str());
        return 0;
    }
    std::uint32_t directoryOffset = 0;
    std::uint32_t planOffset = 0;
    std::uint16_t identifier = 0;
    // The directory offset is at byte 0, the plan offset at byte 8, and the identifier follows at
    // byte 12; both identifier values are accepted.
    const bool headerRead = ReadU32(file, &directoryOffset) && FileSeek(file, 8, SEEK_SET) &&
                            ReadU32(file, &planOffset) && ReadU16(file, &identifier);
    if (!headerRead || (identifier != kShotIdentifier && identifier != kOldShotIdentifier)) {
        FileClose(file);
        return 0;
    }
    // Fields that cannot be read (a short or damaged file) stay empty.
    char date[kShotDateWidth + 1] = {};
    std::uint16_t type = 0xFFFF;
    TestPlanRecord plan{};
    // The date is read from byte 20, and the shot type is the first word at the directory offset.
    if (FileSeek(file, 20, SEEK_SET)) FileRead(file, date, kShotDateWidth);
    if (FileSeek(file, static_cast<long>(directoryOffset), SEEK_SET)) ReadU16(file, &type);
    if (FileSeek(file, static_cast<long>(planOffset), SEEK_SET)) std::fread(&plan, 1, kTickwellPlanSize, file);
    FileClose(file);

    // Station and manufacturer are cut to 18 characters; %-18s only pads, so a longer field would
    // shift the later columns.
    const std::string station = Shown(plan.station, sizeof plan.station).substr(0, kStationWidth);
    const std::string manufacturer = Shown(plan.manufacturer, sizeof plan.manufacturer).substr(0, kStationWidth);
    char text[512];
    // The name is written unchanged, so a tab inside it survives and NameEnd still finds where it
    // ends by counting six fields from the right.
    std::snprintf(text, sizeof text, "%s\t%8s\t%-5s\t%-18s\t%-18s\t%-18s\t%-18s", name.c_str(),
                  Shown(date, kShotDateWidth).c_str(), ShotTypeText(type), station.c_str(),
                  Shown(plan.circuit, sizeof plan.circuit).c_str(), manufacturer.c_str(),
                  Shown(plan.model, sizeof plan.model).c_str());
    line = text;
    return 1;
}

std::string GetLineFileName(std::string_view line, int fieldCount) {
    std::size_t end = NameEnd(line, fieldCount);
    // With too few fields, the name ends at the first tab, or at the first blank or tab when the
    // line has no tab at all.
    if (end == std::string_view::npos) end = line.find_first_of(line.find('\t') != std::string_view::npos ? "\t" : " \t");
    return std::string(line.substr(0, end));
}

std::string GetLineField(std::string_view line, int n, int fieldCount) {
    if (n == 0) return GetLineFileName(line, fieldCount);
    std::string_view field;
    return FieldAfterTab(line, n, field, fieldCount) ? std::string(field) : std::string();
}

int CompareShotLines(std::string_view a, std::string_view b, int mode) {
    std::string_view fieldA;
    std::string_view fieldB;
    switch (mode) {
        case kSortByMfr:
            // Field 5 is Mfr and field 3 is Station; the default mode uses field 1, the date.
            if (!FieldAfterTab(a, 5, fieldA) || !FieldAfterTab(b, 5, fieldB)) return 0;
            return CompareBytes(fieldA, fieldB);
        case kSortByStation:
            if (!FieldAfterTab(a, 3, fieldA) || !FieldAfterTab(b, 3, fieldB)) return 0;
            return CompareBytes(fieldA.substr(0, kStationWidth), fieldB.substr(0, kStationWidth));
        default:
            if (!FieldAfterTab(a, 1, fieldA) || !FieldAfterTab(b, 1, fieldB)) return 0;
            // Dates compare as YYYYMMDD keys, so 12/31/98 sorts before 01/01/03.
            return CompareBytes(DateKey(fieldA), DateKey(fieldB));
    }
}

void SortShotFileList() {
    // The mode is read once, so the whole sort uses one order; stable_sort keeps lines that
    // compare equal in their previous order.
    const int mode = g_shotSortMode;
    std::stable_sort(g_shotFileList.lines.begin(), g_shotFileList.lines.end(),
                     [mode](const std::string& a, const std::string& b) { return CompareShotLines(a, b, mode) < 0; });
}

int ListShotFiles(const std::string& folder) {
    // A non-empty list comes back as it is, even when folder names another folder, so the caller
    // must clear it first to list a different folder.
    if (g_shotFileList.Count() > 0) return g_shotFileList.Count();
    const std::string where = folder.empty() ? std::string(g_shotFolder) : folder;
    BeginWait();
    // The folder's names in a fixed order, so that a cut list is the same each time.
    std::vector<std::string> names;
    std::error_code error;
    // A folder that cannot be read sets error and yields no entries, which leaves the list empty.
    for (const auto& entry : std::filesystem::directory_iterator(where, error)) {
        std::error_code kindError;
        // An entry whose kind cannot be checked counts as not a folder and goes on to
        // GetShotInfoLine.
        if (entry.is_directory(kindError)) continue;
        std::string name = entry.path().filename().string();
        if (!EqualsNoCase(name, kScratchListFile)) names.push_back(std::move(name));
    }
    // Because names are sorted first and the later sort is stable, lines with equal sort keys end
    // up in name order.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (g_shotFileList.lines.size() >= kMaxFileListLines) {
            ErrorBox("File limit reached, truncating list");
            break;
        }
        std::string line;
        // Files that GetShotInfoLine refuses get no line, so the count can be below the number of
        // files in the folder.
        if (GetShotInfoLine(name, where, line)) g_shotFileList.lines.push_back(std::move(line));
    }
    if (!g_shotFileList.lines.empty()) SortShotFileList();
    EndWait();
    return g_shotFileList.Count();
}

void ClearShotFileList() { g_shotFileList.lines.clear(); }

std::vector<std::string> ChosenShotLines() {
    std::vector<std::string> chosen;
    // Flag i belongs to line i, and flags past kMaxFileListLines are never read.
    for (int i = 0; i < g_shotFileList.Count() && i < static_cast<int>(kMaxFileListLines); ++i) {
        if (g_fileSelected[i]) chosen.push_back(g_shotFileList.lines[static_cast<std::size_t>(i)]);
    }
    return chosen;
}

int AddShotFileToList(const std::string& name, const std::string& folder) {
    // An empty list is left empty, so the next ListShotFiles builds it whole from the folder
    // instead of finding one line and stopping there.
    if (g_shotFileList.lines.empty() || HoldsName(name) || g_shotFileList.lines.size() >= kMaxFileListLines) return 1;
    std::string line;
    if (GetShotInfoLine(name, folder, line)) {
        g_shotFileList.lines.push_back(std::move(line));
        // The whole list is sorted again, so the new line can land at any index while the flags
        // stay where they were.
        SortShotFileList();
    }
    return 1;
}

void RemoveShotFileFromList(int i) {
    if (i < 0 || i >= g_shotFileList.Count()) return;
    g_shotFileList.lines.erase(g_shotFileList.lines.begin() + i);
}
