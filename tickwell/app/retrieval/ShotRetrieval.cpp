/*
 * Moves shots from the timer to disk and backs the two directory dialogs. Each Load fills the list
 * for its dialog, from g_shotDirectory or from the timer's plan slots. Each Confirm writes the
 * user's choice back, as selected flags and g_shotFilePrefix or as slots. ShotTransfer::Run later
 * walks the selected rows, naming each file with DownloadFileName and checking it with ConfirmName
 * before DownloadShot. g_abort is the shared stop flag: RetrieveShots clears it, Cancel sets it,
 * and the download loop tests it.
 */
#include "tickwell/app/retrieval/ShotRetrieval.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "framework/util/hcPaths.h"

#include "platform/text/cp1252.h"
#include "tickwell/app/shotfiles/CGetFile.h"
#include "tickwell/app/shotfiles/FileTargets.h"
#include "tickwell/app/shotfiles/RecordDialogs.h"
#include "tickwell/records/helpers/twMessages.h"
#include "tickwell/records/helpers/twPaths.h"
#include "tickwell/records/helpers/twWaits.h"
#include "tickwell/records/protocol/twShotDownload.h"
#include "tickwell/records/protocol/twTimerDirectories.h"
#include "tickwell/records/protocol/twTimerIdentity.h"
#include "tickwell/records/record/twGlobals.h"

