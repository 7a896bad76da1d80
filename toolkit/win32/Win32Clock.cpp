// The Win32 backend's system clock: SetTimer timers and the wait (the readings are the system's).
#include "toolkit/SystemClock.h"
#include "toolkit/Timer.h"
#include "toolkit/win32/Win32Common.h"

#include <map>

namespace tk {

namespace {

// Sleeps until a message arrives or `ms` pass.
void WaitForMessage(std::uint32_t ms) {
    MsgWaitForMultipleObjectsEx(0, nullptr, ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

// Sleeps until a window needs painting or `ms` pass.
void WaitForPaint(std::uint32_t ms) {
    MsgWaitForMultipleObjectsEx(0, nullptr, ms, QS_PAINT | QS_SENDMESSAGE, MWMO_INPUTAVAILABLE);
}

// Paints every window that needs it; no other message is taken from the queue.
void PaintPending() {
    MSG message;
    // Each WM_PAINT validates its window; the bound only keeps a window that never does from
    // holding the wait.
    for (int painted = 0;
         painted < 100 && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT); ++painted)
        RunMessage(message);
}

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
        const UINT_PTR id = SetTimer(nullptr, 0, intervalMs, Elapsed);
        if (id != 0)
            Timers[id] = TArmed{&timer, false};
    }

    void StopTimer(TTimer& timer) override {
        for (auto it = Timers.begin(); it != Timers.end(); ++it) {
            if (it->second.Timer == &timer) {
                KillTimer(nullptr, it->first);
                Timers.erase(it);
                return;
            }
        }
    }

    // Sleeps in the message wait until a message comes or the time is up; every message
    // is run as the loop runs it.
    void Wait(std::uint32_t ms) override {
        ProcessFor(ms, ProcessPendingMessages, WaitForMessage);
    }

private:
    struct TArmed {
        TTimer* Timer;
        bool Firing; // a fire is running (a nested loop inside it must not fire it again)
    };

    static void CALLBACK Elapsed(HWND, UINT, UINT_PTR id, DWORD);

    std::map<std::uintptr_t, TArmed> Timers;
};

TWin32Clock& TheClock() {
    static TWin32Clock clock;
    return clock;
}

} // namespace

void CALLBACK TWin32Clock::Elapsed(HWND, UINT, UINT_PTR id, DWORD) {
    auto& timers = TheClock().Timers;
    auto it = timers.find(id);
    if (it == timers.end()) {
        KillTimer(nullptr, id);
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
            PaintPending();
            return true;
        },
        WaitForPaint);
}

} // namespace tk
