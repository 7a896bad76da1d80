#!/usr/bin/python3
"""Takes every window of the game's page in headless Chromium and puts each beside the Linux
build's grab of the same window, to see where the page looks other than the desktop.

    web-screens.py --page DIR --linux GRABS --out OUT

DIR is the built page (build-web/ of ./web.sh, or the web tests' game/ui folder). GRABS holds
the Linux build's raw grabs (<name>.raw, as the window tests write them with
TESSELLON_GRAB_DIR set); with --linux-build BUILD instead, they are made first from BUILD's
window tests. Those draw the toolkit's canvases in fixed classic colours, which are compared
as the Linux theme's that the page and the game outside its tests use (--classic-colours
compares them as written). OUT gets, for every window, <name>-page.png (the page's client area),
<name>-linux.png and <name>-side.png: Linux, the page, and their difference (the pixels
that differ, in red over a pale copy of the Linux grab), with the share of differing pixels
printed. Needs Debian's python3-selenium, chromium-driver and python3-pil.
"""
import argparse
import importlib.util
import io
import os
import subprocess
import sys
import tempfile
import time

from PIL import Image, ImageDraw
from selenium.webdriver.common.action_chains import ActionChains
from selenium.common.exceptions import NoAlertPresentException, UnexpectedAlertPresentException
from selenium.webdriver.common.by import By


def load_driver():
    """The page driver of the web tests (scripts/web-driver.py): its server and browser."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "web-driver.py")
    spec = importlib.util.spec_from_file_location("web_driver", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


WEB = load_driver()
FORM = ("//div[contains(@class,'tk-form') and not(contains(@style,'display: none'))]")


def shown_form(driver, caption):
    """The shown form with this caption."""
    found = driver.find_elements(By.XPATH, f"{FORM}[div/span='{caption}']")
    return found[-1] if found else None


def wait_for(what, timeout=20):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = what()
        if found:
            return found
        time.sleep(0.05)
    raise TimeoutError("the page did not show what was waited for")


def client_shot(form):
    """The form's client area as a picture."""
    client = form.find_element(By.CSS_SELECTOR, "div.tk-client")
    return Image.open(io.BytesIO(client.screenshot_as_png)).convert("RGB")


def element_shot(element):
    return Image.open(io.BytesIO(element.screenshot_as_png)).convert("RGB")


def cell_point(column, row):
    """A point inside a field cell: the grid's border, then 17 + 1 by 16 + 1 pixels a cell."""
    return 2 + column * 18 + 8, 2 + row * 17 + 8


# A point inside each sector of the game window's menu (a 69-pixel square).
SECTORS = {1: (5, 20), 5: (60, 45), 6: (50, 62), 7: (20, 62), 8: (5, 50)}


class Page:
    def __init__(self, driver):
        self.driver = driver
        self.shots = {}

    def form(self, caption):
        return wait_for(lambda: shown_form(self.driver, caption))

    def game(self):
        grids = lambda: [g for g in self.driver.find_elements(By.CSS_SELECTOR, "canvas.tk-grid")
                         if g.is_displayed()]
        return wait_for(grids)

    def modal_box(self):
        """A standard window on the page (a <dialog>), or None."""
        found = [d for d in self.driver.find_elements(By.CSS_SELECTOR, "dialog.tk-box")
                 if d.is_displayed()]
        return found[-1] if found else None

    def sector(self, number):
        box = wait_for(lambda: [b for b in self.driver.find_elements(
            By.CSS_SELECTOR, "canvas.tk-paintbox") if b.is_displayed()])[0]
        try:
            WEB.pointer_at(self.driver, box, *SECTORS[number]).click().perform()
            time.sleep(0.2)
        except UnexpectedAlertPresentException:  # the browser's own box came up
            pass

    def field(self):
        """The play field: the grid that takes the mouse, the largest."""
        return max(self.game(), key=lambda g: g.size["width"] * g.size["height"]
                   if g.value_of_css_property("pointer-events") != "none" else 0)

    def start(self, choice):
        menu = self.form("Tessellon")
        menu.find_elements(By.CSS_SELECTOR, "input[type=radio]")[choice].click()
        button = menu.find_element(By.XPATH, ".//button[span='Поехали']")
        button.click()
        self.game()
        time.sleep(0.3)

    def take(self, name, picture):
        self.shots[name] = picture
        print(f"web-screens: took {name} ({picture.width}x{picture.height})", flush=True)

    def answer_box(self, name, button):
        """Takes the standard window on top and presses its button (a browser's own box,
        which the page cannot show as an element, is only answered)."""
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            try:
                alert = self.driver.switch_to.alert
                alert.text  # there is one
                print(f"web-screens: {name} is the browser's own box, not an element", flush=True)
                alert.dismiss()
                return
            except NoAlertPresentException:
                pass
            box = self.modal_box()
            if box is not None:
                self.take(name, element_shot(box))
                box.find_element(By.XPATH, f".//button[normalize-space()='{button}']").click()
                return
            time.sleep(0.05)
        print(f"web-screens: no {name} box came", flush=True)


