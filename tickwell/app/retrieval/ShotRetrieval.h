#pragma once
// Bringing shots from the timer to disk: the transfer that downloads each
// chosen shot of the timer's directory (or the live shot of a breaker
// operation) into the shot folder under a generated name and then opens the
// last one, the choices of the shot and plan directory dialogs, and the
// scratch-shot directory of a breaker operation.

#include <string>
#include <vector>

#include "tickwell/records/protocol/twFrameReceiver.h"

// The scratch shot: a breaker operation's shot is written to a file whose
// name ends in this.
inline constexpr char kScratchShotName[] = "TEMP001.DAT";

// "<serial>-" (nothing without a serial), the date without its slashes, "-",
// the prefix and the shot number "%03d", then ".DAT".
std::string DownloadFileName(const std::string& serial, const std::string& date, const std::string& prefix,
                             int shotNumber);

// The shot directory as a breaker operation leaves it: one chosen row, shot
// number 1, file prefix "TEMP"; the row keeps the date of the last listing.
void MakeScratchShotDirectory();

// What the transfer dialog (CShotLoad) shows besides the counters.
class ShotLoadView : public TransferProgress {
public:
    // "FileName:".
    virtual void ShowFileName(const std::string& name) = 0;
};

// The transfer of CShotLoad: runs inside the dialog's first timer event.
class ShotTransfer {
public:
    explicit ShotTransfer(int live) : live_(live) {}

    // Downloads every chosen row of g_shotDirectory, asking before a file on
    // disk is replaced (a scratch shot excepted). False when the user
    // cancelled the name prompt (the dialog then ends as cancelled).
    bool Run(ShotLoadView& view);
    bool Running() const { return running_; }
    // Cancel: sets g_abort; true when the dialog may close at once (no
    // transfer runs; a running one sees g_abort and ends).
    bool Cancel();
    // The file of the last complete download of this run; empty when none
    // came or the last download failed.
    const std::string& LastWritten() const { return lastWritten_; }

private:
    enum class NameAnswer { Use, EndTransfer, Cancelled };
    NameAnswer ConfirmName(std::string& name);

    int live_;
    bool running_ = false;
    std::string lastWritten_;
};

// Runs the transfer dialog (live: the caller has sent the operation or
// "RTR" and made the directory hold the one live row) and opens the shot
// last written as a document, or refreshes it when it is open already. 0
// when the timer is not available (not live), else 1.
int RetrieveShots(int live);

// The choices of the "Timer Test Record Directory" dialog (CShotDir).
class ShotDirectoryChoice {
public:
    static constexpr const char* kHeading = "Shot  Type  Date      Time    Station    Circuit    Mfr        Model";

    // Reads the timer's directory into g_shotDirectory; its list lines.
    std::vector<std::string> Load();
    // Whether the last Load read the directory: a timer that could not be
    // reached (and was told of) gives no list to choose from.
    bool Loaded() const { return loaded_; }
    // OK: the rows chosen; false with "Select a Shot First" when none is, or
    // when the prefix is no file-name prefix. Else the prefix becomes the
    // file prefix.
    bool Confirm(const std::vector<bool>& chosen);

    std::string prefix = "SHOT";

private:
    bool loaded_ = false;
};

// The list line of one row of the timer's shot directory.
std::string ShotDirectoryLine(int row);

// The choices of the "Test Plan Directory" dialog (CTestPlanDir).
class PlanDirectoryChoice {
public:
    static constexpr int kPrefixLimit = 6;

    PlanDirectoryChoice(int uploadMode, int severalAllowed) : uploadMode_(uploadMode), severalAllowed_(severalAllowed) {}

    // The timer's plan slots as list lines (every slot in upload mode).
    std::vector<std::string> Load();
    // Whether the last Load read the timer's plan slots.
    bool Loaded() const { return loaded_; }
    // OK with the lines chosen: the slot numbers (the figures each line
    // starts with; a line whose number is no slot of the timer, 1 to 99,
    // gives none); false after "Select a test plan first", "Select only 1
    // test plan" or a prefix that is no file-name prefix.
    bool Confirm(const std::vector<std::string>& chosenLines);

    std::string prefix = "plan";
    std::vector<int> slots;  // filled on OK, in list order

private:
    bool loaded_ = false;
    int uploadMode_;
    int severalAllowed_;
};
