"""Screenshots of the web page as a user sees it, for a look before a
release: one Nikon D300S photo (24 715 shutter actuations) at 1280 and 360
pixels wide, in light and dark colours; a Nikon Z photo with its mechanical
count, a Sony photo with its internal serial and a photo edited in a
program, at both widths; a Canon photo that gives no count on a phone; the photos of 30 camera bodies (made by the report benchmark's
photo-corpus) at 1280 and 360 pixels. The phone's pictures are taken with
touch and its first screen apart ("-first-screen").
Usage: screenshots.py BUILD_DIR OUTPUT_FOLDER [PHOTOS_FOLDER]"""
import base64
import os
import shutil
import subprocess
import sys
import tempfile
import time

BUILD, OUT = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
HERE = os.path.dirname(os.path.abspath(__file__))
PHOTOS = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 else os.path.join(HERE, "..", "..", "tests",
                                                                               "data", "photos")
PAGE = os.path.join(BUILD, "web", "obturon3-web.html")
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web"))
import crafted_photos  # noqa: E402
from page_browser import start_browser  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402


def shoot(driver, name, width, whole):
    height = driver.execute_script("return document.documentElement.scrollHeight") if whole else 800
    shot = driver.execute_cdp_cmd("Page.captureScreenshot", {
        "format": "png", "captureBeyondViewport": whole,
        "clip": {"x": 0, "y": 0, "width": width, "height": min(height, 8000), "scale": 1}})
    path = os.path.join(OUT, name + ".png")
    with open(path, "wb") as out:
        out.write(base64.b64decode(shot["data"]))
    print(path)


def read_and_shoot(folder, name, width, dark, choose):
    phone = width < 600
    driver = start_browser(os.path.join(folder, "profile-" + name), PAGE, width=width, height=800)
    try:
        # As a phone shows it: a window cannot be made that narrow.
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": 800, "deviceScaleFactor": 1, "mobile": phone})
        if phone:
            driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": [
            {"name": "prefers-color-scheme", "value": "dark" if dark else "light"}]})
        driver.get("file://" + PAGE)  # again, so that the page sees the touch screen
        if phone:
            shoot(driver, name + "-before", width, False)
        choose(driver)
        while driver.find_element(By.ID, "bodies-section").get_dom_attribute("hidden") is not None \
                or driver.find_element(By.ID, "charts").get_dom_attribute("aria-busy"):
            time.sleep(0.1)
        time.sleep(0.3)
        driver.execute_script("window.scrollTo(0, 0)")
        shoot(driver, name, width, True)
        if phone:
            shoot(driver, name + "-first-screen", width, False)
    finally:
        driver.quit()


os.makedirs(OUT, exist_ok=True)
with tempfile.TemporaryDirectory(prefix="obturon3-shots-") as folder:
    d300s = os.path.join(folder, "DSC_0042.JPG")
    with open(d300s, "wb") as out:
        out.write(crafted_photos.nikon_jpeg("NIKON D300S", "3004567", "2024:06:01 10:00:00", 24715))
    nikon_z = os.path.join(folder, "DSC_1200.JPG")
    with open(nikon_z, "wb") as out:
        out.write(crafted_photos.nikon_jpeg("NIKON Z 6_2", "6012345", "2024:05:01 10:00:00", 48210,
                                            mechanical=31544))
    sony = os.path.join(folder, "DSC01234.JPG")
    with open(sony, "wb") as out:
        out.write(crafted_photos.sony_jpeg("ILCE-7M4", "2024:05:02 10:00:00", 18342, "0a1b2c3d4e5f"))
    edited = os.path.join(folder, "DSC_0042-edit.JPG")
    with open(edited, "wb") as out:
        out.write(crafted_photos.nikon_jpeg("NIKON D300S", "3004567", "2024:06:01 10:00:00", 24715,
                                            software="Adobe Photoshop Lightroom Classic 13.0 (Windows)"))
    canon = os.path.join(folder, "canon-eos-350d.cr2")
    shutil.copy(os.path.join(PHOTOS, "canon-eos-350d.cr2"), canon)
    corpus = os.path.join(folder, "30-bodies")
    os.makedirs(corpus)
    subprocess.run([os.path.join(BUILD, "tools", "bench", "photo-corpus"), corpus, "600", "30"],
                   check=True, stdout=subprocess.DEVNULL)
    for width in (1280, 360):
        for dark in (False, True):
            read_and_shoot(folder, f"d300s-{width}px-{'dark' if dark else 'light'}", width, dark,
                           lambda d: d.find_element(By.ID, "files").send_keys(d300s))
        read_and_shoot(folder, f"30-bodies-{width}px", width, False,
                       lambda d: d.find_element(By.ID, "folder").send_keys(corpus))
        for name, photo in (("nikon-z", nikon_z), ("sony", sony), ("edited", edited)):
            read_and_shoot(folder, f"{name}-{width}px", width, False,
                           lambda d, photo=photo: d.find_element(By.ID, "files").send_keys(photo))
    read_and_shoot(folder, "canon-360px", 360, False,
                   lambda d: d.find_element(By.ID, "files").send_keys(canon))
