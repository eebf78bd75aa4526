"""A real browser on the real site: Chromium, with JavaScript switched off,
opens the world table, pastes a code that zarvok-sim made into the form,
submits it and finds the entry's own page with its row highlighted; then
pastes a replay that zarvok-sim recorded into the replay form and finds its
entry verified, with its replay to download, and finds the same entry again
from the replay's file.

Exits 77 (skipped) when Chromium, chromedriver or Selenium is missing.
"""
import argparse
import os
import subprocess
import sys
import tempfile

SKIPPED = 77
CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"

try:
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.by import By
    from selenium.webdriver.support import expected_conditions
    from selenium.webdriver.support.ui import WebDriverWait
except ImportError:
    print("skipped: python3-selenium is not installed")
    sys.exit(SKIPPED)

# A game set up to end at its longest, as the player "Browser Bob".
GAME = (b"new\nset cash 1234567\nset bank 0\n"
        + b"".join(b"set shark %d debt=0 penalty=0\n" % shark for shark in range(5))
        + b"set rank 5\nset lastday 55\nset day 55\ntomorrow\nok Browser Bob\nclose\n")


def code_from_the_game(sim, folder):
    script = os.path.join(folder, "game.script")
    scores = os.path.join(folder, "scores.txt")
    with open(script, "wb") as out:
        out.write(GAME)
    subprocess.run([sim, "--seed", "3", "--scores", scores, script],
                   check=True, stdout=subprocess.DEVNULL)
    with open(scores, "rb") as table:
        for line in table:
            name, _, value = line.rstrip(b"\n").partition(b"\t")
            if name == b"hs0":
                return value.decode("ascii")
    raise AssertionError("the game put no entry into its table")


# The benchmark's bot: it repays the opening loan, then presses Tomorrow, runs
# from fights and answers every box; a window's refused lines stay out of the
# replay.
BOT = (b"sound off\nnew\nfinances\nselect 4\nrepay\ndone\n"
       + b"tomorrow\nrun\nclose\nrepay\ndontpay\nclose\ncancel\nyes\nok Bot\nok\ndone\n" * 150)


def replay_from_the_bot(sim, folder):
    """The file of the replay of the first of the bot's games that enters a table."""
    script = os.path.join(folder, "bot.script")
    replay = os.path.join(folder, "bot.replay")
    with open(script, "wb") as out:
        out.write(BOT)
    for seed in range(1, 30):
        transcript = subprocess.run([sim, "--seed", str(seed), "--record", replay, script], check=True,
                                    capture_output=True).stdout
        if b"\nrow 1 " in transcript:
            return replay
    raise AssertionError("none of the bot's games entered a table")


def start_site(site, folder):
    server = subprocess.Popen(
        [site, "--listen", "127.0.0.1:0", "--submit-rate", "0", "--access-log", "",
         "--database", "sqlite:" + os.path.join(folder, "site.sqlite")],
        stdout=subprocess.PIPE, text=True)
    line = server.stdout.readline()
    if "serving http://" not in line:
        server.kill()
        raise AssertionError("zarvok-site did not start: " + line)
    # "zarvok-site: serving http://127.0.0.1:PORT/ (N entries)"
    return server, line.split("serving ", 1)[1].split()[0]


def browser():
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for flag in ("--headless", "--no-sandbox", "--window-size=412,915"):
        options.add_argument(flag)
    options.add_experimental_option(
        "prefs", {"profile.managed_default_content_settings.javascript": 2})
    return webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--sim", required=True)
    parser.add_argument("--screenshot", required=True)
    arguments = parser.parse_args()
    for program in (CHROMIUM, CHROMEDRIVER):
        if not os.access(program, os.X_OK):
            print("skipped: %s is not installed" % program)
            return SKIPPED

    with tempfile.TemporaryDirectory() as folder:
        code = code_from_the_game(arguments.sim, folder)
        replay = replay_from_the_bot(arguments.sim, folder)
        server, address = start_site(arguments.site, folder)
        driver = browser()
        try:
            driver.get(address)
            assert "World table" in driver.title, driver.title
            box = driver.find_element(By.ID, "code")
            box.send_keys(code)
            driver.find_element(By.CSS_SELECTOR, "form.submit button").click()
            WebDriverWait(driver, 10).until(expected_conditions.url_contains("/entries/"))

            row = driver.find_element(By.CSS_SELECTOR, "tr.mine")
            cells = [cell.text for cell in row.find_elements(By.TAG_NAME, "td")]
            assert cells == ["1", "1,234,567", "Browser Bob", "zarvok", "55"], cells
            heading = driver.find_element(By.TAG_NAME, "h1").text
            assert heading == "Place 1 in the world", heading
            banner = driver.find_element(By.CSS_SELECTOR, "img.banner")
            assert banner.size["width"] > 200, banner.size

            driver.get(address)
            with open(replay, encoding="ascii") as text:
                driver.find_element(By.ID, "replay").send_keys(text.read())
            driver.find_element(By.CSS_SELECTOR, "form[action='/submit/replay'] button").click()
            WebDriverWait(driver, 10).until(expected_conditions.url_contains("/entries/"))
            entry = driver.current_url
            row = driver.find_element(By.CSS_SELECTOR, "tr.mine")
            assert row.find_elements(By.CSS_SELECTOR, "td.name .verified"), row.text
            download = driver.find_element(By.LINK_TEXT, "Download the replay")
            assert "/replays/" in download.get_attribute("href"), download.get_attribute("href")

            # The same game from its file: the same entry.
            driver.get(address)
            driver.find_element(By.ID, "replay-file").send_keys(replay)
            driver.find_element(By.CSS_SELECTOR, "form[action='/submit/replay'] button").click()
            WebDriverWait(driver, 10).until(expected_conditions.url_contains("/entries/"))
            assert driver.current_url == entry, (driver.current_url, entry)
            driver.save_screenshot(arguments.screenshot)
            print("screenshot:", arguments.screenshot)
        finally:
            driver.quit()
            server.terminate()
            assert server.wait(timeout=10) == 0, "zarvok-site did not stop cleanly"
    return 0


if __name__ == "__main__":
    sys.exit(main())
