#!/usr/bin/env bash
# Speed of the "Historique des déclenchements" window against
# obturon3-report --bodies on the same folder, warm page cache, a few runs of
# each taken in turns (best and median):
#  - the time from opening the window to its last row, against the report's
#    whole run (goal: within 1.5 times), and the processor time of each,
#    which a machine others share stretches far less than the wall times,
#  - the longest stall of the window's event loop while it reads (goal: under
#    100 ms), and the most processor time its thread spent in one such stall
#    (what a loaded machine cannot stretch),
#  - the time from Escape, pressed halfway through a reading, to the reading
#    seen stopped (goal: under 100 ms).
# The window runs offscreen (tools/historybench). The corpus is
# tools/bench/PhotoCorpus.cpp's: FILES photos from BODIES bodies over a year.
# Usage: tools/bench/history-speed.sh [build-dir]
#   env: FILES (default 100000), BODIES (default 999: the corpus gives each serial
#   to three models, so a multiple of three gives that many bodies), RUNS
#   (default 5)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$root/build-history-bench}")
files=${FILES:-100000}
bodies=${BODIES:-999}
runs=${RUNS:-5}

if [[ $# -lt 1 ]]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DOBTURON3_WITH_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target obturon3-report photo-corpus history-bench -j2 >/dev/null
report="$build/tools/report/obturon3-report"
window="$build/tools/historybench/history-bench"

corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
"$build/tools/bench/photo-corpus" "$corpus" "$files" "$bodies"
find "$corpus" -type f -exec cat -- {} + >/dev/null  # warm the page cache

PYTHONPATH="$root/tools/bench" python3 - "$runs" "$files" "$report" "$window" "$corpus" <<'PY'
import os, statistics, subprocess, sys
from benchtiming import measure
runs, files, report, window, corpus = int(sys.argv[1]), int(sys.argv[2]), *sys.argv[3:]

def window_run(*extra):
    """The window's figures, and the processor seconds of its whole process."""
    child = subprocess.Popen([window, corpus, *extra], stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, text=True)
    out = child.stdout.read()
    _, status, usage = os.wait4(child.pid, 0)
    if status != 0:
        sys.exit(f"{window} failed")
    figures = {key: float(value) for key, value in (line.split() for line in out.splitlines())}
    figures["cpu_s"] = usage.ru_utime + usage.ru_stime
    return figures

report_runs = []  # (wall, processor) seconds
window_runs = []  # (to the last row, processor) seconds
stall_ms = 0.0
busy_ms = 0.0
cancel_ms = 0.0
for _ in range(runs):
    report_runs.append(measure([report, "--bodies", corpus]))
    run = window_run()
    window_runs.append((run["last_row_s"], run["cpu_s"]))
    stall_ms = max(stall_ms, run["longest_stall_ms"])
    busy_ms = max(busy_ms, run["longest_busy_cpu_ms"])
    cancelled = window_run(str(int(run["last_row_s"] * 500)))  # Escape halfway
    cancel_ms = max(cancel_ms, cancelled["cancel_ms"])
    stall_ms = max(stall_ms, cancelled["longest_stall_ms"])

def verdict(ok):
    return "ok" if ok else "OVER the goal"

def summary(figures):
    walls = [wall for wall, _ in figures]
    cpus = [cpu for _, cpu in figures]
    return min(walls), statistics.median(walls), min(cpus)

report_s, report_median, report_cpu = summary(report_runs)
last_row_s, last_row_median, window_cpu = summary(window_runs)
ratio = last_row_s / report_s
print(f"\n{files} photos from {int(run['rows'])} bodies, {runs} runs in turns "
      "(best and median; stalls and cancels: worst)")
print(f"obturon3-report --bodies        {report_s:8.3f} s  (median {report_median:.3f} s)")
print(f"window, to its last row          {last_row_s:8.3f} s  (median {last_row_median:.3f} s; "
      f"{ratio:.2f} times; goal 1.5: {verdict(ratio <= 1.5)})")
print(f"processor time, report / window  {report_cpu:8.3f} s / {window_cpu:.3f} s "
      "(best; the window's with its start-up)")
print(f"window, longest event-loop stall {stall_ms:8.0f} ms (goal 100: {verdict(stall_ms < 100)})")
print(f"window, most processor in one   {busy_ms:8.0f} ms (goal 100: {verdict(busy_ms < 100)})")
print(f"window, Escape to stopped        {cancel_ms:8.0f} ms (goal 100: {verdict(cancel_ms < 100)})")
PY
