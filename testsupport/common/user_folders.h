#pragma once
// The user's XDG data and configuration folders in a fresh folder for
// one test, so that nothing a test starts writes into the real home or the
// program's folder. The variables are put back afterwards.

#include <optional>
#include <string>

#include "testsupport/common/temp_dir.h"

namespace testsupport {

class ScopedUserFolders {
public:
    ScopedUserFolders();
    ~ScopedUserFolders();
    ScopedUserFolders(const ScopedUserFolders&) = delete;
    ScopedUserFolders& operator=(const ScopedUserFolders&) = delete;

    // <home>/data and <home>/config.
    const TempDir& home() const { return home_; }
    // The folder a program keeps its files in: <home>/data/Halcyra-inc/<application>.
    std::string Data(const std::string& application) const;

private:
    TempDir home_;
    std::optional<std::string> saved_[2];
};

}  // namespace testsupport
