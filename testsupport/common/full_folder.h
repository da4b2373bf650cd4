#pragma once
// A folder on a small file system of its own, filled up (but for the room
// asked for), for tests of what a program says when a disk is full. The file system is a tmpfs mounted for the
// test; where mounting is not allowed (no privilege) ok() is false and
// reason() says why, so the test skips.

#include <string>
#include <string_view>

#include "testsupport/common/temp_dir.h"

namespace testsupport {

class FullFolder {
public:
    // room: bytes left free (rounded down to whole blocks): a small file
    // still fits, a large one does not.
    explicit FullFolder(long room = 0);
    ~FullFolder();
    FullFolder(const FullFolder&) = delete;
    FullFolder& operator=(const FullFolder&) = delete;

    bool ok() const { return mounted_ && full_; }
    const std::string& reason() const { return reason_; }
    const std::string& path() const { return folder_.path(); }
    std::string operator/(std::string_view name) const { return folder_ / name; }

private:
    TempDir folder_;
    bool mounted_ = false;
    bool full_ = false;
    std::string reason_;
};

}  // namespace testsupport
