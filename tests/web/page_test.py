#!/usr/bin/env python3
"""The web page in headless Chromium, played against the headless driver duskarn-sheet.

The page and duskarn-sheet are one program: whatever the player does on the page, by mouse,
keyboard or through window.duskarnSheet.play(), the page must then show exactly the state that
duskarn-sheet dumps after the same commands. Keyboard use, accessible names and positions are
checked against what duskarn-page writes from the window's layout table (controls.json).

  page_test.py --page FOLDER --sheet duskarn-sheet --page-tool duskarn-page --axe axe.min.js
               [unittest arguments]
"""
import argparse
import contextlib
import hashlib
import itertools
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.dont_write_bytecode = True
import harness  # noqa: E402  (after the bytecode switch)
from selenium.common.exceptions import ElementClickInterceptedException  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

PROGRAM_CAPTION = "Duskarn Karaktergenerátor v2.0"

options = None  # the command line: page folder and the two tools
fixture = contextlib.ExitStack()
browser = None
page_url = None
controls = None  # controls.json: every control in reading order
commands = None  # and every command the page shows, from the commands' table


def setUpModule():
    global browser, page_url, controls, commands
    scratch = fixture.enter_context(tempfile.TemporaryDirectory())
    layout = harness.read_layout(options.page_tool, scratch)
    controls, commands = layout["controls"], layout["commands"]
    page_url = fixture.enter_context(harness.serve(options.page))
    browser = harness.open_browser()
    fixture.callback(browser.quit)


def tearDownModule():
    fixture.close()


def differences(seen, want):
    """What the page shows differently from the driver's state, one line per element."""
    lines = []
    for key in ("race", "closed"):
        if seen[key] != want[key]:
            lines.append("%s: page %r, driver %r" % (key, seen[key], want[key]))
    for edit, text in want["edits"].items():
        if seen["edits"][edit] != text:
            lines.append("%s: page %r, driver %r" % (edit, seen["edits"][edit], text))
    for box, flags in want["checkboxes"].items():
        for flag, value in flags.items():
            if seen["checkboxes"][box][flag] != value:
                lines.append("%s %s: page %r, driver %r"
                             % (box, flag, seen["checkboxes"][box][flag], value))
    return lines


def flat(value, path=""):
    """A dump as {"checkboxes.CheckBox1.checked": False, ...}, for telling two dumps apart."""
    if isinstance(value, dict):
        items = value.items()
    elif isinstance(value, list):
        items = enumerate(value)
    else:
        return {path: value}
    out = {}
    for key, item in items:
        out.update(flat(item, "%s.%s" % (path, key) if path else str(key)))
    return out


def dump_differences(page, driver):
    page, driver = flat(json.loads(page)), flat(json.loads(driver))
    return ["%s: page %r, driver %r" % (key, page.get(key), driver.get(key))
            for key in sorted(page.keys() | driver.keys()) if page.get(key) != driver.get(key)] \
        or ["the same values, written differently"]


IDENTITY_LINE = "# azonosító: "


def choices(text):
    """A character text without its identity: what two texts of one character made apart, by the
    page and by duskarn-sheet, have in common."""
    return "".join(line for line in text.splitlines(keepends=True)
                   if not line.startswith(IDENTITY_LINE))


def identity(text):
    """The identity a character text carries, or None."""
    found = [line[len(IDENTITY_LINE):] for line in text.splitlines()
             if line.startswith(IDENTITY_LINE)]
    return found[0] if found else None


class PageTest(unittest.TestCase):
    """Each test starts on a freshly loaded page and ends with no error in the browser's console.

    `played` keeps the driver's commands for what the test has done to the page since it loaded."""

    def axe(self, within=None):
        """axe-core's violations of WCAG 2.2 AA on the page as it stands (or within the element
        the selector finds), as [rule, nodes]."""
        with open(options.axe, encoding="utf-8") as f:
            self.driver.execute_script(f.read())
        self.driver.set_script_timeout(60)
        return self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const context = arguments[1] ? document.querySelector(arguments[1]) : document;
            axe.run(context, {runOnly: {type: 'tag', values: arguments[0]}})
              .then((result) => done(result.violations.map((v) => [v.id, v.nodes.map(
                (n) => n.target.join(' ') + ': ' + n.failureSummary)])));""", AXE_TAGS, within)

    def setUp(self):
        self.driver = browser
        self.load()

    def tearDown(self):
        self.assertEqual(self.console_errors(), [], "errors in the browser's console")

    def load(self):
        # The tab keeps the character it played across loads: start each test from a fresh one,
        # once the page has kept what it was keeping.
        if self.driver.current_url.startswith(page_url):
            self.after_idle_refresh()
            self.driver.execute_script("sessionStorage.clear(); localStorage.clear()")
        self.driver.get(page_url)
        if not harness.wait_until_ready(self.driver):
            self.fail("window.duskarnSheet never ready: %s" % self.console_errors())
        self.played = []

    def console_errors(self):
        return [entry["message"] for entry in self.driver.get_log("browser")
                if entry["level"] == "SEVERE"]

    def after_idle_refresh(self):
        """Waits for the descriptions the page refreshes in idle time. Idle callbacks run in the
        order they were asked for, and a deadline makes them run where the headless browser
        finds no idle time: the page's deadline is the shorter."""
        self.driver.execute_script(
            "return new Promise((r) => requestIdleCallback(() => r(), {timeout: 5000}))")

    def element(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def expected(self):
        """duskarn-sheet's dump after the commands played so far."""
        return harness.dump_after(options.sheet, self.played)

    def assertShows(self, dump, what):
        seen = harness.sheet_view(self.driver)
        wrong = differences(seen, harness.visible_state(dump))
        self.assertFalse(wrong, "after %s the page shows:\n  %s" % (what, "\n  ".join(wrong)))

    def assertMessageBox(self, message):
        """The message box is open and shows the message {caption, text}, or is closed (None)."""
        shown = harness.message_box(self.driver)
        if message is None:
            self.assertIsNone(shown, "a message box is open")
        else:
            self.assertEqual(shown, [message["caption"], message["text"], False])

    def press(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def focus(self, element_id):
        self.driver.execute_script("document.getElementById(arguments[0]).focus()", element_id)


# --- The page as it opens ---------------------------------------------------------------------

class StartingSheet(PageTest):
    def start(self):
        return harness.dump_after(options.sheet, [])

    def test_opens_with_the_starting_character(self):
        start = self.start()
        self.assertEqual(self.driver.title, PROGRAM_CAPTION)
        self.assertShows(start, "loading")
        self.assertEqual(self.driver.execute_script("return JSON.parse(duskarnSheet.dump())"),
                         start)
        self.assertMessageBox(None)

    def test_document_alone_shows_the_starting_character(self):
        # Before the script has run, the document written from the layout table is the
        # complete starting sheet: what the first paint shows.
        self.driver.execute_cdp_cmd("Network.enable", {})
        self.driver.execute_cdp_cmd("Network.setBlockedURLs", {"urls": ["*page.js"]})
        try:
            self.driver.get(page_url)
            self.assertFalse(self.driver.execute_script("return 'duskarnSheet' in window"))
            self.assertShows(self.start(), "loading the document without its script")
        finally:
            self.driver.execute_cdp_cmd("Network.setBlockedURLs", {"urls": []})
            self.driver.execute_cdp_cmd("Network.disable", {})
            self.driver.get_log("browser")  # the blocked script's error

    def test_opens_again_without_the_server(self):
        # Once loaded, the service worker has every file; the page then opens with no network.
        with harness.serve(options.page) as url:
            self.driver.get(url)
            self.assertTrue(harness.wait_until_ready(self.driver))
            self.driver.set_script_timeout(20)
            self.driver.execute_async_script(
                "navigator.serviceWorker.ready.then(() => arguments[0]())")
        self.driver.refresh()
        self.assertTrue(harness.wait_until_ready(self.driver), "the page did not open offline")
        self.assertShows(self.start(), "opening without the server")
        self.driver.execute_async_script("""
            const done = arguments[0];
            navigator.serviceWorker.getRegistrations()
              .then((all) => Promise.all(all.map((r) => r.unregister()))).then(() => done());""")
        self.driver.get_log("browser")  # the worker's failed network requests


# --- A game played by mouse -----------------------------------------------------------------

class ScriptedGame(PageTest):
    def click(self, element_id):
        self.element(element_id).click()

    def click_caption(self, element_id):
        """Clicks the text beside a box or race item, as a player usually does."""
        self.driver.find_element(By.CSS_SELECTOR, "label:has(#%s)" % element_id).click()

    def menu(self, word):
        if word != "about":  # "Névjegy" stands on the menu bar, the rest under "File"
            self.driver.find_element(By.CSS_SELECTOR, ".menu > button").click()
        self.driver.find_element(By.CSS_SELECTOR, '[data-menu="%s"]' % word).click()

    def type_heading(self, text):
        heading = self.element("Edit93")
        heading.click()
        heading.send_keys(Keys.CONTROL, "a")
        heading.send_keys(text)

    def ok(self):
        self.driver.find_element(By.CSS_SELECTOR, "#MessageBox button").click()

    def test_a_game(self):
        # (what the player does, the driver's commands for it, whether a message box opens)
        steps = [
            ("'+' on Strength", lambda: self.click("Button1"), ["click Button1"]),
            ("'+' twice on Perception", lambda: (self.click("Button2"), self.click("Button2")),
             ["click Button2"] * 2),
            ("'-' on Luck", lambda: self.click("Button14"), ["click Button14"]),
            ("three tags", lambda: [self.click("CheckBox%d" % n) for n in (2, 9, 16)],
             ["click CheckBox2", "click CheckBox9", "click CheckBox16"]),
            ("no box for a fourth tag",
             lambda: self.assertFalse(self.element("CheckBox5").is_displayed()), []),
            ("a tag released", lambda: self.click("CheckBox9"), ["click CheckBox9"]),
            ("a trait by its caption", lambda: self.click_caption("CheckBox21"),
             ["click CheckBox21"]),
            ("a second trait", lambda: self.click("CheckBox35"), ["click CheckBox35"]),
            ("a trait released", lambda: self.click_caption("CheckBox35"), ["click CheckBox35"]),
            ("the race Ghoul", lambda: self.click_caption("RadioGroup1Item1"), ["race 1"]),
            ("the race Robot", lambda: self.click("RadioGroup1Item6"), ["race 6"]),
            ("'+' on Intelligence", lambda: self.click("Button5"), ["click Button5"]),
            ("the heading typed", lambda: self.type_heading("Jellemvonások – ő, ű & <b>"),
             ["type Jellemvonások – ő, ű & <b>"]),
            ("Új karakter", lambda: self.menu("new"), ["menu new"]),
            ("a tag after Új karakter", lambda: self.click("CheckBox1"), ["click CheckBox1"]),
            ("Névjegy", lambda: self.menu("about"), ["menu about"], True),
            ("Karakter mentése", lambda: self.menu("save"), ["menu save"], True),
        ]
        for what, action, lines, *box in steps:
            with self.subTest(what):
                messages = len(self.expected()["messages"])
                action()
                self.played += lines
                expected = self.expected()
                self.assertShows(expected, what)
                new_messages = expected["messages"][messages:]
                self.assertEqual(len(new_messages), 1 if box else 0)
                if box:
                    self.assertMessageBox(new_messages[0])
                    # The box is modal: the sheet takes no click until it is closed.
                    with contextlib.suppress(ElementClickInterceptedException):
                        self.click("Button3")
                    self.assertShows(expected, what + " and a click beside its box")
                    self.ok()
                self.assertMessageBox(None)

    def test_exit_and_restart(self):
        self.click("Button1")
        self.menu("exit")
        self.played += ["click Button1", "menu exit"]
        self.assertShows(self.expected(), "Kilépés")
        ended = self.element("Ended")
        self.assertFalse(self.element("Form1").is_displayed())
        self.assertTrue(ended.is_displayed())
        self.assertIn(PROGRAM_CAPTION, ended.text)
        restart = self.element("Restart")
        self.assertEqual(restart.text, "Újraindítás")
        self.assertEqual(self.driver.switch_to.active_element, restart)

        # The program starts again with the character the tab keeps.
        restart.click()
        self.played += ["restart", "click Button1"]
        self.assertShows(self.expected(), "Újraindítás")
        self.assertTrue(self.element("Form1").is_displayed())
        self.assertFalse(ended.is_displayed())
        # The new program takes the focus on its first control, as a new window does.
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), "Edit8")


# --- The page and duskarn-sheet, command by command ----------------------------------------------

# Texts for the heading: accents, markup characters, blanks at either end, nothing at all.
HEADING_TEXTS = ["Jellemvonások", "", " ", "ő ű Ő Ű", "<i>&amp;</i>", "  két  szó ", "5", "-1",
                 "€ ✓", "\t"]
def last_of(kind):
    """The highest number of a kind of control ("Button", "CheckBox", "Edit") in the layout
    table: they are numbered from 1."""
    return max(int(c["id"][len(kind):]) for c in controls if re.fullmatch(kind + r"\d+", c["id"]))


def race_count():
    return sum(1 for c in controls if c["id"].startswith("RadioGroup1Item"))


def odd_lines():
    """Lines the driver refuses, and lines it skips."""
    return ["click Button0", "click Button%d" % (last_of("Button") + 1), "click CheckBox0",
            "click CheckBox%d" % (last_of("CheckBox") + 1), "click Edit1", "click",
            "click  Button1", "click Button1 x", "race %d" % race_count(), "race 07", "race -1",
            "race", "race x", "menu", "menu quit", "menu new x", "type", "restart 1", "jump",
            "CLICK Button1", "", "   ", "\t", "# megjegyzés", "#click Button1"]


def random_lines(seed, count):
    """A random game in the driver's protocol: mostly clicks, some races, menu commands, typing,
    restarts, and a few odd lines."""
    rng = random.Random(seed)
    buttons, boxes, races, odd = last_of("Button"), last_of("CheckBox"), race_count(), odd_lines()
    makers = [
        (30, lambda: "click Button%d" % rng.randint(1, buttons)),
        (36, lambda: "click CheckBox%d" % rng.randint(1, boxes)),
        (10, lambda: "race %d" % rng.randint(0, races - 1)),
        (2, lambda: "menu new"),
        (2, lambda: "menu save"),
        (2, lambda: "menu about"),
        (1, lambda: "menu exit"),
        (3, lambda: "type " + rng.choice(HEADING_TEXTS)),
        (1, lambda: "restart"),
        (4, lambda: rng.choice(odd)),
    ]
    weights = [weight for weight, _ in makers]
    return [rng.choices(makers, weights)[0][1]() for _ in range(count)]


def text_limit():
    """The bytes of a character text the core opens at most, as its refusal of a longer one
    says it."""
    with tempfile.NamedTemporaryFile("w", suffix=".duskarn.txt") as f:
        f.write("#" * (8 << 20))
        f.flush()
        run = subprocess.run([options.sheet], input=("open %s\n" % f.name).encode(),
                             capture_output=True, check=False)
    return int(re.search(r"legfeljebb (\d+) KB", run.stderr.decode()).group(1)) * 1024


