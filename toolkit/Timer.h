// TTimer: a periodic timer that fires its Timer signal, driven by the current clock.
#pragma once

#include <QObject>
#include <QTimer>

#include <cstdint>

// With the real clock a QTimer drives it; with a TFakeClock it fires as the fake advances.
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
    friend class TFakeClock;
    // On a fake clock: fires the enabled timer due first, if it is due at or before `until`
    // (a fake Elapsed() value); returns false when none is.
    static bool FireNextDue(std::uint64_t until);
    // Moves every enabled timer onto the clock now current (after a fake comes or goes).
    static void RearmAll();
    void Arm();
    void Fire();

    QTimer Real;
    std::uint32_t IntervalMs = 1000;
    bool EnabledFlag = true;
    bool OnFake = false;
    std::uint64_t DueAt = 0; // on a fake clock: its Elapsed() at which the timer fires next
};
