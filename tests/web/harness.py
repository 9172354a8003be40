"""What the page's tests and benchmarks share: the static server of scripts/serve_page.py, headless
Chromium driven by Selenium, the headless driver duskarn-sheet, and a reader that turns the page's
DOM into the part of the driver's dump that a player can see.

Standard library and Debian's python3-selenium only; Chromium and its driver are Debian's.
"""
import base64
import json
import os
import re
import subprocess
import sys

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

CHROMIUM = os.environ.get("DUSKARN_CHROMIUM", "/usr/bin/chromium")
CHROMEDRIVER = os.environ.get("DUSKARN_CHROMEDRIVER", "/usr/bin/chromedriver")

# Wide enough for the whole sheet at 100 %: in narrower windows the sheet reflows.
WINDOW_SIZE = (1024, 768)

# --- Serving the page ---------------------------------------------------------------------------

# As scripts/web.sh serves it: serve(folder, use_gzip=False, headers=None) yields the base URL.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from serve_page import serve  # noqa: E402,F401


# --- The browser --------------------------------------------------------------------------------

def open_browser(extra_arguments=()):
    """Headless Chromium with a fresh profile, whose console messages get_log('browser') reads."""
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for argument in ("--headless=new", "--no-sandbox", "--disable-dev-shm-usage",
                     "--window-size=%d,%d" % WINDOW_SIZE, "--force-device-scale-factor=1",
                     "--disable-gpu", "--no-first-run", *extra_arguments):
        options.add_argument(argument)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)


def wait_until_ready(driver, timeout=20):
    """Waits until the page's core has loaded and window.duskarnSheet plays."""
    driver.set_script_timeout(timeout)
    return driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        const start = performance.now();
        (function poll() {
          if (window.duskarnSheet && window.duskarnSheet.ready) done(true);
          else if (performance.now() - start > %d) done(false);
          else setTimeout(poll, 10);
        })();""" % (timeout * 1000 - 500))



# --- On paper -----------------------------------------------------------------------------------

def ask_to_print(driver, clicks):
    """Runs the script of clicks that asks the page to print, with the browser's print dialog
    replaced by a mark, and waits until the page has asked: it has drawn what it prints."""
    driver.execute_script("window.print = () => { window.printed = true; };" + clicks)
    WebDriverWait(driver, 10).until(lambda d: d.execute_script("return window.printed === true"))


def pdf_of_print(driver):
    """The page as the browser's Print puts it on A4, as the bytes of a PDF."""
    pdf = driver.execute_cdp_cmd("Page.printToPDF", {
        "paperWidth": 210 / 25.4, "paperHeight": 297 / 25.4, "preferCSSPageSize": True})
    return base64.b64decode(pdf["data"])

# --- The headless driver ------------------------------------------------------------------------