def box_walk(sizes):
    """Every point of a box once, each one step along one axis from the one before."""
    if not sizes:
        return [()]
    inner = box_walk(sizes[1:])
    return [(v,) + p for v in range(sizes[0]) for p in (inner if v % 2 == 0 else inner[::-1])]


def long_way(most_bytes):
    """Choices whose character text keeps every one of them, as many as fit in the bytes: the text
    leaves out a way that comes back to a sheet it left, and this one never does. Every
    statistic goes down to its least, then the first four walk every point of a box, once for
    each of a run of tag sets that never repeats ({1}, {1, 2}, {2}, {2, 3}, …)."""
    lines = ["click Button%d" % (8 + stat) for stat in range(7) for _ in range(4)]
    walk = box_walk([10, 10, 10, 7])
    size = sum(len(line) + 1 for line in lines)
    for tag in itertools.count(1):
        steps = ["click CheckBox%d" % tag] + (["click CheckBox%d" % (tag - 1)] if tag > 1 else [])
        for here, there in zip(walk, walk[1:]):
            axis = next(i for i in range(len(here)) if here[i] != there[i])
            steps.append("click Button%d" % (axis + 1 + (0 if there[axis] > here[axis] else 7)))
        for line in steps:
            size += len(line) + 1
            if size > most_bytes:
                return lines
            lines.append(line)
        walk.reverse()


# Plays arguments[0], line by line; after each line, keeps what play() said and a digest of the
# dump (the dumps themselves are too much to hand back), and compares what the page shows with the
# dump. Returns them and the first line after which the page showed something else, with what it
# showed.
PLAY_LINES_JS = harness.SHEET_VIEW_JS + """
const done = arguments[arguments.length - 1];
function canonical(value) {
  if (Array.isArray(value)) return '[' + value.map(canonical).join(',') + ']';
  if (value !== null && typeof value === 'object')
    return '{' + Object.keys(value).sort()
                   .map((key) => JSON.stringify(key) + ':' + canonical(value[key])).join(',') + '}';
  return JSON.stringify(value);
}
const errors = [], digests = [];
let difference = null;
for (const line of arguments[0]) {
  errors.push(window.duskarnSheet.play(line));
  const dump = window.duskarnSheet.dump();
  digests.push(crypto.subtle.digest('SHA-1', new TextEncoder().encode(dump)));
  if (difference !== null) continue;
  const state = JSON.parse(dump);
  const seen = sheetView();
  if (canonical(seen) !== canonical({race: state.race, edits: state.edits,
                                     checkboxes: state.checkboxes, closed: state.closed}))
    difference = [errors.length - 1, seen];
}
const hex = (digest) => [...new Uint8Array(digest)]
  .map((byte) => byte.toString(16).padStart(2, '0')).join('');
Promise.all(digests).then((all) => done([errors, all.map(hex), difference]));
"""


# Closes every message box in turn, as the player does with OK, and returns what each showed.
CLOSE_MESSAGES_JS = """
const done = arguments[arguments.length - 1];
const dialog = document.getElementById('MessageBox');
const shown = [];
(function next() {
  if (!dialog.open) { done(shown); return; }
  shown.push([document.getElementById('MessageBoxCaption').textContent,
              document.getElementById('MessageBoxText').textContent]);
  // The page opens the next waiting box on 'close'; look once it has.
  dialog.addEventListener('close', () => setTimeout(next), {once: true});
  dialog.close();
})();
"""


def messages_in_order(dumps):
    """The message boxes the page still shows at the end, oldest first: those the program asked
    for since its last start, as the last dump lists them. A restart drops the boxes of the
    program it ends, as closing a window drops its boxes."""
    dumps = list(dumps)
    return [[m["caption"], m["text"]] for m in dumps[-1]["messages"]] if dumps else []


class AgreesWithDriver(PageTest):
    SEEDS = range(1, 17)
    LINES_PER_SEED = 300

    def test_random_games_through_play(self):
        # One page plays every game, each from a restart, as a long session would.
        self.driver.set_script_timeout(60)
        for seed in self.SEEDS:
            with self.subTest(seed=seed):
                self.driver.execute_async_script(CLOSE_MESSAGES_JS)  # left by a failed game
                lines = ["restart"] + random_lines(seed, self.LINES_PER_SEED)
                dumps, errors = harness.run_sheet(options.sheet, lines)
                page_errors, digests, difference = self.driver.execute_async_script(
                    PLAY_LINES_JS, lines)
                for i, line in enumerate(lines):
                    same_dump = digests[i] == hashlib.sha1(dumps[i + 1].encode()).hexdigest()
                    if page_errors[i] == errors[i] and same_dump:
                        continue
                    replay = "\n".join(lines[:i + 1])
                    self.assertEqual(page_errors[i], errors[i],
                                     "what line %d %r is told, in:\n%s" % (i, line, replay))
                    wrong = dump_differences(self.replayed_dump(lines[:i + 1]), dumps[i + 1])
                    self.fail("the dumps differ after line %d %r:\n  %s\nreplay:\n%s"
                              % (i, line, "\n  ".join(wrong), replay))
                if difference is not None:
                    i, seen = difference
                    wrong = differences(seen, harness.visible_state(json.loads(dumps[i + 1])))
                    self.fail("after line %d %r the page shows:\n  %s\nreplay:\n%s"
                              % (i, lines[i], "\n  ".join(wrong), "\n".join(lines[:i + 1])))
                self.assertEqual(self.driver.execute_async_script(CLOSE_MESSAGES_JS),
                                 messages_in_order(json.loads(d) for d in dumps[1:]),
                                 "the message boxes shown")

    def replayed_dump(self, lines):
        """The page's dump after the lines, played on a fresh page."""
        self.load()
        return self.driver.execute_script(
            "arguments[0].forEach((line) => duskarnSheet.play(line)); return duskarnSheet.dump()",
            lines)

    def test_random_game_by_mouse_and_keyboard(self):
        rng = random.Random(7)
        expected = self.expected()
        view = self.step_view()
        for step in range(200):
            if view["sheet"]["closed"]:
                action, line = "Újraindítás", "restart"
                self.mouse_click("#Restart")
            else:
                action, line = self.random_action(rng, view["boxes"])
            self.played.append(line)
            before, expected = expected, self.expected()
            view = self.step_view()
            what = "step %d (%s) of:\n%s\n" % (step, action, "\n".join(self.played))
            wrong = differences(view["sheet"], harness.visible_state(expected))
            self.assertFalse(wrong, "after %s the page shows:\n  %s" % (what, "\n  ".join(wrong)))
            message = new_message(before, expected)
            self.assertEqual(view["box"], message and [message["caption"], message["text"]],
                             "the message box after " + what)
            if message:
                self.mouse_click("#MessageBox button")

    def step_view(self):
        return self.driver.execute_script(harness.SHEET_VIEW_JS + STEP_VIEW_JS)

    def mouse_click(self, selector):
        harness.mouse_click(self.driver, selector)

    def random_action(self, rng, boxes):
        """Does one random thing a player can do on the open sheet; returns it and its command."""
        kind = rng.choices(["button", "box", "caption", "race", "menu", "type"],
                           [30, 30, 10, 10, 6, 3])[0]
        if kind == "button":
            n = rng.randint(1, 14)
            self.mouse_click("#Button%d" % n)
            return "Button%d" % n, "click Button%d" % n
        if kind in ("box", "caption"):
            # Disabled boxes too: clicking them must change nothing.
            box = rng.choice(boxes)
            target = "label:has(#%s)" % box if kind == "caption" else "#" + box
            self.mouse_click(target)
            return target, "click " + box
        if kind == "race":
            n = rng.randint(0, 6)
            self.mouse_click("label:has(#RadioGroup1Item%d)" % n)
            return "race %d" % n, "race %d" % n
        if kind == "menu":
            word = rng.choices(["new", "save", "about", "exit"], [3, 3, 3, 1])[0]
            if word != "about":
                self.mouse_click(".menu > button")
            self.mouse_click('[data-menu="%s"]' % word)
            return "menu " + word, "menu " + word
        text = rng.choice(["Jellemvonások", "ő ű", "x & y", "<b>"])
        heading = self.element("Edit93")
        heading.click()
        heading.send_keys(Keys.CONTROL, "a")
        heading.send_keys(text)
        return "typing " + text, "type " + text


# What the page shows, the open message box, and the boxes a player can see.
STEP_VIEW_JS = """
const dialog = document.getElementById('MessageBox');
return {sheet: sheetView(),
        box: dialog.open ? [document.getElementById('MessageBoxCaption').textContent,
                            document.getElementById('MessageBoxText').textContent] : null,
        boxes: [...document.querySelectorAll('input[type="checkbox"]')]
                 .filter((b) => getComputedStyle(b.parentElement).display !== 'none')
                 .map((b) => b.id)};
"""


def new_message(before, after):
    """The message box the step between two dumps asked for, or None."""
    shown = after["messages"][len(before["messages"]):]
    return shown[-1] if shown else None


# --- Keyboard -------------------------------------------------------------------------------------

class Keyboard(PageTest):
    def tab_stops(self, dump):
        """Where Tab must stop: the controls taking Tab in reading order, but hidden and disabled
        boxes, and the race group once, at its selected item."""
        stops = []
        for control in controls:
            box = dump["checkboxes"].get(control["id"])
            if not control["tab"] or (box and not (box["visible"] and box["enabled"])):
                continue
            if control["id"].startswith("RadioGroup1Item"):
                item = "RadioGroup1Item%d" % max(dump["race"], 0)
                if item not in stops:
                    stops.append(item)
                continue
            stops.append(control["id"])
        return stops

    def test_tab_goes_through_the_sheet_in_reading_order(self):
        # The starting sheet, and one with hidden trait boxes, disabled tag boxes and a trait.
        for script in ([], ["click CheckBox1", "click CheckBox2", "click CheckBox3",
                            "click CheckBox21", "race 4"]):
            with self.subTest(script=script):
                self.load()
                for line in script:
                    self.driver.execute_script("duskarnSheet.play(arguments[0])", line)
                # The race change offers to take it back; this test is about the sheet's stops.
                self.driver.execute_script(
                    "document.querySelector('.undo-notice .close')?.click()")
                expected = self.tab_stops(harness.dump_after(options.sheet, script))
                self.driver.execute_script("""
                    document.activeElement.blur();
                    window.tabStops = [];
                    document.addEventListener('focusin', (event) => tabStops.push(
                        event.target.id || (event.target.hasAttribute('aria-label')
                            ? 'menu ' + event.target.getAttribute('aria-label')
                            : event.target.closest('[id]').id)));""")
                # The menu bar's two entries, the page's commands in the order they stand, the
                # bar's name and its buttons that can act come first; after the sheet Tab leaves
                # the page (a stop the page does not see) and comes round again.
                top = ["menu File", "menu Névjegy"] + self.driver.execute_script(
                    "return [...document.querySelectorAll('.sharing button')].map((b) => b.id)")
                self.assertEqual(top[2], "Characters")
                top += ["BarName"]
                top += self.driver.execute_script(
                    "return ['Undo', 'Redo'].filter((id) => !document.getElementById(id).disabled)")
                self.press(Keys.TAB * (len(top) + len(expected)))
                # Where the last control's short text leaves changes out, "Részletek" under its
                # explanation is the page's last stop.
                more = self.driver.execute_script(
                    "return document.getElementById('ExplanationMore').checkVisibility()")
                self.press(Keys.TAB * (2 + more))
                stops = self.driver.execute_script("return tabStops")
                self.assertEqual(stops[:len(top)], top)
                self.assertEqual(stops[len(top):len(top) + len(expected)], expected)
                self.assertEqual(stops[len(top) + len(expected):],
                                 (["ExplanationMore"] if more else []) + ["menu File"])

    def test_space_and_enter_work_the_focused_control(self):
        # (focused control, key, the driver's command)
        cases = [
            ("CheckBox4", Keys.SPACE, "click CheckBox4"),
            ("CheckBox4", Keys.SPACE, "click CheckBox4"),
            ("CheckBox25", Keys.SPACE, "click CheckBox25"),
            ("Button3", Keys.SPACE, "click Button3"),
            ("Button10", Keys.ENTER, "click Button10"),
            ("Button4", Keys.ENTER, "click Button4"),
        ]
        for element_id, key, line in cases:
            with self.subTest(element_id=element_id, line=line):
                self.focus(element_id)
                self.press(key)
                self.played.append(line)
                self.assertShows(self.expected(), "%r on %s" % (key, element_id))

    def test_arrow_keys_choose_a_race(self):
        # From Ember on; the group goes round at either end.
        cases = [(Keys.ARROW_DOWN, 1), (Keys.ARROW_DOWN, 2), (Keys.ARROW_RIGHT, 3),
                 (Keys.ARROW_UP, 2), (Keys.ARROW_LEFT, 1), (Keys.ARROW_UP, 0), (Keys.ARROW_UP, 6),
                 (Keys.ARROW_DOWN, 0)]
        self.focus("RadioGroup1Item0")
        for key, race in cases:
            with self.subTest(race=race):
                self.press(key)
                self.played.append("race %d" % race)
                self.assertShows(self.expected(), "the arrow key to race %d" % race)
                self.assertEqual(self.driver.switch_to.active_element,
                                 self.element("RadioGroup1Item%d" % race))

    def test_alt_letters_and_the_menu_keys(self):
        def alt(letter):
            ActionChains(self.driver).key_down(Keys.ALT).send_keys(letter).key_up(Keys.ALT) \
                .perform()

        # (keys, the driver's commands for them)
        cases = [
            (lambda: alt("n"), ["menu about"]),
            (lambda: (alt("f"), self.press("m")), ["menu save"]),
            (lambda: (alt("f"), self.press(Keys.ARROW_DOWN, Keys.ENTER)), ["menu save"]),
            (lambda: (alt("f"), self.press(Keys.ARROW_UP, Keys.ARROW_DOWN, Keys.ESCAPE)), []),
            (lambda: (self.focus("Button1"), self.press(Keys.SPACE), alt("f"), self.press("ú")),
             ["click Button1", "menu new"]),
            (lambda: (alt("f"), self.press("k")), ["menu exit"]),
        ]
        for keys, lines in cases:
            with self.subTest(lines=lines):
                before = self.expected()
                keys()
                self.played += lines
                expected = self.expected()
                self.assertShows(expected, "the keys for %s" % lines)
                self.assertTrue(self.driver.execute_script(
                    "return document.querySelector('.drop-down').hidden"), "the menu stays open")
                if len(expected["messages"]) > len(before["messages"]):
                    self.assertMessageBox(expected["messages"][-1])
                    self.press(Keys.ENTER)  # OK has the focus
                self.assertMessageBox(None)


