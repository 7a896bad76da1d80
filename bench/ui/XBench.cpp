// Drives a program through the X server for the window benchmarks: first pixels, and clicks.
//
//   tessellon_xbench startup [--window WxH] -- PROGRAM [ARG...]
//       Starts PROGRAM and waits for the first damage on its top-level window of W x H
//       (257x217 unless told). Prints "FIRST_PIXELS_MS MAP_MS PEAK_KB CPU_MS": milliseconds
//       from the start to that first damage and to that window's map, the peak resident
//       memory (VmHWM) half a second after the first pixels, and the processor time of the
//       program's threads up to the first pixels.
//
//   tessellon_xbench clicks [--menu ITEM | --window WxH] [--button 1|3] [--clicks N]
//                           [--warmup N] -- PROGRAM [ARG...]
//       Starts PROGRAM, finds the window to click in and clicks the cell 20..3 pixels left of
//       its right edge and 39..23 pixels above its bottom edge (the last cell of the game's
//       field, whatever the clue depths) N times (200) after a warm-up (20), each press and
//       each release sent by XTest and waited for until a damage event covers the point.
//       With --menu, the window is the game's: ITEM (0, 1, 2 for 8, 10, 15) is chosen with a
//       click on its radio item of the 257 x 217 main menu, then the start button is
//       clicked, and the game window's width must tell that field size. With --window, it is
//       the program's top-level window of W x H. Prints "CPU_US MAIN_US WALL_US WIDTH HEIGHT
//       FIELD": microseconds of processor time per click of all the program's threads, of its
//       main thread alone, and of wall time, then the window's size and the field size (0 for
//       a window that is not the game's).
//
// Processor time is the first field of the scheduler statistics (/proc/PID/task/*/schedstat,
// nanoseconds on the processor), read around the measured clicks. Top-level windows and
// their places are followed through the root window's substructure events, and drawing
// through one damage object on the root window, both set up before the program starts; the
// damage reported is credited to the mapped windows it falls on. There is no window manager,
// so windows sit where the program places them and are never reparented.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

// How long any one step may take before the run counts as failed.
constexpr auto StepTimeout = std::chrono::seconds(10);
// The main menu and where to click on it (window coordinates): the radio items share the
// group's height below its caption, and the start button sits at the bottom left.
constexpr int MenuWidth = 257;
constexpr int MenuHeight = 217;
constexpr int RadioItemX = 28 + 8 + 30; // on the item's text
constexpr int RadioItemTop[3] = {98, 122, 146};
constexpr int StartButtonX = 16 + 48;
constexpr int StartButtonY = 176 + 12;

struct TFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& what) {
    throw TFailure(what);
}

double MsBetween(TClock::time_point from, TClock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// ---- the program under measurement ----

class TProgram {
public:
    explicit TProgram(const std::vector<char*>& argv) {
        Pid = fork();
        if (Pid < 0)
            Fail("cannot fork");
        if (Pid > 0)
            setpgid(Pid, Pid); // as the child does, whichever runs first
        if (Pid == 0) {
            setpgid(0, 0); // a group of its own, ended as one with whatever it starts
            const int null = open("/dev/null", O_WRONLY);
            if (null >= 0) {
                dup2(null, STDOUT_FILENO);
                dup2(null, STDERR_FILENO);
            }
            execvp(argv[0], argv.data());
            _exit(127);
        }
    }
    TProgram(const TProgram&) = delete;
    TProgram& operator=(const TProgram&) = delete;
    ~TProgram() {
        if (!Ended) {
            kill(-Pid, SIGTERM);
            waitpid(Pid, nullptr, 0);
        }
    }

    pid_t Id() const { return Pid; }

    void CheckRunning() {
        if (Ended || waitpid(Pid, nullptr, WNOHANG) == Pid) {
            Ended = true;
            Fail("the program ended early");
        }
    }

    // Nanoseconds on the processor: of every thread, and of the main thread.
    std::pair<std::uint64_t, std::uint64_t> CpuNs() const {
        const std::string tasks = "/proc/" + std::to_string(Pid) + "/task";
        DIR* dir = opendir(tasks.c_str());
        if (dir == nullptr)
            Fail("cannot read " + tasks);
        std::uint64_t all = 0;
        std::uint64_t main = 0;
        while (const dirent* entry = readdir(dir)) {
            if (entry->d_name[0] == '.')
                continue;
            std::ifstream in(tasks + "/" + entry->d_name + "/schedstat");
            std::uint64_t ns = 0;
            if (!(in >> ns))
                continue; // the thread has just ended
            all += ns;
            if (std::to_string(Pid) == entry->d_name)
                main = ns;
        }
        closedir(dir);
        return {all, main};
    }

    long PeakKb() const {
        std::ifstream in("/proc/" + std::to_string(Pid) + "/status");
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("VmHWM:", 0) == 0)
                return std::strtol(line.c_str() + 6, nullptr, 10);
        Fail("no VmHWM in the program's status");
    }

private:
    pid_t Pid = -1;
    bool Ended = false;
};

