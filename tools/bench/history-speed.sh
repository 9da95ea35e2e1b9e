#!/usr/bin/env bash
# Speed of the "Historique des déclenchements" window against
# obturon3-report --bodies on the same folder, warm page cache, best of a few
# runs taken in turns:
#  - the time from opening the window to its last row, against the report's
#    whole run (goal: within 1.5 times),
#  - the longest stall of the window's event loop while it reads (goal: under
#    100 ms),
#  - the time from Escape, pressed halfway through a reading, to the reading
#    seen stopped (goal: under 100 ms).
# The window runs offscreen (tools/historybench). The corpus is
# tools/bench/PhotoCorpus.cpp's: FILES photos from BODIES bodies over a year.
# Usage: tools/bench/history-speed.sh [build-dir]
#   env: FILES (default 100000), BODIES (default 1000), RUNS (best of, default 3)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$root/build-history-bench}")
files=${FILES:-100000}
bodies=${BODIES:-1000}
runs=${RUNS:-3}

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
import subprocess, sys
from benchtiming import measure
runs, files, report, window, corpus = int(sys.argv[1]), int(sys.argv[2]), *sys.argv[3:]

def window_run(*extra):
    out = subprocess.run([window, corpus, *extra], check=True, capture_output=True, text=True).stdout
    return {key: float(value) for key, value in (line.split() for line in out.splitlines())}

report_s = float("inf")
last_row_s = float("inf")
stall_ms = 0.0
cancel_ms = 0.0
for _ in range(runs):
    report_s = min(report_s, measure([report, "--bodies", corpus])[0])
    run = window_run()
    last_row_s = min(last_row_s, run["last_row_s"])
    stall_ms = max(stall_ms, run["longest_stall_ms"])
    cancelled = window_run(str(int(run["last_row_s"] * 500)))  # Escape halfway
    cancel_ms = max(cancel_ms, cancelled["cancel_ms"])
    stall_ms = max(stall_ms, cancelled["longest_stall_ms"])

def verdict(ok):
    return "ok" if ok else "OVER the goal"

ratio = last_row_s / report_s
print(f"\n{files} photos from {int(run['rows'])} bodies, best of {runs} (stalls and cancels: worst)")
print(f"obturon3-report --bodies        {report_s:8.3f} s")
print(f"window, to its last row          {last_row_s:8.3f} s  ({ratio:.2f} times; goal 1.5: {verdict(ratio <= 1.5)})")
print(f"window, longest event-loop stall {stall_ms:8.0f} ms (goal 100: {verdict(stall_ms < 100)})")
print(f"window, Escape to stopped        {cancel_ms:8.0f} ms (goal 100: {verdict(cancel_ms < 100)})")
PY
