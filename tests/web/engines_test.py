"""The web page in every engine Debian has: Chromium (chromedriver),
Firefox ESR (its Marionette protocol, marionette.py) and WebKitGTK
(WebKitWebDriver, with selenium's generic driver; it needs a display: run
under xvfb-run). Each reads the test photos and a made-up card, opened from
a file:// address and from a loopback http server, and its rows must equal
the report tool's; each shows a photo's card, ends a long read at Annuler
within a second and reads on, and scrolls a table of 614 rows in small
steps through every row. A browser missing here is a skipped test.
Usage: engines_test.py PAGE REPORT_TOOL PHOTOS_FOLDER"""
import functools
import http.server
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest

import crafted_photos
from page_browser import SCROLL_IN_STEPS, flat

PAGE, REPORT, PHOTOS = (os.path.abspath(path) for path in sys.argv[1:4])
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"

# Each row of a table as {field: the cell's JSON value's text}, in order.
ROWS_SCRIPT = """
    const table = document.getElementById(arguments[0]);
    return Array.from(table.querySelectorAll('tbody tr:not(.spacer)'), (row) => {
      const cells = {};
      for (const cell of row.querySelectorAll('[data-field]')) {
        if (cell.hasAttribute('data-value')) cells[cell.dataset.field] = cell.dataset.value;
      }
      return { file: row.dataset.file || null, cells };
    });"""

# Whether the read is over and the bodies are shown.
READ_SCRIPT = """
    return document.getElementById('cancel').disabled &&
      !document.getElementById('bodies-section').hidden &&
      /terminée|done/.test(document.getElementById('progress-text').textContent);"""


# What the card of the photo named arguments[0] shows, and where.
CARD_SCRIPT = """
    const card = document.querySelector(`#cards .card[data-file="${arguments[0]}"]`);
    const text = (selector) => { const found = card.querySelector(selector); return found && found.textContent; };
    const share = card.querySelector('.share-text');
    const meter = card.querySelector('meter');
    return { cards: document.querySelectorAll('#cards .card').length, details: document.getElementById('details').open,
      body: text('.card-body'), count: text('.count-number'), share: text('.share-text'), text: card.textContent,
      meter: meter ? meter.value : null, shareBottom: share ? share.getBoundingClientRect().bottom : null,
      width: window.innerWidth, height: window.innerHeight };"""

# Notes when the read begins, when Annuler is pressed and when the page says
# the read was cancelled or done, in the page's own clock.
WATCH_CANCEL_SCRIPT = """
    const progress = document.getElementById('progress-text');
    const cancel = document.getElementById('cancel');
    cancel.addEventListener('click', () => { window.obturon3Pressed = performance.now(); }, true);
    new MutationObserver(() => {
      if (!cancel.disabled) window.obturon3Reading = true;
      if (window.obturon3Ended === undefined && /annulée|terminée/.test(progress.textContent)) {
        window.obturon3Ended = performance.now();
      }
    }).observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true });"""

# Photos whose cards are looked at: the count shown first, then the lines of
# the card in this order.
CARD_PHOTOS = {
    "DSC_0042.JPG": crafted_photos.nikon_jpeg("NIKON D300S", "3004567", "2024:06:01 10:00:00", 24715),
    "DSC_1200.JPG": crafted_photos.nikon_jpeg("NIKON Z 6_2", "6012345", "2024:05:01 10:00:00", 48210,
                                              mechanical=31544),
    "DSC01234.JPG": crafted_photos.sony_jpeg("ILCE-7M4", "2024:05:02 10:00:00", 18342, "0a1b2c3d4e5f"),
    "DSC_0043.JPG": crafted_photos.nikon_jpeg("NIKON D300S", "3004567", "2024:06:01 10:00:00", 24716,
                                              software="GIMP 2.10.34"),
}
CARD_LINES = [
    ("DSC_0042.JPG", "24\u202f715", ["n° de série 3004567 · photo prise le 1er\u00a0juin\u00a02024",
                                     "16,5\u00a0% des 150\u202f000 cycles testés par Nikon"]),
    ("DSC_1200.JPG", "31\u202f544", ["à l'obturateur mécanique, celui qui s'use",
                                     "15,8\u00a0% des 200\u202f000 cycles testés par Nikon",
                                     "sur 48\u202f210 déclenchements en tout, obturateur électronique compris"]),
    ("DSC01234.JPG", "18\u202f342", ["n° de série interne 0a1b2c3d4e5f",
                                     "Aucune durée de vie de l'obturateur publiée par Sony n'est connue pour ce boîtier."]),
    ("DSC_0043.JPG", "24\u202f716", ["16,5\u00a0% des 150\u202f000 cycles testés par Nikon",
                                     "Cette photo a été enregistrée par \u2068GIMP 2.10.34\u2069 : pour vous fier"]),
]


