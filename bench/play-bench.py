"""The browser edition's figures in Chromium on loopback:
  1. the bytes /play/ loads before the game can be played, compressed, and with every sound;
  2. navigation start to the splash's Play! being clickable (body.ready and the splash), median of 5: on a first
     visit (the browser running, its cache off), and in a browser just started;
  3. a Tomorrow press, from a synthetic click to the page having shown the day's events (sound off), median and
     95th percentile over whole games' days.

    /usr/bin/python3 bench/play-bench.py --site BUILD/site/zarvok-site --play BUILD/web/play [--loads 5]
"""
import argparse
import os
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web", "tests"))
from zarvok_page import Page, browser, missing_browser, start_site, stop_site  # noqa: E402
from play_test import check_page_size  # noqa: E402

# Seeds whose games are played for the Tomorrow figure.
SEEDS = (39, 11, 23)

# Installed before the page's own scripts: the time (since navigation start) when Play! can first be pressed.
WATCH_INTERACTIVE = """
new MutationObserver(function (changes, observer) {
    if (window.zarvokInteractive === undefined && document.body && document.body.classList.contains('ready') &&
        document.querySelector('.window[data-template="112"]')) {
        window.zarvokInteractive = performance.now();
        observer.disconnect();
    }
}).observe(document, { subtree: true, childList: true, attributes: true, attributeFilter: ['class'] });
"""

# One Tomorrow by a synthetic click: [ms to the events shown, ms to the next animation frame].
TOMORROW = """
const done = arguments[arguments.length - 1];
const button = arguments[0];
const day = arguments[1];
const before = day.textContent;
const settled = () => !document.body.classList.contains('busy') &&
    (day.textContent !== before || !!document.querySelector('#stage > .shade') || button.disabled);
const start = performance.now();
button.click();
(async () => {
    for (let spins = 0; !settled() && spins < 10000; ++spins)
        await null;
    while (!settled())
        await new Promise((resume) => setTimeout(resume, 0));
    const shown = performance.now() - start;
    requestAnimationFrame(() => done([shown, performance.now() - start]));
})();
"""

# Buttons pressed, first enabled first, to answer what opens between days.
ANSWERS = {108: ["IDOK", "IDC_RUN", "IDC_FIGHT", "IDC_SURRENDER"], 105: ["IDC_REPAY_LOAN", "IDC_DONT_PAY", "IDCANCEL"],
           114: ["IDOK"], 102: ["IDCANCEL"], 109: ["IDCANCEL"]}


def interactive_times(address, loads, browser_started):
    """Navigation to Play! clickable: each load in a browser just started (`browser_started`), or in one browser
    that has shown the site's home page, with its cache switched off (a player's first visit to /play/)."""
    times = []
    driver = None if browser_started else browser()
    try:
        if driver:
            driver.get(address)
            driver.execute_cdp_cmd("Network.enable", {})
            driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
            driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH_INTERACTIVE})
        for _ in range(loads):
            load = driver or browser()
            try:
                if not driver:
                    load.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH_INTERACTIVE})
                load.get(address + "play/?seed=1")
                page = Page(load)
                page.wait(lambda: load.execute_script("return window.zarvokInteractive !== undefined"),
                          "the splash never became clickable")
                times.append(load.execute_script("return window.zarvokInteractive"))
            finally:
                if not driver:
                    load.quit()
    finally:
        if driver:
            driver.quit()
    return times


def tomorrow_times(address, play):
    times, frames = [], []
    driver = browser()
    try:
        page = Page(driver)
        for seed in SEEDS:
            driver.get(address + "play/?seed=%d" % seed)
            if seed == SEEDS[0]:
                check_page_size(page, play)
            page.idle()
            page.press(112, "IDOK")
            sound = page.control(101, "IDC_SOUND").find_element("css selector", "input")
            if sound.is_selected():
                sound.click()
                page.idle()
            page.press(101, "IDC_NEW_GAME")
            while True:
                page.idle()
                top = page.top()
                if top == 113 or (top == 101 and not page.enabled(101, "IDC_TOMORROW")):
                    break
                if top == "box":
                    driver.execute_script("document.querySelector('#stage > .shade:last-child .box button').click()")
                elif top == 101:
                    shown, frame = driver.execute_async_script(
                        TOMORROW, page.control(101, "IDC_TOMORROW"), page.control(101, "IDC_DAY"))
                    times.append(shown)
                    frames.append(frame)
                else:
                    name = next(name for name in ANSWERS[top] if page.enabled(top, name))
                    driver.execute_script("arguments[0].click()", page.control(top, name))
    finally:
        driver.quit()
    return times, frames


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(fraction * len(ordered)))]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--play", required=True)
    parser.add_argument("--loads", type=int, default=5)
    arguments = parser.parse_args()
    if missing_browser():
        sys.exit("needs Chromium and chromedriver")
    with open("/proc/loadavg") as load:
        print("load average before:", load.read().split()[:3])
    with tempfile.TemporaryDirectory() as folder:
        server, address = start_site(arguments.site, folder, arguments.play)
        try:
            for started, what in ((False, "a first visit, the browser running, its cache off"),
                                  (True, "a browser just started, its profile new")):
                loads = interactive_times(address, arguments.loads, started)
                print("interactive after navigation (ms), %s, %d loads: %s; median %.0f"
                      % (what, len(loads), " ".join("%.0f" % t for t in loads), statistics.median(loads)))
            shown, frames = tomorrow_times(address, arguments.play)
            print("Tomorrow, click to events shown (ms), %d days: median %.2f, 95th percentile %.2f, slowest %.2f"
                  % (len(shown), statistics.median(shown), percentile(shown, 0.95), max(shown)))
            print("Tomorrow, click to the next animation frame (ms): median %.2f, 95th percentile %.2f"
                  % (statistics.median(frames), percentile(frames, 0.95)))
        finally:
            stop_site(server)
    with open("/proc/loadavg") as load:
        print("load average after:", load.read().split()[:3])


if __name__ == "__main__":
    main()
