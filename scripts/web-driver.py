#!/usr/bin/python3
"""Runs a WebAssembly page in headless Chromium and reports it as a program would.

Serves a folder on localhost, opens one page through Debian's chromium-driver, echoes what the program printed, and exits
with the program's exit code. Steps given with --step act on the page while it runs (a click
on an element, a reload) so that a test can drive what a player would do.
"""
import argparse
import functools
import http.server
import os
import sys
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys


class Handler(http.server.SimpleHTTPRequestHandler):
    """Static files, never cached, so that a reload reads the build as it is now."""

    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, *args):
        pass


def serve(root, port=0):
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", port), functools.partial(Handler, directory=root))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def browser(profile):
    options = webdriver.ChromeOptions()
    if profile:  # a profile kept between runs: the storage outlives the browser
        options.add_argument(f"--user-data-dir={os.path.abspath(profile)}")
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                 "--no-first-run", "--disable-extensions", "--mute-audio",
                 "--window-size=1024,768"):
        options.add_argument(flag)
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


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
        lines, code = driver.execute_script(STATE)
        for line in lines:
            print(line, flush=True)
        PRINTED.extend(lines)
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


def pointer_at(driver, element, x, y):
    """Actions that begin with the pointer at (x, y) of an element, in its own pixels."""
    size = element.size
    return ActionChains(driver).move_to_element_with_offset(
        element, x - size["width"] // 2, y - size["height"] // 2)


def step(driver, action, timeout):
    """One action on the page (a SELECTOR is CSS, or XPath): click:SELECTOR (the first shown, once there is one), wait:SELECTOR
    (until it is there), gone:SELECTOR (no such element shown now), focused:SELECTOR (the
    focused element is one of these), move:SELECTOR@X,Y (the pointer to (X, Y) of the first
    shown element, in its own pixels), check:JS (a JavaScript expression that must hold),
    key:NAME (a key as Selenium names it, e.g. escape, to
    the focused element; shift+NAME with Shift held), sleep:MS (the page going on),
    screenshot:FILE (a PNG of the window), exit (the program's end, which must be a success),
    expect:TEXT (a line printed since the last reload), reload."""
    kind, _, arg = action.partition(":")
    if kind == "click":
        deadline = time.monotonic() + timeout
        while True:
            pump(driver, False, timeout)
            found = [element for element in find(driver, arg) if element.is_displayed()]
            if found:
                found[0].click()
                return
            if time.monotonic() > deadline:
                raise TimeoutError(f"no element {arg}")
            time.sleep(0.02)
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
        pump(driver, False, timeout)
        if not driver.execute_script("return arguments[0].indexOf(document.activeElement) >= 0;",
                                     find(driver, arg)):
            focused = driver.execute_script("return document.activeElement.outerHTML.slice(0, 200);")
            raise Failed(f"the focus is not on {arg} but on {focused}")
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


def main():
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
    args = parser.parse_args()

    root = os.path.abspath(args.root)
    folder = os.path.abspath(args.dir or root)
    path = os.path.relpath(os.path.join(folder, args.page), root).replace(os.sep, "/")
    server = serve(root, args.port)
    driver = browser(args.profile)
    try:
        url = f"http://127.0.0.1:{server.server_address[1]}/{path}"
        if args.query:
            url += "?" + args.query
        driver.get(url)
        for action in args.step:
            step(driver, action, args.timeout)
        code = pump(driver, True, args.timeout) if args.until_exit else 0
    except Exception as error:  # a hung or broken page fails the test with what it printed
        print(f"web-driver: {error}", file=sys.stderr)
        for entry in driver.get_log("browser"):
            print(f"browser: {entry['message']}", file=sys.stderr)
        code = 99
    finally:
        driver.quit()
        server.shutdown()
    return code


if __name__ == "__main__":
    sys.exit(main())
