// The web backend's application: the page's loop (input, timers, repaints, the first
// frame), its clock, colours and text measuring.
#include "toolkit/Application.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Form.h"
#include "toolkit/Guard.h"
#include "toolkit/StringGrid.h"
#include "toolkit/System.h"
#include "toolkit/SystemClock.h"
#include "toolkit/TestHooks.h"
#include "toolkit/Timer.h"
#include "toolkit/web/WebPeer.h"
#include "toolkit/web/WebTheme.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <map>
#include <vector>

namespace tk {

namespace {

std::vector<TWebElementPeer*>& Dirty() {
    static std::vector<TWebElementPeer*> dirty;
    return dirty;
}

bool FirstFrameAwaited = false;

// The whole milliseconds from `now` to `end`, rounded up: a pause of them ends no earlier.
int MsUntil(double end, double now) {
    return std::max(0, static_cast<int>(std::ceil(end - now)));
}

// Runs the loop's rounds for `ms` of the page's clock (taking input or not, as RunLoopOnce).
void RunLoopFor(std::uint32_t ms, bool input) {
    const double end = web::Now() + ms;
    for (double now = web::Now(); now < end; now = web::Now())
        RunLoopOnce(MsUntil(end, now), input);
}

// ---- the loop's own work: tasks on the page's clock ----

struct TLoopTask {
    std::function<void()> Task;
    int Interval = 0;
    double Next = 0;
    bool Running = false;
};

std::vector<TLoopTask*>& LoopTasks() {
    static std::vector<TLoopTask*> tasks;
    return tasks;
}

// Runs the tasks due (none inside itself); returns when the next one is due (or `latest`,
// if that comes first), on the page's clock.
double RunLoopTasks(double latest) {
    const double now = web::Now();
    std::vector<TLoopTask*> due;
    for (TLoopTask* task : LoopTasks()) {
        if (task->Next <= now && !task->Running)
            due.push_back(task);
    }
    for (TLoopTask* task : due) {
        std::vector<TLoopTask*>& tasks = LoopTasks();
        if (std::find(tasks.begin(), tasks.end(), task) == tasks.end())
            continue; // a task that ran may end another
        task->Running = true;
        task->Next = web::Now() + task->Interval;
        Guarded([&] { task->Task(); });
        if (std::find(LoopTasks().begin(), LoopTasks().end(), task) != LoopTasks().end())
            task->Running = false;
    }
    double next = latest;
    for (const TLoopTask* task : LoopTasks())
        next = std::min(next, task->Next);
    return next;
}

// ---- the clock: timers due by the page's clock, run by the loop ----

class TWebClock : public TSystemClockBase {
public:
    void StartTimer(TTimer& timer, std::uint32_t intervalMs) override {
        Timers[&timer] = TDue{intervalMs, web::Now() + intervalMs};
    }
    void StopTimer(TTimer& timer) override { Timers.erase(&timer); }
    void Wait(std::uint32_t ms) override { RunLoopFor(ms, true); }