// ---- the X server ----

struct TTopWindow {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    bool Mapped = false;
    bool Damaged = false; // has been drawn into since it was last mapped
    TClock::time_point MappedAt;
};

int IgnoreErrors(Display*, XErrorEvent*) {
    return 0; // a window the program made and destroyed at once
}

class TServer {
public:
    TServer() {
        Dpy = XOpenDisplay(nullptr);
        if (Dpy == nullptr)
            Fail("cannot open the display");
        XSetErrorHandler(IgnoreErrors);
        int error = 0;
        if (!XDamageQueryExtension(Dpy, &DamageEvent, &error))
            Fail("the X server has no DAMAGE extension");
        int major = 0;
        int minor = 0;
        if (!XTestQueryExtension(Dpy, &error, &error, &major, &minor))
            Fail("the X server has no XTEST extension");
        Root = DefaultRootWindow(Dpy);
        XSelectInput(Dpy, Root, SubstructureNotifyMask);
        // The root's damage reports drawing into every window on the screen, in screen
        // coordinates, so none goes unseen however soon after its creation it comes.
        XDamageCreate(Dpy, Root, XDamageReportRawRectangles);
        XSync(Dpy, False);
    }
    ~TServer() { XCloseDisplay(Dpy); }
    TServer(const TServer&) = delete;
    TServer& operator=(const TServer&) = delete;

    std::map<Window, TTopWindow> Windows;
    // Called for every damage event on each mapped top-level window it touches, with the
    // damaged area in that window's coordinates, after the window's record is updated.
    std::function<void(Window, const XRectangle&)> OnDamage;

    // Handles the events that arrive until `deadline`; false when none came.
    bool Pump(TClock::time_point deadline) {
        bool any = false;
        for (;;) {
            while (XPending(Dpy) > 0) {
                XEvent event;
                XNextEvent(Dpy, &event);
                Handle(event);
                any = true;
            }
            if (any)
                return true;
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now());
            if (left.count() <= 0)
                return false;
            pollfd fd{ConnectionNumber(Dpy), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(std::min<long>(left.count(), 50)));
        }
    }

    // Pumps events until `done` holds, failing after StepTimeout or when the program ends.
    void WaitFor(TProgram& program, const std::string& what, const std::function<bool()>& done) {
        const auto deadline = TClock::now() + StepTimeout;
        while (!done()) {
            program.CheckRunning();
            if (TClock::now() > deadline)
                Fail("timed out waiting for " + what);
            Pump(std::min(deadline, TClock::now() + std::chrono::milliseconds(50)));
        }
    }

    // Pumps events until no damage has come for `quiet`.
    void Settle(TProgram& program, std::chrono::milliseconds quiet) {
        const auto deadline = TClock::now() + StepTimeout;
        auto last = TClock::now();
        bool damaged = false;
        auto saved = OnDamage;
        OnDamage = [&](Window, const XRectangle&) { damaged = true; };
        while (TClock::now() - last < quiet) {
            program.CheckRunning();
            if (TClock::now() > deadline)
                Fail("the program never stops drawing");
            damaged = false;
            Pump(last + quiet);
            if (damaged)
                last = TClock::now();
        }
        OnDamage = saved;
    }

    // The mapped top-level window of the given size, if there is one.
    std::optional<Window> MappedOfSize(int width, int height) const {
        for (const auto& [id, window] : Windows)
            if (window.Mapped && window.Width == width && window.Height == height)
                return id;
        return std::nullopt;
    }

    void MovePointer(int x, int y) {
        XTestFakeMotionEvent(Dpy, DefaultScreen(Dpy), x, y, CurrentTime);
        XSync(Dpy, False);
    }
    void Button(unsigned int button, bool press) {
        XTestFakeButtonEvent(Dpy, button, press ? True : False, CurrentTime);
        XFlush(Dpy);
    }

