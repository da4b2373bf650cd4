#include "platform/files/writable_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

std::string FileWriteRefusal(const std::string& path) {
    // Without blocking: a FIFO with no reader refuses at once instead of
    // waiting for one.
    constexpr int kWrite = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    bool made = false;
    int fd = ::open(path.c_str(), kWrite);
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(path.c_str(), kWrite | O_CREAT | O_EXCL, 0666);
        made = fd >= 0;
    }
    if (fd < 0) return std::strerror(errno);
    ::close(fd);
    if (made) ::unlink(path.c_str());
    return {};
}

}  // namespace platform
