// The system clock's readings: the steady clock, and the time of day in UTC.
#include "toolkit/System.h"

#include <chrono>

namespace tk {

namespace {

constexpr std::uint32_t MsPerDay = 86'400'000;

} // namespace

std::uint32_t SystemTickCount() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

std::uint32_t SystemTimeOfDay() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
    return static_cast<std::uint32_t>(ms % MsPerDay);
}

} // namespace tk