def take_every_window(page):
    """The windows in the order of the Linux grabs."""
    driver = page.driver
    page.take("form1", client_shot(page.form("Tessellon")))
    for choice in range(3):
        page.start(choice)
        page.take(f"form2_{choice}", client_shot(page.form("Tessellon")))
        if choice == 1:
            field = page.field()
            WEB.pointer_at(driver, field, *cell_point(1, 1)).click().perform()
            WEB.pointer_at(driver, field, *cell_point(2, 1)).context_click().perform()
            WEB.pointer_at(driver, field, *cell_point(3, 3)).click_and_hold().perform()
            time.sleep(0.3)
            page.take("form2_play", client_shot(page.form("Tessellon")))
            ActionChains(driver).release().perform()
        if choice < 2:
            page.sector(1)
    page.sector(8)
    page.answer_box("confirm", "No")
    page.sector(6)
    help_window = wait_for(lambda: [h for h in driver.find_elements(By.CSS_SELECTOR, "div.tk-help")
                                    if h.is_displayed()])[0]
    page.take("help", element_shot(help_window))
    ActionChains(driver).send_keys("\ue00c").perform()  # Esc
    time.sleep(0.2)
    if help_window.is_displayed():
        driver.execute_script("arguments[0].style.display = 'none'", help_window)
    page.sector(7)
    page.take("about", client_shot(page.form("О Программе")))
    page.form("О Программе").find_element(By.XPATH, ".//button[span='OK']").click()
    page.sector(1)
    page.form("Tessellon").find_element(By.XPATH, ".//button[span='Зал Славы']").click()
    page.take("fame", client_shot(page.form("Доска почета")))
    page.form("Доска почета").find_element(By.XPATH, ".//button[span='OК']").click()
    # A win: the smallest field finished by hints, then the name asked for.
    page.start(0)
    deadline = time.monotonic() + 120
    while time.monotonic() < deadline:
        try:
            page.driver.switch_to.alert.text  # the browser's own prompt
            break
        except NoAlertPresentException:
            pass
        try:
            box = page.modal_box()
            if box is not None or shown_form(driver, "Доска почета") is not None:
                break
            page.sector(5)
        except UnexpectedAlertPresentException:
            break
    try:
        for edit in page.modal_box().find_elements(By.CSS_SELECTOR, "input.tk-edit"):
            edit.send_keys("Вася")
    except (AttributeError, UnexpectedAlertPresentException):  # no box, or the browser's
        pass
    page.answer_box("name", "OK")
    page.take("fame_after", client_shot(page.form("Доска почета")))


def read_raw(path):
    """A grab the window tests wrote: "<w>x<h>\\n", then 0xAARRGGBB pixels, little-endian."""
    with open(path, "rb") as f:
        data = f.read()
    head, _, pixels = data.partition(b"\n")
    width, height = map(int, head.split(b"x"))
    return Image.frombuffer("RGBA", (width, height), pixels, "raw", "BGRA", 0, 1).convert("RGB")


# The window tests draw the toolkit's canvases (grids, bevels, the status bar) in fixed
# classic colours; the Linux build outside its tests draws them in its theme's, as the page
# does. The comparison reads the grabs' classic colours as the theme's.
CLASSIC_TO_THEME = {(0xF0, 0xF0, 0xF0): (0xEF, 0xEF, 0xEF), (0xA0, 0xA0, 0xA0): (0x9F, 0x9F, 0x9F),
                    (0x69, 0x69, 0x69): (0x76, 0x76, 0x76), (0xE3, 0xE3, 0xE3): (0xCA, 0xCA, 0xCA),
                    (0x00, 0x78, 0xD7): (0x30, 0x8C, 0xC6)}


