#pragma once
// Writes a file the user keeps without ever leaving it half-written: the
// content goes to a temporary file beside the target, which is renamed over
// the target only when every write succeeded. The replaced file keeps its
// permission bits; a symbolic link stays a link and its file is replaced; a
// file the user may not write is refused (no temporary file is made).

#include <cstddef>
#include <cstdio>
#include <string>

class ReplacingFile {
public:
    // Creates the temporary file "<target>.saving" for reading and writing.
    // file() is null when the target is refused or that file cannot be made.
    explicit ReplacingFile(std::string target);
    // Removes the temporary file unless Commit succeeded.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // The open temporary file; nullptr when it could not be created.
    std::FILE* file() const { return file_; }
    // Flushes and closes the temporary file and renames it over the target;
    // false (the target untouched) when any write, the close or the rename failed.
    bool Commit();

private:
    std::string target_;
    std::string temporary_;
    std::FILE* file_ = nullptr;
    bool committed_ = false;
};

// The whole new content of a file, written through a ReplacingFile.
bool ReplaceFileContents(const std::string& path, const void* data, std::size_t size);
