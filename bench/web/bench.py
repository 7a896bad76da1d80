#!/usr/bin/python3
"""The page's benchmarks in headless Chromium: first paint, the win animation, the download.

Run through bench/web/run.sh, which pins it and the browsers to cores. It serves one folder
holding the game's page (the built build-web/) and the hand-written page minimal.html with
the three pictures it shows, and prints one figure a line.

First paint: the two pages take turns, after one round not counted, each run a player's
first visit: first in fresh browsers (each with a new profile), then in new tabs of one
browser whose cache is emptied before each (the server forbids storing its files anyway,
so no compiled wasm is kept either). A script the browser runs before each page's own
watches every animation frame from the page's start for the first one in which the main
menu is complete: its texts rendered (the caption, the group's caption, the three items,
the two buttons), three radio items and three pictures (canvases or loaded images) shown,
and no web font still loading. The moment that frame's work on the page's thread ends (a
task queued from its animation frame callback) is the first paint, counted from the
navigation's start. Chromium's own first contentful paint is printed too, and for the game
when its files had come and when its runtime was ready for its main.

Win animation: a fresh browser opens the game, starts a 15 x 15 game and asks the sector
menu for hints until the game is won. Before each hint it reads the page's counters
(DevTools' Performance.getMetrics: the renderer's process and main thread processor time,
its tasks' and scripts' durations) and the processor time of every process of the browser
(/proc/PID/task/*/schedstat). The hint after which the field is disabled started the win
sequence; the page itself then watches for its end (the main menu back, or a dialog) and
the counters are read again.
"""
import argparse
import importlib.util
import os
import shutil
import statistics
import sys
import tempfile
import time
from urllib.parse import urlparse

from selenium.common.exceptions import UnexpectedAlertPresentException

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

# The page driver's server and browser, shared with the tests.
_spec = importlib.util.spec_from_file_location("web_driver", os.path.join(ROOT, "scripts", "web-driver.py"))
web_driver = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(web_driver)

# Runs before every page's own scripts: finds the first frame with the whole main menu.
WATCH = r"""
(function () {
  var bench = window.__bench = { fcp: null, menu: null, ready: null };
  // A program's page keeps what it finds here: the moment its runtime is ready (the wasm
  // compiled and instantiated, the data unpacked), just before its main runs.
  window.Module = { onRuntimeInitialized: function () { bench.ready = performance.now(); } };
  try {
    new PerformanceObserver(function (list) {
      list.getEntries().forEach(function (e) {
        if (e.name === 'first-contentful-paint') bench.fcp = e.startTime;
      });
    }).observe({ type: 'paint', buffered: true });
  } catch (e) {}
  var texts = ['Tessellon', 'Выбери размер игрового поля', 'Новичок (8х8)',
               'Любитель (10х10)', 'Профессионал (15х15)', 'Поехали', 'Зал Славы'];
  var shown = function (el) { return el.getClientRects().length > 0; };
  var all = function (selector) {
    return Array.prototype.filter.call(document.querySelectorAll(selector), shown);
  };
  var complete = function () {
    if (!document.body) return false;
    var text = document.body.innerText;
    if (!texts.every(function (t) { return text.indexOf(t) >= 0; })) return false;
    // After the layout innerText asked for: that is when the page starts loading a face.
    if (document.fonts && document.fonts.status !== 'loaded') return false;
    if (all('input[type=radio]').length < 3) return false;
    var pictures = all('img, canvas');
    return pictures.length >= 3 && pictures.every(function (p) {
      return p.tagName !== 'IMG' || (p.complete && p.naturalWidth > 0);
    });
  };
  var frame = function () {
    if (complete()) {
      setTimeout(function () { bench.menu = performance.now(); }, 0);
      return;
    }
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
})();
"""

# Waits (in the page) for the first paint's moment, then returns what the page measured.
AWAIT_MENU = r"""
var done = arguments[arguments.length - 1];
var wait = function () {
  var b = window.__bench;
  if (!b || b.menu === null || b.fcp === null) { setTimeout(wait, 20); return; }
  // The files the first paint waited for: those received before it, but the icon the
  // browser asks for of its own once the page has loaded.
  var fetched = 0;
  performance.getEntriesByType('resource').forEach(function (e) {
    if (e.responseEnd <= b.menu && !/\/favicon\.ico$/.test(e.name)) fetched = Math.max(fetched, e.responseEnd);
  });
  done([b.menu, b.fcp, b.ready, fetched]);
};
wait();
"""

