/*
 * Makes the temporary that a replacement is written to and later puts it over the target. The
 * constructor asks first for an unnamed O_TMPFILE file in the target's folder, then for an
 * exclusively created named one, and gives either the target's permission bits before any content
 * is written. Commit flushes the file, names an unnamed one through /proc or by copying it to a
 * named file, closes it and renames that name over the target. The destructor unlinks a name that
 * was never committed. NoteError keeps only the first errno, so a later failing step cannot hide
 * the first reason.
 */
#include "platform/files/replacement_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <utility>

namespace platform {
namespace {

constexpr int kNameAttempts = 100;

// Empty unless a test installed names; while set, UniqueName takes its names and the constructor
// skips the unnamed file.
std::function<std::string()>& NamesForTesting() {
    static std::function<std::string()> names;
    return names;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// "<folder>/.saving-XXXXXXXX": random, so another writer cannot foresee it,
// and short, so a target whose own name is as long as a name may be still
// has a temporary beside it.
std::string UniqueName(const std::string& folder) {
    if (NamesForTesting()) return folder + "/" + NamesForTesting()();
    // When getrandom fails, value is 0 and the name rests on the pid and this counter, which still
    // makes each call in one process differ.
    static std::atomic<std::uint32_t> counter{0};
    std::uint32_t value = 0;
    if (getrandom(&value, sizeof value, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof value)) value = 0;
    value ^= static_cast<std::uint32_t>(getpid()) * 2654435761u + counter++;
    char leaf[24];
    std::snprintf(leaf, sizeof leaf, "%s%08x", kReplacementNamePrefix, value);
    return folder + "/" + leaf;
}

// A named file of a unique name, made exclusively: an existing name, a
// planted link among them, is never opened.
int CreateNamed(const std::string& folder, std::string& name) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        name = UniqueName(folder);
        const int fd = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        // Only a name already taken is worth another try; any other error, such as no permission
        // on the folder, would fail again.
        if (errno != EEXIST) break;
    }
    name.clear();
    return -1;
}

void TakePermissionsOf(const std::string& target, int fd) {
    struct stat existing {};
    // The mask 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type
    // bits; with no target the file keeps 0666 less the umask.
    if (stat(target.c_str(), &existing) == 0) fchmod(fd, existing.st_mode & 07777);
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        // An interrupted write is retried; a write of zero bytes counts as failure, since retrying
        // it could loop for ever.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

bool CopyFileInto(const std::string& source, std::FILE* into, std::error_code& error) {
    std::FILE* in = std::fopen(source.c_str(), "rb");
    bool copied = in != nullptr;
    char buffer[64 * 1024];
    for (std::size_t got; copied && (got = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
        copied = std::fwrite(buffer, 1, got, into) == got;
    copied = copied && !std::ferror(in);
    // errno can be 0 after a short fwrite, so EIO is used then and a false return always carries a
    // nonempty error.
    if (!copied) error = std::error_code(errno ? errno : EIO, std::generic_category());
    if (in) std::fclose(in);
    return copied;
}

bool ReplaceWithCopyOf(const std::string& source, const std::string& target, std::error_code& error) {
    ReplacementFile out(target);  // removed unless committed
    if (!out.file()) {
        error = out.error();
        return false;
    }
    if (!CopyFileInto(source, out.file(), error)) return false;
    if (out.Commit()) return true;
    error = out.error();
    return false;
}

void SetReplacementNamesForTesting(std::function<std::string()> names) { NamesForTesting() = std::move(names); }

ReplacementFile::ReplacementFile(std::string target) : target_(std::move(target)), folder_(FolderOf(target_)) {
    // O_TMPFILE fails on file systems that lack it, and test names force the named path; both lead
    // to CreateNamed.
    int fd = NamesForTesting() ? -1 : open(folder_.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (fd < 0) fd = CreateNamed(folder_, name_);
    if (fd < 0) {
        NoteError();
        return;
    }
    TakePermissionsOf(target_, fd);
    file_ = fdopen(fd, "w+b");
    if (!file_) {
        NoteError();
        close(fd);
        // name_ is cleared so the destructor unlinks nothing more; file_ stays null, so a later
        // Commit returns false at once.
        if (!name_.empty()) unlink(name_.c_str());
        name_.clear();
    }
}

ReplacementFile::~ReplacementFile() {
    if (file_) std::fclose(file_);
    if (!committed_ && !name_.empty()) unlink(name_.c_str());
}

bool ReplacementFile::NameFile() {
    // An unnamed file is linked through its descriptor's entry in /proc.
    const std::string self = "/proc/self/fd/" + std::to_string(fileno(file_));
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string name = UniqueName(folder_);
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            name_ = name;
            return true;
        }
        if (errno != EEXIST) break;
    }
    // No /proc (a container, a chroot) or no link allowed: the content goes
    // to a named file instead.
    return CopyToNamedFile();
}

bool ReplacementFile::CopyToNamedFile() {
    std::string name;
    const int to = CreateNamed(folder_, name);
    if (to < 0) return false;
    TakePermissionsOf(target_, to);
    const int from = fileno(file_);
    // The offset stands wherever the writer left it, so the copy rewinds to byte 0 first.
    bool copied = lseek(from, 0, SEEK_SET) == 0;
    char buffer[65536];
    while (copied) {
        const ssize_t got = read(from, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            copied = got == 0;
            break;
        }
        copied = WriteAll(to, buffer, static_cast<std::size_t>(got));
    }
    // A close can be the first report of a failed write, so its failure fails the copy too.
    if (close(to) != 0) copied = false;
    if (!copied) {
        unlink(name.c_str());
        return false;
    }
    name_ = std::move(name);
    return true;
}

void ReplacementFile::NoteError() {
    if (!error_) error_ = std::error_code(errno ? errno : EIO, std::generic_category());
}

bool ReplacementFile::Commit() {
    if (!file_) return false;
    // The reason is taken where a step fails: a later step may change errno.
    const bool written = std::fflush(file_) == 0 && !std::ferror(file_);
    if (!written) NoteError();
    // Naming comes only after the flush, because CopyToNamedFile reads the content back through
    // the descriptor.
    const bool named = written && (!name_.empty() || NameFile());
    if (!named) NoteError();
    const bool closed = std::fclose(file_) == 0;
    if (!closed) NoteError();
    file_ = nullptr;
    if (!named || !closed) return false;
    if (std::rename(name_.c_str(), target_.c_str()) != 0) {
        NoteError();
        return false;
    }
    committed_ = true;
    return true;
}

}  // namespace platform
