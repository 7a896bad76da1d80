// Tests of TTimer on the fake clock (periods, order, re-enabling) and on the real one.
#include "test_app_modal.h"

#include "support/FakeClock.h"
#include "toolkit/Clock.h"
#include "toolkit/Timer.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The game clock is enabled again on every show; that must not push its next tick back.
TEST(TimerPeriod, EnablingAnEnabledTimerDoesNotRestartItsPeriod) {
    TFakeClock fake;
    TTimer timer;
    int fires = 0;
    QObject::connect(&timer, &TTimer::Timer, [&] { ++fires; });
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
}

// Several timers on one advance fire in time order, each seeing the clock at its own tick.
TEST(TimerPeriod, TimersFireInTimeOrderWhenTheFakeAdvances) {
    TFakeClock fake(10'000);
    TTimer a;
    TTimer b;
    a.SetInterval(300);
    b.SetInterval(500);
    std::vector<std::string> log;
    QObject::connect(&a, &TTimer::Timer,
                     [&] { log.push_back("a@" + std::to_string(GetTickCount())); });
    QObject::connect(&b, &TTimer::Timer, [&] {
        log.push_back("b@" + std::to_string(GetTickCount()));
        if (GetTickCount() == 10'500)
            a.SetEnabled(false); // a handler changing another timer is seen at once
    });
    fake.Advance(1000);
    EXPECT_EQ(log, (std::vector<std::string>{"a@10300", "b@10500", "b@11000"}));
    EXPECT_EQ(GetTickCount(), 11'000u);
}

// A failing tick handler is reported and the timer keeps ticking.
TEST(TimerPeriod, ExceptionInTickHandlerIsShownAndTimerGoesOn) {
    TFakeClock fake;
    TTimer timer;
    int fires = 0;
    QObject::connect(&timer, &TTimer::Timer, [&] {
        if (++fires == 1)
            throw std::runtime_error("Integer overflow");
    });
    QString text;
    TModalAnswer answer([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            text = box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    fake.Advance(2000);
    EXPECT_EQ(text, QStringLiteral("Integer overflow."));
    EXPECT_EQ(fires, 2);
}

// With the real clock the timer is driven by Qt's event loop.
TEST(TimerReal, FiresFromTheEventLoop) {
    ASSERT_EQ(InstalledClock(), nullptr);
    TTimer timer;
    timer.SetInterval(20);
    int fires = 0;
    QObject::connect(&timer, &TTimer::Timer, [&] { ++fires; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return fires >= 2; }, 2000));
    timer.SetEnabled(false);
    const int seen = fires;
    QTest::qWait(60);
    EXPECT_EQ(fires, seen);
}

} // namespace
