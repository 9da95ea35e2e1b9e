"""The web page in headless Chromium (Debian's, driven by its chromedriver):
its rows and downloads against the report tool's own output, no network
request, the keyboard path, and Annuler.
Usage: page_test.py PAGE REPORT_TOOL PHOTOS_FOLDER"""
import base64
import functools
import http.server
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest

from selenium.common.exceptions import TimeoutException
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

import crafted_photos
from page_browser import SCROLL_IN_STEPS, flat, start_browser

PAGE, REPORT, PHOTOS = (os.path.abspath(path) for path in sys.argv[1:4])


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *arguments):
        pass


def report(folder, *arguments):
    """The report tool's lines, run in `folder` as the page names files."""
    run = subprocess.run([REPORT, *arguments], cwd=folder, capture_output=True, check=False)
    return run.stdout.decode("utf-8")


def json_lines(text):
    return [json.loads(line) for line in text.splitlines() if line]


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="obturon3-web-")
        cls.photos = os.path.join(cls.folder, "photos")
        shutil.copytree(PHOTOS, cls.photos)
        os.remove(os.path.join(cls.photos, "README.md"))
        crafted_photos.write_card(os.path.join(cls.folder, "card"), bodies=4, photos_per_body=6)
        cls.driver = start_browser(cls.folder, PAGE)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def setUp(self):
        self.driver.get("file://" + os.path.abspath(PAGE))
        self.driver.execute_script("localStorage.clear()")  # French, as the browser prefers
        self.driver.get("file://" + os.path.abspath(PAGE))
        self.wait_for(lambda d: d.execute_script("return document.readyState") == "complete")

    def wait_for(self, condition, seconds=60):
        return WebDriverWait(self.driver, seconds, poll_frequency=0.1).until(condition)

    def choose(self, input_id, paths):
        self.driver.find_element(By.ID, input_id).send_keys("\n".join(paths))

    def wait_until_read(self):
        self.wait_for(lambda d: d.find_element(By.ID, "cancel").get_dom_attribute("disabled")
                      is not None and not d.find_element(By.ID, "bodies-section").get_dom_attribute("hidden"))

    def table_cells(self, table_id):
        """Each row of a table as {field: the cell's JSON value's text}. A
        table too long to hold all its rows at once is scrolled through."""
        self.driver.set_script_timeout(120)
        return self.driver.execute_async_script("""
            const [id, done] = arguments;
            const table = document.getElementById(id);
            const wrap = table.parentElement;
            const frame = () => new Promise((resolve) => requestAnimationFrame(resolve));
            const read = (row) => {
              const cells = {};
              for (const cell of row.querySelectorAll('[data-field]')) {
                if (cell.hasAttribute('data-value')) cells[cell.dataset.field] = cell.dataset.value;
              }
              return { file: row.dataset.file, cells, index: row.getAttribute('aria-rowindex') };
            };
            (async () => {
              if (!table.hasAttribute('aria-rowcount')) {
                return done(Array.from(table.querySelectorAll('tbody tr'), read));
              }
              const rows = new Map();
              const count = Number(table.getAttribute('aria-rowcount')) - 1;
              for (let top = 0; ; top += wrap.clientHeight) {
                wrap.scrollTop = top;
                for (let i = 0; i < 3; i += 1) await frame();
                for (const row of table.querySelectorAll('tbody tr:not(.spacer)')) {
                  const shown = read(row);
                  rows.set(Number(shown.index), shown);
                }
                if (wrap.scrollTop < top || rows.size >= count) break;
              }
              wrap.scrollTop = 0;
              done(Array.from({ length: count }, (_, i) => rows.get(i + 2) || { missing: i + 2 }));
            })();""", table_id)

    def scroll_in_steps(self, table_id, step):
        """Scrolls a windowed table from top to bottom `step` pixels at a
        time: the aria-rowindex of every row seen in the view, and the
        scroll positions at which the view showed no row at all."""
        self.driver.set_script_timeout(300)
        return self.driver.execute_async_script(SCROLL_IN_STEPS, table_id, step)

    def assertRowsEqual(self, rows, records):
        self.assertEqual(len(rows), len(records))
        for row, record in zip(rows, records):
            expected = flat(record)
            with self.subTest(file=record.get("file", record.get("model"))):
                self.assertEqual(set(row["cells"]), set(expected))
                for field, value in expected.items():
                    shown = row["cells"][field]
                    self.assertEqual(shown if isinstance(value, str) else json.loads(shown), value,
                                     field)

    def test_rows_equal_the_report_tools_lines(self):
        names = sorted(os.listdir(self.photos))
        self.choose("files", [os.path.join(self.photos, name) for name in names])
        self.wait_until_read()
        rows = self.table_cells("photos")
        self.assertEqual([row["file"] for row in rows], names)
        self.assertRowsEqual(rows, json_lines(report(self.photos, "--json", *names)))
        self.assertRowsEqual(self.table_cells("bodies"),
                             json_lines(report(self.photos, "--bodies", "--json", *names)))

    def test_card_of_several_bodies_read_as_a_folder(self):
        self.choose("folder", [os.path.join(self.folder, "card")])
        self.wait_until_read()
        rows = self.table_cells("photos")
        lines = json_lines(report(self.folder, "--json", "-r", "card"))
        self.assertEqual(sorted(row["file"] for row in rows), sorted(line["file"] for line in lines))
        by_file = {line["file"]: line for line in lines}
        self.assertRowsEqual(rows, [by_file[row["file"]] for row in rows])
        bodies = json_lines(report(self.folder, "--bodies", "--json", "-r", "card"))
        self.assertEqual(len(bodies), 4)
        self.assertRowsEqual(self.table_cells("bodies"), bodies)
        self.wait_for(lambda d: d.find_element(By.ID, "charts").get_dom_attribute("aria-busy") is None)
        self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, "#charts svg")), 4)
        self.assertEqual(self.driver.find_elements(By.CSS_SELECTOR, 'tr[data-file="card/NOTES.TXT"]'),
                         [])  # not named like a photo: left out of a folder, as by the tool

    def test_a_long_table_holds_only_the_rows_in_view_and_scrolls_through_all(self):
        big = os.path.join(self.folder, "big")
        crafted_photos.write_card(big, bodies=3, photos_per_body=200)
        # A body whose count falls at every photo: a long list of photos
        # that run backwards, of which the page shows the first ten.
        falling = os.path.join(big, "DCIM", "900NIKON")
        os.makedirs(falling)
        for shot in range(14):
            with open(os.path.join(falling, f"DSC_{shot:04}.JPG"), "wb") as out:
                out.write(crafted_photos.nikon_jpeg("NIKON D90", "9000001",
                                                    f"2024:03:{shot + 1:02} 10:00:00", 9000 - shot))
        self.choose("folder", [big])
        self.wait_until_read()
        held = self.driver.execute_script("return document.querySelectorAll('#photos tbody tr').length")
        self.assertLess(held, 200)
        lines = json_lines(report(self.folder, "--json", "-r", "big"))
        self.assertEqual(len(lines), 614)
        rows = self.table_cells("photos")
        self.assertEqual([row["file"] for row in rows], sorted(line["file"] for line in lines))
        by_file = {line["file"]: line for line in lines}
        self.assertRowsEqual(rows, [by_file[row["file"]] for row in rows])
        bodies = json_lines(report(self.folder, "--bodies", "--json", "-r", "big"))
        self.assertRowsEqual(self.table_cells("bodies"), bodies)
        for step in (37, 100):
            with self.subTest(step=step):
                seen, blank = self.scroll_in_steps("photos", step)
                self.assertEqual(seen, list(range(2, 616)))
                self.assertEqual(blank, [])
        backwards = next(body["backwards"] for body in bodies if body["serialNumber"] == "9000001")
        self.assertGreater(len(backwards), 10)
        # A long list is cut to its first ten items and says how many more.
        folded = self.driver.find_element(
            By.XPATH, '//table[@id="bodies"]//tr[*[@data-field="serialNumber" and @data-value="9000001"]]'
                      '/*[@data-field="backwards"]')
        self.assertEqual(folded.get_dom_attribute("title").split("\n")[-1], f"et {len(backwards) - 10} de plus")
        self.assertEqual(len(folded.get_dom_attribute("title").split("\n")), 11)
        self.driver.find_element(By.CSS_SELECTOR, '#photos th[data-field="exif.shutterCount"] button').click()
        self.driver.find_element(By.CSS_SELECTOR, '#photos th[data-field="exif.shutterCount"] button').click()
        counts = [int(row["cells"]["exif.shutterCount"]) for row in self.table_cells("photos")]
        self.assertEqual(counts, sorted((line["exif"]["shutterCount"] for line in lines), reverse=True))
        shutil.rmtree(big)

    def test_a_file_that_is_not_a_photo_says_so(self):
        self.choose("files", [os.path.join(self.folder, "card", "NOTES.TXT")])
        self.wait_until_read()
        card = self.driver.find_element(By.CSS_SELECTOR, '#cards [data-file="NOTES.TXT"]')
        self.assertIn("n'est pas une photo", card.text)
        row = self.driver.find_element(By.CSS_SELECTOR, 'tr[data-file="NOTES.TXT"]')
        self.assertEqual(row.get_dom_attribute("data-kind"), "not-a-photo")
        # One file: its card alone, until Détails opens.
        self.assertEqual(self.driver.execute_script("return arguments[0].checkVisibility()", row), False)
        self.driver.find_element(By.CSS_SELECTOR, "#details > summary").click()
        self.assertIn("Pas une photo", row.text)
        self.assertIn("Lecture terminée : 1 fichier lu, 1 qui n'est pas une photo.",
                      self.driver.find_element(By.ID, "progress-text").text)
        self.assertRowsEqual(self.table_cells("photos"),
                             json_lines(report(os.path.join(self.folder, "card"), "--json", "NOTES.TXT")))

    def test_no_network_request_and_nothing_stored_but_the_language(self):
        self.driver.get_log("performance")  # what came before
        names = sorted(os.listdir(self.photos))
        self.choose("files", [os.path.join(self.photos, name) for name in names])
        self.wait_until_read()
        self.driver.find_element(By.CSS_SELECTOR, '[data-download="photos-json"]').click()
        self.driver.find_element(By.ID, "language").click()
        self.driver.get("file://" + os.path.abspath(PAGE))
        requests = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                requests.append(message["params"]["request"]["url"])
        page_url = "file://" + os.path.abspath(PAGE)
        # The page itself, the worker made from its own text and the download.
        foreign = [url for url in requests
                   if url != page_url and not url.startswith(("blob:file://", "blob:null/"))]
        self.assertEqual(foreign, [])
        self.assertEqual(self.driver.get_cookies(), [])
        stored = self.driver.execute_script(
            "return Object.keys(localStorage).concat(Object.keys(sessionStorage))")
        self.assertEqual(stored, ["obturon3-language"])
        self.assertEqual(self.driver.find_element(By.TAG_NAME, "html").get_dom_attribute("lang"), "en")

    def test_english_when_the_browser_prefers_another_language_and_a_switch(self):
        driver = start_browser(tempfile.mkdtemp(dir=self.folder), PAGE, language="de")
        try:
            choose = driver.find_element(By.ID, "choose-files")
            self.assertEqual(driver.find_element(By.TAG_NAME, "html").get_dom_attribute("lang"), "en")
            self.assertEqual(choose.text, "Choose photos…")
            driver.find_element(By.ID, "language").click()
            self.assertEqual(driver.find_element(By.TAG_NAME, "html").get_dom_attribute("lang"), "fr")
            self.assertEqual(choose.text, "Choisir des photos…")
        finally:
            driver.quit()

    def tab_to(self, element):
        """Presses Tab from the top of the page until `element` has the focus."""
        self.driver.execute_script("document.activeElement.blur(); window.focus()")
        body = self.driver.find_element(By.TAG_NAME, "body")
        for _ in range(300):
            body.send_keys(Keys.TAB) if _ == 0 else \
                self.driver.switch_to.active_element.send_keys(Keys.TAB)
            if self.driver.switch_to.active_element == element:
                return
        self.fail(f"{element.text!r} is not reached with the Tab key")

    def downloaded(self, name):
        path = os.path.join(self.folder, "downloads", name)
        self.wait_for(lambda d: os.path.exists(path) and os.path.getsize(path) > 0)
        time.sleep(0.2)
        with open(path, "rb") as file:
            text = file.read().decode("utf-8")
        os.remove(path)
        return text

    def test_keyboard_path_choose_read_sort_download(self):
        self.tab_to(self.driver.find_element(By.ID, "choose-files"))
        names = sorted(os.listdir(self.photos))
        # The dialog the button opens hands its files to the input.
        self.choose("files", [os.path.join(self.photos, name) for name in names])
        self.wait_until_read()
        count_button = self.driver.find_element(
            By.CSS_SELECTOR, '#photos th[data-field="exif.shutterCount"] button')
        self.tab_to(count_button)
        count_button.send_keys(Keys.ENTER)
        header = self.driver.find_element(By.CSS_SELECTOR, '#photos th[data-field="exif.shutterCount"]')
        self.assertEqual(header.get_dom_attribute("aria-sort"), "ascending")
        counts = [row["cells"].get("exif.shutterCount") for row in self.table_cells("photos")]
        numbers = [int(c) for c in counts if c not in (None, "null")]
        self.assertEqual(numbers, sorted(numbers))
        self.assertEqual(counts[len(numbers):], ["null"] * (len(counts) - len(numbers)))
        self.driver.switch_to.active_element.send_keys(Keys.ENTER)
        header = self.driver.find_element(By.CSS_SELECTOR, '#photos th[data-field="exif.shutterCount"]')
        self.assertEqual(header.get_dom_attribute("aria-sort"), "descending")
        for download, arguments in (("photos-csv", ["--csv"]), ("photos-json", ["--json"]),
                                    ("bodies-csv", ["--bodies", "--csv"]),
                                    ("bodies-json", ["--bodies", "--json"])):
            button = self.driver.find_element(By.CSS_SELECTOR, f'[data-download="{download}"]')
            self.tab_to(button)
            button.send_keys(Keys.ENTER)
            name = "obturon3-" + download.replace("-", ".")
            with self.subTest(download=download):
                # Downloads keep the order the files were read in, whatever the sort.
                self.assertEqual(self.downloaded(name), report(self.photos, *arguments, *names))

    def test_annuler_stops_a_long_read_and_keeps_the_rows_read(self):
        many = os.path.join(self.folder, "many")
        os.makedirs(many, exist_ok=True)
        photo = crafted_photos.nikon_jpeg("NIKON D90", "1", "2024:05:01 10:00:00", 42)
        for index in range(4000):
            with open(os.path.join(many, f"{index:05}.jpg"), "wb") as out:
                out.write(photo)
        # Annuler is pressed from inside the page the moment the first rows
        # show: from the driver, a fast machine may have read every file first.
        self.driver.execute_script("""
            new MutationObserver((changes, observer) => {
              if (!document.querySelector('#photos tbody tr')) return;
              observer.disconnect();
              document.getElementById('cancel').click();
            }).observe(document.body, {childList: true, subtree: true});""")
        self.choose("folder", [many])
        self.wait_for(lambda d: "annulée" in d.find_element(By.ID, "progress-text").text)
        rows = self.table_cells("photos")
        self.assertLess(len(rows), 4000)
        self.assertEqual([row["file"] for row in rows],
                         [f"many/{index:05}.jpg" for index in range(len(rows))])
        progress = self.driver.find_element(By.ID, "progress")
        self.assertEqual(int(progress.get_dom_attribute("value") or progress.get_property("value")),
                         len(rows))
        self.assertEqual(self.table_cells("bodies")[0]["cells"]["photos"], str(len(rows)))
        shutil.rmtree(many)

    def test_the_end_line_counts_the_unreadable_the_not_photos_and_those_without_a_count(self):
        names = sorted(os.listdir(self.photos))
        victim = os.path.join(self.folder, "gone.jpg")
        shutil.copy(os.path.join(self.photos, "nikon-d90-small.jpg"), victim)
        # Read last, after it is deleted: the browser cannot read it then.
        paths = [os.path.join(self.photos, name) for name in names]
        self.choose("files", paths + [os.path.join(self.folder, "card", "NOTES.TXT"), victim])
        os.remove(victim)
        self.wait_until_read()
        lines = json_lines(report(self.photos, "--json", *names))
        without = sum(1 for line in lines if line["exif"]["shutterCount"] is None)
        self.assertEqual(self.driver.find_element(By.ID, "progress-text").text,
                         f"Lecture terminée : {len(names) + 1} fichiers lus, 1 illisible, "
                         f"1 qui n'est pas une photo, {without} sans nombre de déclenchements.")
        row = self.driver.find_element(By.CSS_SELECTOR, 'tr[data-file="gone.jpg"]')
        self.assertEqual(row.find_element(By.CSS_SELECTOR, '[data-field="outcome"]')
                         .get_dom_attribute("data-value"), "unreadable")

    def test_annuler_ends_a_file_the_core_is_stuck_in_at_once_and_the_page_reads_on(self):
        stuck = os.path.join(self.folder, "stuck.heic")
        with open(stuck, "wb") as out:
            out.write(crafted_photos.stalling_heif())
        names = sorted(os.listdir(self.photos))
        self.choose("files", [stuck] + [os.path.join(self.photos, name) for name in names])
        time.sleep(1.0)
        cancel = self.driver.find_element(By.ID, "cancel")
        if cancel.get_dom_attribute("disabled") is None:
            pressed = time.monotonic()
            cancel.click()
            self.wait_for(lambda d: "annulée" in d.find_element(By.ID, "progress-text").text, 5)
            self.assertLess(time.monotonic() - pressed, 1.0)
            self.assertIn("Lecture annulée : 0 fichier lu sur ",
                          self.driver.find_element(By.ID, "progress-text").text)
        # A new read is read by a new worker, as if nothing had happened.
        self.choose("files", [os.path.join(self.photos, name) for name in names])
        self.wait_for(lambda d: "terminée" in d.find_element(By.ID, "progress-text").text, 30)
        self.wait_until_read()
        self.assertRowsEqual(self.table_cells("photos"), json_lines(report(self.photos, "--json", *names)))
        os.remove(stuck)

    def test_no_console_message_at_load_or_during_a_read(self):
        self.driver.get_log("browser")
        self.driver.get("file://" + os.path.abspath(PAGE))
        names = sorted(os.listdir(self.photos))
        self.choose("files", [os.path.join(self.photos, name) for name in names])
        self.wait_until_read()
        self.assertEqual(self.driver.get_log("browser"), [])

    def test_one_photo_gives_its_card_alone_with_the_count_and_the_share_in_a_phones_first_screen(self):
        photo = os.path.join(self.folder, "DSC_0042.JPG")
        with open(photo, "wb") as out:
            out.write(crafted_photos.nikon_jpeg("NIKON D300S", "3004567", "2024:06:01 10:00:00", 24715))
        driver = start_browser(tempfile.mkdtemp(dir=self.folder), PAGE, width=360, height=740)
        try:
            driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": 360, "height": 740, "deviceScaleFactor": 1, "mobile": True})
            driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True})
            driver.get("file://" + os.path.abspath(PAGE))
            # A touch screen is offered neither a drop nor a folder.
            self.assertFalse(driver.find_element(By.ID, "choose-folder").is_displayed())
            self.assertTrue(driver.find_element(By.ID, "choose-files").is_displayed())
            driver.find_element(By.ID, "files").send_keys(photo)
            WebDriverWait(driver, 30).until(
                lambda d: "terminée" in d.find_element(By.ID, "progress-text").text)
            card = driver.find_element(By.CSS_SELECTOR, '#cards .card[data-file="DSC_0042.JPG"]')
            self.assertEqual(card.find_element(By.CSS_SELECTOR, ".card-body").text, "Nikon D300S")
            self.assertEqual(card.find_element(By.CSS_SELECTOR, ".count-number").text, "24\u202f715")
            share = card.find_element(By.CSS_SELECTOR, ".share-text")
            self.assertEqual(share.text, "16,5 % des 150\u202f000 cycles testés par Nikon")
            self.assertAlmostEqual(float(card.find_element(By.TAG_NAME, "meter").get_property("value")),
                                   16.5, places=1)
            # The count and its share on the first screen, with nothing scrolled.
            bottom = driver.execute_script("return arguments[0].getBoundingClientRect().bottom", share)
            self.assertLess(bottom, driver.execute_script("return window.innerHeight"))
            self.assertEqual(len(driver.find_elements(By.CSS_SELECTOR, "#cards .card")), 1)
            # The table only under Détails.
            self.assertFalse(driver.find_element(By.ID, "details").get_property("open"))
            self.assertEqual(driver.find_element(By.CSS_SELECTOR, 'tr[data-file="DSC_0042.JPG"] '
                                                 '[data-field="exif.shutterCount"]').get_dom_attribute(
                                                     "data-value"), "24715")
        finally:
            driver.quit()

    def test_a_photo_without_a_count_says_why_and_what_to_do(self):
        self.choose("files", [os.path.join(self.photos, "canon-eos-350d.cr2")])
        self.wait_until_read()
        card = self.driver.find_element(By.CSS_SELECTOR, '#cards .card[data-file="canon-eos-350d.cr2"]')
        self.assertIn("Canon garde ce nombre dans l'appareil", card.text)
        self.assertEqual(card.find_elements(By.CSS_SELECTOR, ".count-number"), [])
        self.driver.find_element(By.ID, "language").click()
        # The cards are written anew in the other language.
        self.assertIn("Canon keeps this count in the camera",
                      self.driver.find_element(By.CSS_SELECTOR, "#cards .card").text)

    def test_a_card_shows_first_the_count_its_share_is_of_and_says_when_the_photo_was_edited(self):
        photos = {
            "DSC_1200.JPG": crafted_photos.nikon_jpeg("NIKON Z 6_2", "6012345", "2024:05:01 10:00:00", 48210,
                                                      mechanical=31544),
            "DSC01234.JPG": crafted_photos.sony_jpeg("ILCE-7M4", "2024:05:02 10:00:00", 18342, "0a1b2c3d4e5f"),
            "DSC_0042.JPG": crafted_photos.nikon_jpeg("NIKON D300S", "3004567", "2024:06:01 10:00:00", 24715,
                                                      software="Adobe Photoshop Lightroom Classic 13.0 (Windows)"),
        }
        for name, data in photos.items():
            with open(os.path.join(self.folder, name), "wb") as out:
                out.write(data)
        self.choose("files", [os.path.join(self.folder, name) for name in photos])
        self.wait_until_read()

        def card(name):
            return self.driver.find_element(By.CSS_SELECTOR, f'#cards .card[data-file="{name}"]')
        # The count, then what it is; the share, of that count; the total last.
        # (name, the count shown, lines in order, the share's text or None)
        cases = [
            ("DSC_1200.JPG", "31\u202f544", ["à l'obturateur mécanique, celui qui s'use",
                                            "15,8\u00a0% des 200\u202f000 cycles testés par Nikon",
                                            "sur 48\u202f210 déclenchements en tout, obturateur électronique compris"]),
            ("DSC01234.JPG", "18\u202f342", ["n° de série interne 0a1b2c3d4e5f",
                                            "Aucune durée de vie de l'obturateur publiée par Sony n'est connue pour ce boîtier."]),
            ("DSC_0042.JPG", "24\u202f715", ["photo prise le 1er\u00a0juin\u00a02024", "16,5\u00a0% des 150\u202f000 cycles testés par Nikon",
                                            "Cette photo a été enregistrée par \u2068Adobe Photoshop Lightroom Classic 13.0 "
                                            "(Windows)\u2069 : pour vous fier au nombre, lisez plutôt une photo tout juste "
                                            "sortie de l'appareil."]),
        ]
        for name, count, lines in cases:
            with self.subTest(name):
                self.assertEqual(card(name).find_element(By.CSS_SELECTOR, ".count-number").text, count)
                text = self.driver.execute_script("return arguments[0].textContent", card(name))
                places = [text.find(line) for line in lines]
                self.assertNotIn(-1, places, text)
                self.assertEqual(places, sorted(places), text)
        self.driver.find_element(By.ID, "language").click()
        self.assertIn("with the mechanical shutter, the one that wears", card("DSC_1200.JPG").text)
        self.assertIn("This photo was saved by", card("DSC_0042.JPG").text)

    @unittest.skipUnless(shutil.which("pdftotext"), "pdftotext (poppler-utils) is not installed")
    def test_the_printed_table_repeats_its_head_on_every_sheet(self):
        big = os.path.join(self.folder, "printed")
        crafted_photos.write_card(big, bodies=2, photos_per_body=60)
        self.choose("folder", [big])
        self.wait_until_read()
        pdf = os.path.join(self.folder, "printed.pdf")
        with open(pdf, "wb") as out:
            out.write(base64.b64decode(self.driver.execute_cdp_cmd(
                "Page.printToPDF", {"preferCSSPageSize": True})["data"]))
        text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, check=True).stdout.decode()
        # The sheets that hold rows of the photos' table (their first cells
        # begin the lines): on each, the head is above the first row.
        sheets = [sheet for sheet in text.split("\f") if re.search(r"^printed/DCIM/", sheet, re.M)]
        self.assertGreater(len(sheets), 2)
        for number, sheet in enumerate(sheets):
            with self.subTest(sheet=number + 1):
                first_row = re.search(r"^printed/DCIM/", sheet, re.M).start()
                self.assertRegex(sheet[:first_row], r"Fichier\s+Marque\s+Modèle")
        shutil.rmtree(big)
        os.remove(pdf)

    def test_several_bodies_give_a_card_each(self):
        self.choose("folder", [os.path.join(self.folder, "card")])
        self.wait_until_read()
        names = [card.text.split("\n")[0] for card in
                 self.driver.find_elements(By.CSS_SELECTOR, "#cards .body-card")]
        self.assertEqual(sorted(names), ["Nikon D3", "Nikon D750", "Nikon D90", "Nikon Z 6"])
        self.assertTrue(self.driver.find_element(By.ID, "details").get_property("open"))

    def test_a_long_text_is_cut_in_its_cell_and_whole_in_its_value_and_tooltip(self):
        long_model = "NIKON D90 " + "x" * 20000
        photo = os.path.join(self.folder, "long.jpg")
        with open(photo, "wb") as out:
            out.write(crafted_photos.nikon_jpeg(long_model, "1", "2024:06:01 10:00:00", 5))
        self.choose("files", [photo, os.path.join(self.photos, "nikon-d90-small.jpg")])
        self.wait_until_read()
        cell = self.driver.find_element(By.CSS_SELECTOR, 'tr[data-file="long.jpg"] [data-field="exif.model"]')
        self.assertEqual(cell.get_dom_attribute("data-value"), long_model)
        self.assertEqual(cell.get_dom_attribute("title"), long_model)
        self.assertEqual(cell.find_element(By.TAG_NAME, "bdi").get_property("textContent"), long_model)
        width = self.driver.execute_script("return document.getElementById('photos').scrollWidth")
        self.assertLess(width, 6000)
        heights = self.driver.execute_script(
            "return Array.from(document.querySelectorAll('#photos tbody tr'), (r) => r.offsetHeight)")
        self.assertEqual(len(set(heights)), 1)
        os.remove(photo)

    def test_installable_from_a_static_host_and_opens_there_offline(self):
        served = os.path.join(self.folder, "served")
        os.makedirs(served, exist_ok=True)
        shutil.copy(PAGE, served)
        shutil.copy(os.path.join(os.path.dirname(PAGE), "obturon3-sw.js"), served)
        server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(QuietHandler, directory=served))
        threading.Thread(target=server.serve_forever, daemon=True).start()
        driver = start_browser(tempfile.mkdtemp(dir=self.folder), PAGE)
        try:
            driver.set_network_conditions(offline=False, latency=0, download_throughput=-1,
                                          upload_throughput=-1)
            url = f"http://127.0.0.1:{server.server_address[1]}/obturon3-web.html"
            driver.get(url)
            WebDriverWait(driver, 30).until(
                lambda d: d.execute_script("return Boolean(navigator.serviceWorker.controller)"))
            self.assertEqual(driver.execute_cdp_cmd("Page.getInstallabilityErrors", {}),
                             {"installabilityErrors": []})
            manifest = driver.execute_cdp_cmd("Page.getAppManifest", {})
            self.assertEqual(manifest["errors"], [])
            self.assertEqual(json.loads(manifest["data"])["start_url"], url)
            server.shutdown()
            server.server_close()
            driver.get(url)  # the host is gone: the service worker's copy
            photo = os.path.join(self.photos, "nikon-d70-small.jpg")
            driver.find_element(By.ID, "files").send_keys(photo)
            WebDriverWait(driver, 30).until(
                lambda d: "terminée" in d.find_element(By.ID, "progress-text").text)
            self.assertEqual(driver.find_element(By.CSS_SELECTOR, "#cards .count-number").text, "526")
        finally:
            driver.quit()
        # From a file, no manifest and no service worker.
        self.assertEqual(self.driver.execute_script(
            "return document.querySelectorAll('link[rel=manifest]').length"), 0)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[4:], verbosity=2)
