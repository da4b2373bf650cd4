// The main of the tests without a display. The run keeps what it writes
// (settings, marks, the programs' state) in user folders of its own that go
// with it, never in the real home.

#include <gtest/gtest.h>

#include "testsupport/common/user_folders.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testsupport::ScopedUserFolders userFolders;
    return RUN_ALL_TESTS();
}