private:
    void Handle(const XEvent& event) {
        switch (event.type) {
        case CreateNotify: {
            const XCreateWindowEvent& e = event.xcreatewindow;
            if (e.parent != Root)
                return;
            TTopWindow& window = Windows[e.window];
            window = TTopWindow{};
            window.X = e.x;
            window.Y = e.y;
            window.Width = e.width;
            window.Height = e.height;
            return;
        }
        case ConfigureNotify: {
            const XConfigureEvent& e = event.xconfigure;
            auto found = Windows.find(e.window);
            if (found == Windows.end() || e.event != Root)
                return;
            found->second.X = e.x;
            found->second.Y = e.y;
            found->second.Width = e.width;
            found->second.Height = e.height;
            return;
        }
        case MapNotify: {
            auto found = Windows.find(event.xmap.window);
            if (found == Windows.end() || event.xmap.event != Root)
                return;
            found->second.Mapped = true;
            found->second.Damaged = false;
            found->second.MappedAt = TClock::now();
            return;
        }
        case UnmapNotify: {
            auto found = Windows.find(event.xunmap.window);
            if (found != Windows.end() && event.xunmap.event == Root)
                found->second.Mapped = false;
            return;
        }
        case DestroyNotify:
            if (event.xdestroywindow.event == Root)
                Windows.erase(event.xdestroywindow.window);
            return;
        default:
            break;
        }
        if (event.type == DamageEvent + XDamageNotify) {
            const XRectangle& area = reinterpret_cast<const XDamageNotifyEvent&>(event).area;
            for (auto& [id, window] : Windows) {
                if (!window.Mapped || area.x >= window.X + window.Width ||
                    area.x + area.width <= window.X || area.y >= window.Y + window.Height ||
                    area.y + area.height <= window.Y)
                    continue;
                window.Damaged = true;
                if (OnDamage)
                    OnDamage(id, XRectangle{static_cast<short>(area.x - window.X),
                                            static_cast<short>(area.y - window.Y), area.width,
                                            area.height});
            }
        }
    }

    Display* Dpy = nullptr;
    Window Root = 0;
    int DamageEvent = 0;
};

bool Covers(const XRectangle& area, int x, int y) {
    return x >= area.x && y >= area.y && x < area.x + area.width && y < area.y + area.height;
}

// ---- the two measurements ----

struct TOptions {
    std::string Mode;
    int Width = MenuWidth;
    int Height = MenuHeight;
    int MenuItem = -1;
    unsigned int Button = 1;
    int Clicks = 200;
    int Warmup = 20;
    std::vector<char*> Argv;
};

void Startup(const TOptions& options) {
    TServer server;
    std::optional<TClock::time_point> firstPixels;
    std::uint64_t cpuNs = 0;
    Window shown = 0;
    const auto start = TClock::now();
    TProgram program(options.Argv);
    server.OnDamage = [&](Window id, const XRectangle&) {
        const TTopWindow& window = server.Windows[id];
        if (!firstPixels && window.Width == options.Width && window.Height == options.Height) {
            firstPixels = TClock::now();
            cpuNs = program.CpuNs().first;
            shown = id;
        }
    };
    server.WaitFor(program, "the first pixels", [&] { return firstPixels.has_value(); });
    const TTopWindow window = server.Windows[shown];
    const double mapMs = window.Mapped ? MsBetween(start, window.MappedAt) : -1;
    // The peak memory once the first frame is complete.
    const auto settled = *firstPixels + std::chrono::milliseconds(500);
    while (TClock::now() < settled)
        server.Pump(settled);
    program.CheckRunning();
    std::printf("%.1f %.1f %ld %.1f\n", MsBetween(start, *firstPixels), mapMs, program.PeakKb(),
                cpuNs / 1e6);
}

// The game's field size from its window's width: the client width is 18 x (clue depth +
// field size) + 13, and the depths of the three sizes never overlap.
int FieldFromWidth(int width) {
    if ((width - 13) % 18 != 0)
        return 0;
    const int cells = (width - 13) / 18; // field size plus row-clue depth
    if (cells == 12)
        return 8;
    if (cells == 14 || cells == 15)
        return 10;
    if (cells >= 20 && cells <= 23)
        return 15;
    return 0;
}

