/*
 * Implements the file copies. CopyFileChunked streams one file through a heap buffer into a
 * ReplacingFile, which is committed only after every byte is written and flushed. ShowCopyError
 * turns its result into a message. CopyFilesWithProgress walks the selected list lines, resolves
 * each target, asks about replacing, updates the progress window and copies. g_abort cancels a
 * single chunked copy, while the window's Cancel stops the loop between files.
 */
#include "tickwell/app/shotfiles/FileCopy.h"

#include <cstdio>
#include <memory>
#include <new>
#include <system_error>

#include "framework/util/hcFiles.h"
#include "ostaline/records/files/ostaReplacingFile.h"
#include "platform/text/cp1252.h"
#include "tickwell/app/shotfiles/FileTargets.h"
#include "tickwell/app/shotfiles/ShotFileList.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/helpers/twMessages.h"
#include "tickwell/records/helpers/twPaths.h"
#include "tickwell/records/helpers/twWaits.h"
#include "tickwell/records/record/twGlobals.h"

namespace {

// Closes the stream when a FilePtr goes out of scope, so each early return in CopyFileChunked
// closes the source.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

int CopyFileChunked(const std::string& source, const std::string& destination, std::error_code* reason) {
    FilePtr in(std::fopen(source.c_str(), "rb"));
    if (!in) return kCopyNoSource;
    if (g_abort) return kCopyCancelled;
    ReplacingFile out(destination);  // removes its temporary file unless committed
    if (!out.file()) {
        if (reason) *reason = out.error();
        return kCopyNoDestination;
    }
    // The nothrow new makes a failed allocation return kCopyOutOfMemory instead of throwing.
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[kCopyChunkSize + 1]);
    if (!buffer) return kCopyOutOfMemory;
    for (;;) {
        const std::size_t got = std::fread(buffer.get(), 1, kCopyChunkSize, in.get());
        // A zero-byte read ends the loop both at end of file and on a read error; the ferror check
        // after the loop tells the two apart.
        if (got == 0) break;
        if (g_abort) return kCopyCancelled;
        if (std::fwrite(buffer.get(), 1, got, out.file()) != got) return kCopyDiskFull;
    }
    if (std::ferror(in.get())) return kCopyReadError;
    // A failed flush is a full disk; past it, a failed commit is the rename.
    if (std::fflush(out.file()) != 0) return kCopyDiskFull;
    if (out.Commit()) return kCopyDone;
    if (reason) *reason = out.error();
    return kCopyNoDestination;
}

void ShowCopyError(int code, const std::error_code& reason) {
    // Only kCopyNoDestination carries a system reason; for other codes a reason passed in is
    // ignored.
    if (code == kCopyNoDestination && reason) {
        ErrorBox("Cannot create destination file: %s", reason.message().c_str());
        return;
    }
    switch (code) {
        case kCopyDiskFull: ErrorBox("Disk Full"); break;
        case kCopyReadError: ErrorBox("Read Error"); break;
        case kCopyNoSource: ErrorBox("Cannot open source file"); break;
        case kCopyNoDestination: ErrorBox("Cannot create destination file"); break;
        case kCopyOutOfMemory: ErrorBox("Out of memory"); break;
        default: break;
    }
}

// std::remove returns 0 on success, which becomes 1; any failure gives 0.
int RemoveFile(const std::string& path) { return std::remove(path.c_str()) == 0 ? 1 : 0; }

int CopyFilesWithProgress(const std::string& sourceFolder, const std::string& destinationFolder, int shotFiles,
                          CopyProgress& progress) {
    // g_fileSelected is indexed by list line, so both loops stop at kMaxFileListLines even if the
    // list is longer.
    const std::vector<std::string>& lines = shotFiles ? g_shotFileList.lines : g_planList;
    const char* extension = shotFiles ? ".DAT" : ".SET";
    int chosen = 0;
    for (std::size_t i = 0; i < lines.size() && i < kMaxFileListLines; ++i) chosen += g_fileSelected[i] ? 1 : 0;
    // "Yes to All" only where there is more than one file to ask about.
    ReplaceQuestions questions(chosen > 1);
    int copied = 0;
    for (std::size_t i = 0; i < lines.size() && i < kMaxFileListLines; ++i) {
        if (!g_fileSelected[i]) continue;
        const std::string name = GetLineFileName(lines[i], shotFiles ? kShotLineFields : kPlanLineFields);
        const std::string from = PathJoin(sourceFolder, name);
        const std::string to = TargetInFolder(destinationFolder, name);
        // A refused target ends the whole copy, not just this file; AcceptTarget has already shown
        // why.
        if (!AcceptTarget(to, {from})) break;
        const TargetAnswer answer = questions.Ask(to);
        if (answer == TargetAnswer::Cancel) break;
        if (answer == TargetAnswer::Skip) continue;
        progress.ShowFiles(RemoveExtension(from, extension), RemoveExtension(to, extension));
        // Messages are pumped so the window repaints and a Cancel click is handled before
        // Cancelled is read.
        PumpAllMessages();
        if (progress.Cancelled()) break;
        std::error_code error;
        if (!ShellCopyFile(from, to, &error)) {
            AppMessageBox("Can't copy file %s to %s (Error # %d: %s)", platform::NameForDisplay(from).c_str(),
                          platform::NameForDisplay(to).c_str(), error.value(), error.message().c_str());
            break;
        }
        ++copied;
    }
    return copied;
}
