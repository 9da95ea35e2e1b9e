#!/usr/bin/env bash
# Report speed benchmark, warm page cache, all in one run on the same files:
#  - obturon3-report --json with -j 1 and -j 2 (both readings, EXIF parsed),
#  - a bare loop that only opens, reads 4000 bytes and closes each file,
#  - two metadata tools reading the same shutter count, for comparison:
#    exiv2 -g Exif.Nikon3.ShutterCount -Pv and exiftool -fast -ShutterCount.
# The corpus (tools/bench/PhotoCorpus.cpp) holds photos shaped like a Nikon's:
# real EXIF and maker note, 4 to 8 KB, one in twenty over 64 KB, one in fifty
# with its EXIF past the first 4000 bytes.
# Goals: -j 1 takes at most 1.3 times the loop's time; -j 2 reads at least 1.5
# times as many files per second as -j 1.
# The two metadata tools are installed from Debian for this benchmark only.
# Usage: tools/bench/report-speed.sh [build-dir]
#   env: FILES (default 5000), RUNS (best of, default 5), PEER_FILES (default FILES)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$root/build-report-bench}")
files=${FILES:-5000}
runs=${RUNS:-5}
peer_files=${PEER_FILES:-$files}

peers=()
command -v exiv2 >/dev/null || peers+=(exiv2)
command -v exiftool >/dev/null || peers+=(libimage-exiftool-perl)
if [[ ${#peers[@]} -gt 0 ]]; then
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${peers[@]}" >/dev/null
fi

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
peer_photos=("${photos[@]:0:$peer_files}")
cat -- "${photos[@]}" >/dev/null  # warm the page cache

# Best wall time of $2 runs of the command after them, in nanoseconds.
best_ns() {
  local tries=$1 best=0 start end
  shift
  for ((i = 0; i < tries; i++)); do
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    if ((best == 0 || end - start < best)); then best=$((end - start)); fi
  done
  echo "$best"
}

# Every photo gives its count in the EXIF, and the peers find it too.
counted=$("$report" -j 1 --json -- "${photos[@]}" | grep -c '"shutterCount":[0-9]') || true
[[ $counted == "$files" ]] || { echo "only $counted of $files photos gave an EXIF count" >&2; exit 1; }
exiv2_found=$(exiv2 -g Exif.Nikon3.ShutterCount -Pv -- "${peer_photos[@]}" 2>/dev/null | grep -c .) || true
exiftool_found=$(exiftool -fast -ShutterCount -- "${peer_photos[@]}" 2>/dev/null | grep -c '^Shutter Count') || true

j1_ns=$(best_ns "$runs" "$report" -j 1 --json -- "${photos[@]}")
j2_ns=$(best_ns "$runs" "$report" -j 2 --json -- "${photos[@]}")
loop_ns=$(best_ns "$runs" "$loop" "${photos[@]}")
exiv2_ns=$(best_ns 1 exiv2 -g Exif.Nikon3.ShutterCount -Pv -- "${peer_photos[@]}")
exiftool_ns=$(best_ns 1 exiftool -fast -ShutterCount -- "${peer_photos[@]}")

python3 - "$files" "$peer_files" "$j1_ns" "$j2_ns" "$loop_ns" "$exiv2_ns" "$exiftool_ns" \
  "$exiv2_found" "$exiftool_found" "$(nproc)" <<'PY'
import sys
files, peer_files = int(sys.argv[1]), int(sys.argv[2])
j1, j2, loop, exiv2, exiftool = (int(v) for v in sys.argv[3:8])
exiv2_found, exiftool_found, cores = sys.argv[8], sys.argv[9], sys.argv[10]
rate = lambda n, ns: n / (ns / 1e9)
print(f"{files} files ({peer_files} for the metadata tools), warm cache, {cores} cores, best of runs")
print(f"open-read-loop (4000 bytes):      {loop / 1e6:9.1f} ms {rate(files, loop):10.0f} files/s")
print(f"obturon3-report --json -j 1:      {j1 / 1e6:9.1f} ms {rate(files, j1):10.0f} files/s")
print(f"obturon3-report --json -j 2:      {j2 / 1e6:9.1f} ms {rate(files, j2):10.0f} files/s")
print(f"exiv2 -g ...ShutterCount -Pv:     {exiv2 / 1e6:9.1f} ms {rate(peer_files, exiv2):10.0f} files/s  ({exiv2_found} counts found)")
print(f"exiftool -fast -ShutterCount:     {exiftool / 1e6:9.1f} ms {rate(peer_files, exiftool):10.0f} files/s  ({exiftool_found} counts found)")
print(f"-j 1 time / loop time:            {j1 / loop:.2f}  (goal <= 1.3)")
print(f"-j 2 throughput / -j 1:           {j1 / j2:.2f}  (goal >= 1.5)")
print(f"exiv2 per file / -j 1 per file:   {(exiv2 / peer_files) / (j1 / files):.0f}x slower")
print(f"exiftool per file / -j 1:         {(exiftool / peer_files) / (j1 / files):.0f}x slower")
PY
