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

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// "<target>.saving-XXXXXXXX": random, so another writer cannot foresee it.
std::string UniqueName(const std::string& target) {
    static std::atomic<std::uint32_t> counter{0};
    std::uint32_t value = 0;
    if (getrandom(&value, sizeof value, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof value)) value = 0;
    value ^= static_cast<std::uint32_t>(getpid()) * 2654435761u + counter++;
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".saving-%08x", value);
    return target + suffix;
}

// A named file of a unique name, made exclusively: an existing name, a
// planted link among them, is never opened.
int CreateNamed(const std::string& target, std::string& name) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        name = UniqueName(target);
        const int fd = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        if (errno != EEXIST) break;
    }
    name.clear();
    return -1;
}

}  // namespace

ReplacementFile::ReplacementFile(std::string target) : target_(std::move(target)) {
    int fd = open(FolderOf(target_).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (fd < 0) fd = CreateNamed(target_, name_);
    if (fd < 0) return;
    struct stat existing {};
    if (stat(target_.c_str(), &existing) == 0) fchmod(fd, existing.st_mode & 07777);
    file_ = fdopen(fd, "w+b");
    if (!file_) {
        close(fd);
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
        const std::string name = UniqueName(target_);
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            name_ = name;
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

bool ReplacementFile::Commit() {
    if (!file_) return false;
    const bool written = std::fflush(file_) == 0 && !std::ferror(file_);
    const bool named = written && (!name_.empty() || NameFile());
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!named || !closed) return false;
    if (std::rename(name_.c_str(), target_.c_str()) != 0) return false;
    committed_ = true;
    return true;
}

}  // namespace platform
