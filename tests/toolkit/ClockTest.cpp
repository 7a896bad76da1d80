// Tests of the clock seam: the readings, the clock installed in its place and the wait.
#include "ToolkitFixture.h"

#include "support/FakeClock.h"
#include "toolkit/Clock.h"
#include "toolkit/Timer.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <vector>

using namespace tk;

namespace {

// The clock arithmetic of the game relies on unsigned wrap-around and a time of day that
// stays inside one day, so the fake must behave like the real counters there.
TEST(FakeClock, ReadingsWrapLikeThePlatformCounters) {
    const std::uint32_t realBefore = GetTickCount();
    {
        TFakeClock fake(0xFFFFFF00u, 86'399'900u);
        EXPECT_EQ(&CurrentClock(), &fake);
        EXPECT_EQ(GetTickCount(), 0xFFFFFF00u);
        EXPECT_EQ(TimeOfDayMsUtc(), 86'399'900u);
        fake.Advance(0x200);
        EXPECT_EQ(GetTickCount(), 0x100u);
        EXPECT_EQ(TimeOfDayMsUtc(), 412u);
        fake.SetTickCount(5);
        fake.SetTimeOfDay(123'456);
        fake.Advance(10);
        EXPECT_EQ(GetTickCount(), 15u);
        EXPECT_EQ(TimeOfDayMsUtc(), 123'466u);
        EXPECT_EQ(fake.Elapsed(), 0x200u + 10u);
    }
    // Gone: the system's clock is back.
    EXPECT_EQ(&CurrentClock(), &SystemClock());
    EXPECT_LT(GetTickCount() - realBefore, 60'000u);
    EXPECT_LT(TimeOfDayMsUtc(), 86'400'000u);
}

// Clocks installed one over the other come off in the reverse order, each putting back the
// one it replaced, so a test's clock never outlives its test.
TEST(InstalledClock, InstallingReturnsTheClockItReplaces) {
    EXPECT_EQ(InstallClock(nullptr), nullptr);
    TFakeClock outer(100);
    {
        TFakeClock inner(200);
        EXPECT_EQ(GetTickCount(), 200u);
        TFakeClock* const previous = static_cast<TFakeClock*>(InstallClock(&outer));
        EXPECT_EQ(previous, &inner);
        EXPECT_EQ(GetTickCount(), 100u);
        EXPECT_EQ(InstallClock(previous), &outer);
    }
    EXPECT_EQ(&CurrentClock(), &outer);
    EXPECT_EQ(GetTickCount(), 100u);
}

// Timers run on whichever clock is in force: enabled timers move over to a clock installed
// later and back to the system's when it goes; disabled ones stay quiet on each.
TEST(InstalledClock, EnabledTimersFollowTheClockInForce) {
    TTimer ticking;
    ticking.SetInterval(100);
    TTimer stopped;
    stopped.SetInterval(100);
    stopped.SetEnabled(false);
    int ticks = 0;
    int stops = 0;
    ticking.OnTimer = [&] { ++ticks; };
    stopped.OnTimer = [&] { ++stops; };
    {
        TFakeClock fake;
        fake.Advance(250);
        EXPECT_EQ(ticks, 2);
    }
    // Back on the system's clock: the timer fires in real time again.
    const std::uint32_t start = GetTickCount();
    while (ticks < 3 && GetTickCount() - start < 3000)
        WaitMs(20);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(stops, 0);
}

// The win animation's waits must let the window repaint and the clock tick, and must not
// burn a processor core while they wait.
TEST(Wait, ProcessesEventsAndSleepsForAtLeastTheTimeGiven) {
    ASSERT_EQ(&CurrentClock(), &SystemClock());
    int timerFires = 0;
    TTimer early;
    early.SetInterval(50);
    early.OnTimer = [&] {
        ++timerFires;
        early.SetEnabled(false);
    };
    bool polled = false;
    const std::shared_ptr<void> poll = drv::Poll([&] { polled = true; }, 100);

    const std::uint32_t start = GetTickCount();
    const double cpuStart = drv::ProcessorTimeMs();
    WaitMs(300);
    const double cpuMs = drv::ProcessorTimeMs() - cpuStart;
    const std::uint32_t waited = GetTickCount() - start;

    EXPECT_GE(waited, 300u);
    EXPECT_TRUE(polled);
    EXPECT_EQ(timerFires, 1);
    EXPECT_LT(cpuMs, 30.0) << "the wait spun instead of sleeping";
}

// On a fake clock a wait is instant, but what happens during it still happens, in order.
TEST(Wait, OnFakeClockAdvancesTimeAndFiresTimersInside) {
    TFakeClock fake(1000);
    TTimer timer;
    timer.SetInterval(100);
    std::vector<std::uint32_t> fired;
    timer.OnTimer = [&] { fired.push_back(GetTickCount()); };
    bool polled = false;
    const std::shared_ptr<void> poll = drv::Poll([&] { polled = true; }, 0);
    WaitMs(250);
    EXPECT_TRUE(polled);
    EXPECT_EQ(GetTickCount(), 1250u);
    EXPECT_EQ(fired, (std::vector<std::uint32_t>{1100, 1200}));
}

} // namespace
