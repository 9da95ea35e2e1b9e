"""Speed and size of the web page (driven by web-speed.sh):
  core   the compiled core's time per photo on bytes in memory (node,
         core-speed.mjs, read as the page's worker reads them) against the
         native core's on the same bytes in memory doing the same work
         (core-memory-speed: both readings, the JSON line, the CSV row and the
         bodies' record); goal: within 3 times;
  page   photos per second of the page reading REAL_FILES camera JPEGs of at
         least 1 MiB (the test photos' JPEGs, made 1 to 1.5 MiB long after
         their end, as a camera's image data would) in headless Chromium,
         from the choice of the files to the end of the read (the bodies
         shown), against a bare page that hands the same files to a worker
         which reads the first 64 KiB of each; goal: at least 0.6 of it;
  size   the page's bytes; goal: under 600 KB.
Usage: web_speed.py BUILD_DIR CORPUS_FOLDER RUNS [PHOTOS_FOLDER [REAL_FILES]]"""
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

BUILD, CORPUS, RUNS = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), int(sys.argv[3])
HERE = os.path.dirname(os.path.abspath(__file__))
PHOTOS = os.path.abspath(sys.argv[4]) if len(sys.argv) > 4 else os.path.join(HERE, "..", "..", "tests",
                                                                               "data", "photos")
REAL_FILES = int(sys.argv[5]) if len(sys.argv) > 5 else 2000
PAGE = os.path.join(BUILD, "web", "obturon3-web.html")
CORE = os.path.join(BUILD, "web", "core", "obturon3-core.js")
NATIVE_CORE = os.path.join(BUILD, "tools", "bench", "core-memory-speed")
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web"))
from page_browser import start_browser  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402

# The bare page: its worker reads the first 64 KiB of each file handed to it
# and answers with their length; the page counts the answers.
BARE_PAGE = """<!DOCTYPE html><meta charset="utf-8"><title>bare</title>
<input type="file" id="files" multiple><p id="done"></p>
<script id="worker" type="text/plain">
onmessage = async (event) => {
  const bytes = await Promise.all(event.data.map(async (file) =>
    new Uint8Array(await file.slice(0, 65536).arrayBuffer()).length));
  postMessage(bytes.length);
};
</script>
<script>
const worker = new Worker(URL.createObjectURL(new Blob([document.getElementById('worker').textContent])));
let answered = 0, total = 0;
worker.onmessage = (event) => {
  answered += event.data;
  if (answered === total) document.getElementById('done').textContent = 'done';
};
document.getElementById('files').addEventListener('change', (event) => {
  const files = Array.from(event.target.files);
  total = files.length;
  for (let at = 0; at < files.length; at += 2) worker.postMessage(files.slice(at, at + 2));
});
</script>"""


def per_photo(command):
    out = subprocess.run(command, capture_output=True, text=True, check=True)
    return float(out.stdout)


def real_files(folder):
    """REAL_FILES camera JPEGs of 1 to 1.5 MiB: the test photos' JPEGs, each
    followed by bytes up to its length (sparse: the disk is not filled)."""
    sources = sorted(name for name in os.listdir(PHOTOS) if name.lower().endswith(".jpg"))
    chosen = random.Random(3)
    paths = []
    for index in range(REAL_FILES):
        source = sources[index % len(sources)]
        path = os.path.join(folder, f"{index:05}-{source}")
        shutil.copy(os.path.join(PHOTOS, source), path)
        with open(path, "r+b") as out:
            out.truncate((1 << 20) + chosen.randrange(1 << 19))
        paths.append(path)
    return paths


def photos_per_second(driver, url, paths, done):
    best = 0.0
    for _ in range(max(1, RUNS // 2)):
        driver.get(url)
        field = driver.find_element(By.ID, "files")
        start = time.perf_counter()
        field.send_keys("\n".join(paths))
        while not driver.execute_script(done):
            time.sleep(0.01)
        best = max(best, len(paths) / (time.perf_counter() - start))
    return best


def page_against_bare():
    with tempfile.TemporaryDirectory(prefix="obturon3-webbench-") as folder:
        files = os.path.join(folder, "files")
        os.makedirs(files)
        paths = real_files(files)
        bare = os.path.join(folder, "bare.html")
        with open(bare, "w") as out:
            out.write(BARE_PAGE)
        driver = start_browser(os.path.join(folder, "browser"), PAGE)
        try:
            # The page's end: the read over and the bodies shown.
            page = photos_per_second(driver, "file://" + PAGE, paths, """
                return document.getElementById('cancel').disabled &&
                  !document.getElementById('bodies-section').hidden""")
            base = photos_per_second(driver, "file://" + bare, paths,
                                     "return document.getElementById('done').textContent === 'done'")
        finally:
            driver.quit()
    return page, base


native = per_photo([NATIVE_CORE, CORPUS, str(RUNS)])
core = per_photo(["node", os.path.join(HERE, "core-speed.mjs"), CORE, CORPUS, str(RUNS)])
page, bare = page_against_bare()
size = os.path.getsize(PAGE)
print(f"photos: {len(os.listdir(CORPUS))} in memory, {REAL_FILES} JPEGs of 1 to 1.5 MiB; runs: {RUNS} (best of)")
print(f"native core, bytes in memory:       {native:8.2f} us per photo")
print(f"page core (WebAssembly, node):      {core:8.2f} us per photo  "
      f"= {core / native:.2f} x native (goal: at most 3)")
print(f"page in headless Chromium:          {page:8.0f} photos per second")
print(f"bare page, 64 KiB in a worker:      {bare:8.0f} photos per second  "
      f"page = {page / bare:.2f} of it (goal: at least 0.6)")
print(f"page size:                          {size:8d} bytes = {size / 1000:.0f} KB (goal: under 600 KB)")
