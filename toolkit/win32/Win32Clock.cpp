// The Win32 backend's system clock: GetTickCount, UTC time of day, SetTimer timers and the wait.
#include "toolkit/Clock.h"
#include "toolkit/Timer.h"
#include "toolkit/win32/Win32ClockApi.h"

#include <map>

namespace {

class TWin32Clock : public TClock {
public:
    // Wraps modulo 2^32 by itself, as the tick count must.
    std::uint32_t TickCount() const override { return Win32Clock::TickCount(); }

    std::uint32_t TimeOfDay() const override { return Win32Clock::TimeOfDayUtc(); }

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
        const std::uint32_t start = Win32Clock::TickCount();
        if (!Win32Clock::ProcessPending())
            return;
        for (;;) {
            const std::uint32_t spent = Win32Clock::TickCount() - start;
            if (spent >= ms)
                break;
            Win32Clock::WaitForMessage(ms - spent);
            if (!Win32Clock::ProcessPending())
                return;
        }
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
    const std::uint32_t start = Win32Clock::TickCount();
    Win32Clock::PaintPending();
    for (;;) {
        const std::uint32_t spent = Win32Clock::TickCount() - start;
        if (spent >= ms)
            break;
        Win32Clock::WaitForPaint(ms - spent);
        Win32Clock::PaintPending();
    }
}
