// The Win32 backend's system clock: SetTimer timers and the wait (the readings are the system's).
#include "toolkit/SystemClock.h"
#include "toolkit/Timer.h"
#include "toolkit/win32/Win32ClockApi.h"

#include <map>

namespace tk {

namespace {

// Runs what `process` takes from the queue for `ms`: what is pending first, then what comes
// each time `sleep` (given the time left) wakes. Ends early when `process` says the program
// is ending.
template <typename TProcess, typename TSleep>
void ProcessFor(std::uint32_t ms, const TProcess& process, const TSleep& sleep) {
    const std::uint32_t start = SystemTickCount();
    if (!process())
        return;
    for (;;) {
        const std::uint32_t spent = SystemTickCount() - start;
        if (spent >= ms)
            break;
        sleep(ms - spent);
        if (!process())
            return;
    }
}

class TWin32Clock : public TSystemClockBase {
public:
    // A timer procedure fires inside every message loop that dispatches, the platform's
    // own modal loops included.
    void StartTimer(TTimer& timer, std::uint32_t intervalMs) override {
        StopTimer(timer);
        const std::uintptr_t id = Win32Clock::StartTimer(intervalMs, Elapsed);
        if (id != 0)
            Timers[id] = TArmed{&timer, false};
    }

    void StopTimer(TTimer& timer) override {
        for (auto it = Timers.begin(); it != Timers.end(); ++it) {
            if (it->second.Timer == &timer) {
                Win32Clock::StopTimer(it->first);
                Timers.erase(it);
                return;
            }
        }
    }

    // Sleeps in the message wait until a message comes or the time is up; every message
    // is run as the loop runs it.
    void Wait(std::uint32_t ms) override {
        ProcessFor(ms, Win32Clock::ProcessPending, Win32Clock::WaitForMessage);
    }

private:
    struct TArmed {
        TTimer* Timer;
        bool Firing; // a fire is running (a nested loop inside it must not fire it again)
    };

    static void Elapsed(std::uintptr_t id);

    std::map<std::uintptr_t, TArmed> Timers;
};

TWin32Clock& TheClock() {
    static TWin32Clock clock;
    return clock;
}

} // namespace

void TWin32Clock::Elapsed(std::uintptr_t id) {
    auto& timers = TheClock().Timers;
    auto it = timers.find(id);
    if (it == timers.end()) {
        Win32Clock::StopTimer(id);
        return;
    }
    if (it->second.Firing)
        return;
    it->second.Firing = true;
    it->second.Timer->Fire();
    // The handler may have stopped the timer or started it anew (another id).
    it = timers.find(id);
    if (it != timers.end())
        it->second.Firing = false;
}

TClock& SystemClock() {
    return TheClock();
}

void WaitPainting(std::uint32_t ms) {
    ProcessFor(
        ms,
        [] {
            Win32Clock::PaintPending();
            return true;
        },
        Win32Clock::WaitForPaint);
}

} // namespace tk