# The state of a game after a hint: input still queued, the sector menu disabled (the win
# sequence has begun), the game window shown.
GAME_STATE = """
var box = document.querySelector('canvas.tk-paintbox');
var queued = window.Module && Module.tk ? Module.tk.events.length : 0;
return [queued, box ? box.style.pointerEvents === 'none' : false,
        box ? box.getClientRects().length > 0 : false];
"""

# Waits (in the page, checking every 20 ms) for the win sequence's end: the game window gone
# and the main menu back, or a dialog up.
AWAIT_WIN_END = """
var done = arguments[arguments.length - 1];
var box = document.querySelector('canvas.tk-paintbox');
var check = function () {
  var dialog = document.querySelector('dialog[open]');
  var menu = Array.prototype.some.call(document.querySelectorAll('button'), function (b) {
    return b.textContent.indexOf('Поехали') >= 0 && b.getClientRects().length > 0;
  });
  if (dialog || (menu && box.getClientRects().length === 0)) done(dialog ? 'dialog' : 'menu');
  else setTimeout(check, 20);
};
check();
"""


def watch(driver):
    """Has the current tab run WATCH before every page's own scripts."""
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH})


def new_browser():
    driver = web_driver.browser(None, grabs=False)
    driver.set_script_timeout(120)
    watch(driver)
    return driver


def open_page(driver, url):
    """Loads a page and returns, in ms from its start: the first paint, Chromium's first
    contentful paint, the program's runtime ready (None without one) and the last of the
    files fetched by then received."""
    driver.get(url)
    return driver.execute_async_script(AWAIT_MENU)


def fetched(driver):
    """The addresses the page fetched, itself first."""
    return driver.execute_script(
        "return [location.href].concat(performance.getEntriesByType('resource')"
        ".map(function (e) { return e.name; }));")


def browser_pids(driver):
    """The browser's processes: every descendant of the driver's process."""
    parents = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    parents[int(entry)] = int(stat.read().rsplit(")", 1)[1].split()[1])
            except (OSError, IndexError, ValueError):
                pass
    found, todo = [], [driver.service.process.pid]
    while todo:
        pid = todo.pop()
        children = [child for child, parent in parents.items() if parent == pid]
        found.extend(children)
        todo.extend(children)
    return found


def browser_cpu_ns(pids):
    """Nanoseconds on the processor of every thread of the processes given."""
    total = 0
    for pid in pids:
        try:
            tasks = os.listdir(f"/proc/{pid}/task")
        except OSError:
            continue
        for task in tasks:
            try:
                with open(f"/proc/{pid}/task/{task}/schedstat") as stat:
                    total += int(stat.read().split()[0])
            except (OSError, ValueError, IndexError):
                pass
    return total


def counters(driver, pids):
    metrics = {m["name"]: m["value"] for m in driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]}
    metrics["Browser"] = browser_cpu_ns(pids) / 1e9
    return metrics


def click_at(driver, x, y):
    for kind in ("mousePressed", "mouseReleased"):
        driver.execute_cdp_cmd("Input.dispatchMouseEvent",
                               {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})


