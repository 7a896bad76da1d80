// The tick count and the time of day, read from the system or from a clock installed in its place.
#pragma once

#include <cstdint>

// Milliseconds since an arbitrary start; unsigned 32-bit, wrapping modulo 2^32.
std::uint32_t GetTickCount();
// Milliseconds since midnight UTC (0 .. 86 399 999).
std::uint32_t TimeOfDayMsUtc();

// Waits at least `ms` on the tick count while processing every pending event (timers,
// input, painting) without spinning a processor core. On an installed clock it processes
// the pending events and then advances that clock by the rest, firing the timers due.
void WaitMs(std::uint32_t ms);

// A clock kept by hand, which tests install in place of the system's so that they know
// the time of day that seeds a puzzle and drive the game clock themselves. While one is
// installed GetTickCount and TimeOfDayMsUtc read it, and TTimer fires only as it is
// advanced through AdvanceClock.
class TClock {
public:
    virtual ~TClock() = default;
    virtual std::uint32_t TickCount() const = 0;
    virtual std::uint32_t TimeOfDay() const = 0;
    // Milliseconds advanced since the clock was made: the time base of timers on it.
    virtual std::uint64_t Elapsed() const = 0;
    // Moves the readings on to `elapsed`, which never goes back (timers are not fired).
    virtual void MoveTo(std::uint64_t elapsed) = 0;
};

// Installs `clock` (null: the system clock again) and returns the one it replaces;
// enabled timers move over to the new clock.
TClock* InstallClock(TClock* clock);
// The installed clock, or null while the system clock is in force.
TClock* InstalledClock();
// Moves the installed clock on by ms, firing in time order every enabled TTimer whose
// period elapsed, each fire processed like a timer event (through the handler guard).
void AdvanceClock(std::uint32_t ms);
