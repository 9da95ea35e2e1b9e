#!/usr/bin/env bash
# Report speed benchmark: files per second of `obturon3-report --model D70 --json`
# over a corpus of small D70-style photos, against a bare loop that only opens,
# reads 4000 bytes and closes each file, in the same run, warm page cache.
# Goal: the report tool reads at least 100 000 files/s and takes at most 1.5
# times the loop's time.
# Usage: tools/bench/report-speed.sh [build-dir]   (env: FILES, default 20000; RUNS, default 5)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$root/build-report-bench}")
files=${FILES:-20000}
runs=${RUNS:-5}

if [[ $# -lt 1 ]]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DOBTURON3_WITH_GUI=OFF -DOBTURON3_WITH_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target obturon3-report photo-corpus open-read-loop -j2 >/dev/null
report="$build/tools/report/obturon3-report"
loop="$build/tools/bench/open-read-loop"

corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
"$build/tools/bench/photo-corpus" "$corpus" "$files"
cd "$corpus"
mapfile -t photos < <(ls)
cat -- "${photos[@]}" >/dev/null  # warm the page cache

# Best wall time of $runs runs, in nanoseconds.
best_ns() {
  local best=0 start end
  for ((i = 0; i < runs; i++)); do
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    if ((best == 0 || end - start < best)); then best=$((end - start)); fi
  done
  echo "$best"
}

"$report" --model D70 --json -- "${photos[@]}" | grep -c '"outcome":"report"' | {
  read -r ok
  [[ $ok == "$files" ]] || { echo "only $ok of $files photos gave a report" >&2; exit 1; }
}
report_ns=$(best_ns "$report" --model D70 --json -- "${photos[@]}")
loop_ns=$(best_ns "$loop" "${photos[@]}")

python3 - "$files" "$report_ns" "$loop_ns" <<'PY'
import sys
files, report, loop = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
print(f"{files} files, best of runs, warm cache")
print(f"obturon3-report --json: {report / 1e6:8.1f} ms  {files / (report / 1e9):10.0f} files/s (goal >= 100000)")
print(f"open-read-loop:         {loop / 1e6:8.1f} ms  {files / (loop / 1e9):10.0f} files/s")
print(f"time ratio report/loop: {report / loop:.2f} (goal <= 1.5)")
PY
