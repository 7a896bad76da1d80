// The Qt backend's system clock: QTimers and the wait (the readings are the system's).
#include "toolkit/SystemClock.h"
#include "toolkit/Timer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <map>
#include <memory>

namespace tk {

namespace {

// Processes the events `flags` let through for `ms` of real time: those pending first, then
// each as it arrives, sleeping in between. A single-shot timer wakes the blocking event wait
// at the deadline.
void ProcessEventsFor(std::uint32_t ms, QEventLoop::ProcessEventsFlags flags) {
    const std::uint32_t start = SystemTickCount();
    QCoreApplication::processEvents(flags);
    QTimer wakeUp;
    wakeUp.setSingleShot(true);
    wakeUp.setTimerType(Qt::PreciseTimer);
    for (;;) {
        const std::uint32_t spent = SystemTickCount() - start;
        if (spent >= ms)
            break;
        wakeUp.start(static_cast<int>(ms - spent));
        QCoreApplication::processEvents(flags | QEventLoop::WaitForMoreEvents);
    }
}

class TSystemClock : public TSystemClockBase {
public:
    void StartTimer(TTimer& timer, std::uint32_t intervalMs) override {
        std::unique_ptr<QTimer>& real = Timers[&timer];
        if (!real) {
            real = std::make_unique<QTimer>();
            real->setTimerType(Qt::PreciseTimer);
            QObject::connect(real.get(), &QTimer::timeout, [&timer] { timer.Fire(); });
        }
        real->start(static_cast<int>(std::min<std::uint32_t>(intervalMs, 0x7fffffff)));
    }

    void StopTimer(TTimer& timer) override { Timers.erase(&timer); }

    void Wait(std::uint32_t ms) override { ProcessEventsFor(ms, QEventLoop::AllEvents); }

private:
    std::map<TTimer*, std::unique_ptr<QTimer>> Timers;
};

} // namespace

TClock& SystemClock() {
    static TSystemClock clock;
    return clock;
}

void WaitPainting(std::uint32_t ms) {
    // Input that comes meanwhile waits in the queue for the loop after this.
    ProcessEventsFor(ms, QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
}

} // namespace tk
