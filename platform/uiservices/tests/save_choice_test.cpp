#include <gtest/gtest.h>

#include "platform/uiservices/save_choice.h"

namespace platform {
namespace {

// A bare name takes the default extension, and only then is the name to ask
// about not the one the chooser checked.
TEST(SaveChoice, ABareNameTakesTheDefaultExtension) {
    struct Case {
        const char* chosen;
        const char* ext;
        const char* path;
        bool added;
    };
    const Case cases[] = {
        {"/shots/keep", "dat", "/shots/keep.dat", true},
        {"/shots/keep.dat", "dat", "/shots/keep.dat", false},
        {"/shots/keep.DAT", "dat", "/shots/keep.DAT", false},
        {"/shots/keep.txt", "dat", "/shots/keep.txt", false},
        {"/sho.ts/keep", "txt", "/sho.ts/keep.txt", true},
        {"/shots/keep", "", "/shots/keep", false},
    };
    for (const Case& c : cases) {
        const SaveChoice choice = FinalSaveName(c.chosen, c.ext);
        EXPECT_EQ(choice.path, c.path) << c.chosen;
        EXPECT_EQ(choice.extensionAdded, c.added) << c.chosen;
    }
    EXPECT_EQ(NameOfChoice("/shots/keep.dat"), "keep.dat");
}

}  // namespace
}  // namespace platform
