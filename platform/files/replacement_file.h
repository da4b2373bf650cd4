#pragma once
// The new content of a file being replaced, written to a file of its own
// beside the target and put in the target's place only once it is whole.
//
// The file is made in the target's folder (the rename that completes it stays
// within one file system). Where the file system allows it has no name while
// it is written, so nothing is left behind even when the program is ended
// meanwhile; it is named only to be renamed over the target. Where it cannot
// be unnamed, or cannot be named later (no /proc to name it through), it is a
// file of a short unique name of its own, ".saving-XXXXXXXX", whatever the
// target's name, created exclusively and never through a link planted under
// that name. It is removed on every failure.

#include <cstdio>
#include <functional>
#include <string>
#include <system_error>

namespace platform {

// How the name of a temporary file beside its target begins.
inline constexpr char kReplacementNamePrefix[] = ".saving-";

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
    // Why the file could not be made or Commit failed: the system's reason
    // (for example no space left on the device); empty while nothing failed.
    std::error_code error() const { return error_; }

private:
    // Gives the unnamed file a unique name beside the target: a link through
    // /proc, else a named copy of its content.
    bool NameFile();
    bool CopyToNamedFile();

    std::string target_;
    std::string folder_;
    std::string name_;  // empty while the file is unnamed
    std::FILE* file_ = nullptr;
    bool committed_ = false;
    std::error_code error_;

    // Keeps errno as the reason, unless a reason was kept already.
    void NoteError();
};

// Appends the whole file at source to into; false, with the system's reason
// in error, when it cannot be read or written.
bool CopyFileInto(const std::string& source, std::FILE* into, std::error_code& error);

// Puts a copy of the file at source in target's place (target a link already
// resolved) through a ReplacementFile; false, with the system's reason in
// error, when source cannot be read or the replacement fails.
bool ReplaceWithCopyOf(const std::string& source, const std::string& target, std::error_code& error);

// For tests: names (".saving-..." leaves) handed out in place of random ones,
// and no unnamed file tried, so a test can plant something at the name a save
// will take. An empty function puts the ordinary naming back.
void SetReplacementNamesForTesting(std::function<std::string()> names);

}  // namespace platform
