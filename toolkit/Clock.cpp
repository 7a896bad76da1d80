// The tick count, the time of day, the fake clock for tests, and the event-processing wait.
#include "toolkit/Clock.h"

#include "toolkit/Timer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <chrono>

namespace {

constexpr std::uint32_t MsPerDay = 86'400'000;

TFakeClock* CurrentFake = nullptr;

} // namespace

std::uint32_t GetTickCount() {
    if (CurrentFake)
        return CurrentFake->TickCount();
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

std::uint32_t TimeOfDayMsUtc() {
    if (CurrentFake)
        return CurrentFake->TimeOfDay();
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
    return static_cast<std::uint32_t>(ms % MsPerDay);
}

TFakeClock::TFakeClock(std::uint32_t tickCount, std::uint32_t timeOfDayMs)
    : TickBase(tickCount), DayBase(timeOfDayMs % MsPerDay), Previous(CurrentFake) {
    CurrentFake = this;
    TTimer::RearmAll();
}

TFakeClock::~TFakeClock() {
    CurrentFake = Previous;
    TTimer::RearmAll();
}

TFakeClock* TFakeClock::Current() {
    return CurrentFake;
}

std::uint32_t TFakeClock::TickCount() const {
    return static_cast<std::uint32_t>(TickBase + Now); // wraps modulo 2^32
}

std::uint32_t TFakeClock::TimeOfDay() const {
    return static_cast<std::uint32_t>((DayBase + Now) % MsPerDay);
}

void TFakeClock::SetTickCount(std::uint32_t tickCount) {
    TickBase = static_cast<std::uint32_t>(tickCount - Now);
}

void TFakeClock::SetTimeOfDay(std::uint32_t timeOfDayMs) {
    DayBase =
        static_cast<std::uint32_t>((timeOfDayMs % MsPerDay + MsPerDay - Now % MsPerDay) % MsPerDay);
}

void TFakeClock::Advance(std::uint32_t ms) {
    const std::uint64_t end = Now + ms;
    // Each fire may enable, disable or re-time timers, or advance the clock itself (a wait
    // inside a handler): pick the next due timer afresh every time.
    while (this == CurrentFake && TTimer::FireNextDue(end)) {
    }
    if (Now < end)
        Now = end;
}

void WaitMs(std::uint32_t ms) {
    const std::uint32_t start = GetTickCount();
    if (TFakeClock* fake = TFakeClock::Current()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const std::uint32_t spent = GetTickCount() - start;
        if (spent < ms)
            fake->Advance(ms - spent);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // A single-shot timer wakes the blocking event wait at the deadline; in between the
    // thread sleeps until an event arrives and handles it.
    QTimer wakeUp;
    wakeUp.setSingleShot(true);
    wakeUp.setTimerType(Qt::PreciseTimer);
    for (;;) {
        const std::uint32_t spent = GetTickCount() - start;
        if (spent >= ms)
            break;
        wakeUp.start(static_cast<int>(ms - spent));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}
