#!/usr/bin/env python3
"""Benchmarks of the web page in headless Chromium (figures, not tests):

  transfer   what a first visit transfers with gzip, font included, against its budget
  first paint  navigation to the first paint of the complete starting sheet, against a static
             page with the same document and no script (median of alternating runs)
  clicks     a "+" click until the page's DOM is updated, and the heaviest event: releasing one
             of two traits with three tags held (medians, in the page's own clock)
  Lighthouse   its mobile and desktop presets on Debian's Chromium, median of three runs each:
             the four category scores, first contentful paint and cumulative layout shift

  web_bench.py --page FOLDER [--runs 20] [--clicks 2000] [--lighthouse CLI.js [--audits 3]]
"""
import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import harness  # noqa: E402

TRANSFER_BUDGET_KB = 100
FIRST_PAINT_RATIO = 1.5
LIGHTHOUSE_SCORE = {"performance": 95, "accessibility": 100, "best-practices": 100, "seo": 100}
LIGHTHOUSE_CLS = 0
PLUS_CLICK_MS = 1.0
HEAVIEST_CLICK_MS = 3.0

# A cross-origin isolated page reads its clock to 5 µs instead of 100 µs.
ISOLATED = {"Cross-Origin-Opener-Policy": "same-origin",
            "Cross-Origin-Embedder-Policy": "require-corp"}


def first_visit(driver, url):
    """Opens the page as a first visit does: no HTTP cache, and no service worker, which would
    otherwise answer the next run from its cache."""
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
    driver.execute_cdp_cmd("Network.setBlockedURLs", {"urls": ["*sw.js"]})
    driver.get(url)


def report(name, value, unit, target, better_below=True):
    met = value <= target if better_below else value >= target
    print("  %-52s %9.3f %-3s (target %s %g %s: %s)"
          % (name, value, unit, "<=" if better_below else ">=", target, unit,
             "met" if met else "MISSED"))


def transfer(driver, url):
    first_visit(driver, url)
    if not harness.wait_until_ready(driver):
        sys.exit("web_bench.py: the page never became ready")
    entries = driver.execute_script("""
        return performance.getEntriesByType('navigation')
          .concat(performance.getEntriesByType('resource'))
          .map((e) => [new URL(e.name).pathname.split('/').pop() || 'index.html',
                       e.transferSize, e.encodedBodySize, e.decodedBodySize]);""")
    print("Transfer of a first visit, gzip -9 where it helps (bytes; transferred = body + headers)")
    print("  %-30s %10s %10s %12s" % ("file", "size", "gzip", "transferred"))
    total = 0
    for name, transferred, encoded, decoded in entries:
        print("  %-30s %10d %10d %12d" % (name, decoded, encoded, transferred))
        total += transferred
    report("everything, font included", total / 1024, "KB", TRANSFER_BUDGET_KB)


def static_copy(page, folder):
    """The page's folder with static.html: its document without script and without the
    preloaded WebAssembly, so the same controls and texts in the same stylesheet and font."""
    for name in os.listdir(page):
        os.symlink(os.path.join(page, name), os.path.join(folder, name))
    with open(os.path.join(page, "index.html"), encoding="utf-8") as f:
        html = f.read()
    static = re.sub(r'<script type="module"[^>]*></script>\n|<link rel="preload"[^>]*>\n', "",
                    html)
    if static.count("<script") or static == html:
        sys.exit("web_bench.py: cannot take the script out of index.html")
    with open(os.path.join(folder, "static.html"), "w", encoding="utf-8") as f:
        f.write(static)


