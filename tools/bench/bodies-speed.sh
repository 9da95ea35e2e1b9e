#!/usr/bin/env bash
# Speed and memory of obturon3-report --bodies against the plain --json run on
# the same files, warm page cache, best of a few runs taken in turns:
#  - --json and --bodies --json, with -j 1 and -j 2 (goal: --bodies within
#    1.2 times the time of --json),
#  - the peak memory of each (goal: --bodies grows with the bodies and the
#    days they were used on, not with the photos: compare FILES=10000 and
#    FILES=100000),
#  - the start of the report on one photo, with and without --bodies (the
#    report never loads Qt: its libraries are listed).
# The corpus is tools/bench/PhotoCorpus.cpp's, from BODIES bodies (serials in
# turn) over a year.
# Usage: tools/bench/bodies-speed.sh [build-dir]
#   env: FILES (default 100000), BODIES (default 12), RUNS (best of, default 3)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$root/build-report-bench}")
files=${FILES:-100000}
bodies=${BODIES:-12}
runs=${RUNS:-3}
command -v /usr/bin/time >/dev/null || { echo "GNU time is needed (apt-get install time)" >&2; exit 1; }

if [[ $# -lt 1 ]]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DOBTURON3_WITH_GUI=OFF -DOBTURON3_WITH_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target obturon3-report photo-corpus -j2 >/dev/null
report="$build/tools/report/obturon3-report"

corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
"$build/tools/bench/photo-corpus" "$corpus" "$files" "$bodies"
find "$corpus" -type f -exec cat -- {} + >/dev/null  # warm the page cache

echo "obturon3-report's libraries:"
ldd "$report" | awk '{print "  " $1}'

PYTHONPATH="$root/tools/bench" python3 - "$runs" "$files" "$report" "$corpus" <<'PY'
import os, sys
from benchtiming import measure, peak_kib as peak
runs, files, report, corpus = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3], sys.argv[4]
one = os.path.join(corpus, sorted(os.listdir(corpus))[0])

commands = {
    "--json -j 1": [report, "-j", "1", "--json", corpus],
    "--bodies --json -j 1": [report, "-j", "1", "--bodies", "--json", corpus],
    "--json -j 2": [report, "-j", "2", "--json", corpus],
    "--bodies --json -j 2": [report, "-j", "2", "--bodies", "--json", corpus],
}
starts = {
    "start, one photo, --json": [report, "--json", one],
    "start, one photo, --bodies": [report, "--bodies", one],
}
best = {name: (float("inf"), float("inf"), peak(command))
        for name, command in list(commands.items()) + list(starts.items())}
for _ in range(runs):
    for name, command in commands.items():
        wall, cpu = measure(command)
        best[name] = (min(best[name][0], wall), min(best[name][1], cpu), best[name][2])
    for name, command in starts.items():
        for wall, cpu in (measure(command) for _ in range(50)):
            best[name] = (min(best[name][0], wall), min(best[name][1], cpu), best[name][2])

print(f"\n{files} files, best of {runs}")
print(f"{'run':30} {'wall s':>8} {'cpu s':>8} {'files/s':>9} {'peak KiB':>9}")
for name in commands:
    wall, cpu, rss = best[name]
    print(f"{name:30} {wall:8.3f} {cpu:8.3f} {files / wall:9.0f} {rss:9d}")
for name in starts:
    wall, cpu, rss = best[name]
    print(f"{name:30} {wall * 1000:6.2f}ms {cpu * 1000:6.2f}ms {'':9} {rss:9d}")
for jobs in ("1", "2"):
    ratio = best[f"--bodies --json -j {jobs}"][0] / best[f"--json -j {jobs}"][0]
    verdict = "ok" if ratio <= 1.2 else "OVER the 1.2 goal"
    print(f"-j {jobs}: --bodies takes {ratio:.2f} times the time of --json ({verdict})")
PY
