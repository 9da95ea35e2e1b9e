"""The web page reading one large folder in headless Chromium (driven by
web-speed.sh, or alone): a folder of PHOTOS photos of 30 bodies, made by the
report benchmark's photo-corpus in a temporary folder, chosen with the
folder button. Prints
  listing    from the choice to the input's change event: Chromium's own
             work (it lists the folder and makes one File per photo on the
             page's thread; no script of the page runs meanwhile);
  choice     the page's own handling of the change event (the files sorted);
  reading    from the change event to the bodies' table shown;
  frames     the longest gap between two frames, overall and from the change
             event on (the page's own; goal: under 100 ms), and the long
             tasks (over 50 ms) from the change event on;
  memory     the JS heap at its largest while reading, and at the end;
  rows       the table rows the page holds at the end.
Usage: web_folder_speed.py BUILD_DIR PHOTOS"""
import os
import subprocess
import sys
import tempfile
import time

BUILD, PHOTOS = os.path.abspath(sys.argv[1]), int(sys.argv[2])
PAGE = os.path.join(BUILD, "web", "obturon3-web.html")
CORPUS_TOOL = os.path.join(BUILD, "tools", "bench", "photo-corpus")
BODIES = 30
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web"))
from page_browser import start_browser  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402

# Frames, long tasks, the change event and the end of the read, as the page
# sees them, on its own clock.
WATCH = """
  const watch = window.obturon3Watch = { gaps: [], longTasks: [], heapPeak: 0 };
  watch.chosen = performance.now();
  let last = performance.now();
  const frame = (now) => {
    if (now - last > 20) watch.gaps.push([last, now - last]);  // the frames missed
    last = now;
    if (!watch.end) requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
  new PerformanceObserver((list) => {
    for (const task of list.getEntries()) watch.longTasks.push([task.startTime, task.duration]);
  }).observe({ type: 'longtask' });
  window.addEventListener('change', () => { watch.change = performance.now(); }, true);
  document.addEventListener('change', () => { watch.changeDone = performance.now(); });
  new MutationObserver(() => {
    if (!document.getElementById('bodies-section').hidden) watch.end = performance.now();
  }).observe(document.getElementById('bodies-section'), { attributes: true });
"""


def measure(folder):
    # The JS heap's size to the byte, not in coarse steps.
    driver = start_browser(os.path.join(folder, "browser"), PAGE, flags=["--enable-precise-memory-info"])
    try:
        driver.execute_script(WATCH)
        driver.find_element(By.ID, "folder").send_keys(os.path.join(folder, "photos"))
        while not driver.execute_script("""
                const watch = window.obturon3Watch;
                if (performance.memory) {
                  watch.heapPeak = Math.max(watch.heapPeak, performance.memory.usedJSHeapSize);
                }
                return watch.end !== undefined;"""):
            time.sleep(0.2)
        time.sleep(0.5)  # the last frames drawn
        return driver.execute_script("""
            const watch = window.obturon3Watch;
            watch.heapEnd = performance.memory ? performance.memory.usedJSHeapSize : -1;
            watch.rows = document.querySelectorAll('#photos tbody tr:not(.spacer)').length;
            watch.shown = document.getElementById('progress-text').textContent;
            return watch;""")
    finally:
        driver.quit()


def report(watch):
    chosen, change, end = watch["chosen"], watch["change"], watch["end"]
    own_gaps = [gap for start, gap in watch["gaps"] if start >= change]
    own_tasks = [length for start, length in watch["longTasks"] if start >= change]
    longest = sorted(((length, start) for start, length in watch["longTasks"] if start >= change),
                     reverse=True)[:3]
    mib = 1 << 20
    print(f"folder of {PHOTOS} photos from {BODIES} bodies: {watch['shown']}")
    print(f"whole, choice to bodies shown:  {(end - chosen) / 1000:8.1f} s = "
          f"{PHOTOS / (end - chosen) * 1000:.0f} photos per second")
    print(f"listing (Chromium's own):       {(change - chosen) / 1000:8.1f} s")
    print(f"choice, the page's handling:    {watch['changeDone'] - change:8.0f} ms")
    print(f"reading, change to the end:     {(end - change) / 1000:8.1f} s = "
          f"{PHOTOS / (end - change) * 1000:.0f} photos per second")
    print(f"longest frame gap, overall:     {max((gap for _, gap in watch['gaps']), default=0):8.0f} ms")
    print(f"longest frame gap, the page's:  {max(own_gaps, default=0):8.0f} ms (goal: under 100 ms)")
    print(f"long tasks, the page's:         {len(own_tasks):8d}, longest "
          f"{max(own_tasks, default=0):.0f} ms, in all {sum(own_tasks):.0f} ms")
    print("  the longest, from the change event on:  " + ", ".join(
        f"{length:.0f} ms at {(start - change) / 1000:.1f} s" for length, start in longest))
    print(f"JS heap, largest while reading: {watch['heapPeak'] / mib:8.1f} MiB, "
          f"at the end {watch['heapEnd'] / mib:.1f} MiB")
    print(f"table rows held at the end:     {watch['rows']:8d}")


with tempfile.TemporaryDirectory(prefix="obturon3-webfolder-") as work:
    os.makedirs(os.path.join(work, "photos"))
    subprocess.run([CORPUS_TOOL, os.path.join(work, "photos"), str(PHOTOS), str(BODIES)],
                   check=True, stdout=subprocess.DEVNULL)
    report(measure(work))
