#pragma once
// The two listings the timer gives of its memory: the shots it holds ("DIR\r",
// into g_shotDirectory, read by the shot directory dialog and the transfer)
// and its stored test plans ("TPD\r", one line per plan into the plan list
// dialog). Listings are CR-ended lines ending with an empty line; their texts
// are cut to the record's fields.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tickwell/records/record/twGlobals.h"

inline constexpr int kMaxDirectoryShots = 500;
inline constexpr std::size_t kShotTypeTextSize = 80;
inline constexpr std::size_t kShotDateSize = 10;
inline constexpr std::size_t kShotDirTextSize = 50;
inline constexpr int kMaxPlanSlot = 99;

// The timer's shots as its listing gave them, in parallel arrays.
struct DeviceShotDirectory {
    std::uint32_t count;
    std::uint32_t shotNumber[kMaxDirectoryShots];
    std::uint32_t unused[kMaxDirectoryShots];
    std::uint32_t selected[kMaxDirectoryShots];  // set by the shot directory dialog's OK
    char testType[kMaxDirectoryShots][kShotTypeTextSize];
    char date[kMaxDirectoryShots][kShotDateSize];
    char time[kMaxDirectoryShots][kShotDateSize];
    char station[kMaxDirectoryShots][kShotDirTextSize];
    char circuit[kMaxDirectoryShots][kShotDirTextSize];
    char manufacturer[kMaxDirectoryShots][kShotDirTextSize];
    char model[kMaxDirectoryShots][kShotDirTextSize];
    char shotFilePrefix[kMaxPathSize];  // file-name prefix of downloaded shots
};

extern DeviceShotDirectory g_shotDirectory;
// The prefix of downloaded shot files: "TEMP" for a Time Breaker shot, else
// what the user typed. It lies in g_shotDirectory and is cleared with it.
extern char (&g_shotFilePrefix)[kMaxPathSize];

// The list box of the dialog that runs a listing or a test.
class TimerListBox {
public:
    virtual ~TimerListBox() = default;
    virtual void AddString(const std::string& line) = 0;
};

// Parses a "DIR" listing (lines ended by CR) into the directory, which the
// caller has cleared. Each shot's fields follow '=' signs: number, test type
// ("OPEN-CLOSE", "CLOSE-OPEN" and "OPEN-CLOSE-OPEN" kept as "O-C", "C-O",
// "O-C-O"), date, time, Station, Circuit, Mfr, Model; each is one word, and a
// text that starts with a blank is empty. At most kMaxDirectoryShots rows.
void ParseShotDirectory(const std::string& listing, DeviceShotDirectory& directory);

// The list lines of a "TPD" listing (four lines a plan, each after '='):
// "<number> - <a> <b> <c>"; in upload mode every free slot from 1 to 99 as
// "%02d - EMPTY" in its place.
std::vector<std::string> ParsePlanDirectory(const std::string& listing, int uploadMode);

// Clears the directory and fills it from the timer's listing. 0 (the
// directory left empty) when the timer is not available, a listing line does
// not come in time (told as a failed listing) or the user cancels.
int ReadShotDirectory(DeviceShotDirectory& directory);
// Fills the list from the timer's plan listing. 0 when the timer is not
// available, a line does not come in time (told as a failed listing) or the
// user cancels.
int ReadPlanDirectory(TimerListBox& list, int uploadMode);
