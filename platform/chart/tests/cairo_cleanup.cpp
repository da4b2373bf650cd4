// Cairo and fontconfig keep font caches for the life of the process; they are
// released after the last test so that the leak checker sees only our own
// allocations.

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

namespace {

class ReleaseFontCaches : public testing::Environment {
public:
    void TearDown() override {
        cairo_debug_reset_static_data();
        FcFini();
    }
};

[[maybe_unused]] testing::Environment* const kReleaseFontCaches =
    testing::AddGlobalTestEnvironment(new ReleaseFontCaches);

}  // namespace