def in_theme_colours(grab):
    out = grab.copy()
    pixels = out.load()
    for y in range(out.height):
        for x in range(out.width):
            pixels[x, y] = CLASSIC_TO_THEME.get(pixels[x, y], pixels[x, y])
    return out


def side_by_side(linux, page):
    """Linux | page | difference, on one picture with a gap between."""
    width = max(linux.width, page.width)
    height = max(linux.height, page.height)
    gap = 8
    out = Image.new("RGB", (3 * width + 2 * gap, height + 16), (255, 255, 255))
    draw = ImageDraw.Draw(out)
    out.paste(linux, (0, 16))
    out.paste(page, (width + gap, 16))
    difference = Image.new("RGB", (width, height), (255, 255, 255))
    pale = Image.blend(Image.new("RGB", linux.size, (255, 255, 255)), linux, 0.25)
    difference.paste(pale, (0, 0))
    differing = 0
    a = linux.load()
    b = page.load()
    d = difference.load()
    for y in range(height):
        for x in range(width):
            inside_a = x < linux.width and y < linux.height
            inside_b = x < page.width and y < page.height
            if not (inside_a and inside_b) or a[x, y] != b[x, y]:
                d[x, y] = (230, 0, 0)
                differing += 1
    out.paste(difference, (2 * (width + gap), 16))
    for i, label in enumerate(("Linux", "page", "differs")):
        draw.text((i * (width + gap), 2), label, fill=(0, 0, 0))
    return out, differing / float(width * height)


def make_linux_grabs(build, folder):
    program = os.path.join(build, "tests", "ui", "tessellon_ui_tests")
    env = dict(os.environ, TESSELLON_GRAB_DIR=os.path.abspath(folder), QT_QPA_PLATFORM="offscreen")
    subprocess.run([program, "--gtest_filter=WindowGrabs.*"], env=env, check=True,
                   stdout=subprocess.DEVNULL)


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--page", required=True, help="the built page's folder")
    parser.add_argument("--linux", help="a folder of the Linux build's raw grabs")
    parser.add_argument("--linux-build", help="a Linux build folder to make the grabs with")
    parser.add_argument("--out", required=True, help="where the pictures go")
    parser.add_argument("--classic-colours", action="store_true",
                        help="compare the grabs as written, in the tests' classic colours")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    grabs = args.linux
    if grabs is None:
        if args.linux_build is None:
            parser.error("give --linux or --linux-build")
        grabs = tempfile.mkdtemp(prefix="tessellon-grabs-")
        make_linux_grabs(args.linux_build, grabs)

    server = WEB.serve(os.path.abspath(args.page))
    driver = WEB.browser(None)
    page = Page(driver)
    try:
        driver.get(f"http://127.0.0.1:{server.server_address[1]}/index.html")
        fonts = driver.execute_script(
            "return document.fonts.ready.then(function () { return Array.from(document.fonts)"
            ".map(function (f) { return f.family + ' ' + f.weight + ': ' + f.status; }); });")
        print("web-screens: page fonts: " + "; ".join(fonts), flush=True)
        take_every_window(page)
    except Exception as error:
        print(f"web-screens: stopped: {error!r}", file=sys.stderr)
    finally:
        driver.quit()
        server.shutdown()

    for name, picture in sorted(page.shots.items()):
        picture.save(os.path.join(args.out, f"{name}-page.png"))
        raw = os.path.join(grabs, f"{name}.raw")
        if not os.path.exists(raw):
            print(f"web-screens: {name}: no Linux grab")
            continue
        linux = read_raw(raw)
        if not args.classic_colours:
            linux = in_theme_colours(linux)
        linux.save(os.path.join(args.out, f"{name}-linux.png"))
        side, share = side_by_side(linux, picture)
        side.save(os.path.join(args.out, f"{name}-side.png"))
        print(f"web-screens: {name}: Linux {linux.width}x{linux.height}, page "
              f"{picture.width}x{picture.height}, {100 * share:.1f}% of the pixels differ")
    return 0


if __name__ == "__main__":
    sys.exit(main())
