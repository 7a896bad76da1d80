#!/usr/bin/python3
"""Runs a WebAssembly page in headless Chromium and reports it as a program would.

Serves a folder on localhost, opens one page through Debian's chromium-driver, echoes what the program printed, and exits
with the program's exit code. Steps given with --step act on the page while it runs (a click
on an element, a reload) so that a test can drive what a player would do.

    web-driver.py PROGRAM.js [ARGUMENTS...]

runs a program built for the page as a cross build's emulator does: a page of its own loads
the script from its folder, with the arguments in the page's query.

While a page runs, it may ask for a screenshot of a rectangle of itself (POST /grab with the
rectangle as JSON, in CSS pixels of the page: x, y, width, height); the answer is the PNG the
browser takes of it, pixel for pixel (scale 1). POST /cpu answers the processor time the
page's main thread has used so far, in ms.
"""
import argparse
import base64
import functools
import html
import http.server
import json
import os
import re
import subprocess
import sys
import urllib3
import threading
import time
import urllib.parse

from selenium import webdriver
from selenium.common.exceptions import (NoAlertPresentException, UnexpectedAlertPresentException,
                                        WebDriverException)
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.common.exceptions import UnexpectedAlertPresentException


# The page of a program run by name: its script, nothing else.
PROGRAM_PAGE = "/__program.html"
PROGRAM_HTML = """<!doctype html>
<html><head><meta charset="utf-8"><title>{title}</title></head>
<body><script src="{script}"></script></body></html>
"""

# Selenium is not thread-safe: the page's screenshots (the server's threads) and the steps
# take turns at the browser.
BROWSER_LOCK = threading.Lock()


class Handler(http.server.SimpleHTTPRequestHandler):
    """Static files, never cached, so that a reload reads the build as it is now; the page of
    a program run by name; the page's screenshots."""

    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}
    driver = None  # the browser, once it runs
    script = None  # the program's script, when one is run by name

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def reply(self, status, kind, body):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        if self.script and urllib.parse.urlsplit(self.path).path == PROGRAM_PAGE:
            name = html.escape(self.script)
            self.reply(200, "text/html; charset=utf-8",
                       PROGRAM_HTML.format(title=name, script=name).encode())
            return
        super().do_GET()

    def do_POST(self):
        if self.path == "/cpu" and self.driver is not None:
            # The page's main thread's processor time so far, in ms (the DevTools metrics).
            with BROWSER_LOCK:
                metrics = self.driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]
            seconds = next(m["value"] for m in metrics if m["name"] == "ThreadTime")
            self.reply(200, "text/plain", f"{seconds * 1000:.3f}".encode())
            return
        if self.path != "/grab" or self.driver is None:
            self.reply(404, "text/plain", b"no such request")
            return
        try:
            rect = json.loads(self.rfile.read(int(self.headers["Content-Length"])))
            clip = {key: rect[key] for key in ("x", "y", "width", "height")}
            clip["scale"] = 1
            with BROWSER_LOCK:
                shot = self.driver.execute_cdp_cmd("Page.captureScreenshot", {
                    "format": "png", "clip": clip, "captureBeyondViewport": False,
                    "fromSurface": True, "optimizeForSpeed": True})
            self.reply(200, "image/png", base64.b64decode(shot["data"]))
        except Exception as error:  # the page's grab fails, and says why
            self.reply(500, "text/plain", str(error).encode())

    def log_message(self, *args):
        pass


