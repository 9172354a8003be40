#!/usr/bin/env python3
"""Takes a picture of the web page with the starting "Ember" character, as headless Chromium
draws it in an 800 x 600 window at 100 %.

  screenshot.py --page FOLDER --out PNG
"""
import argparse
import sys

sys.dont_write_bytecode = True
import harness  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", required=True, help="the built page's folder")
    parser.add_argument("--out", required=True, help="the PNG file to write")
    options = parser.parse_args()
    driver = harness.open_browser(["--hide-scrollbars"])
    try:
        # The page's own area at exactly this size: a headless window's size counts its frame.
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 800, "height": 600, "deviceScaleFactor": 1, "mobile": False})
        with harness.serve(options.page) as url:
            driver.get(url)
            if not harness.wait_until_ready(driver):
                sys.exit("screenshot.py: the page never became ready")
            # The sheet's own font, not a fallback drawn before it arrived.
            driver.execute_async_script("document.fonts.ready.then(() => arguments[0]())")
            if not driver.save_screenshot(options.out):
                sys.exit("screenshot.py: cannot write " + options.out)
    finally:
        driver.quit()


if __name__ == "__main__":
    main()
