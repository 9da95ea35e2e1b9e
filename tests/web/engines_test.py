"""The web page in every engine Debian has: Chromium (chromedriver),
Firefox ESR (its Marionette protocol, marionette.py) and WebKitGTK
(WebKitWebDriver, with selenium's generic driver; it needs a display: run
under xvfb-run). Each reads the test photos and a made-up card, opened from
a file:// address and from a loopback http server, and its rows must equal
the report tool's. A browser missing here is a skipped test.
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


def flat(record, prefix=""):
    fields = {}
    for key, value in record.items():
        if isinstance(value, dict):
            fields.update(flat(value, prefix + key + "."))
        else:
            fields[prefix + key] = value
    return fields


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

    def choose(self, paths):
        from selenium.webdriver.common.by import By
        self.driver.find_element(By.ID, "files").send_keys("\n".join(paths))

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

    def choose(self, paths):
        self.driver.find_element("css selector", "#files").send_keys("\n".join(paths))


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
        deadline = time.monotonic() + 120
        while not self.browser.script(READ_SCRIPT):
            self.assertLess(time.monotonic(), deadline, "the read never ended")
            time.sleep(0.1)
        return self.browser.script(ROWS_SCRIPT, "photos"), self.browser.script(ROWS_SCRIPT, "bodies")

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

    def test_rows_from_a_file_address_equal_the_report_tools(self):
        self.check("file://" + PAGE)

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