class AtTheTable(PageTest):
    def focused_name(self):
        """The accessible name of the element that has the focus, as the browser gives it."""
        found = self.driver.execute_cdp_cmd("Runtime.evaluate",
                                            {"expression": "document.activeElement"})
        nodes = self.driver.execute_cdp_cmd("Accessibility.getPartialAXTree", {
            "objectId": found["result"]["objectId"], "fetchRelatives": False})["nodes"]
        return nodes[0].get("name", {}).get("value", "")

    def test_the_panel_by_keyboard(self):
        # "Játék" opens on "−"; Tab goes through every control of the panel, each with its name;
        # notes typed in are one step, which Ctrl+Z takes back with the panel in step; Escape
        # closes it and the focus goes back to "Játék", and Ctrl+J opens it again.
        full = int(harness.dump_after(options.sheet, [])["edits"]["Edit40"])
        self.focus("Table")
        self.press(Keys.ENTER)
        WebDriverWait(self.driver, 5).until(lambda d: d.execute_script(
            "return document.getElementById('TablePanel')?.open"))
        self.assertEqual(self.focused_name(), "Életerő −1")
        self.press(Keys.ENTER)
        self.played.append("hp %d" % (full - 1))
        ActionChains(self.driver).key_down(Keys.CONTROL).key_down(Keys.SHIFT) \
            .send_keys(Keys.ARROW_UP).key_up(Keys.SHIFT).key_up(Keys.CONTROL).perform()
        self.played.append("hp %d" % full)
        names = [self.focused_name()]
        while len(names) < 30 and self.driver.execute_script(
                "return document.activeElement.closest('#TablePanel') !== null"):
            self.press(Keys.TAB)
            names.append(self.focused_name())
        self.assertEqual(names[:-1], [
            "Életerő −1", "Életerő +1", "Jelenlegi Életerő", "Tapasztalat", "Szint", "Pénz", "Név",
            "Mennyiség", "Megjegyzés", "Hozzáadás", "Jegyzetek", "Bezárás"])
        self.focus("TableNotes")
        self.press("első", Keys.ENTER, "második", Keys.TAB)
        self.played += ["note első", "note második"]
        dump = lambda: json.loads(self.driver.execute_script(  # noqa: E731
            "return duskarnSheet.dump()"))["play"]
        self.assertEqual(dump(), self.expected()["play"])
        self.assertEqual(self.axe("#TablePanel"), [])
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys("z").key_up(Keys.CONTROL) \
            .perform()
        self.played = self.played[:-2]
        self.assertEqual(dump(), self.expected()["play"])
        self.assertEqual(self.element("TableNotes").get_attribute("value"), "")
        self.assertEqual(self.element("TableLife").text, "%d / %d" % (full, full))
        self.press(Keys.ESCAPE)
        self.assertFalse(self.driver.execute_script(
            "return document.getElementById('TablePanel').open"))
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), "Table")
        # Its key opens it again; the end of the program, which takes no change, closes it.
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys("j").key_up(Keys.CONTROL) \
            .perform()
        WebDriverWait(self.driver, 5).until(lambda d: d.execute_script(
            "return document.getElementById('TablePanel').open"))
        self.driver.execute_script("duskarnSheet.play('menu exit')")
        self.assertFalse(self.driver.execute_script(
            "return document.getElementById('TablePanel').open"))


class KeyboardExplanations(PageTest):
    def shown(self):
        return self.driver.execute_script("""
            const panel = document.getElementById('Explanation');
            return panel.checkVisibility() ? panel.querySelector('p').textContent : null;""")

    def test_the_focused_control_explains_itself_under_the_window(self):
        # The starting sheet's explanations, what a click would change included.
        descriptions = {c["id"]: c["description"] for c in controls}
        descriptions.update(harness.explanations_after(options.page_tool, []))
        self.focus("Button2")
        for focused in ("Button9", "Edit10", "Edit17"):
            with self.subTest(focused=focused):
                self.press(Keys.TAB)
                self.assertEqual(self.shown(), descriptions[focused])
        below = self.driver.execute_script("""
            return document.getElementById('Explanation').getBoundingClientRect().top >=
                   document.getElementById('client').getBoundingClientRect().bottom;""")
        self.assertTrue(below, "the explanation covers the window")
        self.press(Keys.ESCAPE)
        self.assertIsNone(self.shown())
        # A mouse has the tooltips: its clicks open nothing.
        harness.mouse_click(self.driver, "#Button3")
        harness.mouse_click(self.driver, "#Edit20")
        self.assertIsNone(self.shown())


# --- Taking choices back and what a click would change ------------------------------------------

class TakeBackAndPreview(PageTest):
    def act(self, selector, line):
        harness.mouse_click(self.driver, selector)
        self.played.append(line)

    def keys(self, line, *keys):
        self.focus("CheckBox1")
        chain = ActionChains(self.driver)
        for key in keys[:-1]:
            chain.key_down(key)
        chain.send_keys(keys[-1])
        for key in reversed(keys[:-1]):
            chain.key_up(key)
        chain.perform()
        self.played.append(line)

    def notice(self):
        return self.driver.execute_script("""
            const n = document.querySelector('.undo-notice');
            return n && n.checkVisibility() ? n.textContent : null;""")

    def test_keys_take_choices_back_and_play_them_again(self):
        self.act("#CheckBox21", "click CheckBox21")
        self.act("#CheckBox13", "click CheckBox13")
        self.act("#Button2", "click Button2")
        self.act("label:has(#RadioGroup1Item3)", "race 3")
        for line, keys in (("undo", (Keys.CONTROL, "z")), ("undo", (Keys.CONTROL, "z")),
                           ("redo", (Keys.CONTROL, "y")),
                           ("redo", (Keys.CONTROL, Keys.SHIFT, "z")),
                           ("redo", (Keys.CONTROL, "y"))):
            self.keys(line, *keys)
            self.assertShows(self.expected(), " ".join(self.played))

    def test_a_notice_takes_back_a_race_change_that_cleared_choices(self):
        self.act("#CheckBox21", "click CheckBox21")
        self.act("#CheckBox2", "click CheckBox2")
        self.assertIsNone(self.notice())
        self.act("label:has(#RadioGroup1Item1)", "race 1")
        self.assertIn("Visszavonás", self.notice())
        # Reachable by keyboard: it is a button, and the notice covers no control of the sheet.
        covered = self.driver.execute_script("""
            const n = document.querySelector('.undo-notice').getBoundingClientRect();
            return [...document.querySelectorAll('#client input, #client button')].some((c) => {
                const r = c.getBoundingClientRect();
                return r.width > 0 && r.left < n.right && n.left < r.right &&
                       r.top < n.bottom && n.top < r.bottom; });""")
        self.assertFalse(covered, "the notice covers a control")
        button = self.driver.find_element(By.CSS_SELECTOR, ".undo-notice button:not(.close)")
        button.click()
        self.played.append("undo")
        self.assertShows(self.expected(), "the notice's Visszavonás")
        self.assertIsNone(self.notice())
        self.act("[data-menu=about]", "menu about")  # no notice for a message box
        self.driver.find_element(By.CSS_SELECTOR, "#MessageBox button").click()
        self.assertIsNone(self.notice())

    def test_explanations_say_what_a_click_would_change_now(self):
        for line in ("race 4", "click Button6", "click CheckBox42"):
            self.driver.execute_script("duskarnSheet.play(arguments[0])", line)
            self.played.append(line)
        want = harness.explanations_after(options.page_tool, self.played)
        self.assertIn("Most: ", want["Button1"])
        # The explanation a keyboard player reads, and the tooltip a mouse player rests on.
        self.focus("Button2")
        self.press(Keys.TAB)  # to Button9, the "-" of Érzékelés
        shown = self.driver.execute_script(
            "return document.getElementById('ExplanationText').textContent")
        self.assertIn(want["Button9"], shown.replace("\n", " "))
        self.driver.execute_script("""
            document.getElementById('Button1').dispatchEvent(
                new MouseEvent('mouseover', {bubbles: true}));""")
        self.assertEqual(self.element("Button1").get_attribute("title"), want["Button1"])
        # What a screen reader reads of every acting control, refreshed after the events.
        self.after_idle_refresh()
        descriptions = {}
        AccessibleNames.accessibility_tree(self, descriptions)
        for control in controls:
            element_id = control["id"]
            if element_id.startswith(("Button", "CheckBox", "RadioGroup1Item")) and \
                    self.element(element_id).is_displayed():
                with self.subTest(element_id):
                    self.assertEqual(descriptions.get(element_id), want[element_id])


# --- What assistive technology reads -----------------------------------------------------------

ROLES = {"Edit": "textbox", "CheckBox": "checkbox", "Button": "button",
         "RadioGroup1Item": "radio"}


class AccessibleNames(PageTest):
    def accessibility_tree(self, descriptions=None):
        """The browser's accessibility tree as {element id: (role, name)}; the descriptions go
        into `descriptions` as {element id: description} when it is given."""
        ids = {}

        def walk(node):
            attributes = node.get("attributes", [])
            if "id" in attributes[::2]:
                ids[node["backendNodeId"]] = attributes[attributes[::2].index("id") * 2 + 1]
            for child in node.get("children", []):
                walk(child)

        walk(self.driver.execute_cdp_cmd("DOM.getDocument", {"depth": -1})["root"])
        tree = {}
        for node in self.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]:
            element_id = ids.get(node.get("backendDOMNodeId"))
            if element_id and not node.get("ignored"):
                tree[element_id] = (node.get("role", {}).get("value"),
                                    node.get("name", {}).get("value"))
                if descriptions is not None:
                    descriptions[element_id] = node.get("description", {}).get("value", "")
        return tree

    def test_every_control_has_its_name(self):
        # Hidden boxes show up later in a game: unhide them, so that they are read too.
        self.driver.execute_script(
            "document.querySelectorAll('label.box[hidden]').forEach((l) => l.hidden = false)")
        # What a click would change is worked out once the page is idle.
        self.after_idle_refresh()
        live = harness.explanations_after(options.page_tool, [])
        descriptions = {}
        tree = self.accessibility_tree(descriptions)
        for control in controls:
            with self.subTest(control["id"]):
                role = ROLES[control["id"].rstrip("0123456789")]
                self.assertEqual(tree.get(control["id"]), (role, control["name"]))
                # The explanation the window shows as the control's tooltip describes it here.
                self.assertEqual(descriptions.get(control["id"]), live[control["id"]])

    def test_descriptions_say_what_a_click_would_change_before_any_script(self):
        # A screen reader's browse mode reads the page as it arrives: the starting sheet's
        # descriptions are in the document itself.
        live = harness.explanations_after(options.page_tool, [])
        self.driver.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": True})
        try:
            self.driver.get(page_url)
            descriptions = {}
            self.accessibility_tree(descriptions)
        finally:
            self.driver.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": False})
            self.load()
        for control in controls:
            element_id = control["id"]
            if element_id.startswith(("Button", "CheckBox", "RadioGroup1Item")) and \
                    element_id in descriptions:
                with self.subTest(element_id):
                    self.assertIn("Most: ", descriptions[element_id])
                    self.assertEqual(descriptions[element_id], live[element_id])

    def test_message_box_and_end_are_named(self):
        self.driver.execute_script("duskarnSheet.play('menu save')")
        self.assertEqual(self.accessibility_tree().get("MessageBox"),
                         ("dialog", "Karakter mentése"))
        self.driver.find_element(By.CSS_SELECTOR, "#MessageBox button").click()
        self.driver.execute_script("duskarnSheet.play('menu exit')")
        self.assertEqual(self.accessibility_tree().get("Restart"), ("button", "Újraindítás"))


# --- Positions --------------------------------------------------------------------------------

class Layout(PageTest):
    def test_every_control_stands_where_the_layout_table_puts_it(self):
        self.driver.execute_script(
            "document.querySelectorAll('label.box[hidden]').forEach((l) => l.hidden = false)")
        boxes = self.driver.execute_script("""
            const client = document.getElementById('client').getBoundingClientRect();
            const boxes = {};
            for (const id of arguments[0]) {
              let element = document.getElementById(id);
              // A box is its label, box and caption; the race items are their group.
              if (id.startsWith('CheckBox')) element = element.parentElement;
              if (id.startsWith('RadioGroup1Item'))
                element = document.getElementById('RadioGroup1');
              const r = element.getBoundingClientRect();
              boxes[id] = [r.left - client.left, r.top - client.top, r.width, r.height];
            }
            return boxes;""", [control["id"] for control in controls])
        self.assertEqual(self.driver.execute_script("return devicePixelRatio"), 1)
        for control in controls:
            with self.subTest(control["id"]):
                self.assertEqual([round(v, 2) for v in boxes[control["id"]]], control["rect"])

    def test_a_narrow_window_shows_the_whole_sheet_smaller(self):
        try:
            for width in (480, 700):
                with self.subTest(width=width):
                    self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                        "width": width, "height": 600, "deviceScaleFactor": 1, "mobile": False})
                    self.driver.set_script_timeout(10)
                    self.driver.execute_async_script(  # the page fits itself on 'resize'
                        "requestAnimationFrame(() => setTimeout(arguments[0]))")
                    scroll_width, right = self.driver.execute_script("""
                        return [document.documentElement.scrollWidth,
                                document.getElementById('Form1').getBoundingClientRect().right];""")
                    self.assertLessEqual(scroll_width, width)
                    self.assertLessEqual(right, width)
                    # Smaller, and the mouse still hits what it points at.
                    harness.mouse_click(self.driver, "#Button2")
                    self.played.append("click Button2")
                    self.assertShows(self.expected(), "'+' in a window %d pixels wide" % width)
        finally:
            self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


# --- On a phone -----------------------------------------------------------------------------------

# The phones the page is tried on, in CSS pixels, and the narrowest screen it must fit.
PHONES = [(390, 844), (360, 640)]
NARROWEST = 320
FINGER = 44  # the smallest target a finger hits reliably, and the page's targets on a touch screen
SMALLEST_TEXT = 16  # on a phone

# Every control a finger acts on, visible, with the size of its target: a button or the heading
# field itself, a box or race item its whole row.
TARGETS_JS = """
const targets = [];
for (const e of document.querySelectorAll('button, #Edit93, #BarName')) {
  if (e.checkVisibility()) targets.push([e.id || e.getAttribute('aria-label'), e]);
}
for (const box of document.querySelectorAll('input[type="checkbox"], input[type="radio"]')) {
  if (box.closest('label').checkVisibility()) targets.push([box.id, box.closest('.row')]);
}
return targets.map(([name, e]) => [name, e.getBoundingClientRect().width,
                                   e.getBoundingClientRect().height]);
"""

# Where a finger lands on a box's row, left, middle and right of the row's explanation button,
# it must hit the box's label: the caption and value fields of a skill row, the caption of a trait
# or race. Returns the misses.
ROW_HITS_JS = """
const misses = [];
for (const box of document.querySelectorAll('input[type="checkbox"], input[type="radio"]')) {
  const label = box.closest('label'), row = label.closest('.row');
  if (!label.checkVisibility()) continue;
  row.scrollIntoView({block: 'center'});
  const r = row.getBoundingClientRect(), end = row.querySelector('.info').getBoundingClientRect();
  for (const x of [r.left + 4, (r.left + end.left) / 2, end.left - 4]) {
    const hit = document.elementFromPoint(x, r.top + r.height / 2);
    if (hit !== label && hit !== box) misses.push([box.id, Math.round(x - r.left), hit && hit.id]);
  }
}
return misses;
"""

