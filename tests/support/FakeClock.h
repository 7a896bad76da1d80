// A clock the tests set and advance by hand, installed in place of the system's while it lives.
#pragma once

#include "toolkit/Clock.h"

#include <cstdint>

// While one exists, the tick count and the time of day are its readings, and timers fire
// only as it is advanced. Its destruction puts back the clock that was in force before.
class TFakeClock : public TClock {
public:
    explicit TFakeClock(std::uint32_t tickCount = 0, std::uint32_t timeOfDayMs = 0)
        : TickBase(tickCount), DayBase(timeOfDayMs % MsPerDay) {
        Previous = InstallClock(this);
    }
    ~TFakeClock() override { InstallClock(Previous); }
    TFakeClock(const TFakeClock&) = delete;
    TFakeClock& operator=(const TFakeClock&) = delete;

    std::uint32_t TickCount() const override {
        return static_cast<std::uint32_t>(TickBase + Now); // wraps modulo 2^32
    }
    std::uint32_t TimeOfDay() const override {
        return static_cast<std::uint32_t>((DayBase + Now) % MsPerDay);
    }
    std::uint64_t Elapsed() const override { return Now; }
    void MoveTo(std::uint64_t elapsed) override { Now = elapsed; }

    // Sets the readings without firing timers (their periods keep counting from now).
    void SetTickCount(std::uint32_t tickCount) {
        TickBase = static_cast<std::uint32_t>(tickCount - Now);
    }
    void SetTimeOfDay(std::uint32_t timeOfDayMs) {
        DayBase = static_cast<std::uint32_t>((timeOfDayMs % MsPerDay + MsPerDay - Now % MsPerDay) %
                                             MsPerDay);
    }
    // Moves both readings on by ms (the time of day wraps at midnight), firing due timers.
    void Advance(std::uint32_t ms) { AdvanceClock(ms); }

private:
    static constexpr std::uint32_t MsPerDay = 86'400'000;
    std::uint64_t Now = 0; // ms advanced since construction
    std::uint32_t TickBase;
    std::uint32_t DayBase;
    TClock* Previous = nullptr;
};