def run_sheet(tool, lines, dump_each=True):
    """Plays the lines through duskarn-sheet, dumping at the start and after each line (or, with
    dump_each false, after the last one only).

    Returns (dumps, errors): the dumps as the driver prints them, dumps[0] at the start and
    dumps[i + 1] after lines[i]; and for every line the error the driver reported for it ('' for a
    good line)."""
    step = 2 if dump_each else 1
    script = "dump\n" + "".join(line + ("\ndump\n" if dump_each else "\n") for line in lines)
    if not dump_each:
        script += "dump\n"
    run = subprocess.run([tool], input=script.encode(), capture_output=True, check=False)
    # One dump a line: split at newlines only, as a typed text may hold other line breaks.
    dumps = run.stdout.decode().split("\n")[:-1]
    if len(dumps) != (len(lines) + 1 if dump_each else 2):
        raise AssertionError("duskarn-sheet dumped %d times for %d lines"
                             % (len(dumps), len(lines)))
    errors = [""] * len(lines)
    for report in run.stderr.decode().splitlines():
        # "duskarn-sheet: line N: what is wrong"; the first line of the script is a dump.
        match = re.search(r"line (\d+): (.*)", report)
        errors[(int(match.group(1)) - 2) // step] = match.group(2)
    return dumps, errors


def dump_after(tool, lines):
    """duskarn-sheet's state after the lines, parsed."""
    return json.loads(run_sheet(tool, lines, dump_each=False)[0][-1])


def character_after(tool, lines):
    """duskarn-sheet's character text after the lines."""
    script = "".join(line + "\n" for line in lines) + "character\n"
    run = subprocess.run([tool], input=script.encode(), capture_output=True, check=False)
    return json.loads(run.stdout.decode().split("\n")[-2])["character"]


def link_after(tool, lines):
    """duskarn-sheet's link to the character after the lines: its fragment, "#k=…"."""
    script = "".join(line + "\n" for line in lines) + "link\n"
    run = subprocess.run([tool], input=script.encode(), capture_output=True, check=False)
    return json.loads(run.stdout.decode().split("\n")[-2])["link"]


def visible_state(dump):
    """The part of a dump the page shows: fields, boxes, the race and whether the sheet is gone."""
    return {key: dump[key] for key in ("race", "edits", "checkboxes", "closed")}


# --- Reading the page ---------------------------------------------------------------------------

# Defines sheetView(): what the page shows, in the shape of visible_state(). A box is visible when
# its label (box and caption) is laid out, whether or not the whole sheet is; the sheet is closed
# when it is gone and the notice of the program's end is shown.
SHEET_VIEW_JS = """
function sheetView() {
  const shown = (element) => getComputedStyle(element).display !== 'none';
  // Every field and box the document has, in the driver's order (by number), however many the
  // layout table makes.
  const numbered = (kind) => [...document.querySelectorAll('[id^="' + kind + '"]')]
    .filter((element) => new RegExp('^' + kind + '[0-9]+$').test(element.id))
    .sort((a, b) => a.id.slice(kind.length) - b.id.slice(kind.length));
  const edits = {};
  for (const edit of numbered('Edit')) edits[edit.id] = edit.value;
  const checkboxes = {};
  for (const box of numbered('CheckBox')) {
    checkboxes[box.id] = {checked: box.checked, visible: shown(box.parentElement),
                          enabled: !box.disabled};
  }
  const races = [...document.querySelectorAll('#RadioGroup1 input[type="radio"]')];
  return {race: races.findIndex((item) => item.checked), edits, checkboxes,
          closed: !shown(document.getElementById('Form1')) &&
                  shown(document.getElementById('Ended'))};
}
"""


def sheet_view(driver):
    return driver.execute_script(SHEET_VIEW_JS + "return sheetView();")


def message_box(driver):
    """The open message box as (caption, text, shown as an error), or None."""
    return driver.execute_script("""
        const dialog = document.getElementById('MessageBox');
        if (!dialog.open) return null;
        return [document.getElementById('MessageBoxCaption').textContent,
                document.getElementById('MessageBoxText').textContent,
                dialog.classList.contains('error')];""")


def mouse_click(driver, selector):
    """Presses and releases the left button over the middle of the element the CSS selector
    finds, as a player's mouse does: the browser finds what is under the pointer, scrolled into
    view first where it is out of it. Quicker than WebDriver's click, which waits around each
    click."""
    x, y = driver.execute_script("""
        const e = document.querySelector(arguments[0]);
        let r = e.getBoundingClientRect();
        // Out of view, the player scrolls to it first.
        if (r.top < 0 || r.bottom > innerHeight) {
          e.scrollIntoView({block: 'center'});
          r = e.getBoundingClientRect();
        }
        return [r.left + r.width / 2, r.top + r.height / 2];""", selector)
    for event in ("mousePressed", "mouseReleased"):
        driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
            "type": event, "x": x, "y": y, "button": "left", "buttons": 1, "clickCount": 1})


def explanations_after(page_tool, lines, complete=False):
    """Every control's explanation, by element id, after the driver's lines, as the layout layer
    words it for the tooltip (duskarn-page --explain), or with every change a click would make
    (--explain-complete)."""
    result = subprocess.run([page_tool, "--explain-complete" if complete else "--explain"],
                            input="".join(l + "\n" for l in lines),
                            capture_output=True, text=True, check=True)
    return json.loads(result.stdout)


def read_layout(page_tool, folder):
    """What the page must show, as duskarn-page writes it (see page_html.h): its controls and
    its commands."""
    path = os.path.join(folder, "controls.json")
    subprocess.run([page_tool, os.path.join(folder, "page.html"), path], check=True)
    with open(path, encoding="utf-8") as f:
        return json.load(f)
