#pragma once
// Copies of shot and plan files: the chunked binary copy with its result
// codes, the message of each code, the removal of a file, and the copy of the
// chosen lines of a file list with a progress window.
//
// A copy is written to a temporary file beside the destination and renamed
// over it only when complete, so a failed or cancelled copy never leaves a
// half-written file or spoils the file it was to replace.

#include <string>
#include <system_error>

// Results of CopyFileChunked.
enum CopyResult : int {
    kCopyDone = 0,
    kCopyDiskFull = 1,          // a write wrote fewer bytes than asked
    kCopyReadError = 2,
    kCopyNoSource = 3,          // the source cannot be opened
    kCopyNoDestination = 4,     // the destination cannot be created
    kCopyCancelled = 5,         // g_abort was set
    kCopyOutOfMemory = 6,       // no memory for the buffer
};

// The copy reads this many bytes at a time.
inline constexpr std::size_t kCopyChunkSize = 16333;

// Copies the file in chunks; g_abort (tested before the destination is
// touched and after each read) cancels. The caller clears a stale g_abort.
// When the destination cannot be made or put in place, reason (if given)
// holds the system's reason.
int CopyFileChunked(const std::string& source, const std::string& destination, std::error_code* reason = nullptr);
// The message of a result through ErrorBox; nothing for 0 and 5. A reason
// given is added to it.
void ShowCopyError(int code, const std::error_code& reason = {});
// 1 when the file was deleted.
int RemoveFile(const std::string& path);

// The window that shows a copy of several files.
class CopyProgress {
public:
    virtual ~CopyProgress() = default;
    // "Copying:" and "To:".
    virtual void ShowFiles(const std::string& from, const std::string& to) = 0;
    // True once the user pressed Cancel.
    virtual bool Cancelled() const = 0;
};

// Copies the chosen lines (g_fileSelected) of the shot-file list (shotFiles
// set) or of the plan list from the source folder into the destination
// folder, while the progress window shows each pair without extension. A file
// of the same name there (in any letter case) is replaced only after the
// user's Yes or Yes to All; No skips it, Cancel ends the copy. A file copied
// onto itself or onto a shot open in a window is refused. Stops at the first
// failure, with "Can't copy file %s to %s (Error # %d: reason)", or when the
// user cancels; the files before stay copied. Returns the number of files
// copied.
int CopyFilesWithProgress(const std::string& sourceFolder, const std::string& destinationFolder, int shotFiles,
                          CopyProgress& progress);
