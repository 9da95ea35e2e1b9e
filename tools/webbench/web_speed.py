"""Speed and size of the web page (driven by web-speed.sh):
  core   the compiled core's time per photo on bytes in memory (node) against
         the native obturon3-report --json -j 1 on the same photos (warm
         cache, whole run per photo); goal: within 3 times;
  page   photos per second of the page reading a folder in headless
         Chromium, from the choice to the last row;
  size   the page's bytes; goal: under 600 KB.
Usage: web_speed.py BUILD_DIR CORPUS_FOLDER RUNS"""
import os
import subprocess
import sys
import tempfile
import time

BUILD, CORPUS, RUNS = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), int(sys.argv[3])
PAGE = os.path.join(BUILD, "web", "obturon3-web.html")
CORE = os.path.join(BUILD, "web", "core", "obturon3-core.js")
REPORT = os.path.join(BUILD, "tools", "report", "obturon3-report")
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web"))
from page_browser import start_browser  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402

photos = len(os.listdir(CORPUS))


def native_per_photo():
    best = float("inf")
    for _ in range(RUNS):
        start = time.perf_counter()
        subprocess.run([REPORT, "--json", "-j", "1", CORPUS], stdout=subprocess.DEVNULL, check=False)
        best = min(best, time.perf_counter() - start)
    return best / photos * 1e6


def core_per_photo():
    out = subprocess.run(["node", os.path.join(HERE, "core-speed.js"), CORE, CORPUS, str(RUNS)],
                         capture_output=True, text=True, check=True)
    return float(out.stdout)


def page_photos_per_second():
    best = 0.0
    with tempfile.TemporaryDirectory(prefix="obturon3-webbench-") as folder:
        driver = start_browser(folder, PAGE)
        try:
            for _ in range(max(1, RUNS // 3)):
                driver.get("file://" + PAGE)
                field = driver.find_element(By.ID, "folder")
                start = time.perf_counter()
                field.send_keys(CORPUS)
                while not driver.execute_script(
                        "return document.querySelectorAll('#photos tbody tr').length === arguments[0]"
                        " && !document.getElementById('bodies-section').hidden", photos):
                    time.sleep(0.02)
                best = max(best, photos / (time.perf_counter() - start))
        finally:
            driver.quit()
    return best


native = native_per_photo()
core = core_per_photo()
page = page_photos_per_second()
size = os.path.getsize(PAGE)
print(f"photos: {photos}, runs: {RUNS} (best of)")
print(f"native obturon3-report --json -j 1: {native:8.1f} us per photo")
print(f"page core (WebAssembly, node):      {core:8.1f} us per photo  "
      f"= {core / native:.2f} x native (goal: at most 3)")
print(f"page in headless Chromium:          {page:8.0f} photos per second")
print(f"page size:                          {size:8d} bytes = {size / 1000:.0f} KB (goal: under 600 KB)")
