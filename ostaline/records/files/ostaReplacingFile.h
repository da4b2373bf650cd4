#pragma once
// Writes a file the user keeps without ever leaving it half-written: the
// content goes to a temporary file beside the target, which is put in the
// target's place only when every write succeeded, and which never stays
// behind (platform::ReplacementFile). The replaced file keeps its permission
// bits; a symbolic link stays a link and its file is replaced; a file the
// user may not write is refused (no temporary file is made).

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <system_error>

#include "platform/files/replacement_file.h"

class ReplacingFile {
public:
    // Creates the temporary file for reading and writing. file() is null when
    // the target is refused or that file cannot be made.
    explicit ReplacingFile(std::string target);

    // The open temporary file; nullptr when it could not be created.
    std::FILE* file() const { return replacement_ ? replacement_->file() : nullptr; }
    // Flushes and closes the temporary file and puts it in the target's place;
    // false (the target untouched) when any write, the close or the rename failed.
    bool Commit() { return replacement_ && replacement_->Commit(); }
    // Why the temporary file could not be made or put in place: the system's
    // reason (permission denied for a refused target).
    std::error_code error() const;

private:
    std::optional<platform::ReplacementFile> replacement_;
};

// The whole new content of a file, written through a ReplacingFile; when it
// fails, error (if given) holds the system's reason.
bool ReplaceFileContents(const std::string& path, const void* data, std::size_t size,
                         std::error_code* error = nullptr);
