#include "testsupport/common/user_folders.h"

#include <cstdlib>

namespace testsupport {

namespace {

constexpr const char* kVariables[] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME"};
constexpr const char* kFolders[] = {"data", "config"};

}  // namespace

ScopedUserFolders::ScopedUserFolders() {
    for (int i = 0; i < 2; ++i) {
        if (const char* value = std::getenv(kVariables[i])) saved_[i] = value;
        ::setenv(kVariables[i], (home_ / kFolders[i]).c_str(), 1);
    }
}

ScopedUserFolders::~ScopedUserFolders() {
    for (int i = 0; i < 2; ++i) {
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