void Clicks(const TOptions& options) {
    TServer server;
    TProgram program(options.Argv);
    const int width = options.MenuItem >= 0 ? MenuWidth : options.Width;
    const int height = options.MenuItem >= 0 ? MenuHeight : options.Height;
    std::optional<Window> first;
    server.WaitFor(program, "the first window", [&] {
        first = server.MappedOfSize(width, height);
        return first && server.Windows[*first].Damaged;
    });
    server.Settle(program, std::chrono::milliseconds(300));

    Window target = *first;
    int field = 0;
    auto click = [&](Window id, int x, int y) {
        const TTopWindow& window = server.Windows[id];
        server.MovePointer(window.X + x, window.Y + y);
        server.Button(1, true);
        server.Button(1, false);
    };
    if (options.MenuItem >= 0) {
        click(*first, RadioItemX, RadioItemTop[options.MenuItem]);
        server.Settle(program, std::chrono::milliseconds(200));
        click(*first, StartButtonX, StartButtonY);
        std::optional<Window> game;
        server.WaitFor(program, "the game window", [&] {
            for (const auto& [id, window] : server.Windows)
                if (id != *first && window.Mapped && window.Damaged && window.Width > 1)
                    game = id;
            return game.has_value();
        });
        server.Settle(program, std::chrono::milliseconds(300));
        target = *game;
        field = FieldFromWidth(server.Windows[target].Width);
        const int wanted[3] = {8, 10, 15};
        if (field != wanted[options.MenuItem])
            Fail("the game window of " + std::to_string(server.Windows[target].Width) + " x " +
                 std::to_string(server.Windows[target].Height) + " is not a field of " +
                 std::to_string(wanted[options.MenuItem]));
    }

    const TTopWindow window = server.Windows[target];
    const int x = window.Width - 12;
    const int y = window.Height - 31;
    server.MovePointer(window.X + x, window.Y + y);
    server.Settle(program, std::chrono::milliseconds(100));
    bool covered = false;
    server.OnDamage = [&](Window id, const XRectangle& area) {
        if (id == target && Covers(area, x, y))
            covered = true;
    };
    auto step = [&](bool press) {
        covered = false;
        server.Button(options.Button, press);
        server.WaitFor(program, press ? "the press's damage" : "the release's damage",
                       [&] { return covered; });
    };
    auto clicks = [&](int count) {
        for (int i = 0; i < count; ++i) {
            step(true);
            step(false);
        }
    };
    clicks(options.Warmup);
    const auto [allBefore, mainBefore] = program.CpuNs();
    const auto start = TClock::now();
    clicks(options.Clicks);
    const auto end = TClock::now();
    const auto [allAfter, mainAfter] = program.CpuNs();
    const double n = options.Clicks;
    std::printf("%.1f %.1f %.1f %d %d %d\n", (allAfter - allBefore) / 1000.0 / n,
                (mainAfter - mainBefore) / 1000.0 / n, MsBetween(start, end) * 1000.0 / n,
                window.Width, window.Height, field);
}

[[noreturn]] void Usage() {
    std::fprintf(stderr,
                 "usage: tessellon_xbench startup [--window WxH] -- PROGRAM [ARG...]\n"
                 "       tessellon_xbench clicks [--menu ITEM | --window WxH] [--button 1|3]\n"
                 "                               [--clicks N] [--warmup N] -- PROGRAM [ARG...]\n");
    std::exit(2);
}

int Number(const char* text, int low, int high) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < low || value > high)
        Usage();
    return static_cast<int>(value);
}

TOptions Parse(int argc, char** argv) {
    if (argc < 2)
        Usage();
    TOptions options;
    options.Mode = argv[1];
    if (options.Mode != "startup" && options.Mode != "clicks")
        Usage();
    int i = 2;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc)
            Usage();
        const char* value = argv[++i];
        if (option == "--window") {
            if (std::sscanf(value, "%dx%d", &options.Width, &options.Height) != 2)
                Usage();
        } else if (option == "--menu" && options.Mode == "clicks") {
            options.MenuItem = Number(value, 0, 2);
        } else if (option == "--button" && options.Mode == "clicks") {
            options.Button = static_cast<unsigned int>(Number(value, 1, 3));
        } else if (option == "--clicks" && options.Mode == "clicks") {
            options.Clicks = Number(value, 1, 1000000);
        } else if (option == "--warmup" && options.Mode == "clicks") {
            options.Warmup = Number(value, 0, 1000000);
        } else {
            Usage();
        }
    }
    if (i + 1 >= argc)
        Usage();
    options.Argv.assign(argv + i + 1, argv + argc);
    options.Argv.push_back(nullptr);
    return options;
}

} // namespace

int main(int argc, char** argv) {
    const TOptions options = Parse(argc, argv);
    signal(SIGPIPE, SIG_IGN);
    try {
        if (options.Mode == "startup")
            Startup(options);
        else
            Clicks(options);
    } catch (const TFailure& failure) {
        std::fprintf(stderr, "tessellon_xbench: %s\n", failure.what());
        return 1;
    }
    return 0;
}
