#pragma once
// The new content of a file being replaced, written to a file of its own
// beside the target and put in the target's place only once it is whole.
//
// The file is made in the target's folder (the rename that completes it stays
// within one file system). Where the file system allows it has no name while
// it is written, so nothing is left behind even when the program is ended
// meanwhile; otherwise it gets a unique name "<target>.saving-XXXXXXXX",
// created exclusively and never through a link planted under that name. It is
// removed on every failure.

#include <cstdio>
#include <string>

namespace platform {

class ReplacementFile {
public:
    // target is where the content goes (a link already resolved, see
    // ReplacementTarget). file() is null when no file could be made. The file
    // gets the target's permission bits when the target exists, else 0666
    // less the umask.
    explicit ReplacementFile(std::string target);
    // Removes the file unless Commit succeeded.
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Open for reading and writing.
    std::FILE* file() const { return file_; }
    // Flushes and closes the file and puts it in the target's place; false
    // (the target untouched, the file removed) when any write, the close or
    // the rename failed.
    bool Commit();

private:
    // Gives the unnamed file a unique name beside the target.
    bool NameFile();

    std::string target_;
    std::string name_;  // empty while the file is unnamed
    std::FILE* file_ = nullptr;
    bool committed_ = false;
};

}  // namespace platform
