"""Screenshots of the web page as a user sees it, at 1280 and 360 pixels
wide, after reading the photos of 1 and of 20 camera bodies (made by the
report benchmark's photo-corpus), for a look before a release.
Usage: screenshots.py BUILD_DIR OUTPUT_FOLDER"""
import base64
import os
import subprocess
import sys
import tempfile
import time

BUILD, OUT = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
PAGE = os.path.join(BUILD, "web", "obturon3-web.html")
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from page_browser import start_browser  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402

os.makedirs(OUT, exist_ok=True)
with tempfile.TemporaryDirectory(prefix="obturon3-shots-") as folder:
    for bodies, photos in ((1, 40), (20, 400)):
        corpus = os.path.join(folder, f"{bodies}-bodies")
        os.makedirs(corpus)
        subprocess.run([os.path.join(BUILD, "tools", "bench", "photo-corpus"), corpus, str(photos),
                        str(bodies)], check=True, stdout=subprocess.DEVNULL)
        for width in (1280, 360):
            driver = start_browser(os.path.join(folder, f"profile-{bodies}-{width}"), PAGE,
                                   width=width, height=900)
            try:
                # As a phone shows it: a window cannot be made that narrow.
                driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                    "width": width, "height": 900, "deviceScaleFactor": 1, "mobile": width < 600})
                driver.find_element(By.ID, "folder").send_keys(corpus)
                while driver.find_element(By.ID, "bodies-section").get_dom_attribute("hidden") is not None \
                        or driver.find_element(By.ID, "charts").get_dom_attribute("aria-busy"):
                    time.sleep(0.1)
                time.sleep(0.3)
                height = driver.execute_script("return document.documentElement.scrollHeight")
                shot = driver.execute_cdp_cmd("Page.captureScreenshot", {
                    "format": "png", "captureBeyondViewport": True,
                    "clip": {"x": 0, "y": 0, "width": width, "height": min(height, 8000), "scale": 1}})
                name = os.path.join(OUT, f"page-{width}px-{bodies}-bodies.png")
                with open(name, "wb") as out:
                    out.write(base64.b64decode(shot["data"]))
                print(name)
            finally:
                driver.quit()
