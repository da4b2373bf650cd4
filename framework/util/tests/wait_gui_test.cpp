/*
 * Checks WaitMs and PumpMessages against the real wxWidgets event loop; each test is skipped
 * without a display.
 */
#include <gtest/gtest.h>
#include <wx/app.h>

#include "framework/util/hcWait.h"
#include "platform/clock/clock.h"
#include "testsupport/gui_test_main/gui_test_main.h"

namespace {

TEST(WaitGui, WaitMsDispatchesAnEventPostedDuringTheWait) {
    HC_REQUIRE_DISPLAY();
    bool ran = false;
    // Posted from inside the wait by the first event, so it arrives mid-wait.
    wxTheApp->CallAfter([&] { wxTheApp->CallAfter([&] { ran = true; }); });
    std::uint32_t start = platform::SystemClock().TickMs();
    WaitMs(100, true);
    EXPECT_TRUE(ran);
    // The wait still lasts strictly more than its 100 ms although events were dispatched inside
    // it.
    EXPECT_GT(platform::SystemClock().TickMs() - start, 100u);
}

TEST(WaitGui, WaitMsWithoutPumpingDispatchesNothing) {
    HC_REQUIRE_DISPLAY();
    bool ran = false;
    wxTheApp->CallAfter([&] { ran = true; });
    // Without pumping, the posted call stays queued until PumpMessages runs it.
    WaitMs(20, false);
    EXPECT_FALSE(ran);
    PumpMessages();
    EXPECT_TRUE(ran);
}

}  // namespace
