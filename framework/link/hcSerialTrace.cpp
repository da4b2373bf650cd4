/*
 * Records the raw bytes of a serial link in serial.txt inside a caller-given folder. Open
 * truncates the file; Sent and Received append bytes and flush after each call; Close ends the
 * record. Sent and Received do nothing until Open succeeds. Both call Turn, which writes a "+++"
 * line whenever the direction differs from the last one recorded, including on the first write
 * after kNone.
 */
#include "framework/link/hcSerialTrace.h"

#include <fcntl.h>
#include <unistd.h>

#include "framework/util/hcPaths.h"
#include "framework/util/hcUserFolders.h"

std::string DefaultSerialTraceFolder() {
    const std::string cache = UserFolder(hcUserFolderKind::Cache);
    // An empty cache folder yields an empty path, which Open treats as tracing off.
    return cache.empty() ? std::string() : JoinPath(cache, "trace");
}

void hcSerialTrace::Open(const std::string& folder) {
    Close();
    if (folder.empty()) return;
    // Neither the folder nor the file may be a symbolic link: the trace must
    // never be redirected onto another file of the user.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0) return;
    int fd = ::openat(dir, "serial.txt", O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    ::close(dir);
    if (fd < 0) return;
    file_ = ::fdopen(fd, "w");
    // When fdopen fails, nothing owns the descriptor, so it is closed here and file_ stays null.
    if (!file_) ::close(fd);
}

void hcSerialTrace::Close() {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

void hcSerialTrace::Turn(Direction direction) {
    if (direction_ != direction) std::fputs("+++\n", file_);
    direction_ = direction;
}

void hcSerialTrace::Sent(const std::uint8_t* data, std::size_t count) {
    if (!file_) return;
    Turn(kSent);
    std::fputs("SEND:", file_);
    std::fwrite(data, 1, count, file_);
    std::fflush(file_);
}

void hcSerialTrace::Received(const std::uint8_t* data, std::size_t count) {
    if (!file_) return;
    Turn(kReceived);
    std::fwrite(data, 1, count, file_);
    std::fflush(file_);
}
