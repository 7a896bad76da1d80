// TTimer: a periodic timer that runs its OnTimer event, driven by the clock in force.
#pragma once

#include "toolkit/Component.h"

#include <cstdint>
#include <functional>

namespace tk {

// Every fire runs OnTimer through the handler guard.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner = nullptr);
    ~TTimer() override;

    std::function<void()> OnTimer;

    // Period in ms (default 1000). Changing it restarts the period of an enabled timer;
    // 0 stops the timer from firing.
    void SetInterval(std::uint32_t ms);
    std::uint32_t Interval() const { return IntervalMs; }
    // Enabled timers fire every Interval ms. Enabling a timer that is already enabled does
    // not restart its period; disabling and enabling again does. Enabled from creation.
    void SetEnabled(bool enabled);
    bool Enabled() const { return EnabledFlag; }

    // Clock side: the period elapsed.
    void Fire();
    // Clock side: the order timers were made in; timers due at the same moment fire in it.
    std::uint64_t Serial() const { return SerialNumber; }
    // Puts the timer onto the clock in force (after a clock was installed).
    void Arm();

private:
    std::uint64_t SerialNumber;
    std::uint32_t IntervalMs = 1000;
    bool EnabledFlag = true;
};

} // namespace tk