# Every element that shows text, with its size.
TEXT_SIZES_JS = """
const sizes = [];
for (const e of document.querySelectorAll('body *')) {
  if (!e.checkVisibility() || e.matches('script, style')) continue;
  const text = e.matches('input[type="text"]') ? e.value
    : [...e.childNodes].filter((n) => n.nodeType === Node.TEXT_NODE)
        .map((n) => n.textContent).join('').trim();
  if (text) sizes.push([e.id || e.className || e.tagName, parseFloat(getComputedStyle(e).fontSize)]);
}
return sizes;
"""


class OnPhone(PageTest):
    """The page on emulated phones: touch screens at a device pixel ratio of 3."""

    def setUp(self):
        self.driver = browser
        self.played = []

    def tearDown(self):
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
        self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        super().tearDown()

    def phone(self, width, height):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 3, "mobile": True})
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                    {"enabled": True, "maxTouchPoints": 5})
        self.load()

    def tap(self, selector, at=0.5):
        """Touches the element the selector finds and lifts the finger, as a player taps: `at`
        of the way across it, in the middle of its height. Waits until the page has handled it."""
        x, y = self.driver.execute_script("""
            const e = document.querySelector(arguments[0]);
            e.scrollIntoView({block: 'center'});
            const r = e.getBoundingClientRect();
            return [r.left + r.width * arguments[1], r.top + r.height / 2];""", selector, at)
        point = {"x": x, "y": y, "radiusX": 4, "radiusY": 4}
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                                    {"type": "touchStart", "touchPoints": [point]})
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                                    {"type": "touchEnd", "touchPoints": []})
        self.driver.set_script_timeout(10)
        self.driver.execute_async_script(  # the click a tap makes comes a moment later
            "setTimeout(() => requestAnimationFrame(() => arguments[0]()), 50)")

    def test_targets_fit_a_finger_and_text_reads(self):
        for width, height in PHONES:
            with self.subTest(width=width):
                self.phone(width, height)
                # The menu open and an explanation shown, so that their buttons are counted too.
                self.tap(".menu > button")
                self.tap("label:has(#CheckBox21) + .info")
                small = [(name, w, h) for name, w, h in self.driver.execute_script(TARGETS_JS)
                         if w < FINGER or h < FINGER]
                self.assertEqual(small, [])
                self.assertEqual(self.driver.execute_script(ROW_HITS_JS), [])
                small = [(name, size) for name, size in self.driver.execute_script(TEXT_SIZES_JS)
                         if size < SMALLEST_TEXT]
                self.assertEqual(small, [])
                # "+" and "-" stand apart: a finger that misses one does not hit the other.
                plus, minus = (self.element(b).rect for b in ("Button1", "Button8"))
                self.assertGreaterEqual(minus["x"] - plus["x"] - plus["width"], 8)

    def test_the_sheet_fits_the_width_and_every_text_its_field(self):
        for width, height in PHONES + [(NARROWEST, 568)]:
            with self.subTest(width=width):
                self.phone(width, height)
                overflow, clipped = self.driver.execute_script("""
                    return [document.documentElement.scrollWidth,
                            [...document.querySelectorAll('input[type="text"]')]
                              .filter((e) => e.checkVisibility() && e.scrollWidth > e.clientWidth)
                              .map((e) => e.id)];""")
                self.assertLessEqual(overflow, width)
                self.assertEqual(clipped, [])

    def test_a_game_by_touch(self):
        self.phone(*PHONES[0])
        row_of = lambda box: "label:has(#%s)" % box  # noqa: E731
        # (what the player taps, where: a selector and how far across, the driver's commands)
        steps = [
            ("'+' on Strength", "#Button1", 0.5, ["click Button1"]),
            ("'+' on Perception", "#Button2", 0.5, ["click Button2"]),
            ("'-' on Luck", "#Button14", 0.5, ["click Button14"]),
            ("a skill tagged by its caption", "#Edit56", 0.5, ["click CheckBox2"]),
            ("a skill tagged by its value", "#Edit83", 0.5, ["click CheckBox10"]),
            ("a trait by its caption", row_of("CheckBox21"), 0.8, ["click CheckBox21"]),
            ("a tag released by its box", "#CheckBox10", 0.5, ["click CheckBox10"]),
            ("an explanation, which changes nothing", row_of("CheckBox35") + " + .info", 0.5, []),
            ("the race Halálkarom", row_of("RadioGroup1Item4"), 0.7, ["race 4"]),
            ("'+' on Agility", "#Button6", 0.5, ["click Button6"]),
            ("the menu opened", ".menu > button", 0.5, []),
            ("Új karakter", '[data-menu="new"]', 0.5, ["menu new"]),
            ("Névjegy", '[data-menu="about"]', 0.5, ["menu about"]),
        ]
        for what, selector, at, lines in steps:
            with self.subTest(what):
                self.tap(selector, at)
                self.played += lines
                expected = self.expected()
                self.assertShows(expected, what)
                self.assertEqual(self.driver.execute_script("return JSON.parse(duskarnSheet.dump())"),
                                 expected)
        self.assertMessageBox(self.expected()["messages"][-1])
        self.tap("#MessageBox button")
        self.assertMessageBox(None)

    def in_view(self, selector):
        """The element is shown and wholly inside the phone's screen."""
        return self.driver.execute_script("""
            const e = document.querySelector(arguments[0]);
            if (!e || !e.checkVisibility()) return false;
            const r = e.getBoundingClientRect();
            return r.top >= 0 && r.bottom <= innerHeight && r.left >= 0 && r.right <= innerWidth;""",
            selector)

    def test_the_way_back_stays_in_view(self):
        self.phone(*PHONES[0])
        built = ["click Button1", "click Button2", "click CheckBox3", "click CheckBox35"]
        for selector, line in (("#Button1", built[0]), ("#Button2", built[1]),
                               ("label:has(#CheckBox3)", built[2]),
                               ("label:has(#CheckBox35)", built[3])):
            self.tap(selector)
            self.played.append(line)
        # Releasing the trait at the bottom of the page resets the rest: the notice is in view.
        self.tap("label:has(#CheckBox35)")
        self.played.append("click CheckBox35")
        self.assertTrue(self.in_view(".undo-notice"), "the notice is out of view")
        self.assertIn("Áldott", self.element("Notices").text)
        self.assertTrue(self.in_view(".undo-notice button:not(.close)"))
        self.tap(".undo-notice button:not(.close)")
        self.played.append("undo")
        self.assertShows(self.expected(), "the notice's Visszavonás")
        # A race change, then the old race tapped again: the bar still takes both back.
        for race in (3, 0):
            self.tap("label:has(#RadioGroup1Item%d)" % race)
            self.played.append("race %d" % race)
        for _ in range(2):
            self.assertTrue(self.in_view("#Undo"), "Visszavonás is out of view")
            self.tap("#Undo")
            self.played.append("undo")
        self.assertShows(harness.dump_after(options.sheet, built), "two taps on Visszavonás")
        self.assertIn("1/3 megjelölés · 1/2 jellemvonás", self.element("BarCounts").text)

    def test_a_hit_and_an_item_by_touch_outlive_a_reload_and_go_with_the_link(self):
        # At the table, on a phone: "Játék" from the bar, five taps on "−" and an item typed in,
        # each one step, the panel in step with the core through the bar's way back; a refused
        # number says why and changes nothing. A reload keeps it all, and so does the link.
        self.phone(*PHONES[0])
        self.tap("#Table")
        WebDriverWait(self.driver, 5).until(lambda d: d.execute_script(
            "return document.getElementById('TablePanel')?.open"))
        self.assertTrue(self.in_view("#Undo"), "the panel hides the way back")
        full = int(harness.dump_after(options.sheet, [])["edits"]["Edit40"])
        self.assertEqual(self.element("TableLife").text, "%d / %d" % (full, full))
        for hit in range(1, 6):
            self.tap("#TablePanel .table-step")
            self.played.append("hp %d" % (full - hit))
        self.assertEqual(self.element("TableLife").text, "%d / %d" % (full - 5, full))
        # The name, and the note two fields on, as a phone's keyboard goes to the next field.
        self.tap("#ItemName")
        ActionChains(self.driver).send_keys("Kötél", Keys.TAB, Keys.TAB, "10 m, <b>csomós</b>") \
            .perform()
        self.tap(".table-item-form [type=submit]")
        self.played.append("item Kötél | 1 | 10 m, <b>csomós</b>")
        table = lambda driver=self.driver: json.loads(driver.execute_script(  # noqa: E731
            "return duskarnSheet.dump()"))["play"]
        played = self.expected()["play"]
        self.assertEqual(table(), played)
        shown = lambda: self.driver.execute_script(  # noqa: E731
            "return [...document.querySelectorAll('#TableItems li')].map((li) => li.textContent)"
            " .concat(document.getElementById('TableLife').textContent)")
        with_item = shown()
        self.assertIn("10 m, <b>csomós</b>", with_item[0])
        self.assertEqual(self.axe("#TablePanel"), [])
        small = [(name, w, h) for name, w, h in self.driver.execute_script(TARGETS_JS)
                 if w < FINGER or h < FINGER]
        self.assertEqual(small, [])
        # The bar's way back takes the item back and plays it again: the panel follows.
        self.tap("#Undo")
        self.assertEqual(shown(), ["Még nincs.", "%d / %d" % (full - 5, full)])
        self.tap("#Redo")
        self.assertEqual(shown(), with_item)
        # A level under 1: the core's reason, in the driver's words, and nothing changes.
        self.tap("#TableLevel")
        ActionChains(self.driver).send_keys(Keys.BACKSPACE, "0", Keys.ENTER).perform()
        refused = harness.run_sheet(options.sheet, ["level 0"])[1][0]
        self.assertEqual(self.element("TableRefusal").text,
                         "Nem változott: %s." % refused.split("refused: ", 1)[1])
        self.assertEqual(self.element("TableLevel").get_attribute("value"), "1")
        self.assertEqual(table(), played)
        link = self.driver.execute_script("return duskarnSheet.link()")
        self.after_idle_refresh()
        self.driver.refresh()
        self.assertTrue(harness.wait_until_ready(self.driver))
        self.assertEqual(table(), played)
        other = harness.open_browser()  # a profile of its own: nothing shared but the link
        try:
            other.get(link)
            self.assertTrue(harness.wait_until_ready(other))
            self.assertEqual(table(other), played)
        finally:
            other.quit()

    def test_a_control_that_would_change_nothing_says_why(self):
        self.phone(*PHONES[0])
        for _ in range(5):
            self.tap("#Button2")
            self.played.append("click Button2")
        self.assertEqual(self.element("Button3").get_attribute("aria-disabled"), "true")
        self.assertIsNone(self.element("Button8").get_attribute("aria-disabled"))
        self.tap("#Button3")
        self.assertIn("nincs elosztható karakterpont", self.element("Notices").text)
        self.assertShows(self.expected(), "a tap on a '+' with no points left")
        # Three tags hide the other tag boxes, but not the explanations of their skills.
        for box in (1, 2, 3):
            self.tap("#CheckBox%d" % box)
        self.assertFalse(self.element("CheckBox4").is_displayed())
        self.assertTrue(self.driver.find_element(
            By.CSS_SELECTOR, ".row:has(#CheckBox4) > .info").is_displayed())

    def test_every_change_is_one_step_away(self):
        # A race change from a character with a trait, a tag and a point spent changes more than
        # a tooltip says: "Részletek" under the race's explanation lists every change.
        self.phone(*PHONES[0])
        lines = ["race 2", "click CheckBox35", "click CheckBox1", "click Button3"]
        for line in lines:
            self.driver.execute_script("duskarnSheet.play(arguments[0])", line)
        short = harness.explanations_after(options.page_tool, lines)["RadioGroup1Item0"]
        complete = harness.explanations_after(options.page_tool, lines, True)["RadioGroup1Item0"]
        self.assertNotEqual(short, complete)
        self.assertLessEqual(len(short[short.index("Most: "):].split()), 40, short)
        self.tap("label:has(#RadioGroup1Item0) + .info")
        shown, more_shown = self.driver.execute_script("""
            return [document.getElementById('ExplanationText').textContent,
                    document.getElementById('ExplanationMore').checkVisibility()];""")
        self.assertIn(short, shown)
        self.assertTrue(more_shown, "no Részletek under a shortened explanation")
        self.tap("#ExplanationMore summary")
        listed = self.driver.execute_script(
            "const p = document.getElementById('ExplanationComplete');"
            "return p.checkVisibility() ? p.textContent : null")
        self.assertEqual(listed, "Ember: " + complete[complete.index("Most: "):])

    def test_explanations_by_touch(self):
        self.phone(*PHONES[0])
        # The starting sheet's explanations, what a click would change included.
        descriptions = {c["id"]: c["description"] for c in controls}
        descriptions.update(harness.explanations_after(options.page_tool, []))
        descriptions["RadioGroup1"] = self.element("RadioGroup1").get_attribute("title")
        # (the row's button, the controls whose explanations it shows, in order)
        cases = [
            ("label:has(#CheckBox21) + .info", ["CheckBox21"]),
            ("#RadioGroup1 legend .info", ["RadioGroup1"]),
            ("#Panel1 .row:has(#Button1) > .info", ["Edit1", "Edit8", "Button1", "Button8"]),
            ("#Panel3 .row:has(#CheckBox4) > .info", ["CheckBox4", "Edit58"]),
            ("label:has(#RadioGroup1Item5) + .info", ["RadioGroup1Item5"]),
        ]
        start = self.driver.execute_script("return duskarnSheet.dump()")
        for selector, explained in cases:
            with self.subTest(explained[0]):
                self.tap(selector)
                shown, expanded, right_under = self.driver.execute_script("""
                    const button = document.querySelector(arguments[0]);
                    const panel = document.getElementById('Explanation');
                    const row = button.parentElement.getBoundingClientRect();
                    return [panel.checkVisibility() ? panel.querySelector('p').innerText : null,
                            button.getAttribute('aria-expanded'),
                            Math.abs(panel.getBoundingClientRect().top - row.bottom) < 8];""",
                    selector)
                # Every sentence of the controls' explanations, each once.
                sentences = re.split(r"(?<=[.!?])\s+", shown.replace("\n", " "))
                self.assertEqual(len(sentences), len(set(sentences)), shown)
                self.assertEqual(set(sentences), {sentence for c in explained for sentence
                                                  in re.split(r"(?<=[.!?])\s+", descriptions[c])})
                self.assertEqual(expanded, "true")
                self.assertTrue(right_under, "the explanation is not under its row")
        # The same button again closes it; nothing of this has touched the sheet.
        self.tap(cases[-1][0])
        self.assertFalse(self.element("Explanation").is_displayed())
        self.assertEqual(self.driver.execute_script("return duskarnSheet.dump()"), start)

    def test_no_layout_shift_after_load(self):
        for width, height in PHONES:
            with self.subTest(width=width):
                self.phone(width, height)
                self.driver.set_script_timeout(10)
                shifts = self.driver.execute_async_script("""
                    const done = arguments[0];
                    document.fonts.ready.then(() => setTimeout(() => {
                      new PerformanceObserver((list) => done(list.getEntries().map(
                        (e) => [e.value, e.sources.map((s) => s.node && (s.node.id || s.node.className))])))
                        .observe({type: 'layout-shift', buffered: true});
                      setTimeout(() => done([]), 500);
                    }, 500));""")
                self.assertEqual(shifts, [])


