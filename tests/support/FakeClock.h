// A clock the tests set and advance by hand, installed in place of the system's while it lives.
#pragma once

#include "toolkit/Clock.h"
#include "toolkit/TestDriver.h"
#include "toolkit/Timer.h"

#include <cstdint>
#include <vector>

// While one exists, the tick count and the time of day are its readings, and timers fire
// only as it is advanced: in time order, each at its due time, the next period counted from
// that fire. A wait processes the pending events, then advances the clock by the rest.
// Its destruction puts back the clock that was in force before.
class TFakeClock : public tk::TClock {
public:
    explicit TFakeClock(std::uint32_t tickCount = 0, std::uint32_t timeOfDayMs = 0)
        : TickBase(tickCount), DayBase(timeOfDayMs % MsPerDay) {
        Previous = tk::InstallClock(this);
    }
    ~TFakeClock() override { tk::InstallClock(Previous); }
    TFakeClock(const TFakeClock&) = delete;
    TFakeClock& operator=(const TFakeClock&) = delete;

    std::uint32_t TickCount() const override {
        return static_cast<std::uint32_t>(TickBase + Now); // wraps modulo 2^32
    }
    std::uint32_t TimeOfDay() const override {
        return static_cast<std::uint32_t>((DayBase + Now) % MsPerDay);
    }

    void StartTimer(tk::TTimer& timer, std::uint32_t intervalMs) override {
        StopTimer(timer);
        Timers.push_back(TArmed{&timer, intervalMs, Now + intervalMs});
    }
    void StopTimer(tk::TTimer& timer) override {
        std::erase_if(Timers, [&timer](const TArmed& armed) { return armed.Timer == &timer; });
    }
    void Wait(std::uint32_t ms) override {
        const std::uint64_t start = Now;
        tk::TestDriver::ProcessEvents();
        if (Now - start < ms)
            Advance(static_cast<std::uint32_t>(ms - (Now - start)));
        tk::TestDriver::ProcessEvents();
    }

    // Sets the readings without firing timers (their periods keep counting from now).
    void SetTickCount(std::uint32_t tickCount) {
        TickBase = static_cast<std::uint32_t>(tickCount - Now);
    }
    void SetTimeOfDay(std::uint32_t timeOfDayMs) {
        DayBase = static_cast<std::uint32_t>((timeOfDayMs % MsPerDay + MsPerDay - Now % MsPerDay) %
                                             MsPerDay);
    }
    // Moves both readings on by ms (the time of day wraps at midnight), firing due timers.
    void Advance(std::uint32_t ms) {
        const std::uint64_t end = Now + ms;
        // Each fire may start, stop or re-time timers, or advance the clock itself (a wait
        // inside a handler): the next due timer is picked afresh every time.
        while (FireNextDue(end)) {
        }
        if (Now < end)
            Now = end;
    }
    // Milliseconds advanced since the clock was made.
    std::uint64_t Elapsed() const { return Now; }

private:
    struct TArmed {
        tk::TTimer* Timer;
        std::uint32_t Interval;
        std::uint64_t DueAt;
    };

    bool FireNextDue(std::uint64_t until) {
        const TArmed* next = nullptr;
        for (const TArmed& armed : Timers) {
            if (armed.DueAt <= until &&
                (!next || armed.DueAt < next->DueAt ||
                 (armed.DueAt == next->DueAt && armed.Timer->Serial() < next->Timer->Serial())))
                next = &armed;
        }
        if (!next)
            return false;
        if (next->DueAt > Now)
            Now = next->DueAt;
        tk::TTimer* timer = next->Timer;
        // The next period counts from this fire, so a late fire (a handler that advanced
        // the clock past several periods) fires once, as a real timer does.
        for (TArmed& armed : Timers) {
            if (armed.Timer == timer)
                armed.DueAt = Now + armed.Interval;
        }
        timer->Fire();
        return true;
    }

    static constexpr std::uint32_t MsPerDay = 86'400'000;
    std::uint64_t Now = 0; // ms advanced since construction
    std::uint32_t TickBase;
    std::uint32_t DayBase;
    std::vector<TArmed> Timers;
    tk::TClock* Previous = nullptr;
};
