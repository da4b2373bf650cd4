/*
 * For the object's lifetime, points the XDG data, config and cache variables and HOME at
 * subfolders of its own TempDir, then restores each one. The variables, the subfolder names and
 * saved_ share one index.
 */
#include "testsupport/common/user_folders.h"

#include <cstdlib>
#include <iterator>

namespace testsupport {

namespace {

constexpr const char* kVariables[] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "HOME"};
constexpr const char* kFolders[] = {"data", "config", "cache", "home"};
// The two tables are paired by index, so adding a name to only one of them fails to compile.
// saved_ holds four entries to match.
static_assert(std::size(kVariables) == std::size(kFolders));

}  // namespace

ScopedUserFolders::ScopedUserFolders() {
    for (std::size_t i = 0; i < std::size(kVariables); ++i) {
        if (const char* value = std::getenv(kVariables[i])) saved_[i] = value;
        ::setenv(kVariables[i], (home_ / kFolders[i]).c_str(), 1);
    }
}

ScopedUserFolders::~ScopedUserFolders() {
    for (std::size_t i = 0; i < std::size(kVariables); ++i) {
        // A variable that was unset before is unset again, not set to an empty value.
        if (saved_[i]) {
            ::setenv(kVariables[i], saved_[i]->c_str(), 1);
        } else {
            ::unsetenv(kVariables[i]);
        }
    }
}

std::string ScopedUserFolders::Data(const std::string& application) const {
    return home_ / ("data/Halcyra-inc/" + application);
}

}  // namespace testsupport