# --- A sheet that lives as long as the tab ------------------------------------------------------

# Every text the notices show from now on, in window.told.
OBSERVE_NOTICES_JS = """
window.told = [];
const notices = document.getElementById('Notices');
new MutationObserver(() => told.push(notices.textContent))
  .observe(notices, {childList: true, subtree: true});
"""


class KeptInTheBrowser(PageTest):
    GAME = ["click Button1", "click Button1", "click CheckBox3", "click CheckBox22", "menu save",
            "click Button9", "race 2", "click CheckBox25", "menu about"]

    def dump(self, driver=None):
        return json.loads((driver or self.driver).execute_script("return duskarnSheet.dump()"))

    def play_all(self, lines, driver=None):
        driver = driver or self.driver
        for line in lines:
            driver.execute_script("duskarnSheet.play(arguments[0])", line)
            self.played.append(line)
            if harness.message_box(driver):
                harness.mouse_click(driver, "#MessageBox button")

    def kept(self, driver=None):
        return (driver or self.driver).execute_script("return duskarnSheet.kept()")

    def kept_choices(self, driver=None):
        """The kept characters' texts without their identities, newest first."""
        return [choices(k["character"]) for k in self.kept(driver)]

    def entries(self):
        """The storage's character entries and deleted characters, as stored once the page has
        kept what it was keeping."""
        return self.driver.execute_script("""
            duskarnSheet.kept();
            return Object.fromEntries(Object.keys(localStorage)
              .filter((k) => /^duskarn-(character|deleted):/.test(k))
              .map((k) => [k, localStorage.getItem(k)]));""")

    def deleted_count(self):
        return len([k for k in self.entries() if k.startswith("duskarn-deleted:")])

    def character(self):
        return self.driver.execute_script("return duskarnSheet.character()")

    def notice(self):
        return self.driver.execute_script(
            "return document.querySelector('#Notices')?.textContent ?? ''")

    def test_a_character_outlives_reloads_tabs_the_end_and_the_browser(self):
        self.play_all(self.GAME)
        # The name typed key by key is one choice, and one step back.
        heading = self.element("Edit93")
        heading.click()
        heading.send_keys(Keys.CONTROL, "a")
        heading.send_keys("Kovács Ödön")
        name = "Kovács Ödön"
        self.played += ["type " + name[:i] for i in range(1, len(name) + 1)]
        expected = self.expected()
        text = harness.character_after(options.sheet, self.played)
        self.assertEqual(self.dump(), expected)
        [kept] = self.kept()
        self.assertEqual((choices(kept["character"]), kept["name"], kept["race"]),
                         (choices(text), name, 2))
        # The same character wherever it is brought back: kept under the identity it had.
        text = kept["character"]
        self.assertEqual(kept["id"], identity(text))
        # Brought back without the message boxes of the past.
        expected["messages"] = []
        first = self.driver.current_window_handle

        def new_tab():
            self.driver.switch_to.new_window("tab")
            self.driver.get(page_url)

        for what, reopen in (("reloaded", self.driver.refresh),
                             ("restored", lambda: (self.driver.get("about:blank"),
                                                   self.driver.get(page_url))),
                             ("opened in a new tab", new_tab)):
            with self.subTest(what):
                reopen()
                self.assertTrue(harness.wait_until_ready(self.driver))
                self.assertEqual(self.dump(), expected)
                self.assertShows(expected, "the page " + what)
                self.assertMessageBox(None)
                self.assertEqual([k["character"] for k in self.kept()], [text])
        self.driver.close()
        self.driver.switch_to.window(first)
        # "Kilépés": the end says the character is kept; a reload and "Újraindítás" bring it back.
        self.driver.execute_script("duskarnSheet.play('menu exit')")
        self.assertIn("megmaradt", self.element("Ended").text)
        self.driver.refresh()
        self.assertTrue(harness.wait_until_ready(self.driver))
        self.assertEqual(self.dump(), expected)
        self.driver.execute_script("duskarnSheet.play('menu exit')")
        self.element("Restart").click()
        self.assertEqual(self.dump(), expected)

    def test_the_bar_keeps_room_for_the_name_and_the_race(self):
        # On the desktop, with the longest race and every command of the line in use, the name
        # keeps its least width and nothing runs into the race: the counts give way first.
        self.play_all(["race 2", "click CheckBox1"])
        name, race, counts = self.driver.execute_script("""
            return ['BarName', 'BarRace', 'BarCounts'].map((id) => {
              const r = document.getElementById(id).getBoundingClientRect();
              return [r.left, r.right];
            });""")
        self.assertGreaterEqual(name[1] - name[0], 60)
        self.assertLessEqual(name[1], race[0])
        self.assertLessEqual(race[1], counts[0])

    def test_every_command_has_its_button_and_its_handler(self):
        # Every command of the commands' table that the page shows, on the bar and in
        # "Karaktereim", has its button with the table's word and tooltip, and a click on it is
        # handled: a row without its button or its handler fails here by its word. Undo and
        # redo stand on the bar beside them.
        self.element("Characters").click()
        WebDriverWait(self.driver, 5).until(lambda d: d.execute_script(
            "return document.getElementById('CharacterList')?.open"))
        unhandled = []
        for command in commands + [{"id": "Undo"}, {"id": "Redo"}]:
            name = command.get("word", command["id"])
            found = self.driver.execute_cdp_cmd("Runtime.evaluate", {
                "expression": "document.getElementById(%s)" % json.dumps(command["id"])})
            self.assertIn("objectId", found["result"], "%s: no button on the page" % name)
            if "tip" in command:
                title, text = self.driver.execute_script(
                    "const b = document.getElementById(arguments[0]);"
                    "return [b.title, b.textContent]", command["id"])
                self.assertTrue(text.startswith(command["word"]), "%s: says %r" % (name, text))
                if command["bar"]:
                    self.assertEqual(title, command["tip"], name)
            listeners = self.driver.execute_cdp_cmd("DOMDebugger.getEventListeners", {
                "objectId": found["result"]["objectId"]})["listeners"]
            if not any(listener["type"] == "click" for listener in listeners):
                unhandled.append(name)
        self.assertEqual(unhandled, [], "commands whose button no script handles")

    def test_a_random_character_is_one_step_kept_beside_the_last(self):
        self.play_all(["race 3", "click Button2"])
        before = self.dump()
        self.element("RandomCharacter").click()
        random = self.dump()
        self.assertNotEqual(random, before)
        status = json.loads(self.driver.execute_script(
            "return JSON.stringify({counts: document.getElementById('BarCounts').textContent})"))
        # Complete: every point spent, every tag and both traits used.
        self.assertEqual(random["edits"]["Edit23"], "0")
        self.assertRegex(status["counts"], r"^0 karakterpont · (\d)/\1 megjelölés · 2/2 ")
        self.assertTrue(self.notice().startswith("Véletlen karakter"), self.notice())
        # Its text rebuilds it, and it is kept as a character of its own.
        text = self.driver.execute_script("return duskarnSheet.character()")
        self.assertEqual(harness.dump_after(options.sheet, text.splitlines()[1:]),
                         {**random, "messages": []})
        self.assertEqual(len(self.kept()), 2)
        self.driver.execute_script("duskarnSheet.play('undo')")
        self.assertEqual(self.dump(), before)
        # Taken back, the roll leaves no entry behind; played again, it is kept again.
        self.assertEqual(len(self.kept()), 1)
        self.driver.execute_script("duskarnSheet.play('redo')")
        self.assertIn(text, [k["character"] for k in self.kept()])
        self.assertEqual(len(self.kept()), 2)
        # The tab's title carries the name.
        self.play_all(["type Kovács Ödön"])
        self.assertEqual(self.driver.title, "\u2068Kovács Ödön\u2069 – " + PROGRAM_CAPTION)

    def test_a_party_is_set_side_by_side_printed_and_copied_from_the_list(self):
        games = [["race 4", "click CheckBox5", "type Kovács Ödön"], ["random 7"],
                 ["race 2", "click Button1"]]
        for i, game in enumerate(games):
            if i:
                self.play_all(["restart"])
            self.play_all(game)
        texts = [k["character"] for k in self.kept()]
        self.assertEqual(len(texts), 3)
        dumps = [harness.dump_after(options.sheet, t.splitlines()[1:]) for t in texts]
        self.open_list()
        self.driver.execute_script("""
            for (const tick of document.querySelectorAll('#CharacterItems .tick')) tick.click();
            document.getElementById('Compare').click();""")
        WebDriverWait(self.driver, 10).until(lambda d: d.execute_script(
            "return document.getElementById('Comparison') !== null"))
        rows = {r[0]: r[1:] for r in self.driver.execute_script("""
            return [...document.querySelectorAll('#Comparison tr')]
              .map((r) => [...r.children].map((c) => c.textContent));""")}
        # One column per character, each with the values duskarn-sheet computes.
        self.assertEqual(sorted(rows["Név"]), sorted(["Kovács Ödön", "–", "–"]))
        for label, edit in (("Erő", "Edit15"), ("Életerő (HP)", "Edit40"), ("Túlélés", "Edit92")):
            self.assertEqual(sorted(v.removeprefix("● ") for v in rows[label]),
                             sorted(d["edits"][edit] for d in dumps), label)
        self.assertTrue(self.driver.execute_script(
            "return document.querySelector('#Comparison strong') !== null"))
        self.assertEqual(self.axe(within="#CharacterList"), [])
        # On a phone the table scrolls within the list; the page itself never sideways.
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True})
        try:
            self.assertLessEqual(self.driver.execute_script(
                "return document.documentElement.scrollWidth - innerWidth"), 0)
        finally:
            self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        # "Nyomtatás": one page each, with the room to write in.
        harness.ask_to_print(self.driver, """
            document.getElementById('ShowKept').click();
            document.getElementById('PrintKept').click();""")
        pages, text = print_pdf(self.driver)
        self.assertEqual(pages, 3)
        words = " ".join(text.split())
        self.assertIn("Kovács Ödön", words)
        self.assertEqual(words.count(PLAY_FIELDS[-1]), 3)
        # "Másolat": a new character, the newest, named as the copy of the one it was made from,
        # with the same sheet otherwise.
        self.driver.execute_script("dispatchEvent(new Event('afterprint'))")
        self.open_list()
        original = self.kept()[0]
        self.driver.execute_script("document.querySelector('#CharacterItems .copy').click()")
        kept = self.kept()
        self.assertEqual(len(kept), 4)
        self.assertEqual(sorted(k["character"] for k in kept[1:]), sorted(texts))
        copy = kept[0]
        self.assertNotIn(copy["identity"], [identity(t) for t in texts])
        race = self.driver.execute_script(
            "return document.querySelectorAll('input[name=\"race\"]')[arguments[0]]"
            ".parentElement.textContent.trim()", original["race"])
        self.assertEqual(copy["name"], (original["name"] or race) + " (másolat)")
        copied, made_from = (harness.dump_after(options.sheet, k["character"].splitlines())
                             for k in (copy, original))
        for dump in (copied, made_from):
            dump["edits"].pop("Edit93")
        self.assertEqual(copied, made_from)

    def test_the_bar_name_is_the_trait_heading(self):
        bar, heading = self.element("BarName"), self.element("Edit93")
        # Empty while the heading holds its label: the label is no name.
        self.assertEqual((bar.get_attribute("value"), bar.get_attribute("placeholder")), ("", "Név"))
        self.play_all(["race 3"])
        bar.click()
        bar.send_keys("Ödön")
        self.played += ["type " + "Ödön"[:i] for i in range(1, 5)]
        self.assertEqual(heading.get_attribute("value"), "Ödön")
        self.assertEqual(self.dump(), self.expected())
        self.assertIn("Ödön", self.kept()[0]["name"])
        # Typed in the heading, the name shows in the bar; one undo takes the whole name back.
        heading.click()
        heading.send_keys(Keys.END, "ke")
        self.played += ["type Ödönk", "type Ödönke"]
        self.assertEqual(bar.get_attribute("value"), "Ödönke")
        self.element("Undo").click()
        self.played.append("undo")
        self.assertEqual(self.dump(), self.expected())
        self.assertEqual(bar.get_attribute("value"), "")

    def test_large_inputs_never_stop_the_page(self):
        header = "# Duskarn Karaktergenerátor 2.0 karakter\n"
        long_way = header + "click Button1\nclick Button8\n" * 9000   # about 250 KB
        longest_name = header + "race 1\ntype " + "Ő" * 1000 + "\n"
        open_text = "return duskarnSheet.open(arguments[0])"
        cases = [
            ("a text of 250 KB", lambda: [self.driver.execute_script(open_text, long_way)],
             {"ok": True}),
            ("40 opens of the longest name",
             lambda: [self.driver.execute_script(open_text, longest_name) for _ in range(40)],
             {"ok": True}),
            ("a text of 1.4 MB", lambda: [self.driver.execute_script(
                open_text, header + "#" * (1400 * 1024))], "túl hosszú"),
            ("a name past the limit", lambda: [self.driver.execute_script(
                open_text, header + "type " + "a" * 1001 + "\n")], "legfeljebb 1000 jel"),
            ("two byte-order marks", lambda: [self.driver.execute_script(
                open_text, "\ufeff\ufeff" + header)], "1. sora"),
        ]
        for what, act, answer in cases:
            with self.subTest(what):
                self.load()
                self.driver.execute_script("duskarnSheet.play('click Button2')")
                before = self.dump()
                results = act()
                if answer == {"ok": True}:
                    self.assertEqual(results[-1], answer)
                else:
                    self.assertIn(answer, results[-1].get("error", ""))
                    self.assertEqual(self.dump()["edits"], before["edits"])
                # The page plays on, and its core holds what it shows.
                self.driver.execute_script("duskarnSheet.play('click Button3')")
                self.assertShows(self.dump(), what)
                self.assertEqual(
                    [e for e in self.console_errors() if "Aborted" in e or "OOM" in e], [])
        # A name typed past the limit is cut in both of its fields, and the player is told.
        bar = self.element("BarName")
        self.driver.execute_script("""
            arguments[0].value = 'x'.repeat(1001);
            arguments[0].dispatchEvent(new Event('input'));""", bar)
        self.assertEqual(len(self.element("Edit93").get_attribute("value")), 1000)
        self.assertIn("legfeljebb 1000 jel", self.notice())
        # A kept entry an earlier page wrote with a name of 215 KB is set aside at load.
        self.driver.execute_script(
            "localStorage.clear();"
            "localStorage.setItem('duskarn-character:k1-a', JSON.stringify({format: 1, "
            "changed: 1, text: arguments[0]})); localStorage.setItem('duskarn-last', 'k1-a')",
            header + "type " + "a" * (215 * 1024) + "\n")
        self.driver.refresh()
        self.assertTrue(harness.wait_until_ready(self.driver))
        self.assertEqual(self.dump(), harness.dump_after(options.sheet, []))
        self.assertIn("nem lehetett visszaállítani", self.notice())

    def test_the_browser_closed_and_started_again_brings_it_back(self):
        with tempfile.TemporaryDirectory() as profile:
            for run in range(2):
                other = harness.open_browser(["--user-data-dir=" + profile])
                try:
                    other.get(page_url)
                    self.assertTrue(harness.wait_until_ready(other))
                    if run == 0:
                        self.play_all(["race 4", "click Button2", "click CheckBox28",
                                       "type Régi barát"], other)
                        other.execute_script("duskarnSheet.play('menu exit')")
                    else:
                        self.assertEqual(self.dump(other), self.expected() | {"messages": []})
                finally:
                    other.quit()

    def open_list(self):
        self.element("Characters").click()
        WebDriverWait(self.driver, 5).until(lambda d: d.execute_script(
            "return document.getElementById('CharacterList')?.open"))
        return self.driver.execute_script(
            "return [...document.querySelectorAll('#CharacterItems .character')]"
            ".map((b) => b.textContent)")

    def test_the_list_opens_starts_and_deletes_with_a_way_back(self):
        first = ["race 4", "click Button1", "type Első"]
        self.play_all(first)
        # A new character from the list: the first one stays as it was.
        self.open_list()
        self.element("NewCharacter").click()
        self.assertEqual(self.dump(), harness.dump_after(options.sheet, []))
        second = ["race 3", "click CheckBox5"]
        self.play_all(second)
        items = self.open_list()
        self.assertIn("ez van megnyitva", items[0])
        self.assertEqual(["Első" in item for item in items], [False, True])
        # A tap opens the other one.
        self.driver.execute_script(
            "[...document.querySelectorAll('#CharacterItems .character')]"
            ".find((b) => b.textContent.includes('Első')).click()")
        self.assertEqual(self.dump()["edits"], harness.dump_after(options.sheet, first)["edits"])
        # Deleting one leaves a way back.
        self.open_list()
        self.driver.execute_script(
            "[...document.querySelectorAll('#CharacterItems .forget')]"
            ".find((b) => !b.getAttribute('aria-label').includes('Első')).click()")
        self.assertEqual(self.kept_choices(), [choices(harness.character_after(options.sheet, first))])
        self.assertIn("Törölted", self.notice())
        self.assertNotIn("..", self.notice())
        self.driver.find_element(By.CSS_SELECTOR, ".undo-notice button:not(.close)").click()
        both = {choices(harness.character_after(options.sheet, first)),
                choices(harness.character_after(options.sheet, second))}
        self.assertEqual(set(self.kept_choices()), both)
        # Deleting the one on the sheet leaves the starting sheet, which the next click does not
        # keep as the deleted one; "Visszavonás" brings it back, on the sheet.
        shown = self.character()
        for then in ("undo", "click"):
            with self.subTest("the one shown deleted, then " + then):
                self.open_list()
                self.driver.execute_script(
                    "[...document.querySelectorAll('#CharacterItems li')]"
                    ".find((li) => li.textContent.includes('ez van megnyitva'))"
                    ".querySelector('.forget').click()")
                self.assertEqual(self.dump()["edits"], harness.dump_after(options.sheet, [])["edits"])
                self.assertNotIn(shown, [k["character"] for k in self.kept()])
                if then == "undo":
                    self.driver.find_element(
                        By.CSS_SELECTOR, ".undo-notice button:not(.close)").click()
                    self.assertEqual(self.character(), shown)
                    self.assertIn(shown, [k["character"] for k in self.kept()])
                else:
                    self.play_all(["click Button1"])
                    self.assertNotIn(identity(shown), [k["identity"] for k in self.kept()])
                    # The click made a character of its own, which its undo takes away again.
                    self.assertEqual(len(self.kept()), 2)
                    self.play_all(["undo"])
                    self.assertEqual(self.kept_choices(),
                                     [choices(harness.character_after(options.sheet, second))])
        # Brought back from "Törölt karakterek" instead, it is the same character again.
        self.deleted_list()
        self.driver.execute_script(
            "[...document.querySelectorAll('#CharacterItems .character')]"
            ".find((b) => b.textContent.includes('Első')).click()")
        self.element("ShowKept").click()
        self.driver.execute_script("document.getElementById('CharacterList').close()")
        self.assertIn(shown, [k["character"] for k in self.kept()])
        # "Törölt karakterek" keeps a deleted one after further clicks, until it is emptied.
        self.open_list()
        self.element("NewCharacter").click()
        for _ in range(2):
            self.open_list()
            self.driver.execute_script(
                "[...document.querySelectorAll('#CharacterItems li')]"
                ".find((li) => !li.textContent.includes('ez van megnyitva'))"
                ".querySelector('.forget').click()")
            self.play_all(["click Button2", "race 1"])
        self.assertEqual(len(self.deleted_list()), 2)
        self.driver.execute_script(
            "document.querySelector('#CharacterItems .character').click()")
        restored = set(self.kept_choices()) & both
        self.assertEqual(len(restored), 1)
        self.assertEqual(len(self.deleted_list()), 1)
        self.empty_bin()
        self.assertEqual(self.driver.execute_script(
            "return document.getElementById('CharacterItems').textContent"),
            "A törölt karakterek listája üres.")
        self.element("ShowKept").click()
        self.assertEqual(set(self.kept_choices()) & both, restored)

    def empty_bin(self):
        """Empties "Törölt karakterek", saying yes when asked."""
        self.element("EmptyBin").click()
        self.element("ConfirmYes").click()

    def deleted_list(self):
        """Opens "Törölt karakterek" and returns what each entry says."""
        if not self.driver.execute_script(
                "return document.getElementById('CharacterList')?.open"):
            self.open_list()
        if self.element("ShowBin").is_displayed():
            self.element("ShowBin").click()
        return self.driver.execute_script(
            "return [...document.querySelectorAll('#CharacterItems .character')]"
            ".map((b) => b.textContent)")

    def test_a_new_character_or_an_opened_one_keeps_the_one_before(self):
        game = ["race 5", "click Button4", "type Régi"]
        self.play_all(game)
        before = self.character()
        for what, act in (("menu new", "duskarnSheet.play('menu new')"),
                          ("open", "duskarnSheet.open(arguments[0])")):
            with self.subTest(what):
                other = harness.character_after(options.sheet, ["race 1"])
                self.driver.execute_script(act, other)
                self.assertIn("megmaradt a Karaktereim között", self.notice())
                self.assertIn(before, [k["character"] for k in self.kept()])
                self.assertEqual(len(self.kept()), 2)
                # Taking it back is the same character again, not a second copy of it; nor is
                # taking back what came before it.
                self.driver.execute_script("duskarnSheet.play('undo')")
                self.assertEqual([k["character"] for k in self.kept()], [before])
                self.driver.execute_script("duskarnSheet.play('redo')")
                self.assertEqual(len(self.kept()), 2)
                self.driver.execute_script("duskarnSheet.play('undo')")
                self.assertEqual([k["character"] for k in self.kept()], [before])
                self.assertEqual(self.character(), before)
                self.driver.execute_script("duskarnSheet.play('undo')")
                self.assertEqual(self.kept_choices(),
                                 [choices(harness.character_after(options.sheet, game[:-1]))])
                self.assertEqual([k["identity"] for k in self.kept()], [identity(before)])
                self.driver.execute_script("duskarnSheet.play('redo')")
                # The entry the click made and its undo took back was never the player's to
                # delete: "Törölt karakterek" stays empty.
                self.assertEqual(self.deleted_count(), 0)

    def open_address(self, link):
        """Opens a link in the page's address, as a player pasting it there does."""
        self.driver.get(link)
        WebDriverWait(self.driver, 10).until(lambda d: d.current_url == page_url)

    def fresh_page(self):
        """The page loaded again with the starting sheet, the kept characters still kept."""
        self.after_idle_refresh()
        self.driver.execute_script("sessionStorage.clear(); localStorage.removeItem('duskarn-last')")
        self.driver.refresh()
        self.assertTrue(harness.wait_until_ready(self.driver))
        self.assertEqual(self.dump(), harness.dump_after(options.sheet, []))

    def test_undoing_the_step_that_made_a_character_leaves_no_entry(self):
        # (what, lines kept before, the step): the step makes a character of its own, which is
        # kept; taken back, the storage is as it was; played again, it is kept again.
        cases = [
            ("the first roll", [], lambda: self.element("RandomCharacter").click()),
            ("a roll over a kept character", ["race 2"],
             lambda: self.element("RandomCharacter").click()),
            ("the first click", [], lambda: self.play_all(["click Button1"])),
            ("the first name typed", [], lambda: self.play_all(["type Ödön"])),
            ("Új karakter", ["click Button1"], lambda: self.play_all(["menu new"])),
            ("a link to a character not kept", ["race 3"], lambda: self.open_address(
                page_url + harness.link_after(options.sheet, ["race 4", "click Button2"]))),
        ]
        for what, kept, step in cases:
            with self.subTest(what):
                self.load()
                self.play_all(kept)
                before = self.entries()
                step()
                made = self.character()
                self.assertIn(made, [k["character"] for k in self.kept()])
                self.assertEqual(len(self.kept()), len(kept) + 1)
                self.play_all(["undo"])
                self.assertEqual(self.entries(), before)
                self.play_all(["redo"])
                self.assertEqual(self.character(), made)
                self.assertIn(made, [k["character"] for k in self.kept()])

    def test_a_step_taken_back_leaves_what_another_tab_kept_since(self):
        # (what, the step): the step makes the character's entry or replaces it; another tab
        # changes the character, and then this tab takes the step back: the other tab's version
        # stays in the entry, neither dropped nor written over.
        older = harness.character_after(options.sheet, ["race 4", "click Button1"])
        open_text = "duskarnSheet.open(arguments[0])"
        cases = [
            ("the first click", lambda: self.play_all(["click Button1"])),
            ("another version of a kept character opened", lambda: (
                self.driver.execute_script(open_text, older), self.play_all(["restart"]),
                self.driver.execute_script(open_text, older + "click CheckBox2\n"))),
        ]
        for what, step in cases:
            with self.subTest(what):
                self.load()
                step()
                key = "duskarn-character:" + identity(self.character())
                self.kept()
                here = self.driver.current_window_handle
                self.driver.switch_to.new_window("tab")
                try:
                    self.driver.get(page_url)
                    self.assertTrue(harness.wait_until_ready(self.driver))
                    self.play_all(["type Másik lap"])
                    theirs = self.character()
                    self.assertEqual(identity(theirs), key.split(":")[1])
                    self.kept()
                finally:
                    self.driver.close()
                    self.driver.switch_to.window(here)
                self.play_all(["undo"])
                stored = self.entries().get(key)
                self.assertEqual(stored and json.loads(stored)["text"], theirs)

    def open_from_list(self):
        self.open_list()
        self.driver.execute_script("document.querySelector('#CharacterItems .character').click()")

    def test_opening_a_kept_character_goes_to_it(self):
        self.play_all(["race 4", "click Button1"])
        kept = self.character()
        link = self.driver.execute_script("return duskarnSheet.link()")
        # The same text, however it comes: nothing new, and the notice says it was there.
        for what, how in (("the link", lambda: self.open_address(link)),
                          ("the text", lambda: self.driver.execute_script(
                              "duskarnSheet.open(arguments[0])", kept))):
            with self.subTest(what):
                self.fresh_page()
                before = self.entries()
                for _ in range(2):
                    how()
                    self.assertEqual(self.character(), kept)
                    self.assertEqual(self.entries(), before)
                    self.assertIn("nem került be újra", self.notice())
        # Changed after it was opened on a fresh page, and every step taken back: the entry is
        # as it was, to the time it last changed.
        for what, how, steps in (
                ("opened from a link", lambda: self.open_address(link), 2),
                ("opened from the list", self.open_from_list, 1)):
            with self.subTest(what):
                self.fresh_page()
                before = self.entries()
                how()
                self.play_all(["click Button2"])
                self.assertNotEqual(self.entries(), before)
                self.play_all(["undo"] * steps)
                self.assertEqual(self.entries(), before)

    def test_an_older_and_a_newer_version_are_one_character(self):
        older = harness.character_after(options.sheet, ["race 4", "click Button1"])
        newer = older + "click CheckBox2\n"
        self.driver.execute_script("duskarnSheet.open(arguments[0])", older)
        self.assertEqual([k["character"] for k in self.kept()], [older])
        before = self.entries()
        self.driver.execute_script("duskarnSheet.open(arguments[0])", newer)
        # One entry, the newer; the older waits among the deleted ones, and the notice says so.
        self.assertEqual([k["character"] for k in self.kept()], [newer])
        self.assertIn("a megnyitott változat lépett a helyére", self.notice())
        self.assertEqual([json.loads(value)["text"] for key, value in self.entries().items()
                          if key.startswith("duskarn-deleted:")], [older])
        # Taking the opening back takes back the replacement too: the storage is as it was.
        self.driver.find_element(By.CSS_SELECTOR, ".undo-notice button:not(.close)").click()
        self.assertEqual(self.character(), older)
        self.assertEqual(self.entries(), before)

    def test_an_earlier_pages_entry_is_kept_again_under_its_identity(self):
        header = "# Duskarn Karaktergenerátor 2.0 karakter\n"
        text = header + "race 4\nclick Button1\n"
        entry = json.dumps({"format": 1, "text": text, "changed": 1700000000000})
        self.driver.execute_script(
            "localStorage.setItem('duskarn-character:k1-a', arguments[0])", entry)
        before = self.entries()
        # Its text opened (as its link opens it) is the character kept: one entry, under its
        # identity; taken back, the earlier page's entry is there again as it was.
        self.driver.execute_script("duskarnSheet.open(arguments[0])", text)
        self.assertIn("nem került be újra", self.notice())
        [kept] = self.kept()
        self.assertEqual((kept["id"], choices(kept["character"])), (kept["identity"], text))
        self.play_all(["undo"])
        self.assertEqual(self.entries(), before)
        # Brought back as the last character worked on, it is kept again under its identity.
        self.driver.execute_script("localStorage.setItem('duskarn-last', 'k1-a')")
        self.driver.refresh()
        self.assertTrue(harness.wait_until_ready(self.driver))
        self.assertEqual(self.dump()["edits"],
                         harness.dump_after(options.sheet, ["race 4", "click Button1"])["edits"])
        [kept] = self.kept()
        self.assertEqual((kept["id"], kept["changed"]), (kept["identity"], 1700000000000))

    def test_emptying_the_bin_asks_first(self):
        for game in (["click Button1"], ["restart", "race 2"]):
            self.play_all(game)
        for _ in range(2):
            self.open_list()
            self.driver.execute_script("document.querySelector('#CharacterItems .forget').click()")
        self.assertEqual(len(self.deleted_list()), 2)
        # Each way of saying no leaves both, and the list open.
        for no in (lambda: self.element("ConfirmNo").click(), lambda: self.press(Keys.ESCAPE)):
            self.element("EmptyBin").click()
            confirm = self.element("Confirm")
            self.assertTrue(confirm.get_attribute("open") is not None)
            # The window's words for the same question.
            self.assertEqual([self.element(part).text for part in
                              ("ConfirmText", "ConfirmYes", "ConfirmNo")],
                             ["Véglegesen törlöd mind a 2 törölt karaktert? Ez nem vonható "
                              "vissza.", "Ürítés", "Mégse"])
            self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), "ConfirmNo")
            self.assertEqual(self.axe(within="#Confirm"), [])
            no()
            self.assertIsNone(confirm.get_attribute("open"))
            self.assertEqual(self.deleted_count(), 2)
            self.assertTrue(self.element("CharacterList").get_attribute("open") is not None)
        self.empty_bin()
        self.assertEqual(self.deleted_count(), 0)

    # What the storage may hold: (what it is, {storage: {key: value}}, kept afterwards).
    GARBAGE = [
        ("an unknown format", {"localStorage": {
            "duskarn-character:k1-a": '{"format": "1", "text": "x", "changed": 1}',
            "duskarn-last": "k1-a"}}),
        ("a newer page's entry", {"localStorage": {
            "duskarn-character:k1-a": '{"format": 2, "text": "x", "changed": 1}',
            "duskarn-last": "k1-a"}}),
        ("not JSON", {"localStorage": {"duskarn-character:k1-a": "{garbage",
                                       "duskarn-last": "k1-a"}}),
        ("a text the core refuses", {"localStorage": {
            "duskarn-character:k1-a": json.dumps({"format": 1, "changed": 1,
                                                  "text": "race 4\nclick Button1\n"}),
            "duskarn-last": "k1-a"}}),
        ("a huge value", {"localStorage": {
            "duskarn-character:k1-a": json.dumps({"format": 1, "changed": 1,
                                                  "text": "#" * 300000}),
            "duskarn-last": "k1-a"}}),
        ("a time no date holds", {"localStorage": {
            "duskarn-character:k1-a": json.dumps({"format": 1, "changed": 1e20, "text": "#\n"}),
            "duskarn-last": "k1-a"}}),
        ("a pointer to nothing", {"localStorage": {"duskarn-last": "<b>x</b>"}}),
        ("an earlier page's lines with a number", {"sessionStorage": {
            "duskarn-sheet-lines": '["race 4", "click Button1", 7]'}}),
        # Lines that end with the program left: played, they would open on the end screen.
        ("an earlier page's lines that leave the program", {"sessionStorage": {
            "duskarn-sheet-lines": '["race 4", "menu exit"]'}}),
        ("an earlier page's text the core refuses", {"sessionStorage": {
            "duskarn-character": "garbage"}}),
    ]

    def test_whatever_the_storage_holds_the_page_starts_and_loses_nothing(self):
        start = harness.dump_after(options.sheet, [])
        for what, stored in self.GARBAGE:
            with self.subTest(what):
                self.driver.execute_script("localStorage.clear(); sessionStorage.clear()")
                for storage, entries in stored.items():
                    for key, value in entries.items():
                        self.driver.execute_script(
                            "window[arguments[0]].setItem(arguments[1], arguments[2])",
                            storage, key, value)
                self.driver.refresh()
                self.assertTrue(harness.wait_until_ready(self.driver))
                self.after_idle_refresh()
                self.assertEqual(self.dump(), start)
                self.assertEqual(self.console_errors(), [])
                # Every stored value is still somewhere in the storage, if not where it was.
                held = self.driver.execute_script("""
                    const values = [];
                    for (const s of [localStorage, sessionStorage])
                      for (let i = 0; i < s.length; ++i) values.push(s.getItem(s.key(i)));
                    return values;""")
                for entries in stored.values():
                    for key, value in entries.items():
                        if key != "duskarn-last":
                            self.assertIn(value, held, key)
                if what not in ("a pointer to nothing", "a newer page's entry"):
                    self.assertIn("megmaradt", self.notice())
                # The list still opens, and the page keeps what is played next.
                self.open_list()
                self.driver.execute_script("document.getElementById('CharacterList').close()")
                self.driver.execute_script("duskarnSheet.play('click Button1')")
                self.assertEqual(self.kept_choices(),
                                 [choices(harness.character_after(options.sheet, ["click Button1"]))])

    # Storage a browser refuses: full, or blocked altogether.
    REFUSED = [
        ("full", "Storage.prototype.setItem = function () {"
                 " throw new DOMException('full', 'QuotaExceededError'); };"),
        # The lasting storage full, the tab's own storage still taking a character.
        ("lasting storage full", "const setItem = Storage.prototype.setItem;"
                                 " Storage.prototype.setItem = function (key, value) {"
                                 " if (this === window.localStorage)"
                                 " throw new DOMException('full', 'QuotaExceededError');"
                                 " return setItem.call(this, key, value); };"),
        ("blocked", "for (const name of ['localStorage', 'sessionStorage'])"
                    " Object.defineProperty(window, name, {get() {"
                    " throw new DOMException('blocked', 'SecurityError'); }});"),
    ]

    # The core's exported functions throw, as an aborted core's do, once the test says so.
    STOPPING_CORE_JS = """
        for (const name of ['instantiate', 'instantiateStreaming']) {
          const original = WebAssembly[name];
          WebAssembly[name] = async (...args) => {
            const { instance, module } = await original(...args);
            const exports = {};
            for (const [key, value] of Object.entries(instance.exports)) {
              exports[key] = typeof value !== 'function' ? value : (...a) => {
                if (window.duskarnCoreStops) throw new WebAssembly.RuntimeError('unreachable');
                return value(...a);
              };
            }
            return { instance: { exports }, module };
          };
        }"""

    def test_a_core_that_stops_starts_again_from_the_kept_character(self):
        other = harness.open_browser()
        try:
            other.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                  {"source": self.STOPPING_CORE_JS})
            other.get(page_url)
            self.assertTrue(harness.wait_until_ready(other))
            lines = ["race 3", "click Button1", "type Régi"]
            self.play_all(lines, other)
            self.assertEqual(self.kept_choices(other),
                             [choices(harness.character_after(options.sheet, lines))])
            # The click comes after the script has returned: the driver runs a script again in a
            # page that reloads while it runs.
            other.execute_script("window.duskarnCoreStops = true;"
                                 " setTimeout(() => duskarnSheet.play('click Button2'))")
            # The page starts again by itself, from the kept character, and says why.
            WebDriverWait(other, 20).until(lambda d: d.execute_script(
                "return !window.duskarnCoreStops && window.duskarnSheet?.ready === true"))
            self.assertEqual(self.dump(other)["edits"],
                             harness.dump_after(options.sheet, lines)["edits"])
            self.assertIn("belső hibába ütközött", other.execute_script(
                "return document.getElementById('Notices').textContent"))
            other.execute_script("duskarnSheet.play('click Button2')")
            self.assertEqual(self.dump(other)["edits"],
                             harness.dump_after(options.sheet, lines + ["click Button2"])["edits"])
        finally:
            other.quit()

    def test_refused_storage_is_told_once_and_the_page_works(self):
        for what, refuse in self.REFUSED:
            with self.subTest(what):
                other = harness.open_browser()
                try:
                    # The notices watched from the start, as the page tells at load what it
                    # cannot keep at all.
                    other.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {
                        "source": refuse + "document.addEventListener('DOMContentLoaded', () => {"
                                  + OBSERVE_NOTICES_JS + "});"})
                    other.get(page_url)
                    self.assertTrue(harness.wait_until_ready(other))
                    lines = ["click Button1", "click Button2", "click Button3"]
                    for line in lines:
                        other.execute_script("duskarnSheet.play(arguments[0])", line)
                        other.execute_script("return duskarnSheet.kept()")
                    # Told when it first fails, and the warning stays while the character is
                    # not kept: through further clicks and the notices they bring.
                    other.execute_script("duskarnSheet.play('race 3')")
                    lines.append("race 3")
                    told = other.execute_script("return told")
                    runs = [shown for shown, _ in
                            itertools.groupby("nem engedi megőrizni" in t for t in told)]
                    self.assertEqual(runs.count(True), 1, told)
                    self.assertIn("nem engedi megőrizni", other.execute_script(
                        "return document.getElementById('Notices').textContent"))
                    self.assertEqual(self.dump(other)["edits"],
                                     harness.dump_after(options.sheet, lines)["edits"])
                    # Where the tab's own storage took it, a reload in the tab brings it back.
                    if what == "lasting storage full":
                        other.execute_script("duskarnSheet.character()")
                        other.refresh()
                        self.assertTrue(harness.wait_until_ready(other))
                        self.assertEqual(self.dump(other)["edits"],
                                         harness.dump_after(options.sheet, lines)["edits"])
                    self.assertEqual(
                        [e for e in other.get_log("browser") if e["level"] == "SEVERE"], [])
                finally:
                    other.quit()

    def warning(self, driver):
        """The warning that stays, as [its text, its buttons' words], or None."""
        return driver.execute_script("""
            const warning = document.querySelector('#Notices .warning');
            return warning && [warning.querySelector('p').textContent,
              [...warning.querySelectorAll('button')].map((b) => b.textContent)];""")

    def test_a_character_only_the_tab_holds_is_warned_of_until_it_is_kept(self):
        # The lasting storage refuses every write while the tab's storage holds the flag.
        refuse = ("const setItem = Storage.prototype.setItem;"
                  " Storage.prototype.setItem = function (key, value) {"
                  " if (this === window.localStorage && sessionStorage.getItem('test-full'))"
                  " throw new DOMException('full', 'QuotaExceededError');"
                  " return setItem.call(this, key, value); };")
        other = harness.open_browser()
        try:
            other.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": refuse})
            other.get(page_url)
            self.assertTrue(harness.wait_until_ready(other))

            def reload():
                other.refresh()
                self.assertTrue(harness.wait_until_ready(other))

            def shown_and_stored():
                """The character shown and what the lasting storage holds for it."""
                text = other.execute_script("duskarnSheet.kept(); return duskarnSheet.character()")
                stored = other.execute_script(
                    "return localStorage.getItem('duskarn-character:' + arguments[0])",
                    identity(text))
                return text, stored and json.loads(stored)["text"]

            self.play_all(["race 4", "click Button1"], other)
            kept, _ = shown_and_stored()
            other.execute_script("sessionStorage.setItem('test-full', '1')")
            # A click the storage refused, taken back: the character is kept as it stands, the
            # warning goes, and a reload brings back that one, not the click taken back.
            self.play_all(["click Button2"], other)
            shown_and_stored()
            self.assertIsNotNone(self.warning(other))
            self.play_all(["undo"], other)
            self.assertEqual(shown_and_stored(), (kept, kept))
            self.assertIsNone(self.warning(other))
            reload()
            self.assertEqual(shown_and_stored(), (kept, kept))
            self.assertIsNone(self.warning(other))
            # Only the tab holds it: each reload brings it back, and the warning with it, which
            # offers "Letöltés".
            self.play_all(["click Button2"], other)
            mine, _ = shown_and_stored()
            for reloaded in range(2):
                with self.subTest("reloaded %d times" % (reloaded + 1)):
                    reload()
                    self.assertEqual(shown_and_stored(), (mine, kept))
                    text, offers = self.warning(other) or ("", [])
                    self.assertIn("újratöltés visszahozza", text)
                    self.assertEqual(offers, ["Letöltés"])
            # With room again, the next reload keeps it and the warning goes; what the tab does
            # then is what a reload brings back, not the tab's older copy.
            other.execute_script("sessionStorage.removeItem('test-full')")
            reload()
            self.assertEqual(shown_and_stored(), (mine, mine))
            self.assertIsNone(self.warning(other))
            self.play_all(["click Button3"], other)
            later, _ = shown_and_stored()
            reload()
            self.assertEqual(shown_and_stored(), (later, later))
            self.assertEqual([e for e in other.get_log("browser") if e["level"] == "SEVERE"], [])
        finally:
            other.quit()

    def test_a_text_longer_than_the_core_opens_never_replaces_the_kept_one(self):
        limit = text_limit()
        name = "Ő" * 1000  # the longest name, two bytes a letter
        way = long_way(limit - len(name.encode()) // 2)
        text = harness.character_after(options.sheet, way)
        # The way is kept whole: the text opens, and with the name it would not.
        self.assertLessEqual(len(text.encode()), limit)
        self.assertGreater(len(text.encode()) + len(name.encode()), limit)
        self.assertEqual(self.driver.execute_script("return duskarnSheet.open(arguments[0])", text),
                         {"ok": True})
        kept = self.character()
        key = "duskarn-character:" + identity(kept)

        def stored():
            return json.loads(self.entries()[key])["text"]

        self.assertEqual(stored(), kept)
        # Named past the limit: the entry keeps the text that opens, and the warning says so
        # through further events, and offers no download of a text that would not open either.
        self.play_all(["type " + name, "menu about"])
        self.assertEqual(stored(), kept)
        text, offers = self.warning(self.driver) or ("", [])
        self.assertIn("hosszabb, mint amit a program megnyit", text)
        self.assertEqual(offers, [])
        # "Letöltés" saves no file that would not open: it says why, in the warning's words.
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        self.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                    {"behavior": "allow", "downloadPath": folder})
        self.driver.execute_script("document.getElementById('Download').click()")
        told = self.driver.execute_script(
            "return document.querySelector('#Notices .undo-notice:not(.warning)')"
            "?.textContent ?? ''")
        self.assertIn(text.split("), ezért")[0] + "), ezért nem tölthető le.", told)
        self.assertEqual(os.listdir(folder), [])
        # The name taken back, the character is kept as it stands, and the warning goes.
        self.play_all(["undo"])
        self.assertEqual((self.character(), stored()), (kept, kept))
        self.assertIsNone(self.warning(self.driver))
        # Played again and the page reloaded, the last text that opens comes back.
        self.play_all(["redo"])
        self.assertIsNotNone(self.warning(self.driver))
        self.driver.refresh()
        self.assertTrue(harness.wait_until_ready(self.driver))
        self.assertEqual((self.character(), stored()), (kept, kept))


