// Tests of the tick count, the clock installed in its place and the event-processing wait.
#include "support/FakeClock.h"
#include "toolkit/Clock.h"
#include "toolkit/Timer.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <ctime>
#include <vector>

namespace {

// The clock arithmetic of the game relies on unsigned wrap-around and a time of day that
// stays inside one day, so the fake must behave like the real counters there.
TEST(FakeClock, ReadingsWrapLikeThePlatformCounters) {
    const std::uint32_t realBefore = GetTickCount();
    {
        TFakeClock fake(0xFFFFFF00u, 86'399'900u);
        EXPECT_EQ(InstalledClock(), &fake);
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
    }
    // Gone: the real clock is back.
    EXPECT_EQ(InstalledClock(), nullptr);
    EXPECT_LT(GetTickCount() - realBefore, 60'000u);
    EXPECT_LT(TimeOfDayMsUtc(), 86'400'000u);
}

// The win animation's waits must let the window repaint and the clock tick, and must not
// burn a processor core while they wait.
TEST(Wait, ProcessesEventsAndSleepsForAtLeastTheTimeGiven) {
    int timerFires = 0;
    QTimer early;
    early.setSingleShot(true);
    QObject::connect(&early, &QTimer::timeout, [&] { ++timerFires; });
    early.start(50);
    bool posted = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { posted = true; }, Qt::QueuedConnection);

    const std::uint32_t start = GetTickCount();
    const std::clock_t cpuStart = std::clock();
    WaitMs(300);
    const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const std::uint32_t waited = GetTickCount() - start;

    EXPECT_GE(waited, 300u);
    EXPECT_TRUE(posted);
    EXPECT_EQ(timerFires, 1);
    EXPECT_LT(cpuMs, 30.0) << "the wait spun instead of sleeping";
}

// On a fake clock a wait is instant, but what happens during it still happens, in order.
TEST(Wait, OnFakeClockAdvancesTimeAndFiresTimersInside) {
    TFakeClock fake(1000);
    TTimer timer;
    timer.SetInterval(100);
    std::vector<std::uint32_t> fired;
    QObject::connect(&timer, &TTimer::Timer, [&] { fired.push_back(GetTickCount()); });
    bool posted = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { posted = true; }, Qt::QueuedConnection);
    WaitMs(250);
    EXPECT_TRUE(posted);
    EXPECT_EQ(GetTickCount(), 1250u);
    EXPECT_EQ(fired, (std::vector<std::uint32_t>{1100, 1200}));
}

} // namespace
