#!/usr/bin/env python3
"""Takes the pictures of the web page for the README, in headless Chromium:

  --out PNG     the starting "Ember" character in an 800 x 600 window at 100 %
  --phone PNG   a played character on a 390 x 844 phone, scrolled to its skills: the bar in view,
                with the notice a released trait leaves
  --print PNG   the printed sheet to play from of a named character with a race, tags and a
                trait
  --compare PNG "Összevetés" of three characters in "Karaktereim", in the 800 x 600 window

  screenshot.py --page FOLDER --out PNG [--phone PNG] [--print PNG] [--compare PNG]
"""
import argparse
import os
import subprocess
import sys
import tempfile

from selenium.webdriver.support.ui import WebDriverWait

sys.dont_write_bytecode = True
import harness  # noqa: E402

# The printed character: a Halálkarom named by the player, two tagged skills and a trait.
PRINTED_GAME = ["race 4", "click Button2", "click Button2", "click Button13", "click CheckBox5",
                "click CheckBox12", "click CheckBox21", "type Kovács Ödön"]


def open_page(driver, url, width, height, phone=False):
    # The page's own area at exactly this size: a headless window's size counts its frame.
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": 1, "mobile": phone})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": phone})
    driver.get(url)
    if not harness.wait_until_ready(driver):
        sys.exit("screenshot.py: the page never became ready")
    # The sheet's own font, not a fallback drawn before it arrived.
    driver.execute_async_script("document.fonts.ready.then(() => arguments[0]())")


def save(driver, path):
    if not driver.save_screenshot(path):
        sys.exit("screenshot.py: cannot write " + path)


def printed(driver, url, path):
    open_page(driver, url, 1024, 768)
    for line in PRINTED_GAME:
        driver.execute_script("duskarnSheet.play(arguments[0])", line)
    # "Nyomtatás" draws the sheet to play from and asks the browser to print, which this does.
    harness.ask_to_print(driver, "document.getElementById('Print').click();")
    with tempfile.TemporaryDirectory() as scratch:
        sheet = os.path.join(scratch, "sheet.pdf")
        with open(sheet, "wb") as f:
            f.write(harness.pdf_of_print(driver))
        subprocess.run(["pdftoppm", "-png", "-r", "60", "-singlefile", sheet,
                        os.path.splitext(path)[0]], check=True)


def compared(driver, url, path):
    open_page(driver, url, 800, 600)
    for game in (PRINTED_GAME, ["restart", "random 3"], ["restart", "random 9"]):
        for line in game:
            driver.execute_script("duskarnSheet.play(arguments[0])", line)
    driver.execute_script("document.getElementById('Characters').click()")
    WebDriverWait(driver, 10).until(lambda d: d.execute_script(
        "return document.querySelector('#CharacterItems .tick') !== null"))
    driver.execute_script("""
        for (const tick of document.querySelectorAll('#CharacterItems .tick')) tick.click();
        document.getElementById('Compare').click();""")
    WebDriverWait(driver, 10).until(lambda d: d.execute_script(
        "return document.getElementById('Comparison') !== null"))
    save(driver, path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", required=True, help="the built page's folder")
    parser.add_argument("--out", required=True, help="the desktop picture")
    parser.add_argument("--phone", help="the phone picture")
    parser.add_argument("--print", help="the printed page's picture")
    parser.add_argument("--compare", help="the comparison's picture")
    options = parser.parse_args()
    driver = harness.open_browser(["--hide-scrollbars"])
    try:
        with harness.serve(options.page) as url:
            open_page(driver, url, 800, 600)
            save(driver, options.out)
            if options.phone:
                open_page(driver, url, 390, 844, phone=True)
                for line in PRINTED_GAME + ["click CheckBox21"]:
                    driver.execute_script("duskarnSheet.play(arguments[0])", line)
                driver.execute_script("document.getElementById('Panel3').scrollIntoView()")
                save(driver, options.phone)
            if options.print:
                printed(driver, url, options.print)
            if options.compare:
                compared(driver, url, options.compare)
    finally:
        driver.quit()


if __name__ == "__main__":
    main()
