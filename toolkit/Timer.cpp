// TTimer: a period on the clock in force, and the fire that runs OnTimer.
#include "toolkit/Timer.h"

#include "toolkit/Clock.h"
#include "toolkit/Guard.h"

#include <algorithm>
#include <vector>

namespace tk {

namespace {

// Every live timer, so that installing a clock can move the enabled ones over. Timers
// live on the one user-interface thread.
std::vector<TTimer*>& AllTimers() {
    static std::vector<TTimer*> timers;
    return timers;
}

TClock* Installed = nullptr;

} // namespace

TClock* InstallClock(TClock* clock) {
    TClock* previous = Installed;
    for (TTimer* timer : AllTimers())
        CurrentClock().StopTimer(*timer);
    Installed = clock;
    for (TTimer* timer : AllTimers())
        timer->Arm();
    return previous;
}

TClock& CurrentClock() {
    return Installed != nullptr ? *Installed : SystemClock();
}

TTimer::TTimer(TComponent* owner) : TComponent(owner) {
    static std::uint64_t made = 0;
    SerialNumber = made++;
    AllTimers().push_back(this);
    Arm();
}

TTimer::~TTimer() {
    CurrentClock().StopTimer(*this);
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
    if (EnabledFlag && IntervalMs != 0)
        CurrentClock().StartTimer(*this, IntervalMs);
    else
        CurrentClock().StopTimer(*this);
}

void TTimer::Fire() {
    if (!EnabledFlag || IntervalMs == 0)
        return;
    tk::Fire(OnTimer);
}

} // namespace tk