    // Fires the timers due; returns when the next one is due (the page's clock), or `latest`.
    double RunDue(double latest) {
        const double now = web::Now();
        std::vector<TTimer*> due;
        for (auto& [timer, when] : Timers) {
            if (when.Next <= now) {
                due.push_back(timer);
                when.Next = now + std::max<std::uint32_t>(1, when.Interval);
            }
        }
        for (TTimer* timer : due) {
            if (Timers.count(timer) != 0) // a timer that fired may stop another
                timer->Fire();
        }
        double next = latest;
        for (const auto& entry : Timers)
            next = std::min(next, entry.second.Next);
        return next;
    }

private:
    struct TDue {
        std::uint32_t Interval;
        double Next;
    };
    std::map<TTimer*, TDue> Timers;
};

TWebClock& WebClock() {
    static TWebClock clock;
    return clock;
}

// ---- input ----

// Input goes to the innermost modal window; a standard one (null) takes no control's input.
TForm* InputForm(TControl* control) {
    if (!ModalRuns().empty())
        return ModalRuns().back()->Form;
    if (control != nullptr)
        return control->ParentForm();
    return ApplicationExists() ? Application().MainForm() : nullptr;
}

std::map<web::TElement, TWebInputSink*>& Sinks() {
    static std::map<web::TElement, TWebInputSink*> sinks;
    return sinks;
}

void Dispatch(const web::TEvent& event) {
    TControl* control = web::ControlOf(event.Element);
    // A focus move is the page's doing, not input: the control shows it.
    if (event.Kind == web::evFocus) {
        if (TWebElementPeer* peer = control != nullptr ? WebPeerOf(*control) : nullptr)
            peer->HandleEvent(event);
        return;
    }
    if (ApplicationExists())
        Application().InputArriving();
    if (const auto sink = Sinks().find(event.Element); sink != Sinks().end()) {
        if (ModalRuns().empty())
            sink->second->HandleEvent(event);
        return;
    }
    if (event.Kind == web::evKeyDown) {
        TForm* form = InputForm(control);
        if (form == nullptr)
            return;
        if (control != nullptr && control->ParentForm() != form)
            control = nullptr;
        const auto key = static_cast<TKeyCode>(event.Button);
        if (auto* grid = dynamic_cast<TStringGrid*>(control); grid != nullptr && grid->KeyDown(key))
            return;
        form->KeyPressed(key, control);
        return;
    }
    if (control == nullptr)
        return;
    // A modal form keeps the mouse to itself.
    if (!ModalRuns().empty() && control->ParentForm() != ModalRuns().back()->Form)
        return;
    if (TWebElementPeer* peer = WebPeerOf(*control))
        peer->HandleEvent(event);
}

// The steps after the first frame run once the main form's frame is on the screen: the page
// paints only when the program pauses, so they wait for that frame to be painted (or for
// input, which runs them first anyway).
void RunFirstFrame() {
    if (!FirstFrameAwaited || !ApplicationExists())
        return;
    TForm* main = Application().MainForm();
    if (main == nullptr || !Application().AwaitsFrameOf(*main))
        return;
    web::PauseForPaintedFrame();
    if (!FirstFrameAwaited || !Application().AwaitsFrameOf(*main))
        return;
    FirstFrameAwaited = false;
    Application().RunFirstFrameSteps();
}

// ---- the application ----

class TWebApplicationPeer : public TApplicationPeer {
public:
    void SetTitle(const std::string& title) override { web::Call("page-title", title); }
    void SetDesktopName(const std::string&) override {}
    void SetIcon(const std::vector<std::string>&) override {}
    int RunLoop() override {
        Quitting = false;
        while (!Quitting)
            RunLoopOnce(1000);
        return 0;
    }
    void Quit() override { Quitting = true; }
    void CancelHint() override { web::CancelHint(); }
    void AwaitFirstFrame() override { FirstFrameAwaited = true; }
    void ShowBox(TBoxKind kind, const std::string& caption, const std::string& text) override {
        ShowMessageBox(kind == bkError ? ErrorBoxName : HelpMessageBoxName, caption, text,
                       kind == bkError);
    }

private:
    bool Quitting = false;
};

} // namespace

// ---- peers ----

TWebElementPeer::TWebElementPeer(TControl& owner, const char* tag, const char* className)
    : Owner(owner), El(web::CreateElement(tag, ParentElementOf(owner), className)) {
    web::Register(El, &owner);
}

TWebElementPeer::~TWebElementPeer() {
    std::vector<TWebElementPeer*>& dirty = Dirty();
    dirty.erase(std::remove(dirty.begin(), dirty.end(), this), dirty.end());
    web::Unregister(El);
    web::DestroyElement(El);
}

void TWebElementPeer::Queue() {
    std::vector<TWebElementPeer*>& dirty = Dirty();
    if (std::find(dirty.begin(), dirty.end(), this) == dirty.end())
        dirty.push_back(this);
}

void TWebElementPeer::RepaintSoon() {
    Pending.Whole = true;
    Pending.Areas.clear();
    Queue();
}

void TWebElementPeer::RepaintSoon(const TRect& area) {
    // Past a few rectangles the one around them all is cheaper to paint than each.
    constexpr std::size_t mostAreas = 8;
    const TRect shown = web::Common(area, TRect::FromSize(0, 0, Owner.Width(), Owner.Height()));
    if (Pending.Whole || shown.IsEmpty())
        return;
    std::vector<TRect>& areas = Pending.Areas;
    if (std::none_of(areas.begin(), areas.end(), [&](const TRect& r) { return web::Common(r, shown) == shown; }))
        areas.push_back(shown);
    if (areas.size() > mostAreas) {
        TRect around = areas.front();
        for (const TRect& r : areas)
            around = web::Around(around, r);
        areas.assign(1, around);
    }
    Queue();
}

TWebElementPeer* WebPeerOf(const TControl& control) {
    return dynamic_cast<TWebElementPeer*>(&control.Peer());
}

web::TElement ParentElementOf(const TControl& control) {
    if (control.Parent() == nullptr)
        return 0;
    const TWebElementPeer* parent = WebPeerOf(*control.Parent());
    return parent != nullptr ? parent->Container() : 0;
}

void RepaintAll() {
    // A repaint may ask for another; those wait for the next round.
    std::vector<TWebElementPeer*> now;
    now.swap(Dirty());
    for (TWebElementPeer* peer : now)
        peer->TakeDamage();
    for (TWebElementPeer* peer : now)
        Guarded([&] { peer->Repaint(); });
}

void RunLoopOnce(int maxWaitMs, bool input) {
    const double until = web::Now() + maxWaitMs;
    if (input) {
        web::TEvent event;
        while (web::NextEvent(event))
            Guarded([&] { Dispatch(event); });
    }
    const double due = RunLoopTasks(WebClock().RunDue(until));
    RepaintAll();
    RunFirstFrame();
    // The pause is what is left once the round's work is done, so that a wait lasts what
    // it says.
    const int wait = Dirty().empty() ? MsUntil(due, web::Now()) : 0;
    // Without input taken, queued input must not end the pause at once.
    if (input)
        web::PauseUntilInput(wait);
    else
        web::Sleep(std::max(1, wait));
}

std::vector<TWebModal*>& ModalRuns() {
    static std::vector<TWebModal*> runs;
    return runs;
}
std::shared_ptr<void> EveryMs(std::function<void()> task, int ms) {
    auto* armed = new TLoopTask{std::move(task), std::max(0, ms), web::Now() + std::max(0, ms)};
    LoopTasks().push_back(armed);
    return std::shared_ptr<void>(armed, [](void* p) {
        auto* gone = static_cast<TLoopTask*>(p);
        std::vector<TLoopTask*>& tasks = LoopTasks();
        tasks.erase(std::remove(tasks.begin(), tasks.end(), gone), tasks.end());
        delete gone;
    });
}

void PushModal(TWebModal& modal) {
    ModalRuns().push_back(&modal);
}
void PopModal(TWebModal& modal) {
    std::vector<TWebModal*>& runs = ModalRuns();
    runs.erase(std::remove(runs.begin(), runs.end(), &modal), runs.end());
}

void RegisterSink(web::TElement element, TWebInputSink* sink) {
    Sinks()[element] = sink;
}
void UnregisterSink(web::TElement element) {
    Sinks().erase(element);
}

int NextWindowLayer() {
    static int topmost = 1;
    return ++topmost;
}

std::unique_ptr<TApplicationPeer> MakeApplicationPeer(int&, char**) {
    LoadKeptFiles();
    return std::make_unique<TWebApplicationPeer>();
}

TClock& SystemClock() {
    return WebClock();
}

void WaitPainting(std::uint32_t ms) {
    RunLoopFor(ms, false);
}

void PlatformShellOpen(const std::string& address) {
    web::Call("open", address);
}

std::uint32_t SystemColorRgb(TSystemColor which) {
    if (TestHooks != nullptr) {
        if (const std::optional<std::uint32_t> fixed = TestHooks->SystemColorRgb(which))
            return *fixed;
    }
    return ThemeColorRgb(web::ThemeColors, which);
}

TPoint TextExtent(const TFont& font, const std::string& text, int wrapWidth) {
    return web::MeasureText(font, text, wrapWidth);
}

} // namespace tk
