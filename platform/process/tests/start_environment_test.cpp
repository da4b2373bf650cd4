/*
 * Checks TunablesWithLargeMemoryPages with unset tunables, with other tunables and with the user's
 * own large-page tunable, and checks the GDK_GL skip and restore. ScopedVariable gives each
 * variable back when the test ends.
 */
#include "platform/process/start_environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets or clears a variable for one test and gives the old value back after.
class ScopedVariable {
public:
    // old_ stays empty when the variable was unset, so the destructor unsets it again.
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        Set(value);
    }
    ~ScopedVariable() { Set(old_); }

private:
    void Set(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    const char* name_;
    std::optional<std::string> old_;
};

TEST(StartEnvironment, LargePagesAreAddedToTheUsersTunablesUnlessTheyChose) {
    struct Case {
        std::optional<std::string> users;
        const char* child;
    };
    const Case cases[] = {
        {std::nullopt, "GLIBC_TUNABLES=glibc.malloc.hugetlb=1"},
        {"glibc.malloc.check=0", "GLIBC_TUNABLES=glibc.malloc.check=0:glibc.malloc.hugetlb=1"},
        {"glibc.malloc.hugetlb=0", "GLIBC_TUNABLES=glibc.malloc.hugetlb=0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.child);
        // A fresh ScopedVariable for each case; it is destroyed at the end of its iteration,
        // before the next case sets the variable.
        ScopedVariable tunables("GLIBC_TUNABLES", c.users);
        EXPECT_EQ(platform::TunablesWithLargeMemoryPages(), c.child);
    }
}

TEST(StartEnvironment, TheOpenGlProbeIsSkippedOnlyWhileTheToolkitStarts) {
    {
        // The inner block restores GDK_GL before the second part sets the user's value.
        ScopedVariable openGl("GDK_GL", std::nullopt);
        platform::SkipOpenGlProbe();
        ASSERT_NE(std::getenv("GDK_GL"), nullptr);
        EXPECT_STREQ(std::getenv("GDK_GL"), "disable");
        platform::RestoreOpenGlSetting();
        EXPECT_EQ(std::getenv("GDK_GL"), nullptr);
    }
    ScopedVariable openGl("GDK_GL", "always");  // the user's own choice stays
    platform::SkipOpenGlProbe();
    platform::RestoreOpenGlSetting();
    // The ScopedVariable gives GDK_GL its earlier value back when the test returns.
    EXPECT_STREQ(std::getenv("GDK_GL"), "always");
}

}  // namespace
