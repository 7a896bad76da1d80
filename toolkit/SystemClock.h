// The readings every backend's system clock takes from the system's services.
#pragma once

#include "toolkit/Clock.h"
#include "toolkit/System.h"

namespace tk {

// A backend's system clock derives from this and adds the timers and the wait, which its
// event loop runs; the readings are the system's, whatever the windowing.
class TSystemClockBase : public TClock {
public:
    std::uint32_t TickCount() const override { return SystemTickCount(); }
    std::uint32_t TimeOfDay() const override { return SystemTimeOfDay(); }
};

} // namespace tk
