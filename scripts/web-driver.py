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
from selenium.webdriver.common.by import By


class Handler(http.server.SimpleHTTPRequestHandler):
    """Static files, never cached, so that a reload reads the build as it is now."""

    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, *args):
        pass


def serve(root):
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(Handler, directory=root))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def browser():
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                 "--no-first-run", "--disable-extensions", "--mute-audio"):
        options.add_argument(flag)
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


# What the page's program has printed and whether it has ended, kept by driver-pre.js.
STATE = "return [window.__tslOut ? window.__tslOut.splice(0) : [], window.__tslExit];"


def pump(driver, until_exit, timeout):
    """Echoes the page's output until the program exits (or, without until_exit, until
    nothing is printed); returns the exit code or None."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        lines, code = driver.execute_script(STATE)
        for line in lines:
            print(line, flush=True)
        if code is not None:
            return code
        if not until_exit and not lines:
            return None
        time.sleep(0.02)
    raise TimeoutError(f"the page ran past {timeout} s")


def step(driver, action, timeout):
    """One action of a player: click:CSS-SELECTOR, wait:TEXT (until printed), reload."""
    kind, _, arg = action.partition(":")
    if kind == "click":
        deadline = time.monotonic() + timeout
        while True:
            pump(driver, False, timeout)
            found = driver.find_elements(By.CSS_SELECTOR, arg)
            if found:
                found[0].click()
                return
            if time.monotonic() > deadline:
                raise TimeoutError(f"no element {arg}")
            time.sleep(0.02)
    elif kind == "reload":
        pump(driver, False, timeout)
        driver.refresh()
    else:
        raise ValueError(f"unknown step {action}")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--root", required=True, help="the folder served")
    parser.add_argument("--page", required=True, help="the page, relative to --dir")
    parser.add_argument("--dir", help="the page's folder (default: the root)")
    parser.add_argument("--step", action="append", default=[], help="an action on the page")
    parser.add_argument("--query", default="", help="the page's query string")
    parser.add_argument("--timeout", type=float, default=120)
    args = parser.parse_args()

    root = os.path.abspath(args.root)
    folder = os.path.abspath(args.dir or root)
    path = os.path.relpath(os.path.join(folder, args.page), root).replace(os.sep, "/")
    server = serve(root)
    driver = browser()
    try:
        url = f"http://127.0.0.1:{server.server_address[1]}/{path}"
        if args.query:
            url += "?" + args.query
        driver.get(url)
        for action in args.step:
            step(driver, action, args.timeout)
        code = pump(driver, True, args.timeout)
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
