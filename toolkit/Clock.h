// The clock seam: the tick count, the time of day, timers and the wait, from the system or from
// a clock installed in its place.
#pragma once

#include <cstdint>

namespace tk {

class TTimer;

// A clock: what the toolkit reads the time from and runs its timers on. The system's is the
// backend's; tests install one they set and advance by hand, so that they know the time of
// day that seeds a puzzle and drive the game clock themselves.
class TClock {
public:
    virtual ~TClock() = default;
    // Milliseconds since an arbitrary start; unsigned 32-bit, wrapping modulo 2^32.
    virtual std::uint32_t TickCount() const = 0;
    // Milliseconds since midnight UTC (0 .. 86 399 999).
    virtual std::uint32_t TimeOfDay() const = 0;
    // Makes `timer` fire (TTimer::Fire) every `intervalMs` from now on, replacing what the
    // clock had for it; StopTimer ends that.
    virtual void StartTimer(TTimer& timer, std::uint32_t intervalMs) = 0;
    virtual void StopTimer(TTimer& timer) = 0;
    // Waits at least `ms` while processing every pending event (timers, input, painting),
    // without spinning a processor core.
    virtual void Wait(std::uint32_t ms) = 0;
};

// The system's clock (the backend's).
TClock& SystemClock();
// Installs `clock` (null: the system clock again) and returns the one it replaces, or null
// for the system's; enabled timers move over to the new clock.
TClock* InstallClock(TClock* clock);
// The clock in force.
TClock& CurrentClock();

// Readings and the wait of the clock in force.
inline std::uint32_t GetTickCount() {
    return CurrentClock().TickCount();
}
inline std::uint32_t TimeOfDayMsUtc() {
    return CurrentClock().TimeOfDay();
}
inline void WaitMs(std::uint32_t ms) {
    CurrentClock().Wait(ms);
}

// Waits about `ms` of real time (whatever clock is installed) while the windows keep being
// drawn: what needs painting is painted, but no input reaches any window. For a wait the
// program must not leave yet lets the player see, such as one for a file another program
// holds.
void WaitPainting(std::uint32_t ms);

} // namespace tk