# --- A character shared as a link and as a file ---------------------------------------------------

class SharedAndOpened(PageTest):
    GAME = ["race 4", "click Button1", "click Button1", "click Button1", "click Button2",
            "click Button2", "click Button6", "click CheckBox2", "click CheckBox9",
            "click CheckBox15", "click CheckBox22", "type Kovács Ödön, a bátor"]

    def play_all(self, lines):
        for line in lines:
            self.assertEqual(self.driver.execute_script("return duskarnSheet.play(arguments[0])",
                                                        line), "", line)

    def sheet(self, driver=None):
        dump = json.loads((driver or self.driver).execute_script("return duskarnSheet.dump()"))
        dump.pop("messages")
        return dump

    def expected_sheet(self, lines):
        dump = harness.dump_after(options.sheet, lines)
        dump.pop("messages")
        return dump

    def close_message_box(self):
        caption = harness.message_box(self.driver)
        harness.mouse_click(self.driver, "#MessageBox button")
        return caption

    def test_a_link_opens_the_same_sheet_in_another_browser(self):
        self.play_all(self.GAME)
        link = self.driver.execute_script("return duskarnSheet.link()")
        self.assertTrue(link.startswith(page_url + "#k="), link)
        self.assertLessEqual(len(link), 200, link)
        other = harness.open_browser()  # a profile of its own: nothing shared but the link
        try:
            other.get(link)
            self.assertTrue(harness.wait_until_ready(other))
            self.assertEqual(self.sheet(other), self.expected_sheet(self.GAME))
            self.assertShows(self.expected_sheet(self.GAME) | {"closed": False}, "the link")
            # The link has done its work: a reload keeps the character, not the link.
            self.assertEqual(other.current_url, page_url)
            # It came over the starting character, which undo brings back.
            other.execute_script("duskarnSheet.play('undo')")
            self.assertEqual(self.sheet(other), self.expected_sheet([]))
        finally:
            other.quit()

    def test_a_bad_link_is_told_and_changes_nothing(self):
        self.play_all(["race 2", "click Button3"])
        before = self.sheet()
        for fragment in ("k=r9", "k=q1", "k=tA%0Aclick%20Button1", "k=menu%20exit"):
            with self.subTest(fragment):
                self.driver.get(page_url + "#" + fragment)
                self.wait_for(lambda: harness.message_box(self.driver) is not None)
                shown = harness.message_box(self.driver)
                self.assertEqual(shown[0], "Karakter megnyitása")
                self.assertTrue(shown[2], "shown as an error")
                self.close_message_box()
                self.assertEqual(self.sheet(), before)

    def test_a_heading_typed_as_markup_stays_text(self):
        heading = '<img src=x onerror="window.pwned=1"><b>Ödön</b>'
        text = "# Duskarn Karaktergenerátor 2.0 karakter\nrace 1\ntype %s\n" % heading
        self.assertEqual(self.driver.execute_script("return duskarnSheet.open(arguments[0])",
                                                    text), {"ok": True})
        self.assertEqual(self.element("Edit93").get_attribute("value"), heading)
        self.assertEqual(self.driver.execute_script(
            "return [document.querySelectorAll('img, b').length, window.pwned ?? null, "
            "document.getElementById('PrintTitle').textContent]"), [0, None, heading])
        result = self.driver.execute_script("return duskarnSheet.open('race 1')")
        self.assertIn("1. sora", result["error"])
        self.assertEqual(self.element("Edit93").get_attribute("value"), heading)

    def test_download_and_open_round_trip(self):
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        self.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                    {"behavior": "allow", "downloadPath": folder})
        self.play_all(self.GAME)
        self.element("Download").click()
        path = os.path.join(folder, "Kovács Ödön, a bátor.duskarn.txt")
        self.wait_for(lambda: os.path.exists(path))
        with open(path, encoding="utf-8") as saved:
            saved = saved.read()
        self.assertEqual(choices(saved), choices(harness.character_after(options.sheet, self.GAME)))
        self.assertEqual(saved, self.driver.execute_script("return duskarnSheet.character()"))

        self.load()
        picker = self.driver.find_element(By.CSS_SELECTOR, "input[type=file]")
        picker.send_keys(path)
        self.wait_for(lambda: self.sheet() == self.expected_sheet(self.GAME))
        self.assertShows(self.expected_sheet(self.GAME) | {"closed": False}, "the opened file")
        notice = self.driver.find_element(By.CSS_SELECTOR, ".undo-notice")
        self.assertIn("Visszavonás", notice.text)

        # A file that is no character is told and changes nothing.
        bad = os.path.join(folder, "bad.txt")
        with open(bad, "wb") as out:
            out.write(b"race 4\n")
        picker.send_keys(bad)
        self.wait_for(lambda: harness.message_box(self.driver) is not None)
        self.assertIn("1. sora", harness.message_box(self.driver)[1])
        self.close_message_box()
        self.assertEqual(self.sheet(), self.expected_sheet(self.GAME))

    def test_download_names_the_file_as_the_core_does(self):
        """"Letöltés" saves the character under the file name the core makes of its name, the
        window's name for it: whatever the name holds, the file is saved and opens again."""
        suffix = ".duskarn.txt"
        cases = [
            # (what, the name typed, the file's name; None: cut, see below)
            ("plain", "Kovács Ödön", "Kovács Ödön" + suffix),
            ("separators and control characters", "a/b\\c\td\u202ee:f", "a_b_c d_e_f" + suffix),
            ("a reserved device name", "CON", "_CON" + suffix),
            ("the longest name the heading takes", "Ő" * 1000, None),
            ("letters of many bytes each", "\U0001F1ED\U0001F1FA" * 40, None),  # flags
        ]
        self.play_all(self.GAME[:-1])
        for what, name, want in cases:
            with self.subTest(what):
                folder = tempfile.mkdtemp()
                self.addCleanup(shutil.rmtree, folder)
                self.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                            {"behavior": "allow", "downloadPath": folder})
                self.play_all(["type " + name])
                self.element("Download").click()
                self.wait_for(lambda: [f for f in os.listdir(folder)
                                       if not f.endswith(".crdownload")])
                saved, = os.listdir(folder)
                if want is None:
                    # Cut between characters, short enough for every file system (an encrypted
                    # home folder takes 143 bytes).
                    stem = saved[:-len(suffix)]
                    self.assertTrue(saved.endswith(suffix), saved)
                    self.assertTrue(stem and name.startswith(stem), saved)
                    self.assertLessEqual(len(saved.encode()), 143, saved)
                else:
                    self.assertEqual(saved, want)
                with open(os.path.join(folder, saved), encoding="utf-8") as f:
                    self.assertEqual(f.read(),
                                     self.driver.execute_script("return duskarnSheet.character()"))

    def test_share_gives_the_link(self):
        self.play_all(self.GAME[:3])
        link = self.driver.execute_script("return duskarnSheet.link()")
        self.element("Share").click()
        self.wait_for(lambda: self.driver.find_elements(By.CSS_SELECTOR, ".undo-notice"))
        notice = self.driver.find_element(By.CSS_SELECTOR, ".undo-notice")
        fields = notice.find_elements(By.CSS_SELECTOR, "input")
        # The clipboard, where the browser lets the page write it; else the link to copy by hand.
        if fields:
            self.assertEqual(fields[0].get_attribute("value"), link)
        else:
            self.assertIn("vágólapra", notice.text)

    def wait_for(self, condition, timeout=10):
        deadline = time.monotonic() + timeout
        while not condition():
            if time.monotonic() > deadline:
                self.fail("waited %d s in vain" % timeout)
            time.sleep(0.05)


