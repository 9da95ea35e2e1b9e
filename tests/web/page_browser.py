"""Debian's Chromium, headless, driven by its chromedriver: as the web page's
tests, benchmark and screenshots open the page."""
import os

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


# A JSON record's fields by their dotted names ("exif.model"), as the page's
# cells name them.
def flat(record, prefix=""):
    fields = {}
    for key, value in record.items():
        if isinstance(value, dict):
            fields.update(flat(value, prefix + key + "."))
        else:
            fields[prefix + key] = value
    return fields


# Scrolls a windowed table (id: arguments[0]) from top to bottom arguments[1]
# pixels at a time, two frames at each place; calls back with the
# aria-rowindex of every row seen in the view, and the scroll positions at
# which the view showed no row at all. An async script of any engine.
SCROLL_IN_STEPS = """
    const [id, step, done] = arguments;
    const table = document.getElementById(id);
    const wrap = table.parentElement;
    const frame = () => new Promise((resolve) => requestAnimationFrame(resolve));
    (async () => {
      const seen = new Set();
      const blank = [];
      for (let top = 0; ; top += step) {
        wrap.scrollTop = top;
        await frame();
        await frame();
        const view = wrap.getBoundingClientRect();
        const head = table.tHead.getBoundingClientRect();
        let shown = 0;
        for (const row of table.querySelectorAll('tbody tr:not(.spacer)')) {
          const box = row.getBoundingClientRect();
          if (box.bottom > head.bottom && box.top < view.bottom) {
            seen.add(Number(row.getAttribute('aria-rowindex')));
            shown += 1;
          }
        }
        if (shown === 0) blank.push(top);
        if (wrap.scrollTop < top) break;
      }
      wrap.scrollTop = 0;
      done([Array.from(seen).sort((a, b) => a - b), blank]);
    })();"""


def start_browser(folder, page, width=1280, height=900, language="fr", flags=()):
    """Headless Chromium with a fresh profile in `folder`, downloads there
    too, the network cut off, and its network events logged; `flags`: more
    of Chromium's own."""
    os.makedirs(folder, exist_ok=True)
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--no-sandbox", "--headless=new", "--disable-gpu", "--disable-dev-shm-usage",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--no-first-run", f"--window-size={width},{height}",
                 f"--user-data-dir={os.path.join(folder, 'profile')}", f"--lang={language}", *flags):
        options.add_argument(flag)
    options.add_experimental_option("prefs", {
        "download.default_directory": os.path.join(folder, "downloads"),
        "download.prompt_for_download": False,
        "intl.accept_languages": language,
    })
    options.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
    service = Service("/usr/bin/chromedriver", log_path=os.path.join(folder, "chromedriver.log"))
    driver = webdriver.Chrome(service=service, options=options)
    driver.set_network_conditions(offline=True, latency=0, download_throughput=0,
                                  upload_throughput=0)
    driver.get("file://" + os.path.abspath(page))
    return driver
