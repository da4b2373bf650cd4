#pragma once
// The display-free half of the instrument transfer dialogs: the rows that the
// download and upload lists show for the instrument's listing, the names of
// downloaded files, the download and upload jobs that the working dialogs
// run, and the position the upload dialog settles on.

#include <functional>
#include <string>
#include <vector>

#include "framework/doc/hcOpenFileCheck.h"
#include "framework/link/DeviceDirEntry.h"

class ostaDevice;

// What a listing holds: the instrument's tests or its plans.
enum ostaTransferMode : int { kTransferTests = 0, kTransferPlans = 1 };

// The columns of the download list, and of the upload list (plans).
const char* TransferHeadings(int mode);

// The cells of one listing row: "#%d" and the texts the mode shows.
std::vector<std::string> TransferRowTexts(const DeviceDirEntry& entry, int mode);

// "<prefix><n>.dat" for tests, "<prefix><n>.set" for plans.
std::string TransferFileName(const std::string& prefix, int recordNumber, int mode);

// Shows the job's working text and lets pending events run.
using TransferProgress = std::function<void(const std::string& text)>;

// Fetches the records into folder one after another, in the order given.
// Each existing file is asked about by its name (Yes, Yes to All, No, Cancel;
// Yes or No for one record): No keeps it as it is and goes on with the next,
// Cancel ends the transfer. A failed fetch ends it too.
// A file open in a window (isOpen) is refused with the reason and kept.
// Returns the number of files written.
int RunFileTransfer(ostaDevice& device, int mode, const std::vector<int>& recordNumbers, const std::string& folder,
                    const std::string& prefix, const TransferProgress& progress, const FileOpenCheck& isOpen = nullptr);

// The upload working text's name of a plan file: its file name cut before its first ".".
std::string PlanUploadDisplayName(const std::string& path);

// Uploads the plan files to firstPosition and the positions after it, in
// order. 0 after a failed upload (the rest are not sent), or when a file
// would go past the instrument's last plan position (it and the rest are not
// sent, and the user is told); else 1. Before a full plan is sent, the
// values the instrument's compact form would change are told: the plan goes
// on the user's Yes; on No it is not sent and its position keeps what the
// instrument holds.
int RunPlanUpload(ostaDevice& device, const std::vector<std::string>& paths, int firstPosition,
                  const TransferProgress& progress);

// The instrument's plan positions.
inline constexpr int kFirstPlanPosition = 1;
inline constexpr int kLastPlanPosition = 99;

// The position the upload dialog's OK settles on: the leading number of the
// typed text, or with an empty text the position after the last listed plan
// (1 when none). 0 when the typed text holds no number, or when it is empty
// and plans is null (the listing failed or broke off): a position taken from
// a listing the user never saw could overwrite a plan.
int UploadPositionFromText(const std::string& text, const std::vector<DeviceDirEntry>* plans);

// "Merge Test Records": a fresh record merges the shot files (2 to 4 of one
// type) into a new file beside the first, whose path comes back; 0 when the
// merge failed (it has told the user why). A merged file that isOpen says is
// open in a window is refused; an existing one is replaced only after the
// user's Yes.
int MergeTestRecords(const std::vector<std::string>& shotPaths, std::string& mergedPath,
                     const FileOpenCheck& isOpen = nullptr);
