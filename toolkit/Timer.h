// TTimer: a periodic timer that fires its Timer signal, driven by the current clock.
#pragma once

#include <QObject>
#include <QTimer>

#include "toolkit/Clock.h"

#include <cstdint>

// With the system clock a QTimer drives it; on an installed clock it fires as that clock
// is advanced.
// Every fire runs its handlers through the handler guard.
class TTimer : public QObject {
    Q_OBJECT
public:
    explicit TTimer(QObject* parent = nullptr);
    ~TTimer() override;

    // Period in ms (default 1000). Changing it restarts the period of an enabled timer;
    // 0 stops the timer from firing.
    void SetInterval(std::uint32_t ms);
    std::uint32_t Interval() const { return IntervalMs; }
    // Enabled timers fire every Interval ms. Enabling a timer that is already enabled does
    // not restart its period; disabling and enabling again does. Enabled from creation.
    void SetEnabled(bool enabled);
    bool Enabled() const { return EnabledFlag; }

signals:
    void Timer();

private:
    friend void AdvanceClock(std::uint32_t ms);
    friend TClock* InstallClock(TClock* clock);
    // On an installed clock: fires the enabled timer due first, if it is due at or before
    // `until` (an Elapsed() value of that clock); returns false when none is.
    static bool FireNextDue(std::uint64_t until);
    // Moves every enabled timer onto the clock now in force (after one is installed).
    static void RearmAll();
    void Arm();
    void Fire();

    QTimer Real;
    std::uint32_t IntervalMs = 1000;
    bool EnabledFlag = true;
    bool OnInstalled = false;
    std::uint64_t DueAt = 0; // on an installed clock: its Elapsed() at the next fire
};