def first_paint_ms(driver, url):
    first_visit(driver, url)
    driver.set_script_timeout(20)
    return driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        (function look() {
          const paint = performance.getEntriesByName('first-contentful-paint')[0];
          if (paint) done(paint.startTime); else setTimeout(look, 10);
        })();""")


def first_paint(driver, url, runs):
    page, static = [], []
    for _ in range(runs):  # alternating, so that both see the same load on the machine
        page.append(first_paint_ms(driver, url))
        static.append(first_paint_ms(driver, url + "static.html"))
    page_median, static_median = statistics.median(page), statistics.median(static)
    print("First contentful paint from navigation, median of %d first visits each" % runs)
    print("  %-52s %9.1f ms" % ("page", page_median))
    print("  %-52s %9.1f ms" % ("static page (no script)", static_median))
    report("page / static page", page_median / static_median, "x", FIRST_PAINT_RATIO)


# Times `count` clicks on the element, each from dispatching the click until the handler has
# written the DOM; `between` runs untimed before each. Returns the times in milliseconds.
CLICKS_JS = """
const [id, count, between] = arguments;
const element = document.getElementById(id);
const times = [];
for (let i = 0; i < count; ++i) {
  for (const line of between) duskarnSheet.play(line);
  const start = performance.now();
  element.click();
  times.push(performance.now() - start);
}
return [times, crossOriginIsolated];
"""


def clicks(driver, url, count):
    first_visit(driver, url)
    if not harness.wait_until_ready(driver):
        sys.exit("web_bench.py: the page never became ready")
    driver.set_script_timeout(120)
    # "+" and "-" on Strength in turn, so that the points never run out; a warm-up first.
    driver.execute_script(CLICKS_JS, "Button1", 200, ["click Button8"])
    plus, isolated = driver.execute_script(CLICKS_JS, "Button1", count, ["click Button8"])
    # Three tags and two traits picked before each timed click, which releases the second trait
    # (and, by the race rule, every pick).
    picks = ["click CheckBox%d" % n for n in (2, 9, 16, 21, 35)]
    state = harness.json.loads(driver.execute_script(
        "arguments[0].forEach((line) => duskarnSheet.play(line)); return duskarnSheet.dump()",
        picks))
    if [n for n in range(1, 48) if state["checkboxes"]["CheckBox%d" % n]["checked"]] != \
            [2, 9, 16, 21, 35]:
        sys.exit("web_bench.py: the heaviest event does not find three tags and two traits held")
    driver.execute_script("duskarnSheet.play('click CheckBox35')")
    heaviest, _ = driver.execute_script(CLICKS_JS, "CheckBox35", count, picks)
    print("Clicks until the DOM is updated, median of %d (clock %s)"
          % (count, "5 us" if isolated else "100 us: not cross-origin isolated"))
    report('"+" on Strength', statistics.median(plus), "ms", PLUS_CLICK_MS)
    report("releasing one of two traits, three tags held", statistics.median(heaviest), "ms",
           HEAVIEST_CLICK_MS)
    print("  %-52s %9.3f ms" % ('"+" slowest', max(plus)))
    print("  %-52s %9.3f ms" % ("release slowest", max(heaviest)))


def lighthouse(cli, url, runs):
    """Lighthouse's mobile (its default) and desktop presets, each run `runs` times on a fresh
    profile of Debian's Chromium; reports the medians."""
    environment = dict(os.environ, CHROME_PATH=harness.CHROMIUM)
    flags = "--headless=new --no-sandbox --disable-gpu --no-first-run " \
            "--disable-background-networking --disable-component-update --disable-sync"
    for preset in ("mobile", "desktop"):
        results = []
        for _ in range(runs):
            run = subprocess.run(
                ["node", cli, url, "--quiet", "--output=json", "--output-path=stdout",
                 "--chrome-flags=" + flags,
                 "--only-categories=performance,accessibility,best-practices,seo",
                 *(["--preset=desktop"] if preset == "desktop" else [])],
                capture_output=True, text=True, env=environment, check=False)
            if run.returncode != 0:
                sys.exit("web_bench.py: lighthouse failed:\n" + run.stderr[-2000:])
            results.append(json.loads(run.stdout))
        print("Lighthouse %s, %s preset, median of %d runs"
              % (results[0]["lighthouseVersion"], preset, runs))
        for category, target in LIGHTHOUSE_SCORE.items():
            score = statistics.median(100 * r["categories"][category]["score"] for r in results)
            report(category, score, "", target, better_below=False)
        fcp = statistics.median(r["audits"]["first-contentful-paint"]["numericValue"]
                                for r in results)
        print("  %-52s %9.0f ms" % ("first contentful paint (simulated %s)" % preset, fcp))
        cls = statistics.median(r["audits"]["cumulative-layout-shift"]["numericValue"]
                                for r in results)
        report("cumulative layout shift", cls, "", LIGHTHOUSE_CLS)
        below = sorted({ref["id"] for r in results
                        for category in ("accessibility", "best-practices", "seo")
                        for ref in r["categories"][category]["auditRefs"]
                        if ref.get("weight") and r["audits"][ref["id"]].get("score") is not None
                        and r["audits"][ref["id"]]["score"] < 1})
        if below:
            print("  %-52s %s" % ("audits below full marks", ", ".join(below)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", required=True, help="the built page's folder")
    parser.add_argument("--runs", type=int, default=20, help="first-paint runs of each page")
    parser.add_argument("--clicks", type=int, default=2000, help="timed clicks of each kind")
    parser.add_argument("--lighthouse", help="Lighthouse's cli/index.js (without it, no Lighthouse)")
    parser.add_argument("--audits", type=int, default=3, help="Lighthouse runs of each preset")
    options = parser.parse_args()
    page = os.path.abspath(options.page)
    scratch = tempfile.mkdtemp()
    try:
        static_copy(page, scratch)
        driver = harness.open_browser()
        try:
            with harness.serve(scratch, use_gzip=True) as url:
                transfer(driver, url)
                first_paint(driver, url, options.runs)
            with harness.serve(scratch, use_gzip=True, headers=ISOLATED) as url:
                clicks(driver, url, options.clicks)
        finally:
            driver.quit()
        if options.lighthouse:
            with harness.serve(page, use_gzip=True) as url:
                lighthouse(options.lighthouse, url, options.audits)
    finally:
        shutil.rmtree(scratch)


if __name__ == "__main__":
    main()
