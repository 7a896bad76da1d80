// The system clock's readings: the tick count, and the time of day in UTC.
#include "toolkit/System.h"

#include <windows.h>

namespace tk {

std::uint32_t SystemTickCount() {
    return ::GetTickCount(); // wraps at 2^32 by itself
}

std::uint32_t SystemTimeOfDay() {
    SYSTEMTIME now{};
    GetSystemTime(&now);
    return ((now.wHour * 60u + now.wMinute) * 60u + now.wSecond) * 1000u + now.wMilliseconds;
}

} // namespace tk
