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

# Every photo gives its count in the EXIF, and the peers find it too.
counted=$("$report" -j 1 --json -- "${photos[@]}" | grep -c '"shutterCount":[0-9]') || true
[[ $counted == "$files" ]] || { echo "only $counted of $files photos gave an EXIF count" >&2; exit 1; }
exiv2_found=$(exiv2 -g Exif.Nikon3.ShutterCount -Pv -- "${peer_photos[@]}" 2>/dev/null | grep -c .) || true
exiftool_found=$(exiftool -fast -ShutterCount -- "${peer_photos[@]}" 2>/dev/null | grep -c '^Shutter Count') || true
printf '%s\n' "${photos[@]}" >"$corpus.list"
printf '%s\n' "${peer_photos[@]}" >"$corpus.peers"
trap 'rm -rf "$corpus" "$corpus.list" "$corpus.peers"' EXIT

# Best wall time and best processor time (user + system, all threads) of a
# few runs of each, taken in turns so that a busy machine slows each alike.
python3 - "$runs" "$files" "$peer_files" "$report" "$loop" "$corpus.list" "$corpus.peers" \
  "$exiv2_found" "$exiftool_found" <<'PY'
import os, resource, subprocess, sys, time
runs, files, peer_files = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
report, loop = sys.argv[4], sys.argv[5]
photos = open(sys.argv[6]).read().split("\n")[:-1]
peers = open(sys.argv[7]).read().split("\n")[:-1]
exiv2_found, exiftool_found = sys.argv[8], sys.argv[9]

def measure(command):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return wall, cpu

ours = {
    "loop": [loop] + photos,
    "j1": [report, "-j", "1", "--json", "--"] + photos,
    "j2": [report, "-j", "2", "--json", "--"] + photos,
}
best = {name: (float("inf"), float("inf")) for name in ours}
for _ in range(runs):
    for name, command in ours.items():
        wall, cpu = measure(command)
        best[name] = (min(best[name][0], wall), min(best[name][1], cpu))
best["exiv2"] = measure(["exiv2", "-g", "Exif.Nikon3.ShutterCount", "-Pv", "--"] + peers)
best["exiftool"] = measure(["exiftool", "-fast", "-ShutterCount", "--"] + peers)

print(f"{files} files ({peer_files} for the metadata tools), warm cache, {os.cpu_count()} cores, "
      f"load average {os.getloadavg()[0]:.1f}; best of {runs} runs (metadata tools: 1 run)")
print(f"{'':32} {'wall ms':>9} {'files/s':>9} {'cpu ms':>9}")
labels = {"loop": "open-read-loop (4000 bytes)", "j1": "obturon3-report --json -j 1",
          "j2": "obturon3-report --json -j 2", "exiv2": "exiv2 -g ...ShutterCount -Pv",
          "exiftool": "exiftool -fast -ShutterCount"}
for name, label in labels.items():
    wall, cpu = best[name]
    count = peer_files if name in ("exiv2", "exiftool") else files
    print(f"{label:32} {wall * 1e3:9.1f} {count / wall:9.0f} {cpu * 1e3:9.1f}")
print(f"counts found: exiv2 {exiv2_found}, exiftool {exiftool_found}, of {peer_files}")
loop_wall, j1_wall, j2_wall = best["loop"][0], best["j1"][0], best["j2"][0]
print(f"-j 1 wall time / loop:           {j1_wall / loop_wall:.2f}  (goal <= 1.3)")
print(f"-j 1 processor time / loop:      {best['j1'][1] / best['loop'][1]:.2f}")
print(f"-j 2 throughput / -j 1:          {j1_wall / j2_wall:.2f}  (goal >= 1.5)")
per_file = j1_wall / files
print(f"per file, against -j 1:          exiv2 {best['exiv2'][0] / peer_files / per_file:.0f}x, "
      f"exiftool {best['exiftool'][0] / peer_files / per_file:.0f}x slower")
PY
