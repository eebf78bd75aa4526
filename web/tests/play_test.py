"""A whole game of the browser edition in Chromium, by mouse and keys, on the
real site: the splash's Play!, New Game, a purchase and a sale, a loan from a
loan shark borrowed and repaid in Finances, a fight, the hospital, Tomorrow
to the last day, the name, and the High Scores dialog's "Send to the world".
The entry must be verified, its replay must give zarvok-sim the score the page
showed, and watching it (?watch=ID) must end on the same Cash. On the way,
every window the game opens must be laid out as its .rc template says, and
the page's files must stay under 500 KB compressed. Opened from its folder,
the page plays too, its trend marks drawn without their mask colour, and the
documentation window floats beside the game as the program's does.

Exits 77 (skipped) when Chromium, chromedriver or Selenium is missing.
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.request

from zarvok_page import (SKIPPED, ActionChains, By, Page, browser, missing_browser, money, start_site, stop_site)
from selenium.webdriver.common.keys import Keys

# zarvok-sim with the plan below: a fight on day 10 that costs health (so the hospital that day), another on
# day 17, and a game that lasts its 30 days with a score above zero.
SEED = 39
NAME = "Page Player"

# An earlier game in the player's table, so that the High Scores dialog has a row to pick beside this game's:
# $1,000 at the end, below this game's score.
EARLIER = (b"new\nset cash 1000\nset bank 0\n"
           + b"".join(b"set shark %d debt=0 penalty=0\n" % shark for shark in range(5))
           + b"set lastday 5\nset day 5\ntomorrow\nok Earlier Player\nclose\n")

MAIN, PROMPT, FINANCES, VISIT, FIGHT, HOSPITAL, SPLASH, HIGHSCORES, NAMING, DOCS = \
    101, 102, 104, 105, 108, 109, 112, 113, 114, 116

# A page of its files may take this many bytes compressed, before the game is interactive.
PAGE_BUDGET = 500_000

# Each control's rectangle in the client area and the client area itself, in pixels, with the template's.
LAYOUT = """
const w = document.querySelector('.window[data-template="' + arguments[0] + '"]');
const client = w.querySelector('.client').getBoundingClientRect();
const made = Array.from(w.querySelectorAll('.client > [data-id]')).map((e) => {
    const r = e.getBoundingClientRect();
    return [r.left - client.left, r.top - client.top, r.width, r.height];
});
const t = zarvokDialogs[arguments[0]];
return { client: [client.width, client.height], made: made, template: t.controls.map((c) => [c.x, c.y, c.width, c.height]),
         names: t.controls.map((c) => c.idName || String(c.id)), size: [t.width, t.height] };
