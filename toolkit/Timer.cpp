// TTimer: real timers through QTimer, timers on an installed clock fired in time order.
#include "toolkit/Timer.h"

#include "toolkit/Clock.h"
#include "toolkit/Guard.h"

#include <algorithm>
#include <vector>

namespace {

// Every live timer, so that an installed clock can find those due and a change of clock
// can move them over. Timers live on the one user-interface thread.
std::vector<TTimer*>& AllTimers() {
    static std::vector<TTimer*> timers;
    return timers;
}

} // namespace

TTimer::TTimer(QObject* parent) : QObject(parent) {
    Real.setTimerType(Qt::PreciseTimer);
    connect(&Real, &QTimer::timeout, this, &TTimer::Fire);
    AllTimers().push_back(this);
    Arm();
}

TTimer::~TTimer() {
    auto& timers = AllTimers();
    timers.erase(std::remove(timers.begin(), timers.end(), this), timers.end());
}

void TTimer::SetInterval(std::uint32_t ms) {
    if (ms == IntervalMs)
        return;
    IntervalMs = ms;
    Arm();
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled == EnabledFlag)
        return; // enabling an enabled timer keeps its period running
    EnabledFlag = enabled;
    Arm();
}

void TTimer::Arm() {
    Real.stop();
    TClock* clock = InstalledClock();
    OnInstalled = clock != nullptr;
    if (!EnabledFlag || IntervalMs == 0)
        return;
    if (clock)
        DueAt = clock->Elapsed() + IntervalMs;
    else
        Real.start(static_cast<int>(std::min<std::uint32_t>(IntervalMs, 0x7fffffff)));
}

void TTimer::RearmAll() {
    for (TTimer* timer : AllTimers())
        timer->Arm();
}

void TTimer::Fire() {
    if (!EnabledFlag || IntervalMs == 0)
        return;
    Guarded([this] { emit Timer(); });
}

bool TTimer::FireNextDue(std::uint64_t until) {
    TClock* clock = InstalledClock();
    if (!clock)
        return false;
    TTimer* next = nullptr;
    for (TTimer* timer : AllTimers()) {
        if (!timer->OnInstalled || !timer->EnabledFlag || timer->IntervalMs == 0)
            continue;
        if (timer->DueAt > until)
            continue;
        if (!next || timer->DueAt < next->DueAt)
            next = timer; // equal due times fire in creation order
    }
    if (!next)
        return false;
    if (next->DueAt > clock->Elapsed())
        clock->MoveTo(next->DueAt);
    // The next period counts from this fire, so a late fire (a handler that advanced the
    // clock past several periods) fires once, as a real timer does.
    next->DueAt = clock->Elapsed() + next->IntervalMs;
    next->Fire();
    return true;
}
