/*
 * Gives a test a folder with no free space: the constructor mounts a 512 KiB tmpfs over the
 * temporary folder, writes a filler file there in 4096-byte blocks until the file system refuses,
 * then gives back the room asked for by cutting it off the filler's end. ok() is true only when
 * both the mount and the filling worked; otherwise reason_ holds the first step that failed. The
 * destructor detaches the mount.
 */
#include "testsupport/common/full_folder.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace testsupport {

FullFolder::FullFolder(long room) {
    if (::mount("tmpfs", folder_.path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=512k,mode=0777") != 0) {
        reason_ = std::string("a small file system cannot be mounted here: ") + std::strerror(errno);
        return;
    }
    mounted_ = true;
    // A filler takes every block; a file can still be made, but nothing
    // written into it.
    const int fd = ::open((folder_ / "filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        reason_ = std::string("the filler cannot be made: ") + std::strerror(errno);
        return;
    }
    const std::vector<char> block(4096, 'x');
    ssize_t written = 0;
    while ((written = ::write(fd, block.data(), block.size())) > 0) {
    }
    // The loop ends on the first write that is not positive, so the folder counts as full only if
    // that write failed with ENOSPC; a zero-byte write or any other error leaves it not full.
    full_ = written < 0 && errno == ENOSPC;
    if (full_ && room > 0) {
        const off_t size = ::lseek(fd, 0, SEEK_END);
        // For example, a 520192-byte filler with room 4096 is cut to 516096 bytes. A room as large
        // as the filler, or a failed truncate, leaves full_ false.
        full_ = size > room && ::ftruncate(fd, size - room) == 0;
    }
    ::close(fd);
    if (!full_) reason_ = "the small file system did not fill up";
}

FullFolder::~FullFolder() {
    if (mounted_) ::umount2(folder_.path().c_str(), MNT_DETACH);
}

}  // namespace testsupport
