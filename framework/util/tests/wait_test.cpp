/*
 * Tests the timer and the waits on a fake clock the test sets, with a scripted UI holding the
 * posted events. It also tests ShowWarning's formatting and its length cap.
 */
#include <gtest/gtest.h>

#include "framework/util/hcMessages.h"
#include "framework/util/hcTimer.h"
#include "framework/util/hcWait.h"
#include "platform/clock/clock.h"
#include "platform/uiservices/scripted_ui.h"

namespace {

TEST(Timer, ExpiresStrictlyAfterItsTimeoutAcrossATickWrap) {
    // After 100 ms the tick wraps to 0x54, yet the unsigned difference from the start is still
    // exactly 100.
    platform::FakeClock clock(0xFFFFFFF0u);  // 16 ms before the tick wraps
    platform::ScopedClock useClock(clock);
    CTimer timer(100);
    clock.Advance(100);  // exactly the time-out: not yet
    EXPECT_FALSE(timer.IsExpired());
    clock.Advance(1);
    EXPECT_TRUE(timer.IsExpired());
    // Going back to the start tick would give an elapsed time of 0, but the latched flag keeps the
    // timer expired.
    clock.Set(0xFFFFFFF0u);  // once expired, it stays expired
    EXPECT_TRUE(timer.IsExpired());

    CTimer notStarted;
    clock.Advance(1000);
    EXPECT_FALSE(notStarted.IsExpired());
}

TEST(Timer, ZeroTimeoutExpiresWhenTheTickMoves) {
    platform::FakeClock clock(5);
    platform::ScopedClock useClock(clock);
    CTimer timer(0);
    // An elapsed time of 0 is not greater than a time-out of 0.
    EXPECT_FALSE(timer.IsExpired());
    clock.Advance(1);
    EXPECT_TRUE(timer.IsExpired());
}

TEST(Wait, WaitMsRunsItsTimeAndPumpsOnlyWhenAsked) {
    platform::FakeClock clock(1000);
    platform::ScopedClock useClock(clock);
    platform::ScopedScriptedUi ui;
    int ran = 0;
    ui->Post([&] { ++ran; });

    WaitMs(50, false);
    EXPECT_GT(clock.TickMs() - 1000u, 50u);
    EXPECT_EQ(ran, 0);

    WaitMs(50, true);
    // The event posted before the first wait runs only now, in the pumping wait.
    EXPECT_EQ(ran, 1);
}

TEST(Wait, PumpDispatchesAtMostTwelveEventsATurn) {
    platform::ScopedScriptedUi ui;
    for (int i = 0; i < 30; ++i) ui->Post([] {});
    PumpMessages();
    EXPECT_EQ(ui->dispatchedCount, 12u);
    // 30 posted, 12 dispatched in the one turn, 18 left pending.
    EXPECT_EQ(ui->PendingEventCount(), 18u);
}

TEST(Messages, ShowWarningFormatsIntoAWarningBox) {
    platform::ScopedScriptedUi ui;
    ShowWarning("Unable to open %s (%d)", "a.dat", 2);
    ASSERT_EQ(ui->shown.size(), 1u);
    EXPECT_EQ(ui->shown[0].caption, "Warning");
    EXPECT_EQ(ui->shown[0].text, "Unable to open a.dat (2)");
    EXPECT_EQ(ui->shown[0].buttons, platform::MsgButtons::Ok);

    std::string longText(3000, 'x');
    ShowWarning("%s", longText.c_str());
    // The formatted 3000 characters are cut to 1023.
    EXPECT_EQ(ui->shown[1].text.size(), 1023u);
}

}  // namespace