namespace {

// Timer fields may lack a terminator, so strnlen stops at size and a full field yields exactly
// size characters without reading past it.
std::string FieldText(const char* field, std::size_t size) { return std::string(field, strnlen(field, size)); }

// The dialog of the transfer in progress, for the download's counters.
class TransferDialogScope {
public:
    // Publishes the dialog in g_transferDialog while Run lasts, and the destructor clears it on
    // every return path.
    explicit TransferDialogScope(TransferProgress& dialog) { g_transferDialog = &dialog; }
    ~TransferDialogScope() { g_transferDialog = nullptr; }
};

// Collects the lines that ReadPlanDirectory adds, so PlanDirectoryChoice::Load can return them as
// a vector.
class ListLines : public TimerListBox {
public:
    void AddString(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

}  // namespace

std::string DownloadFileName(const std::string& serial, const std::string& date, const std::string& prefix,
                             int shotNumber) {
    // Example: serial "S9", date "11/22", prefix "SHOT" and shot 7 give "S9-1122-SHOT007.DAT"; an
    // empty serial gives "1122-SHOT007.DAT".
    std::string day;
    for (char c : date) {
        if (c != '/') day += c;
    }
    char number[16];
    // %03d pads but never cuts: 7 becomes "007", while 1234 stays "1234".
    std::snprintf(number, sizeof number, "%03d", shotNumber);
    return (serial.empty() ? std::string() : serial + "-") + day + "-" + prefix + number + ".DAT";
}

void MakeScratchShotDirectory() {
    // With prefix TEMP and shot 1, Run's file name ends in TEMP001.DAT, which matches
    // kScratchShotName, so ConfirmName replaces that file without asking.
    g_shotDirectory.count = 1;
    g_shotDirectory.shotNumber[0] = 1;
    g_shotDirectory.selected[0] = 1;
    std::snprintf(g_shotFilePrefix, sizeof g_shotFilePrefix, "%s", "TEMP");
}

ShotTransfer::NameAnswer ShotTransfer::ConfirmName(std::string& name) {
    // Loops until a name is usable or the user leaves: a name refused by AcceptFileName is asked
    // again, and a newly typed name is tested again.
    for (;;) {
        // A file of the name in another letter case is the one meant.
        const std::string path = TargetInFolder(g_shotFolder, name);
        // A scratch shot is replaced without a question.
        if (!FileExists(path) || path.find(kScratchShotName) != std::string::npos) return NameAnswer::Use;
        switch (QuestionBox(platform::MsgAnswer::Yes, platform::MsgButtons::YesNoCancel, platform::MsgIcon::Question,
                            "File %s already exists, overwrite it ?", GetFileNameOfPath(path).c_str())) {
            case platform::MsgAnswer::Yes:
                // The name takes the spelling found on disk, so the existing file is replaced
                // rather than a second file being made in another letter case.
                name = GetFileNameOfPath(path);
                return NameAnswer::Use;
            case platform::MsgAnswer::No: {
                CGetFile prompt{"Save shot", "Enter Filename", ""};
                if (!prompt.DoModal()) return NameAnswer::Cancelled;
                if (!AcceptFileName(prompt.text)) break;  // asked again
                // ".dat" is appended to whatever is typed, so "x" becomes "x.dat".
                name = prompt.text + ".dat";
                break;  // the new name is tested again
            }
            // Cancel on the question ends the transfer, but Run still reports success; only a
            // cancelled name prompt yields Cancelled.
            default:
                return NameAnswer::EndTransfer;
            }
    }
}

bool ShotTransfer::Run(ShotLoadView& view) {
    TransferDialogScope scope(view);
    running_ = true;
    lastWritten_.clear();
    bool cancelled = false;
    const std::string serial = GetTimerSerialNumber();
    const std::string prefix = FieldText(g_shotFilePrefix, sizeof g_shotFilePrefix);
    // The count is clamped to kMaxDirectoryShots, so a count from the timer never indexes past the
    // directory arrays.
    const int rows = static_cast<int>(std::min<std::uint32_t>(g_shotDirectory.count, kMaxDirectoryShots));
    // g_abort, set by Cancel, is checked before each row.
    for (int row = 0; row < rows && !g_abort; ++row) {
        if (!g_shotDirectory.selected[row]) continue;
        std::string name = DownloadFileName(
            serial, FieldText(g_shotDirectory.date[row], kShotDateSize), prefix,
            static_cast<int>(g_shotDirectory.shotNumber[row]));
        view.ShowFileName(name);
        const NameAnswer answer = ConfirmName(name);
        if (answer != NameAnswer::Use) {
            cancelled = answer == NameAnswer::Cancelled;
            break;
        }
        // Shown again because ConfirmName may have changed the name.
        view.ShowFileName(name);
        if (!DownloadShot(static_cast<int>(g_shotDirectory.shotNumber[row]), name.c_str(), live_)) {
            // Nothing of a failed run is opened: the file on disk is an older one.
            lastWritten_.clear();
            break;
        }
        // Recorded only after a successful download, so RetrieveShots opens only a complete file.
        lastWritten_ = PathJoin(g_shotFolder, name);
    }
    running_ = false;
    // Ending the transfer at the question or a failed download still returns true; only a
    // cancelled name prompt returns false.
    return !cancelled;
}

bool ShotTransfer::Cancel() {
    // Returns true only when no Run is under way; a running loop stops at its next row check.
    g_abort = 1;
    return !running_;
}

int RetrieveShots(int live) {
    // Cleared first so that an abort from an earlier transfer does not stop this one.
    g_abort = 0;
    if (!live && !EnsureTimerAvailable()) return 0;
    ShotTransfer transfer(live);
    Dialogs().RunShotTransfer(transfer);
    // Nothing is opened after an abort or when no download completed.
    if (g_abort || transfer.LastWritten().empty()) return 1;
    const std::string& path = transfer.LastWritten();
    // Openness is read before OpenDocument, so a document already showing this file is reloaded as
    // well as raised.
    const bool open = Documents().IsDocumentOpen(path);
    Documents().OpenDocument(path, false);
    if (open) Documents().RefreshDocument(path);
    return 1;
}

std::string ShotDirectoryLine(int row) {
    // Station, circuit, manufacturer and model are cut to 10 characters so the columns line up
    // under kHeading.
    auto cut = [](const char* field) { return FieldText(field, kShotDirTextSize).substr(0, 10); };
    char line[256];
    std::snprintf(line, sizeof line, "#%03u %-6s %s %s %-10s %-10s %-10s %-10s", g_shotDirectory.shotNumber[row],
                  FieldText(g_shotDirectory.testType[row], kShotTypeTextSize).c_str(),
                  FieldText(g_shotDirectory.date[row], kShotDateSize).c_str(),
                  FieldText(g_shotDirectory.time[row], kShotDateSize).c_str(), cut(g_shotDirectory.station[row]).c_str(),
                  cut(g_shotDirectory.circuit[row]).c_str(), cut(g_shotDirectory.manufacturer[row]).c_str(),
                  cut(g_shotDirectory.model[row]).c_str());
    return line;
}

std::vector<std::string> ShotDirectoryChoice::Load() {
    // The prefix is reset on each Load, so a prefix typed in an earlier dialog does not carry
    // over.
    prefix = "SHOT";
    // Lines are built whether or not the read succeeded; callers must test Loaded.
    loaded_ = ReadShotDirectory(g_shotDirectory) != 0;
    std::vector<std::string> lines;
    const int rows = static_cast<int>(std::min<std::uint32_t>(g_shotDirectory.count, kMaxDirectoryShots));
    for (int row = 0; row < rows; ++row) lines.push_back(ShotDirectoryLine(row));
    return lines;
}

bool ShotDirectoryChoice::Confirm(const std::vector<bool>& chosen) {
    const int rows = static_cast<int>(std::min<std::uint32_t>(g_shotDirectory.count, kMaxDirectoryShots));
    bool any = false;
    for (int row = 0; row < rows; ++row) {
        // Rows beyond the size of chosen count as unchosen.
        const bool on = row < static_cast<int>(chosen.size()) && chosen[row];
        // Every row is rewritten, so selections left by an earlier Confirm do not remain.
        g_shotDirectory.selected[row] = on ? 1 : 0;
        any = any || on;
    }
    if (!any) {
        ErrorBox("Select a Shot First");
        return false;
    }
    if (!IsFileNamePrefix(prefix)) {
        ErrorBox("%s", kFileNamePrefixRefused);
        return false;
    }
    // Copied into the fixed buffer and truncated to its size.
    std::snprintf(g_shotFilePrefix, sizeof g_shotFilePrefix, "%s", prefix.c_str());
    return true;
}

std::vector<std::string> PlanDirectoryChoice::Load() {
    prefix = "plan";
    ListLines list;
    BeginWait();
    loaded_ = ReadPlanDirectory(list, uploadMode_) != 0;
    EndWait();
    return list.lines;
}

bool PlanDirectoryChoice::Confirm(const std::vector<std::string>& chosenLines) {
    slots.clear();
    for (const std::string& line : chosenLines) {
        // The line's whole number: a listed plan numbered past the timer's
        // slots (its first figures would name another slot) addresses none.
        const std::string number = line.substr(0, line.find_first_not_of("0123456789"));
        // More than 18 digits counts as 0, so atoll never overflows a long long.
        const long long slot = number.empty() || number.size() > 18 ? 0 : std::atoll(number.c_str());
        if (slot >= 1 && slot <= kMaxPlanSlot) slots.push_back(static_cast<int>(slot));
    }
    if (slots.empty()) {
        ErrorBox("Select a test plan first");
        return false;
    }
    if (slots.size() > 1 && !severalAllowed_) {
        ErrorBox("Select only 1 test plan");
        // Slots are cleared on each refusal, so a caller never sees the slots of a refused choice.
        slots.clear();
        return false;
    }
    if (!IsFileNamePrefix(prefix)) {
        ErrorBox("%s", kFileNamePrefixRefused);
        slots.clear();
        return false;
    }
    return true;
}