def play_win(url, addresses):
    """One 15 x 15 game won by hints; returns the counters' growth over its win sequence
    (seconds) and the hints it took, or None when a dialog ended it. Adds what the page
    fetched by the end to the list `addresses`."""
    driver = new_browser()
    try:
        open_page(driver, url)
        driver.execute_script("document.querySelectorAll('input[type=radio]')[2].click();")
        driver.execute_script(
            "Array.prototype.find.call(document.querySelectorAll('button'), function (b) {"
            " return b.textContent.indexOf('Поехали') >= 0; }).click();")
        deadline = time.monotonic() + 30
        while not driver.execute_script(GAME_STATE)[2]:
            if time.monotonic() > deadline:
                raise RuntimeError("the game window did not open")
            time.sleep(0.05)
        time.sleep(0.5)
        # The hint sector: the right edge's lower half of the 69 x 69 menu.
        rect = driver.execute_script(
            "var r = document.querySelector('canvas.tk-paintbox').getBoundingClientRect();"
            "return [r.left, r.top];")
        x, y = rect[0] + 60, rect[1] + 45
        # The page driver's browser collects metrics already (in the default time domain);
        # the counters here are read in thread ticks.
        driver.execute_cdp_cmd("Performance.disable", {})
        driver.execute_cdp_cmd("Performance.enable", {"timeDomain": "threadTicks"})
        pids = browser_pids(driver)
        for hint in range(1, 16 * 16):
            before = counters(driver, pids)
            click_at(driver, x, y)
            deadline = time.monotonic() + 10
            while True:
                queued, disabled, _ = driver.execute_script(GAME_STATE)
                if queued == 0:
                    break
                if time.monotonic() > deadline:
                    raise RuntimeError("the game took no input for 10 s")
                time.sleep(0.005)
            if disabled:
                try:
                    how = driver.execute_async_script(AWAIT_WIN_END)
                except UnexpectedAlertPresentException:  # a name asked for by the browser's prompt
                    return None
                after = counters(driver, pids)
                addresses.extend(a for a in fetched(driver) if a not in addresses)
                if how != "menu":
                    return None
                grown = {name: after[name] - before[name] for name in after}
                grown["hints"] = hint
                return grown
        raise RuntimeError("no win after a hint on every cell")
    finally:
        driver.quit()


def summary(values, unit="", digits=1):
    """ "MEDIAN (LOW-HIGH)" of the values."""
    values = sorted(values)
    return (f"{statistics.median(values):.{digits}f}{unit} "
            f"({values[0]:.{digits}f}-{values[-1]:.{digits}f})")


def compare(a, b):
    """ "A against B: ratio R, by round R (RANGE)" of two series that took turns."""
    return (f"{summary(a)} against {summary(b)}: ratio "
            f"{statistics.median(a) / statistics.median(b):.2f}, by round "
            f"{summary([x / y for x, y in zip(a, b)], digits=2)}")


def page_faces(build, root):
    """The minimal page's declaration of the game's web fonts (the build's fonts/*.woff2, a
    bold one by its name) as "Page Face", served beside it; empty without any."""
    folder = os.path.join(build, "fonts")
    faces = sorted(name for name in os.listdir(folder) if name.endswith(".woff2")) \
        if os.path.isdir(folder) else []
    if not faces:
        return ""
    os.symlink(os.path.abspath(folder), os.path.join(root, "minimal", "fonts"))
    rules = "".join(
        f'@font-face {{ font-family: "Page Face"; src: url(fonts/{name}); '
        f'font-weight: {"bold" if "bold" in name.lower() else "normal"}; }}\n' for name in faces)
    return f"<style>\n{rules}</style>\n"


