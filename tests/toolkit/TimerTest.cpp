// Tests of TTimer on the fake clock (periods, order, re-enabling) and on the system's.
#include "ToolkitFixture.h"

#include "support/FakeClock.h"
#include "toolkit/Clock.h"
#include "toolkit/Timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace tk;

namespace {

// The game clock is enabled again on every show; that must not push its next tick back.
TEST(TimerPeriod, EnablingAnEnabledTimerDoesNotRestartItsPeriod) {
    TFakeClock fake;
    TTimer timer;
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 1000u);
    int fires = 0;
    timer.OnTimer = [&] { ++fires; };
    fake.Advance(600);
    timer.SetEnabled(true);
    fake.Advance(400);
    EXPECT_EQ(fires, 1);

    // Disabling and enabling again does restart it.
    fake.Advance(600);
    timer.SetEnabled(false);
    timer.SetEnabled(true);
    fake.Advance(400);
    EXPECT_EQ(fires, 1);
    fake.Advance(600);
    EXPECT_EQ(fires, 2);

    // A disabled timer never fires; a new interval starts a new period.
    timer.SetEnabled(false);
    fake.Advance(5000);
    EXPECT_EQ(fires, 2);
    timer.SetEnabled(true);
    fake.Advance(700);
    timer.SetInterval(500);
    fake.Advance(400);
    EXPECT_EQ(fires, 2);
    fake.Advance(100);
    EXPECT_EQ(fires, 3);

    // The same interval again keeps the period; an interval of 0 stops the timer.
    fake.Advance(300);
    timer.SetInterval(500);
    fake.Advance(200);
    EXPECT_EQ(fires, 4);
    timer.SetInterval(0);
    fake.Advance(5000);
    EXPECT_EQ(fires, 4);
    EXPECT_TRUE(timer.Enabled());
}

// Several timers on one advance fire in time order, each seeing the clock at its own tick;
// timers due at the same moment fire in the order they were made.
TEST(TimerPeriod, TimersFireInTimeOrderWhenTheFakeAdvances) {
    TFakeClock fake(10'000);
    TTimer a;
    TTimer b;
    TTimer c;
    a.SetInterval(300);
    b.SetInterval(500);
    c.SetInterval(1000);
    std::vector<std::string> log;
    const auto note = [&](const char* name) {
        log.push_back(name + ("@" + std::to_string(GetTickCount())));
    };
    a.OnTimer = [&] { note("a"); };
    b.OnTimer = [&] {
        note("b");
        if (GetTickCount() == 10'500)
            a.SetEnabled(false); // a handler changing another timer is seen at once
    };
    c.OnTimer = [&] { note("c"); };
    fake.Advance(1000);
    EXPECT_EQ(log, (std::vector<std::string>{"a@10300", "b@10500", "b@11000", "c@11000"}));
    EXPECT_EQ(GetTickCount(), 11'000u);
}

// A failing tick handler is reported and the timer keeps ticking.
TEST(TimerPeriod, ExceptionInTickHandlerIsShownAndTimerGoesOn) {
    TFakeClock fake;
    TTimer timer;
    int fires = 0;
    timer.OnTimer = [&] {
        if (++fires == 1)
            throw std::runtime_error("Integer overflow");
    };
    TErrorBoxSeen seen;
    TModalAnswer answer([&] { seen = AnswerErrorBox(); });
    fake.Advance(2000);
    EXPECT_EQ(seen.Texts, std::vector<std::string>{"Integer overflow."});
    EXPECT_EQ(fires, 2);
}

// A timer destroyed by its own tick (the window it belongs to closes) is gone for good, on
// the fake clock and on the system's.
TEST(TimerPeriod, TimerDestroyedInItsOwnTickNeverFiresAgain) {
    for (const bool fakeClock : {true, false}) {
        SCOPED_TRACE(fakeClock ? "fake clock" : "system clock");
        std::unique_ptr<TFakeClock> fake;
        if (fakeClock)
            fake = std::make_unique<TFakeClock>();
        auto timer = std::make_unique<TTimer>();
        timer->SetInterval(20);
        int fires = 0;
        timer->OnTimer = [&] {
            ++fires;
            timer.reset();
        };
        const std::uint32_t start = GetTickCount();
        while (timer && GetTickCount() - start < 2000)
            WaitMs(10);
        WaitMs(100);
        EXPECT_EQ(fires, 1);
        EXPECT_EQ(timer, nullptr);
    }
}

// With the system's clock the timer is driven by the platform's event loop.
TEST(TimerReal, FiresFromTheEventLoop) {
    ASSERT_EQ(&CurrentClock(), &SystemClock());
    TTimer timer;
    timer.SetInterval(20);
    int fires = 0;
    timer.OnTimer = [&] { ++fires; };
    const std::uint32_t start = GetTickCount();
    while (fires < 2 && GetTickCount() - start < 2000)
        WaitMs(5);
    EXPECT_GE(fires, 2);
    timer.SetEnabled(false);
    const int seen = fires;
    WaitMs(60);
    EXPECT_EQ(fires, seen);
}

} // namespace