"""


def pixels(units, base, divisor):
    """Math.round(units * base / divisor), exactly: halves round up."""
    return (2 * units * base + divisor) // (2 * divisor)


def check_layout(page, template):
    shown = page.driver.execute_script(LAYOUT, str(template))
    width, height = shown["size"]
    client = [pixels(width, 6, 4), pixels(height, 13, 8)]
    assert all(abs(a - b) < 0.1 for a, b in zip(shown["client"], client)), (template, shown["client"], client)
    assert len(shown["made"]) == len(shown["template"]), (template, len(shown["made"]), len(shown["template"]))
    for name, made, (x, y, w, h) in zip(shown["names"], shown["made"], shown["template"]):
        wanted = [pixels(x, 6, 4), pixels(y, 13, 8), pixels(w, 6, 4), pixels(h, 13, 8)]
        assert all(abs(a - b) < 0.1 for a, b in zip(made, wanted)), \
            "template %d, %s: at %s, the .rc says %s" % (template, name, made, wanted)


def check_page_size(page, play):
    """What /play/ loaded before the splash could be pressed, compressed, and with every sound besides."""
    page.wait(lambda: page.driver.execute_script(
        "return document.readyState === 'complete' && document.body.classList.contains('ready') &&"
        " !!document.querySelector('.window[data-template=\"112\"]')"), "the splash did not open")
    time.sleep(0.5)   # the images that the first windows asked for
    loaded = dict(page.driver.execute_script(
        "return [['index.html', performance.getEntriesByType('navigation')[0].encodedBodySize]].concat("
        "performance.getEntriesByType('resource').map((e) => [e.name.split('/').pop(), e.encodedBodySize]));"))
    before = {name: size for name, size in loaded.items() if not name.endswith(".wav")}
    total = sum(before.values())
    sounds = 0
    for name in os.listdir(play):
        if name.endswith(".wav"):
            packed = os.path.join(play, name + ".gz")
            sounds += os.path.getsize(packed if os.path.exists(packed) else os.path.join(play, name))
    print("page files before Play!: %d bytes compressed in %d files; with every sound: %d bytes"
          % (total, len(before), total + sounds))
    for name, size in sorted(before.items(), key=lambda item: -item[1]):
        print("  %8d %s" % (size, name))
    assert before.get("index.html") and any(name.endswith(".wasm") for name in before), before
    assert total < PAGE_BUDGET, "the page loads %d bytes before it can be played" % total


class Player:
    """Plays through the page: a fixed plan in the main window, every other window answered from what it offers."""

    def __init__(self, page, folder):
        self.page = page
        self.folder = folder
        self.checked = set()
        self.seen = []
        self.bought = self.sold = self.healed = False
        self.shots = {}

    def saw(self, top):
        """Every window is checked against its template the first time it is on top."""
        if not self.seen or self.seen[-1] != top:
            self.seen.append(top)
        if top != "box" and top not in self.checked:
            check_layout(self.page, top)
            self.checked.add(top)

    def shot(self, what):
        if what not in self.shots:
            path = os.path.join(self.folder, "zarvok-%s.png" % what)
            self.page.driver.save_screenshot(path)
            self.shots[what] = path

    def type_number(self, number):
        box = self.page.control(PROMPT, "IDC_PROMPT_NUMBER")
        box.send_keys(Keys.CONTROL, "a")
        box.send_keys(number, Keys.ENTER)
        self.page.idle()

    def day(self):
        return int(self.page.text(MAIN, "IDC_DAY").split("/")[0])

    def health(self):
        bar = self.page.control(MAIN, "IDC_HEALTH_BAR")
        return float(self.page.driver.execute_script("return arguments[0].firstChild.style.width", bar).rstrip("%"))

    def first_enabled(self, template, names):
        name = next(name for name in names if self.page.enabled(template, name))
        self.page.press(template, name)

    def play(self):
        """Plays until the High Scores dialog opens; answers the windows seen, in order."""
        for _ in range(600):
            self.page.idle()
            top = self.page.top()
            if top == "box":
                self.page.keys(Keys.ENTER)
            elif top == FIGHT:
                self.shot("fight")
                self.first_enabled(FIGHT, ["IDOK", "IDC_RUN", "IDC_FIGHT", "IDC_SURRENDER"])
            elif top == VISIT:
                self.first_enabled(VISIT, ["IDC_REPAY_LOAN", "IDC_DONT_PAY", "IDCANCEL"])
            elif top == NAMING:
                box = self.page.control(NAMING, "IDC_NAME")
                box.send_keys(Keys.CONTROL, "a")
                box.send_keys(NAME, Keys.ENTER)
                self.page.idle()
            elif top == HIGHSCORES:
                return
            elif top == MAIN:
                self.main_step()
            else:
                raise AssertionError("the game opened window %s" % top)
        raise AssertionError("the game did not end")

    def main_step(self):
        page = self.page
        market = dict(page.rows(MAIN, "IDC_MARKET_LIST"))
        holdings = dict(page.rows(MAIN, "IDC_HOLDINGS_LIST"))
        if self.day() == 5:
            self.shot("main")
        if not self.bought:
            # The cheapest good, two of it; then Zezazuz's opening loan repaid and $500 borrowed from Odd Lenny.
            self.bought = True
            good = min(market, key=lambda key: money(market[key][2]))
            page.row(MAIN, "IDC_MARKET_LIST", good).click()
            page.idle()
            page.press(MAIN, "IDC_BUY")
            self.type_number("2")
            assert holdings_of(page).get(good) == "2", holdings_of(page)
            page.keys("f")   # the accelerator of &Finances...
            assert page.top() == FINANCES, page.top()
            page.row(FINANCES, "IDC_LOAN_LIST", 4).click()
            page.idle()
            page.press(FINANCES, "IDC_REPAY")
            assert page.top() == "box", page.top()
            page.keys(Keys.ENTER)
            page.row(FINANCES, "IDC_LOAN_LIST", 0).click()
            page.idle()
            page.press(FINANCES, "IDC_BORROW")
            self.type_number("500")
            loan = dict(page.rows(FINANCES, "IDC_LOAN_LIST"))["0"]
            assert money(loan[4]) == 500, loan
            page.keys(Keys.ESCAPE)
            assert page.top() == MAIN and money(page.text(MAIN, "IDC_DEBT")) == 500, page.text(MAIN, "IDC_DEBT")
        elif not self.sold and self.day() >= 2 and holdings and next(iter(holdings)) in market:
            # Both sold; Odd Lenny repaid with a day's interest: 500 at 60% is 800.
            self.sold = True
            good = next(iter(holdings))
            cash = money(page.text(MAIN, "IDC_CASH"))
            price = money(market[good][2])
            page.row(MAIN, "IDC_HOLDINGS_LIST", good).click()
            page.idle()
            page.press(MAIN, "IDC_SELL")
            self.type_number("2")
            assert money(page.text(MAIN, "IDC_CASH")) == cash + 2 * price, (cash, price, page.text(MAIN, "IDC_CASH"))
            page.press(MAIN, "IDC_FINANCES")
            page.row(FINANCES, "IDC_LOAN_LIST", 0).click()
            page.idle()
            page.press(FINANCES, "IDC_REPAY")
            assert page.top() == "box", page.top()
            page.keys(Keys.ENTER)
            page.press(FINANCES, "IDCANCEL")
            assert money(page.text(MAIN, "IDC_CASH")) == cash + 2 * price - 800
        elif not self.healed and self.health() < 100:
            self.healed = True
            page.press(MAIN, "IDC_HOSPITAL")
            slider = page.control(HOSPITAL, "IDC_HOSPITAL_SLIDER")
            page.driver.execute_script("arguments[0].focus()", slider)
            while slider.get_attribute("value") != slider.get_attribute("max"):
                page.keys(Keys.ARROW_RIGHT)
            page.press(HOSPITAL, "IDOK")
            assert self.health() == 100, self.health()
        else:
            page.press(MAIN, "IDC_TOMORROW")


# Per trend mark of the market: its trend, its transparent, magenta, red and green pixels, and the pixels drawn in
# each of its rows. Reading a mark's pixels throws where the page could not read its picture's.
TREND_PIXELS = """
return Array.from(document.querySelectorAll('canvas.trend')).map((mark) => {
    const data = mark.getContext('2d').getImageData(0, 0, mark.width, mark.height).data;
    const seen = { trend: Number(mark.dataset.trend), clear: 0, magenta: 0, red: 0, green: 0, rows: [] };
    for (let y = 0; y < mark.height; ++y) {
        let drawn = 0;
        for (let x = 0; x < mark.width; ++x) {
            const [r, g, b, a] = data.subarray(4 * (y * mark.width + x), 4 * (y * mark.width + x) + 4);
            if (a === 0) { ++seen.clear; continue; }
            ++drawn;
            if (r === 255 && g === 0 && b === 255) ++seen.magenta;
            else if (r > 0 && g === 0) ++seen.red;
            else if (g > 0 && r === 0) ++seen.green;
        }
        seen.rows.push(drawn);
    }
    return seen;
});
"""

# The trend marks' cells: a falling price's red arrow points down, a rising one's green arrow up, a steady price none.
FALLING, STEADY, RISING = 0, 1, 2


def check_trend_mark(mark):
    """An arrow's head narrows to its point near one end (about 3 pixels wide two rows in), its stem is 6 wide
    at the other."""
    assert mark["magenta"] == 0, mark
    top, bottom = mark["rows"][2], mark["rows"][13]
    if mark["trend"] == FALLING:
        assert mark["red"] > 0 and mark["green"] == 0 and top == 6 and bottom < 6, mark
    elif mark["trend"] == RISING:
        assert mark["green"] > 0 and mark["red"] == 0 and top < 6 and bottom == 6, mark
    else:
        assert mark["trend"] == STEADY and mark["clear"] == 16 * 16, mark


# Seed 5's second day opens no window over the main one.
FOLDER_SEED = 5


def check_from_folder(play):
    """The folder's index.html opened from the disk plays, the market's trend marks show without their mask, and
    the documentation window floats."""
    driver = browser()
    try:
        page = Page(driver)
        driver.get("file://%s/index.html?seed=%d" % (os.path.abspath(play), FOLDER_SEED))
        page.idle()
        page.press(SPLASH, "IDOK")
        page.press(MAIN, "IDC_NEW_GAME")
        page.press(MAIN, "IDC_TOMORROW")
        assert page.top() == MAIN and page.text(MAIN, "IDC_DAY") == "2/30", (page.top(), page.text(MAIN, "IDC_DAY"))
        marks = driver.execute_script(TREND_PIXELS)
        assert {mark["trend"] for mark in marks} >= {FALLING, RISING}, marks
        for mark in marks:
            check_trend_mark(mark)

        # The documentation floats beside the game as the program's window does: moved off the buttons by its
        # caption, it leaves the main window playing and the dialogs it opens, and closes under one of them.
        page.press(MAIN, "IDC_DOCS")
        assert page.top() == MAIN, page.top()
        docs = page.window(DOCS)
        # The text takes Enter and the letters; a click on the window's face keeps the keys in it.
        page.keys(Keys.ENTER, "c")
        client = docs.find_element(By.CSS_SELECTOR, ".client")
        ActionChains(driver).move_to_element_with_offset(client, -client.rect["width"] // 2 + 3,
                                                         client.rect["height"] // 2 - 8).click().perform()
        page.keys("f")
        assert page.top() == MAIN and docs.is_displayed(), page.top()
        # Sized by its corner, it grows as far as the pointer moves, and the release over the main window is no click.
        corner = lambda r: (r["x"] + r["width"], r["y"] + r["height"])
        before = client.rect
        ActionChains(driver).move_to_element_with_offset(client, before["width"] // 2 - 2, before["height"] // 2 - 2) \
            .click_and_hold().move_by_offset(60, 40).release().perform()
        page.idle()
        after = client.rect
        assert (after["x"], after["y"]) == (before["x"], before["y"]), (before, after)
        assert corner(after) == (corner(before)[0] + 60, corner(before)[1] + 40), (before, after)
        assert page.top() == MAIN, page.top()
        caption = docs.find_element(By.CSS_SELECTOR, ".caption")
        ActionChains(driver).drag_and_drop_by_offset(caption, 400, 0).perform()
        page.press(MAIN, "IDC_TOMORROW")
        assert page.text(MAIN, "IDC_DAY") == "3/30", page.text(MAIN, "IDC_DAY")
        page.press(MAIN, "IDC_FINANCES")
        page.press(DOCS, "IDCANCEL")
        assert page.top() == FINANCES and not driver.find_elements(By.CSS_SELECTOR, '.window[data-template="%d"]' % DOCS)
    finally:
        driver.quit()


def holdings_of(page):
    return {key: cells[1] for key, cells in page.rows(MAIN, "IDC_HOLDINGS_LIST")}


def fetch(url):
    with urllib.request.urlopen(url, timeout=30) as answer:
        return answer.read()


def score_of_replay(sim, path):
    transcript = subprocess.run([sim, "--replay", path], check=True, capture_output=True).stdout.decode("latin-1")
    found = re.findall(r"You have a final score of (-?[0-9,]+)", transcript)
    assert len(found) == 1, found
    return money(found[0])


def earlier_table(sim, folder):
    """The table that zarvok-sim keeps after the earlier game, and that game's High Score Code."""
    script = os.path.join(folder, "earlier.script")
    table = os.path.join(folder, "earlier.table")
    with open(script, "wb") as out:
        out.write(EARLIER)
    subprocess.run([sim, "--seed", "3", "--scores", table, script], check=True, stdout=subprocess.DEVNULL)
    with open(table, encoding="latin-1") as text:
        values = text.read()
    return values, re.search(r"^hs0\t(.*)$", values, re.M).group(1)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--sim", required=True)
    parser.add_argument("--play", required=True, help="the folder zarvok-play assembles")
    arguments = parser.parse_args()
    missing = missing_browser()
    if missing:
        print("skipped: %s is not installed" % missing)
        return SKIPPED

    check_from_folder(arguments.play)
    folder = tempfile.mkdtemp(prefix="zarvok-play-test-")
    server, address = start_site(arguments.site, folder, arguments.play)
    driver = browser()
    try:
        page = Page(driver)
        driver.get(address + "play/?seed=%d" % SEED)
        check_page_size(page, arguments.play)
        table, earlier_code = earlier_table(arguments.sim, folder)
        driver.execute_script("localStorage.setItem('zarvok.table', arguments[0])", table)
        driver.refresh()
        page.idle()
        check_layout(page, MAIN)
        assert page.top() == SPLASH, page.top()
        check_layout(page, SPLASH)
        page.press(SPLASH, "IDOK")
        # Sound off, so that nothing is waited for; the replay then starts with "sound off".
        page.control(MAIN, "IDC_SOUND").find_element(By.TAG_NAME, "input").click()
        page.idle()
        page.press(MAIN, "IDC_NEW_GAME")
        assert page.text(MAIN, "IDC_DAY") == "1/30", page.text(MAIN, "IDC_DAY")

        player = Player(page, folder)
        page.on_idle = player.saw
        player.play()
        page.on_idle = None
        assert not page.enabled(MAIN, "IDC_TOMORROW")
        cash, bank, debt = (money(page.text(MAIN, name)) for name in ("IDC_CASH", "IDC_BANK", "IDC_DEBT"))
        final = cash + bank - debt
        scores = [cells for key, cells in page.rows(HIGHSCORES, "IDC_SCORES_LIST")]
        assert [(cells[0], money(cells[1]), cells[2]) for cells in scores] == \
            [("1", final, NAME), ("2", 1000, "Earlier Player")], scores
        own_code = page.control(HIGHSCORES, "IDC_SCORES_CODE").get_attribute("value")
        assert own_code and own_code != earlier_code, own_code
        page.driver.find_elements(By.CSS_SELECTOR, '.window[data-template="%d"] tbody tr' % HIGHSCORES)[1].click()
        page.idle()
        picked = page.control(HIGHSCORES, "IDC_SCORES_CODE").get_attribute("value")

        driver.find_element(By.CSS_SELECTOR, '.window[data-template="%d"] button.send' % HIGHSCORES).click()
        page.wait(lambda: "/entries/" in driver.current_url, "the page did not go to the entry")
        entry = driver.current_url.rsplit("/", 1)[1]
        assert "Verified: the site played this game again" in driver.find_element(By.TAG_NAME, "body").text
        recorded = json.loads(fetch(address + "api/entries/" + entry))
        assert recorded["score"] == final and recorded["name"] == NAME and recorded["days"] == 30, recorded

        replay = os.path.join(folder, "game.replay")
        with open(replay, "wb") as out:
            out.write(fetch(address + "replays/" + entry))
        assert score_of_replay(arguments.sim, replay) == final
        for window in (PROMPT, FINANCES, FIGHT, HOSPITAL, NAMING, HIGHSCORES):
            assert window in player.seen, (window, player.seen)
        assert player.bought and player.sold and player.healed

        # Watching it plays the same game to the same Cash.
        driver.get(address + "play/?watch=" + entry)
        page.idle()
        speed = driver.find_element(By.ID, "watch-speed")
        # Set in the page: the commands played move the focus into the game's windows.
        driver.execute_script("arguments[0].value = arguments[0].max;"
                              " arguments[0].dispatchEvent(new Event('input'))", speed)
        assert speed.get_attribute("value") == speed.get_attribute("max")
        page.wait(lambda: driver.find_element(By.ID, "watch-status").text.startswith("The game is over"),
                  "the game watched did not end", timeout=300)
        assert money(page.text(MAIN, "IDC_CASH")) == cash, (page.text(MAIN, "IDC_CASH"), cash)

        for what, path in sorted(player.shots.items()):
            print("screenshot (%s): %s" % (what, path))
            shutil.copyfile(path, "/tmp/zarvok-%s.png" % what)
        assert set(player.shots) == {"main", "fight"}, player.shots
        assert picked == earlier_code, \
            "a click on place 2 showed %s (place 1's is %s), place 2's is %s" % (picked, own_code, earlier_code)
        print("played %d windows, score %d, entry %s" % (len(player.seen), final, entry))
    finally:
        driver.quit()
        stop_site(server)
    return 0


if __name__ == "__main__":
    sys.exit(main())
