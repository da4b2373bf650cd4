#pragma once
// The user's home and XDG data, configuration and cache folders in a fresh
// folder for one test or one run of tests, so that nothing a test starts
// writes into the real home or the program's folder. The variables are put
// back afterwards.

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

    // <home>/data, <home>/config, <home>/cache; $HOME is <home>/home.
    const TempDir& home() const { return home_; }
    // The folder a program keeps its files in: <home>/data/Halcyra-inc/<application>.
    std::string Data(const std::string& application) const;

private:
    TempDir home_;
    std::optional<std::string> saved_[4];
};

}  // namespace testsupport