def measure(args):
    """The first paint's runs of both pages ({"browsers" or "tabs": {page: [(first paint,
    first contentful paint, runtime ready, fetched), ...]}}), the addresses the game
    fetched, and the wins."""
    root = tempfile.mkdtemp(prefix="tessellon-web-bench-")
    server = None
    try:
        os.symlink(os.path.abspath(args.build), os.path.join(root, "game"))
        os.mkdir(os.path.join(root, "minimal"))
        with open(os.path.join(HERE, "minimal.html"), encoding="utf-8") as page:
            html = page.read().replace("</head>", page_faces(args.build, root) + "</head>", 1)
        with open(os.path.join(root, "minimal", "index.html"), "w", encoding="utf-8") as page:
            page.write(html)
        for picture in ("title.png", "glyph_start.png", "glyph_fame.png"):
            shutil.copy(os.path.join(ROOT, "data", picture), os.path.join(root, "minimal", picture))
        server = web_driver.serve(root)
        base = f"http://127.0.0.1:{server.server_address[1]}"
        pages = {"game": f"{base}/game/index.html", "minimal": f"{base}/minimal/index.html"}
        runs = {"browsers": {name: [] for name in pages}, "tabs": {name: [] for name in pages}}
        addresses = None
        # A first round, not counted, warms the system's caches (the browser's own files).
        for round_ in range(args.runs + 1):
            for name, url in pages.items():
                driver = new_browser()
                try:
                    measured = open_page(driver, url)
                    if name == "game" and addresses is None:
                        time.sleep(1)  # anything the running page fetches later
                        addresses = fetched(driver)
                finally:
                    driver.quit()
                if round_ > 0:
                    runs["browsers"][name].append(measured)
        # The same in new tabs of one browser, its cache emptied before each.
        driver = new_browser()
        try:
            home = driver.current_window_handle
            for round_ in range(args.runs + 1):
                for name, url in pages.items():
                    driver.switch_to.new_window("tab")
                    watch(driver)
                    driver.execute_cdp_cmd("Network.clearBrowserCache", {})
                    measured = open_page(driver, url)
                    driver.close()
                    driver.switch_to.window(home)
                    if round_ > 0:
                        runs["tabs"][name].append(measured)
        finally:
            driver.quit()
        wins = [play_win(pages["game"], addresses) for _ in range(args.wins)]
        return runs, addresses, wins
    finally:
        if server is not None:
            server.shutdown()
        shutil.rmtree(root, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", required=True, help="the built page's folder (build-web)")
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--wins", type=int, default=3)
    parser.add_argument("--fetched", help="a file to write the paths the game's page fetched "
                        "(to its main menu and through the wins) to")
    parser.add_argument("--linux-win-ms", type=float, nargs="*", default=[],
                        help="the Linux build's processor time of the same win, ms, one a run")
    parser.add_argument("--linux-wall-ms", type=float, nargs="*", default=[],
                        help="the wall time of those wins, ms, one a run")
    args = parser.parse_args()

    runs, addresses, wins = measure(args)
    if args.fetched:
        with open(args.fetched, "w") as out:
            for address in addresses:
                print(urlparse(address).path.removeprefix("/game/"), file=out)

    for kind, how in (("browsers", "each a fresh browser"),
                      ("tabs", "each a new tab of one browser, its cache emptied")):
        def column(page, index):
            return [run[index] for run in runs[kind][page]]
        game = runs[kind]["game"]
        print(f"first paint, ms from the navigation's start: {args.runs} runs each, in turns, "
              f"{how}; median (range)")
        print(f"  game against minimal page:          {compare(column('game', 0), column('minimal', 0))}")
        print(f"  Chromium's first contentful paint:  {compare(column('game', 1), column('minimal', 1))}")
        print(f"  the game's files fetched by {summary(column('game', 3))}, its runtime ready "
              f"(wasm compiled, data unpacked) at {summary(column('game', 2))}, then its main to "
              f"the first paint {summary([run[0] - run[2] for run in game])}")

    done = [win for win in wins if win is not None]
    print(f"15x15 win animation on the page: {len(done)} wins"
          + (f" ({len(wins) - len(done)} ended by a dialog, not counted)" if len(done) < len(wins) else "")
          + "; median (range)")
    rows = [] if not done else [("wall time", "Timestamp"),
            ("renderer process, processor", "ProcessTime"),
            ("page's main thread, processor", "ThreadTime"),
            ("  in its tasks", "TaskDuration"),
            ("  in scripts", "ScriptDuration"),
            ("every process of the browser", "Browser")]
    for label, key in rows:
        ms = [win[key] * 1000 for win in done]
        share = "" if key == "Timestamp" else \
            f", {summary([100 * win[key] / win['Timestamp'] for win in done], ' %', 2)} of wall"
        print(f"  {label + ', ms:':36} {summary(ms)}{share}")
    if done:
        print(f"  hints to the win:                    {summary([win['hints'] for win in done], digits=0)}")
    if done and args.linux_win_ms:
        linux = statistics.median(args.linux_win_ms)
        if args.linux_wall_ms:
            print(f"  the Linux build's wall time, ms:     {summary(args.linux_wall_ms)}")
        print(f"  the Linux build's process, ms:       {summary(args.linux_win_ms)}; the page against it: "
              f"main thread {statistics.median([w['ThreadTime'] * 1000 for w in done]) / linux:.1f}x, "
              f"every process of the browser {statistics.median([w['Browser'] * 1000 for w in done]) / linux:.1f}x")
    return 0


if __name__ == "__main__":
    sys.exit(main())