def serve(root, port=0, script=None):
    handler = type("PageHandler", (Handler,), {"script": script})
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", port), functools.partial(handler, directory=root))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def browser(profile, grabs=True):
    """Headless Chromium for the page. `grabs`: screenshots are drawn at once, which keeps
    its compositor drawing flat out; a benchmark wants a browser as a player has it."""
    options = webdriver.ChromeOptions()
    if profile:  # a profile kept between runs: the storage outlives the browser
        options.add_argument(f"--user-data-dir={os.path.abspath(profile)}")
    options.binary_location = "/usr/bin/chromium"
    # The page's alerts, confirmations and prompts stay open until a step answers them.
    options.unhandled_prompt_behavior = "ignore"
    flags = ["--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
             "--no-first-run", "--disable-extensions", "--mute-audio",
             # One size and scale 1, so that a grab's pixels are the page's.
             "--window-size=1024,768", "--force-device-scale-factor=1",
             "--hide-scrollbars"]
    if grabs:
        # A screenshot draws its frame at once rather than at the next vertical blank (some
        # 40 ms a grab instead of some 13). Not with --run-all-compositor-stages-before-draw
        # too: Debian 12's Chromium 150 never answers a screenshot then.
        flags += ["--disable-frame-rate-limit", "--disable-gpu-vsync"]
    for flag in flags:
        options.add_argument(flag)
    # The browser stands in a process group of its own, which a watchdog ends once this
    # driver is gone: a driver killed (CTest's time limit) leaves no browser running.
    # Many browsers starting at once (CTest in parallel) can make a chromedriver fail to start
    # or drop its first connection; a new one is tried, a few times.
    for attempt in range(3):
        service = Service("/usr/bin/chromedriver", popen_kw={"start_new_session": True})
        try:
            driver = webdriver.Chrome(service=service, options=options)
            break
        except (WebDriverException, urllib3.exceptions.HTTPError, ConnectionError):
            service.stop()
            if attempt == 2:
                raise
            time.sleep(0.5)
    driver.execute_cdp_cmd("Performance.enable", {})  # the page's processor time (POST /cpu)
    subprocess.Popen([sys.executable, "-c", WATCHDOG, str(os.getpid()), str(service.process.pid)],
                     start_new_session=True, stdin=subprocess.DEVNULL,
                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return driver


# Waits for the driver's process to end (its child is then given to another parent), then
# ends the browser's process group.
WATCHDOG = """
import os, signal, sys, time
driver, group = int(sys.argv[1]), int(sys.argv[2])
while os.getppid() == driver:
    time.sleep(0.5)
try:
    os.killpg(group, signal.SIGKILL)
except OSError:
    pass
"""


# Whether the driver answers the page's alerts itself (a program run by name has no steps).
ANSWER_ALERTS = False

# What the page's program has printed and whether it has ended, kept by toolkit/web/page-io.js.
STATE = "return [window.__tslOut ? window.__tslOut.splice(0) : [], window.__tslExit];"


class Failed(Exception):
    """A step that found the page other than it expected."""


# Everything the page's programs printed since the last reload, for the expect steps.
PRINTED = []


def pump(driver, until_exit, timeout):
    """Echoes the page's output until the program exits (or, without until_exit, until
    nothing is printed); returns the exit code or None."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        with BROWSER_LOCK:
            try:
                state = driver.execute_script(STATE)
            except UnexpectedAlertPresentException as alert:
                if not ANSWER_ALERTS:
                    return None  # the page is held by its alert until a step answers it
                # A program run by name has no step to answer it: said, and answered.
                print(f"web-driver: the page's alert: {alert.alert_text}", file=sys.stderr,
                      flush=True)
                driver.switch_to.alert.accept()
                continue
        lines, code = state or ([], None)  # none while a new page loads
        for line in lines:
            # The program's error stream comes marked (toolkit/web/page-io.js).
            if line.startswith("\x1b"):
                line = line[1:]
                print(line, file=sys.stderr, flush=True)
            else:
                print(line, flush=True)
            PRINTED.append(line)
        if code is not None:
            return code
        if not until_exit and not lines:
            return None
        time.sleep(0.02)
    raise TimeoutError(f"the page ran past {timeout} s")


def find(driver, selector):
    """The elements a CSS selector names, or an XPath one (starting with / or ()."""
    how = By.XPATH if selector.startswith(("/", "(")) else By.CSS_SELECTOR
    return driver.find_elements(how, selector)


def pointer_at(driver, element, x, y, size=None, glide=True):
    """Actions that begin with the pointer at (x, y) of an element, in its own pixels (its
    size given, or read), gliding there as Selenium does or put there at once."""
    size = size or element.size
    chain = ActionChains(driver) if glide else ActionChains(driver, duration=0)
    return chain.move_to_element_with_offset(  # Selenium's offsets start at the centre
        element, x - size["width"] // 2, y - size["height"] // 2)


# A standard window on the page: the browser's own (an alert, a confirmation, a prompt) or
# the page's <dialog class="tk-box">, with its texts and buttons.
BOX = "//dialog[contains(@class,'tk-box') and @open]"


def open_box(driver):
    """The standard window shown, as (text, alert or None, dialog element or None), or None."""
    for _ in range(2):
        try:
            alert = driver.switch_to.alert
            return alert.text, alert, None
        except NoAlertPresentException:
            pass
        try:
            boxes = [box for box in driver.find_elements(By.XPATH, BOX) if box.is_displayed()]
            if not boxes:
                return None
            texts = [p.text for p in boxes[-1].find_elements(By.CSS_SELECTOR, "p.tk-text")]
            return "\n".join(texts), None, boxes[-1]
        except UnexpectedAlertPresentException:
            continue  # an alert opened meanwhile
    return None


def answer_box(driver, expected, typed, timeout):
    """Waits for a standard window whose text holds `expected`, types `typed` into it when it
    is the input dialog (None: a box), and answers it with OK."""
    deadline = time.monotonic() + timeout
    while True:
        pump(driver, False, timeout)
        shown = open_box(driver)
        if shown:
            break
        if time.monotonic() > deadline:
            raise TimeoutError(f"no standard window with {expected!r}")
        time.sleep(0.02)
    text, alert, box = shown
    print(f"web-driver: the page shows {text!r}", flush=True)
    if expected not in text:
        raise Failed(f"the standard window shows {text!r}, not {expected!r}")
    if alert is not None:
        if typed is not None:
            alert.send_keys(typed)
        alert.accept()
        return
    if typed is not None:
        edit = box.find_element(By.CSS_SELECTOR, "input.tk-edit")
        edit.clear()
        edit.send_keys(typed)
    buttons = [b for b in box.find_elements(By.TAG_NAME, "button") if b.text in ("OK", "&OK")]
    (buttons or box.find_elements(By.TAG_NAME, "button"))[0].click()


def target(driver, selector):
    """The first shown element of a SELECTOR[@X,Y] and the point in it (None: its centre)."""
    point = re.search(r"@(\d+),(\d+)$", selector)
    if point:
        selector = selector[:point.start()]
    found = [element for element in find(driver, selector) if element.is_displayed()]
    where = (int(point.group(1)), int(point.group(2))) if point else None
    return (found[0] if found else None), where


def click_at(driver, element, where, right=False, size=None):
    """A click of the left (or right) button on an element, at `where` from its top left
    (the element's size given, or read), the pointer put there at once."""
    if where is None and not right:
        element.click()
        return
    if where is None:
        actions = ActionChains(driver, duration=0).move_to_element(element)
    else:
        actions = pointer_at(driver, element, *where, size=size, glide=False)
    (actions.context_click() if right else actions.click()).perform()


# Scripts the js steps may call, given with --js (e.g. tests/web/storage-steps.js).
HELPERS = []


def step(driver, action, timeout):
    """One action on the page (a SELECTOR is CSS, or XPath): click:SELECTOR (the first shown, once there is one), wait:SELECTOR
    (until it is there), gone:SELECTOR (no such element shown now), focused:SELECTOR (the
    focused element is one of these, within a moment), move:SELECTOR@X,Y (the pointer to (X, Y) of the first
    shown element, in its own pixels), check:JS (a JavaScript expression that must hold),
    key:NAME (a key as Selenium names it, e.g. escape, to
    the focused element; shift+NAME with Shift held), sleep:MS (the page going on),
    screenshot:FILE (a PNG of the window), exit (the program's end, which must be a success),
    expect:TEXT (a line printed since the last reload), reload.
    A click's SELECTOR may end in @X,Y, the point in the element from its top left; rclick is
    the right button's click; repeat:N:SELECTOR clicks it again and again, at most N times,
    while it is shown and no standard window is (a game played by hints). until-gone:SELECTOR
    waits until no such element is shown. box:TEXT answers the standard window showing TEXT
    with OK; input:TEXT types TEXT into the input dialog and presses OK. tab:N goes to the
    browser's tab N (0 first), a new one on the same address when N is the number of tabs;
    close-tab closes the tab in front (the page going as a player closes it) for tab 0.
    js:EXPRESSION evaluates a JavaScript expression (after the --js scripts) in the page,
    awaiting a promise; a text it gives is printed as the page's. tabs:N: the browser has N
    tabs (a page that opened none of its own has 1)."""
    kind, _, arg = action.partition(":")
    if kind in ("click", "rclick"):
        deadline = time.monotonic() + timeout
        while True:
            pump(driver, False, timeout)
            element, where = target(driver, arg)
            if element is not None:
                click_at(driver, element, where, kind == "rclick")
                return
            if time.monotonic() > deadline:
                raise TimeoutError(f"no element {arg}")
            time.sleep(0.02)
    elif kind == "repeat":
        times, _, selector = arg.partition(":")
        pump(driver, False, timeout)
        element, where = target(driver, selector)
        # One look at the page per click: whether the element is still shown and no standard
        # window is (an alert fails the look itself).
        look = ("return arguments[0].isConnected && arguments[0].offsetParent !== null"
                f" && !document.evaluate(\"{BOX}\", document, null, 9, null).singleNodeValue;")
        size = element.size if element is not None else None
        for count in range(int(times) if element is not None else 0):
            try:
                if count % 20 == 19:
                    pump(driver, False, timeout)
                if not driver.execute_script(look, element):
                    return
                click_at(driver, element, where, size=size)
            except UnexpectedAlertPresentException:
                return  # the click opened one
    elif kind == "tabs":
        pump(driver, False, timeout)
        if len(driver.window_handles) != int(arg):
            raise Failed(f"the browser has {len(driver.window_handles)} tabs, not {arg}")
    elif kind == "until-gone":
        deadline = time.monotonic() + timeout
        while [element for element in find(driver, arg) if element.is_displayed()]:
            pump(driver, False, timeout)
            if time.monotonic() > deadline:
                raise TimeoutError(f"element {arg} still there")
            time.sleep(0.02)
    elif kind == "box":
        answer_box(driver, arg, None, timeout)
    elif kind == "input":
        answer_box(driver, "", arg, timeout)
    elif kind == "tab":
        pump(driver, False, timeout)
        number = int(arg)
        if number == len(driver.window_handles):
            url = driver.current_url
            driver.switch_to.new_window("tab")
            driver.get(url)
        else:
            driver.switch_to.window(driver.window_handles[number])
    elif kind == "close-tab":
        pump(driver, False, timeout)
        driver.close()
        driver.switch_to.window(driver.window_handles[0])
    elif kind == "js":
        pump(driver, False, timeout)
        result = driver.execute_script("".join(HELPERS) + f"\nreturn ({arg});")
        if isinstance(result, str):
            print(result, flush=True)
            PRINTED.append(result)
    elif kind == "exit":
        code = pump(driver, True, timeout)
        if code != 0:
            raise Failed(f"the program ended with {code}")
    elif kind == "expect":
        pump(driver, False, timeout)
        if arg not in PRINTED:
            raise Failed(f"the page did not print {arg!r}")
    elif kind == "wait":
        deadline = time.monotonic() + timeout
        while not find(driver, arg):
            pump(driver, False, timeout)
            if time.monotonic() > deadline:
                raise TimeoutError(f"no element {arg}")
            time.sleep(0.02)
    elif kind == "check":
        pump(driver, False, timeout)
        if driver.execute_script(f"return !!({arg});") is not True:
            raise Failed(f"not so on the page: {arg}")
    elif kind == "gone":
        pump(driver, False, timeout)
        if any(element.is_displayed() for element in find(driver, arg)):
            raise Failed(f"{arg} is shown")
    elif kind == "focused":
        # The program places the focus in its own time after a window shows (a pause of its
        # loop may come between): the focus must land there within a moment.
        deadline = time.monotonic() + min(timeout, 3)
        while True:
            pump(driver, False, timeout)
            if driver.execute_script("return arguments[0].indexOf(document.activeElement) >= 0;",
                                     find(driver, arg)):
                break
            if time.monotonic() > deadline:
                focused = driver.execute_script(
                    "return document.activeElement.outerHTML.slice(0, 200);")
                raise Failed(f"the focus is not on {arg} but on {focused}")
            time.sleep(0.02)
    elif kind == "move":
        selector, _, point = arg.rpartition("@")
        x, y = (int(v) for v in point.split(","))
        pump(driver, False, timeout)
        element = next((e for e in find(driver, selector) if e.is_displayed()), None)
        if element is None:
            raise Failed(f"no element {selector}")
        pointer_at(driver, element, x, y).perform()
    elif kind == "key":
        pump(driver, False, timeout)
        shift, _, name = arg.rpartition("+")
        key = getattr(Keys, name.upper(), name)
        chain = ActionChains(driver)
        if shift == "shift":
            chain.key_down(Keys.SHIFT).send_keys(key).key_up(Keys.SHIFT)
        else:
            chain.send_keys(key)
        chain.perform()
    elif kind == "sleep":
        end = time.monotonic() + float(arg) / 1000
        while time.monotonic() < end:
            pump(driver, False, timeout)
            time.sleep(0.02)
    elif kind == "screenshot":
        pump(driver, False, timeout)
        if not driver.save_screenshot(os.path.abspath(arg)):
            raise Failed(f"no screenshot written to {arg}")
    elif kind == "reload":
        pump(driver, False, timeout)
        PRINTED.clear()
        driver.refresh()
    else:
        raise ValueError(f"unknown step {action}")


def run(root, path, query, steps, until_exit, timeout, profile=None, port=0, script=None):
    """Opens the page at path (relative to the served root) and runs the steps; returns the
    program's exit code (99: the page failed or hung)."""
    server = serve(root, port, script)
    driver = browser(profile)
    Handler.driver = driver
    try:
        url = f"http://127.0.0.1:{server.server_address[1]}/{path}"
        if query:
            url += "?" + query
        driver.get(url)
        for action in steps:
            step(driver, action, timeout)
        code = pump(driver, True, timeout) if until_exit else 0
        if code is None:
            raise Failed("the page stopped at an alert no step answered")
    except Exception as error:  # a hung or broken page fails the test with what it printed
        print(f"web-driver: {error}", file=sys.stderr)
        with BROWSER_LOCK:
            for entry in driver.get_log("browser"):
                print(f"browser: {entry['message']}", file=sys.stderr)
        code = 99
    finally:
        with BROWSER_LOCK:
            Handler.driver = None
            driver.quit()
        server.shutdown()
    return code


def run_program(script, arguments):
    """Runs a program built for the page, with its arguments, until it ends."""
    global ANSWER_ALERTS
    ANSWER_ALERTS = True
    folder, name = os.path.split(os.path.abspath(script))
    query = urllib.parse.urlencode([("arg", argument) for argument in arguments])
    # Within CTest's limit for the longest test programs, so that a hung page is reported
    # with what it printed.
    timeout = float(os.environ.get("TESSELLON_WEB_TIMEOUT", "280"))
    return run(folder, PROGRAM_PAGE.lstrip("/"), query, [], True, timeout, script=name)


def main():
    if len(sys.argv) > 1 and sys.argv[1].endswith(".js"):
        return run_program(sys.argv[1], sys.argv[2:])
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--root", required=True, help="the folder served")
    parser.add_argument("--page", required=True, help="the page, relative to --dir")
    parser.add_argument("--dir", help="the page's folder (default: the root)")
    parser.add_argument("--step", action="append", default=[], help="an action on the page (see step)")
    parser.add_argument("--query", default="", help="the page's query string")
    parser.add_argument("--profile", help="the browser's profile folder (default: a new one)")
    parser.add_argument("--port", type=int, default=0,
                        help="the server's port (default: any free one); the page's storage "
                             "belongs to its origin, so runs that share it need the same port")
    parser.add_argument("--until-exit", action=argparse.BooleanOptionalAction, default=True,
                        help="after the steps, wait for the program's end and return its code")
    parser.add_argument("--timeout", type=float, default=120)
    parser.add_argument("--js", action="append", default=[],
                        help="a script of functions for the js steps")
    args = parser.parse_args()
    for script in args.js:
        with open(script, encoding="utf-8") as source:
            HELPERS.append(source.read() + "\n")

    root = os.path.abspath(args.root)
    folder = os.path.abspath(args.dir or root)
    path = os.path.relpath(os.path.join(folder, args.page), root).replace(os.sep, "/")
    return run(root, path, args.query, args.step, args.until_exit, args.timeout, args.profile,
               args.port)


if __name__ == "__main__":
    sys.exit(main())
