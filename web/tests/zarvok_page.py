"""The browser edition on the real site, seen through Selenium: a server on a
temporary database, Chromium, and the page's windows and controls found by
their resource names. Shared by play_test.py and bench/play-bench.py.

Importing it exits 77 (skipped) when Selenium is missing.
"""
import os
import subprocess
import sys

SKIPPED = 77
CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"

try:
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.by import By
    from selenium.webdriver.support.ui import WebDriverWait
except ImportError:
    print("skipped: python3-selenium is not installed")
    sys.exit(SKIPPED)

# Generous: the machine may be busy with builds.
PATIENCE = 60


def missing_browser():
    """The first of Chromium and chromedriver that cannot run, or None."""
    for program in (CHROMIUM, CHROMEDRIVER):
        if not os.access(program, os.X_OK):
            return program
    return None


def start_site(site, folder, play):
    """zarvok-site on a free port with a SQLite database in `folder`: (process, "http://127.0.0.1:PORT/")."""
    server = subprocess.Popen(
        [site, "--listen", "127.0.0.1:0", "--submit-rate", "0", "--access-log", "",
         "--database", "sqlite:" + os.path.join(folder, "site.sqlite"), "--play", play],
        stdout=subprocess.PIPE, text=True)
    line = server.stdout.readline()
    if "serving http://" not in line:
        server.kill()
        raise AssertionError("zarvok-site did not start: " + line)
    return server, line.split("serving ", 1)[1].split()[0]


def stop_site(server):
    server.terminate()
    assert server.wait(timeout=10) == 0, "zarvok-site did not stop cleanly"


def browser(size="1280,1000"):
    """A headless Chromium with a profile of its own (so a cold cache and an empty localStorage)."""
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for flag in ("--headless", "--no-sandbox", "--window-size=" + size, "--autoplay-policy=no-user-gesture-required"):
        options.add_argument(flag)
    return webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)


# The window on top: the last shade's window (dialogs and boxes open in shades), else the main window.
TOP_WINDOW = """
const shades = document.querySelectorAll('#stage > .shade');
const top = shades.length ? shades[shades.length - 1].querySelector('.window')
                          : document.querySelector('#stage > .window');
if (!top) return null;
return top.classList.contains('box') ? 'box' : Number(top.dataset.template);
"""

# The id of control `name` in template `template`, from the layout the page was built with.
CONTROL_ID = """
const found = zarvokDialogs[arguments[0]].controls.find((c) => c.idName === arguments[1]);
return found ? found.id : null;
"""


class Page:
    """The game's page in `driver`: waits for it to be idle, finds windows and controls.
    `on_idle(top)` hears the window on top whenever the page has become idle."""

    def __init__(self, driver, on_idle=None):
        self.driver = driver
        self.ids = {}
        self.on_idle = on_idle

    def wait(self, condition, message, timeout=PATIENCE):
        return WebDriverWait(self.driver, timeout, poll_frequency=0.05).until(lambda d: condition(), message)

    def idle(self):
        """Waits until the engine has loaded and no command's events are being shown."""
        self.wait(lambda: self.driver.execute_script(
            "return document.body.classList.contains('ready') && !document.body.classList.contains('busy')"),
            "the page stayed busy")
        if self.on_idle:
            self.on_idle(self.top())

    def top(self):
        """The template id of the window on top, or 'box' for a message box."""
        return self.driver.execute_script(TOP_WINDOW)

    def window(self, template):
        return self.driver.find_element(By.CSS_SELECTOR, '.window[data-template="%d"]' % template)

    def control(self, template, name):
        key = (template, name)
        if key not in self.ids:
            self.ids[key] = self.driver.execute_script(CONTROL_ID, str(template), name)
            assert self.ids[key] is not None, "template %d has no %s" % (template, name)
        return self.window(template).find_element(By.CSS_SELECTOR, '[data-id="%d"]' % self.ids[key])

    def enabled(self, template, name):
        element = self.control(template, name)
        return element.is_enabled() and "disabled" not in (element.get_attribute("class") or "")

    def press(self, template, name):
        """Clicks control `name` of the window of `template`, then waits for the page to be idle."""
        element = self.control(template, name)
        assert self.enabled(template, name), "%s of %d is disabled" % (name, template)
        element.click()
        self.idle()

    def row(self, template, name, key):
        return self.control(template, name).find_element(By.CSS_SELECTOR, 'tbody tr[data-key="%s"]' % key)

    def rows(self, template, name):
        """{key: [cell texts]} of a list view, top to bottom."""
        return self.driver.execute_script(
            "return Array.from(arguments[0].querySelectorAll('tbody tr')).map("
            "(tr) => [tr.dataset.key, Array.from(tr.children).map((td) => td.textContent)]);",
            self.control(template, name))

    def keys(self, *keys):
        """Types into whatever has the focus, then waits for the page to be idle."""
        ActionChains(self.driver).send_keys(*keys).perform()
        self.idle()

    def text(self, template, name):
        return self.control(template, name).text


def money(text):
    """The number of a shown amount: "$1,234" -> 1234, "-$56" -> -56."""
    digits = "".join(c for c in text if c.isdigit())
    assert digits, "no amount in %r" % text
    return -int(digits) if "-" in text else int(digits)
