// The tick count, the time of day, the installed clock, and the event-processing wait.
#include "toolkit/Clock.h"

#include "toolkit/Timer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <chrono>

namespace {

constexpr std::uint32_t MsPerDay = 86'400'000;

TClock* Installed = nullptr;

} // namespace

std::uint32_t GetTickCount() {
    if (Installed)
        return Installed->TickCount();
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

std::uint32_t TimeOfDayMsUtc() {
    if (Installed)
        return Installed->TimeOfDay();
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
    return static_cast<std::uint32_t>(ms % MsPerDay);
}

TClock* InstallClock(TClock* clock) {
    TClock* previous = Installed;
    Installed = clock;
    TTimer::RearmAll();
    return previous;
}

TClock* InstalledClock() {
    return Installed;
}

void AdvanceClock(std::uint32_t ms) {
    TClock* clock = Installed;
    if (!clock)
        return;
    const std::uint64_t end = clock->Elapsed() + ms;
    // Each fire may enable, disable or re-time timers, or advance the clock itself (a wait
    // inside a handler): pick the next due timer afresh every time.
    while (clock == Installed && TTimer::FireNextDue(end)) {
    }
    if (clock == Installed && clock->Elapsed() < end)
        clock->MoveTo(end);
}

void WaitMs(std::uint32_t ms) {
    const std::uint32_t start = GetTickCount();
    if (Installed) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const std::uint32_t spent = GetTickCount() - start;
        if (spent < ms)
            AdvanceClock(ms - spent);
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
