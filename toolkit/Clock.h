// The tick count and the time of day, read from a clock that tests replace with a fake.
#pragma once

#include <cstdint>

// Milliseconds since an arbitrary start; unsigned 32-bit, wrapping modulo 2^32.
std::uint32_t GetTickCount();
// Milliseconds since midnight UTC (0 .. 86 399 999).
std::uint32_t TimeOfDayMsUtc();

// Waits at least `ms` on the tick count while processing every pending event (timers,
// input, painting) without spinning a processor core. On a fake clock it processes the
// pending events and then advances the fake clock by the rest, firing the timers due.
void WaitMs(std::uint32_t ms);

// A clock set and advanced by hand. While one exists it replaces the real clock for
// GetTickCount, TimeOfDayMsUtc, TTimer and WaitMs; its destruction restores the clock
// that was current before. Advancing fires, in time order, every enabled TTimer whose
// period elapsed, each fire processed like a timer event (through the handler guard).
class TFakeClock {
public:
    explicit TFakeClock(std::uint32_t tickCount = 0, std::uint32_t timeOfDayMs = 0);
    ~TFakeClock();
    TFakeClock(const TFakeClock&) = delete;
    TFakeClock& operator=(const TFakeClock&) = delete;

    std::uint32_t TickCount() const;
    std::uint32_t TimeOfDay() const;
    // Sets the readings without firing timers (their periods keep counting from now).
    void SetTickCount(std::uint32_t tickCount);
    void SetTimeOfDay(std::uint32_t timeOfDayMs);
    // Moves both readings on by ms (the time of day wraps at midnight), firing due timers.
    void Advance(std::uint32_t ms);

    // The fake clock in force, or null while the real clock is.
    static TFakeClock* Current();
    // Milliseconds advanced since this fake was made: the time base of timers on it.
    std::uint64_t Elapsed() const { return Now; }

private:
    friend class TTimer;
    std::uint64_t Now = 0; // ms advanced since construction
    std::uint32_t TickBase;
    std::uint32_t DayBase;
    TFakeClock* Previous;
};