def report(folder, *arguments):
    run = subprocess.run([REPORT, *arguments], cwd=folder, capture_output=True, check=False)
    return [json.loads(line) for line in run.stdout.decode("utf-8").splitlines() if line]


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *arguments):
        pass


def serve(folder):
    """A static http server of `folder` on a loopback address, in a thread."""
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                             functools.partial(Quiet, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class Chromium:
    name = "chromium"

    @staticmethod
    def available():
        return shutil.which("chromium") and shutil.which("chromedriver")

    def __init__(self, folder):
        from page_browser import start_browser
        self.driver = start_browser(folder, PAGE)
        self.driver.set_network_conditions(offline=False, latency=0, download_throughput=-1,
                                           upload_throughput=-1)  # the loopback server

    def get(self, url):
        self.driver.get(url)

    def script(self, text, *arguments):
        return self.driver.execute_script(text, *arguments)

    def async_script(self, text, *arguments):
        self.driver.set_script_timeout(300)
        return self.driver.execute_async_script(text, *arguments)

    def choose(self, paths):
        from selenium.webdriver.common.by import By
        self.driver.find_element(By.ID, "files").send_keys("\n".join(paths))

    def click(self, selector):
        from selenium.webdriver.common.by import By
        self.driver.find_element(By.CSS_SELECTOR, selector).click()

    def resize(self, width, height):
        self.driver.set_window_size(width, height)

    def quit(self):
        self.driver.quit()


class WebKit(Chromium):
    name = "webkit"

    @staticmethod
    def available():
        return shutil.which("WebKitWebDriver") and os.path.exists(MINIBROWSER) and os.environ.get("DISPLAY")

    def __init__(self, folder):
        from selenium import webdriver
        from selenium.webdriver.common.options import ArgOptions
        port = free_port()
        self.service = subprocess.Popen(["WebKitWebDriver", f"--port={port}"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        options = ArgOptions()
        options.set_capability("browserName", "MiniBrowser")
        options.set_capability("webkitgtk:browserOptions", {"binary": MINIBROWSER, "args": ["--automation"]})
        deadline = time.monotonic() + 30
        while True:
            try:
                self.driver = webdriver.Remote(command_executor=f"http://127.0.0.1:{port}", options=options)
                break
            except Exception:  # the driver is not listening yet
                if time.monotonic() > deadline:
                    self.service.kill()
                    raise
                time.sleep(0.3)
        # The files are on this machine: selenium is not to upload them.
        self.driver._is_remote = False

    def quit(self):
        try:
            self.driver.quit()
        finally:
            self.service.terminate()
            self.service.wait(10)


class Firefox(Chromium):
    name = "firefox"

    @staticmethod
    def available():
        return shutil.which("firefox-esr")

    def __init__(self, folder):
        import marionette
        self.driver = marionette.Firefox(folder)

    def async_script(self, text, *arguments):
        return self.driver.execute_async_script(text, *arguments)

    def choose(self, paths):
        self.driver.find_element("css selector", "#files").send_keys("\n".join(paths))

    def click(self, selector):
        self.driver.find_element("css selector", selector).click()

    def resize(self, width, height):
        self.driver.command("WebDriver:SetWindowRect", {"width": width, "height": height})


class EngineTest:
    engine = None

    @classmethod
    def setUpClass(cls):
        if not cls.engine.available():
            raise unittest.SkipTest(f"{cls.engine.name} is not installed here (or has no display)")
        cls.folder = tempfile.mkdtemp(prefix=f"obturon3-{cls.engine.name}-")
        cls.photos = os.path.join(cls.folder, "photos")
        shutil.copytree(PHOTOS, cls.photos)
        os.remove(os.path.join(cls.photos, "README.md"))
        # A photo whose EXIF lies 300 000 bytes in: the core asks for more
        # bytes than the first ones, several times.
        with open(os.path.join(cls.photos, "padded.jpg"), "wb") as out:
            out.write(crafted_photos.padded_jpeg(
                crafted_photos.nikon_jpeg("NIKON D300S", "7", "2024:01:01 10:00:00", 777), 300000))
        cls.card = crafted_photos.write_card(os.path.join(cls.folder, "card"), bodies=3, photos_per_body=5)
        # 614 photos: three bodies of 200, and one whose count falls at every photo.
        cls.big = crafted_photos.write_card(os.path.join(cls.folder, "big"), bodies=3, photos_per_body=200)[:-1]
        falling = os.path.join(cls.folder, "big", "DCIM", "900NIKON")
        os.makedirs(falling)
        for shot in range(14):
            cls.big.append(os.path.join(falling, f"DSC_{shot:04}.JPG"))
            with open(cls.big[-1], "wb") as out:
                out.write(crafted_photos.nikon_jpeg("NIKON D90", "9000001", f"2024:03:{shot + 1:02} 10:00:00",
                                                    9000 - shot))
        cls.cards = os.path.join(cls.folder, "cards")
        os.makedirs(cls.cards)
        for name, photo in CARD_PHOTOS.items():
            with open(os.path.join(cls.cards, name), "wb") as out:
                out.write(photo)
        served = os.path.join(cls.folder, "served")
        os.makedirs(served)
        shutil.copy(PAGE, served)
        cls.server = serve(served)
        cls.browser = cls.engine(os.path.join(cls.folder, "browser"))

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.shutdown()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def read(self, url, paths):
        self.browser.get(url)
        self.browser.choose(paths)
        self.wait_until_read()
        return self.browser.script(ROWS_SCRIPT, "photos"), self.browser.script(ROWS_SCRIPT, "bodies")

    def in_french(self, url):
        """The page at `url`, in French whatever the browser prefers."""
        self.browser.get(url)
        if self.browser.script("return document.documentElement.lang") != "fr":
            self.browser.click("#language")

    def wait_until_read(self):
        deadline = time.monotonic() + 120
        while not self.browser.script(READ_SCRIPT):
            self.assertLess(time.monotonic(), deadline, "the read never ended")
            time.sleep(0.1)

    def file_url(self):
        return "file://" + PAGE

    def assertRowsEqual(self, rows, records, files=None):
        self.assertEqual(len(rows), len(records))
        for index, (row, record) in enumerate(zip(rows, records)):
            expected = flat(record)
            if files:
                expected["file"] = files[index]
            with self.subTest(engine=self.engine.name, row=expected.get("file", expected.get("model"))):
                if "file" in expected:
                    self.assertEqual(row["file"], expected["file"])
                self.assertEqual(set(row["cells"]), set(expected))
                for field, value in expected.items():
                    shown = row["cells"][field]
                    self.assertEqual(shown if isinstance(value, str) else json.loads(shown), value, field)

    def check(self, url):
        names = sorted(os.listdir(self.photos))
        photos, bodies = self.read(url, [os.path.join(self.photos, name) for name in names])
        self.assertRowsEqual(photos, report(self.photos, "--json", *names))
        self.assertRowsEqual(bodies, report(self.photos, "--bodies", "--json", *names))
        # The card's photos, chosen as files: the page names them alone.
        card = [os.path.relpath(path, self.folder) for path in self.card]
        photos, bodies = self.read(url, self.card)
        lines = report(self.folder, "--json", *card)
        self.assertRowsEqual(photos, lines, files=[os.path.basename(path) for path in card])
        records = report(self.folder, "--bodies", "--json", *card)
        for body in records:
            body["backwards"] = [os.path.basename(path) for path in body["backwards"]]
        self.assertRowsEqual(bodies, records)

    def test_a_photos_card_gives_the_count_first_then_the_share_of_it(self):
        self.browser.get(self.file_url())
        self.browser.resize(360, 740)
        try:
            self.in_french(self.file_url())
            self.browser.choose([os.path.join(self.cards, "DSC_0042.JPG")])
            self.wait_until_read()
            card = self.browser.script(CARD_SCRIPT, "DSC_0042.JPG")
            self.assertEqual(card["cards"], 1)
            self.assertFalse(card["details"])  # the table only under Détails
            self.assertEqual(card["body"], "Nikon D300S")
            self.assertEqual(card["count"], "24\u202f715")
            self.assertEqual(card["share"], "16,5\u00a0% des 150\u202f000 cycles testés par Nikon")
            self.assertAlmostEqual(card["meter"], 16.5, places=1)
            # A narrow window (Chromium's goes down to 360 px, Firefox's to 500,
            # WebKit's to about 450): the count and its share on its first screen.
            if card["width"] < 600:
                self.assertLess(card["shareBottom"], card["height"])
        finally:
            self.browser.resize(1280, 900)
        self.in_french(self.file_url())
        self.browser.choose([os.path.join(self.cards, name) for name in CARD_PHOTOS])
        self.wait_until_read()
        for name, count, lines in CARD_LINES:
            with self.subTest(engine=self.engine.name, photo=name):
                card = self.browser.script(CARD_SCRIPT, name)
                self.assertEqual(card["count"], count)
                places = [card["text"].find(line) for line in lines]
                self.assertNotIn(-1, places, card["text"])
                self.assertEqual(places, sorted(places), card["text"])

    def test_annuler_ends_a_long_read_within_a_second_and_the_page_reads_on(self):
        stuck = os.path.join(self.folder, "stuck.heic")
        with open(stuck, "wb") as out:
            out.write(crafted_photos.stalling_heif())
        self.in_french(self.file_url())
        self.browser.script(WATCH_CANCEL_SCRIPT)
        self.browser.choose([stuck] + self.big)
        deadline = time.monotonic() + 30
        while not self.browser.script("return window.obturon3Reading"):
            self.assertLess(time.monotonic(), deadline, "the read never began")
            time.sleep(0.02)
        self.browser.click("#cancel")
        deadline = time.monotonic() + 10
        while self.browser.script("return window.obturon3Ended === undefined"):
            self.assertLess(time.monotonic(), deadline, "Annuler ended nothing")
            time.sleep(0.05)
        ended = self.browser.script("return [window.obturon3Ended, window.obturon3Pressed,"
                                    " document.getElementById('progress-text').textContent]")
        if "annulée" in ended[2]:
            self.assertLess(ended[0] - ended[1], 1000, ended[2])
            self.assertRegex(ended[2], r"^Lecture annulée : [\d\u202f]+ fichiers? lus? sur 615")
        # A new read is read by a new worker, as if nothing had happened.
        names = sorted(os.listdir(self.photos))
        photos, _ = self.read(self.file_url(), [os.path.join(self.photos, name) for name in names])
        self.assertRowsEqual(photos, report(self.photos, "--json", *names))

    def test_a_long_table_scrolled_in_small_steps_shows_every_row_and_never_a_blank_view(self):
        self.read(self.file_url(), self.big)
        self.assertEqual(self.browser.script("return document.getElementById('photos').getAttribute('aria-rowcount')"),
                         "615")  # and the head
        # Rows not held are not in the table.
        self.assertLess(self.browser.script("return document.querySelectorAll('#photos tbody tr').length"), 200)
        for step in (37, 100):
            with self.subTest(engine=self.engine.name, step=step):
                seen, blank = self.browser.async_script(SCROLL_IN_STEPS, "photos", step)
                self.assertEqual(seen, list(range(2, 616)))
                self.assertEqual(blank, [])

    def test_rows_from_a_file_address_equal_the_report_tools(self):
        self.check(self.file_url())

    def test_rows_from_a_loopback_http_server_equal_the_report_tools(self):
        self.check(f"http://127.0.0.1:{self.server.server_address[1]}/{os.path.basename(PAGE)}")


class ChromiumTest(EngineTest, unittest.TestCase):
    engine = Chromium


class FirefoxTest(EngineTest, unittest.TestCase):
    engine = Firefox


class WebKitTest(EngineTest, unittest.TestCase):
    engine = WebKit


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[4:], verbosity=2)