# --- When the core cannot run -------------------------------------------------------------------

class WithoutTheCore(PageTest):
    def setUp(self):
        self.driver = browser
        self.played = []

    def test_a_failed_download_is_told_and_the_sheet_is_out_of_use(self):
        self.driver.execute_cdp_cmd("Network.enable", {})
        self.driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
        self.driver.execute_cdp_cmd("Network.setBlockedURLs", {"urls": ["*.wasm"]})
        try:
            self.driver.get(page_url)
            self.driver.set_script_timeout(20)
            notice = self.driver.execute_async_script("""
                const done = arguments[0];
                (function look() {
                  const notice = document.querySelector('#Notices [role="alert"]');
                  if (notice) done([notice.checkVisibility(), notice.textContent]);
                  else setTimeout(look, 20);
                })();""")
            self.assertEqual(notice[0], True)
            self.assertIn("nem tudott elindulni", notice[1])
            # The controls say they are out of use, and a click changes nothing.
            self.assertTrue(self.driver.execute_script(
                "return document.getElementById('client').inert"))
            harness.mouse_click(self.driver, "#Button1")
            self.assertShows(harness.dump_after(options.sheet, []), "a click without the core")
            self.assertFalse(self.driver.execute_script("return duskarnSheet.ready"))
        finally:
            self.driver.execute_cdp_cmd("Network.setBlockedURLs", {"urls": []})
            self.driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": False})
            self.driver.execute_cdp_cmd("Network.disable", {})
            self.driver.get_log("browser")  # the blocked download's errors


# --- On paper -----------------------------------------------------------------------------------

SMALLEST_PRINTED_PT = 9
# The room to write in at the table that every printed sheet has.
PLAY_FIELDS = ["Jelenlegi Életerő", "Tapasztalat", "Szint", "Felszerelés", "Jegyzetek"]


class Printed(PageTest):
    # A Halálkarom with a name, two tags and a trait: what the page must print.
    GAME = ["race 4", "click Button2", "click CheckBox5", "click CheckBox12", "click CheckBox21",
            "type Kovács Ödön"]

    def tearDown(self):
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
        self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})
        super().tearDown()

    def test_one_a4_page_of_the_character(self):
        dump = harness.dump_after(options.sheet, self.GAME)
        tagged = [dump["edits"]["Edit%d" % (54 + n)] for n in range(1, 20)
                  if dump["checkboxes"]["CheckBox%d" % n]["checked"]]
        traits = {int(c["id"][8:]): c["name"] for c in controls
                  if c["id"].startswith("CheckBox") and int(c["id"][8:]) >= 20}
        picked = [name for n, name in traits.items() if dump["checkboxes"]["CheckBox%d" % n]["checked"]]
        races = [c["name"] for c in controls if c["id"].startswith("RadioGroup1Item")]
        self.assertEqual((len(tagged), len(picked)), (2, 1))
        for device in ("desktop", "phone"):
            with self.subTest(device):
                if device == "phone":
                    self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                        "width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True})
                    self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                                {"enabled": True, "maxTouchPoints": 5})
                self.load()
                for line in self.GAME:
                    self.driver.execute_script("duskarnSheet.play(arguments[0])", line)
                self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
                small = [(name, size) for name, size in self.driver.execute_script(TEXT_SIZES_JS)
                         if size * 72 / 96 < SMALLEST_PRINTED_PT]
                self.assertEqual(small, [])
                self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})
                # The browser's own print, before the page has printed: the sheet as the
                # screen shows it, on one page.
                pages, text = print_pdf(self.driver)
                self.assertEqual(pages, 1)
                self.assertIn("Kovács Ödön", text)
                self.assertNotIn(PLAY_FIELDS[-1], text)
                # "Nyomtatás" draws the sheet to play from, then asks the browser to print.
                harness.ask_to_print(self.driver, "document.getElementById('Print').click();")
                pages, text = print_pdf(self.driver)
                self.assertEqual(pages, 1)
                words = " ".join(text.split())
                for shown in ["Kovács Ödön", races[4], *picked, *tagged,
                              dump["edits"]["Edit9"], dump["edits"]["Edit40"], *PLAY_FIELDS]:
                    self.assertIn(shown, words)
                for left_out in ["Új karakter", "Névjegy", "File", races[0], races[6],
                                 *[name for name in traits.values() if name not in picked]]:
                    self.assertNotRegex(words, r"(^| )%s( |$)" % left_out)


def print_pdf(driver):
    """Prints the page as the browser's Print does, on A4; returns the pages and the text."""
    with tempfile.TemporaryDirectory() as scratch:
        path = os.path.join(scratch, "sheet.pdf")
        with open(path, "wb") as f:
            f.write(harness.pdf_of_print(driver))
        info = subprocess.run(["pdfinfo", path], capture_output=True, text=True, check=True)
        text = subprocess.run(["pdftotext", "-layout", path, "-"], capture_output=True,
                              text=True, check=True)
    pages = int(re.search(r"^Pages:\s+(\d+)", info.stdout, re.M).group(1))
    return pages, text.stdout


# --- Accessibility and the font ---------------------------------------------------------------

AXE_TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa"]


class Accessibility(PageTest):
    def tearDown(self):
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
        self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        super().tearDown()

    def test_axe_finds_nothing_on_the_desktop_and_on_phones(self):
        for size in [None, *PHONES]:
            with self.subTest(size=size):
                if size:
                    self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                        "width": size[0], "height": size[1], "deviceScaleFactor": 3,
                        "mobile": True})
                    self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                                {"enabled": True, "maxTouchPoints": 5})
                self.load()
                # An explanation open, and a message box, so that they are checked too.
                self.driver.execute_script("""
                    document.querySelector('#Panel4 .row .info').click();
                    duskarnSheet.play('menu save');""")
                violations = dict(self.axe())
                # Then the bar with a notice, and the kept characters listed.
                self.driver.execute_script("""
                    document.querySelector('#MessageBox button').click();
                    duskarnSheet.play('race 2');
                    document.getElementById('Characters').click();""")
                WebDriverWait(self.driver, 5).until(lambda d: d.execute_script(
                    "return document.getElementById('CharacterList')?.open"))
                for rule, nodes in self.axe():
                    violations[rule] = violations.get(rule, []) + nodes
                if size is None:
                    # The window's traits stand 16 pixels apart, which no pointer target of the
                    # window's size can clear by the 24 pixels that WCAG 2.2 asks; where the
                    # sheet reflows they are 44 pixels high. Anything else is a fault.
                    trait_boxes = set(self.driver.execute_script(
                        "return [...document.querySelectorAll('#Panel4 input[type=checkbox]')]"
                        ".map((box) => '#' + box.id)"))
                    violations["target-size"] = [
                        node for node in violations.get("target-size", [])
                        if node.split(":")[0] not in trait_boxes]
                self.assertEqual({rule: nodes for rule, nodes in violations.items() if nodes}, {})

    def test_the_font_has_every_character_the_page_shows(self):
        from fontTools.ttLib import TTFont
        texts = []
        for name in ("index.html", "page.js"):
            with open(os.path.join(options.page, name), encoding="utf-8") as f:
                texts.append(f.read())
        for line in ("menu about", "menu save"):
            texts += [m["text"] + m["caption"]
                      for m in harness.dump_after(options.sheet, [line])["messages"]]
        wanted = {c for c in "".join(texts) if c.isprintable() and not c.isspace()}
        for face in ("Regular", "Bold"):
            with self.subTest(face):
                font = TTFont(os.path.join(options.page, "DuskarnSans-%s.woff2" % face))
                self.assertEqual(sorted(wanted - {chr(c) for c in font.getBestCmap()}), [])
                self.assertEqual(font["name"].getDebugName(1), "Duskarn Sans")


def main():
    global options
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", required=True, help="the built page's folder")
    parser.add_argument("--sheet", required=True, help="duskarn-sheet")
    parser.add_argument("--page-tool", required=True, help="duskarn-page")
    parser.add_argument("--axe", required=True, help="axe.min.js of axe-core")
    options, rest = parser.parse_known_args()
    for tool in (options.sheet, options.page_tool, harness.CHROMIUM, harness.CHROMEDRIVER,
                 "pdfinfo", "pdftotext"):
        if not shutil.which(tool):
            sys.exit("page_test.py: %s not found" % tool)
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
