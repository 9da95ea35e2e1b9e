#!/usr/bin/env bash
# Report speed benchmark, all in one run, paired (the commands compared are
# taken in turns, so that a busy machine slows each alike):
#  warm  the page cache holds every file: a bare open-read-close loop against
#        obturon3-report --json with -j 1, -j 2 and the default;
#  cold  the page cache is dropped before each run (needs root; otherwise the
#        script says it cannot): the default against -j 1 ... 256 and against
#        the loop with as many reads in flight as the default keeps at most;
#  peers exiv2 and exiftool -fast reading the same shutter count, and
#        exiftool -fast on the mixed camera photos of every maker
#        (tests/data/photos, and Sony JPEG, ARW and HIF, Nikon Z NEF and
#        HEIF, OM System ORF and Sigma JPEG files from photo-corpus
#        --new-makers, copied many times);
#  memory peak resident size of the default run and of -j 256.
# The corpus (tools/bench/PhotoCorpus.cpp) holds photos shaped like a Nikon's:
# real EXIF and maker note, 4 to 8 KB, one in twenty over 64 KB, one in fifty
# with its EXIF past the first 4000 bytes.
# Goals: warm -j 1 at most 1.3 times the loop's time; warm -j 2 at least 1.6
# times the files per second of -j 1; cold default within 1.2 times the best
# -j; at least 200 times faster per file than exiftool -fast on the mixed
# photos; peak memory under 32 MB.
# The two metadata tools are installed from Debian for this benchmark only.
# Usage: tools/bench/report-speed.sh [build-dir]
#   env: FILES (default 10000), RUNS (warm runs, best of; default 9),
#        COLD_RUNS (default 7), PEER_FILES (default 1000), MIXED_COPIES
#        (copies of each mixed photo, default 50), COLD=0 skips the cold part
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$root/build-report-bench}")
files=${FILES:-10000}
runs=${RUNS:-9}
cold_runs=${COLD_RUNS:-7}
peer_files=${PEER_FILES:-1000}
mixed_copies=${MIXED_COPIES:-50}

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

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus" "$work/mixed"
"$build/tools/bench/photo-corpus" "$work/corpus" "$files"
mkdir "$work/new-makers"
"$build/tools/bench/photo-corpus" --new-makers "$work/new-makers"
for photo in "$root"/tests/data/photos/* "$work"/new-makers/*; do
  [[ $photo == *.md ]] && continue
  for ((i = 0; i < mixed_copies; i++)); do cp "$photo" "$work/mixed/$i-${photo##*/}"; done
done

# Every photo gives its count in the EXIF, and the peers find it too.
cd "$work/corpus"
counted=$("$report" -j 1 --json -- * | grep -c '"shutterCount":[0-9]') || true
[[ $counted == "$files" ]] || { echo "only $counted of $files photos gave an EXIF count" >&2; exit 1; }

PYTHONPATH="$root/tools/bench" python3 - "$work" "$report" "$loop" "$runs" "$cold_runs" "$peer_files" "${COLD:-1}" <<'PY'
import os, re, subprocess, sys
from benchtiming import best, best_of, median, peak_kib, runs_of
work, report, loop = sys.argv[1], sys.argv[2], sys.argv[3]
runs, cold_runs, peer_files, cold = int(sys.argv[4]), int(sys.argv[5]), int(sys.argv[6]), sys.argv[7] == "1"
os.chdir(os.path.join(work, "corpus"))
photos = sorted(os.listdir("."))
mixed = sorted(os.path.join(work, "mixed", name) for name in os.listdir(os.path.join(work, "mixed")))
# The report tool's default reads in flight on a disk, as its --help gives it.
usage = subprocess.run([report, "--help"], capture_output=True, text=True).stdout
most_in_flight = int(re.search(r"jusqu'à (\d+) quand", usage).group(1))

def peak_mib(command):
    return peak_kib(command) / 1024

def drop_page_cache():
    os.sync()
    with open("/proc/sys/vm/drop_caches", "w") as control:
        control.write("3\n")

def row(label, figures, count):
    wall, cpu = figures
    print(f"  {label:40} {wall * 1e3:9.1f} {count / wall:10.0f} {cpu * 1e3:9.1f}")

header = f"  {'':40} {'wall ms':>9} {'files/s':>10} {'cpu ms':>9}"
print(f"{len(photos)} files, {os.cpu_count()} cores, load average {os.getloadavg()[0]:.1f} at the start")

# Warm.
subprocess.run(["cat", "--"] + photos, stdout=subprocess.DEVNULL)
warm = best_of({
    "loop": [loop] + photos,
    "j1": [report, "-j", "1", "--json", "--"] + photos,
    "j2": [report, "-j", "2", "--json", "--"] + photos,
    "default": [report, "--json", "--"] + photos,
}, runs)
print(f"\nwarm page cache, best of {runs}")
print(header)
for name, label in [("loop", "open-read loop"), ("j1", "obturon3-report --json -j 1"),
                    ("j2", "obturon3-report --json -j 2"), ("default", "obturon3-report --json")]:
    row(label, warm[name], len(photos))

# Cold.
cold_best = None
if cold and os.geteuid() != 0:
    print("\ncold page cache: cannot drop the page cache without root; skipped")
elif cold:
    commands = {"default": [report, "--json", "--"] + photos,
                "loop": [loop, "-j", str(most_in_flight)] + photos}
    for jobs in (1, 2, 4, 8, 16, 32, 64, 128, 256):
        commands[f"j{jobs}"] = [report, "-j", str(jobs), "--json", "--"] + photos
    cold_runs_seen = runs_of(commands, cold_runs, drop_page_cache)
    cold_best = {name: best(figures) for name, figures in cold_runs_seen.items()}
    cold_median = {name: median(figures) for name, figures in cold_runs_seen.items()}
    # A disk's times vary a lot from run to run: the best of each command
    # favours whichever was lucky once, more so the best of many commands
    # against one; the medians are printed beside them.
    print(f"\ncold page cache (dropped before each run), best and median of {cold_runs}")
    print(f"  {'':40} {'best ms':>9} {'files/s':>10} {'cpu ms':>9} {'median ms':>10}")
    labels = {"default": "obturon3-report --json (default)",
              "loop": f"open-read loop, {most_in_flight} threads"}
    for name in ["default"] + [name for name in commands if name.startswith("j")] + ["loop"]:
        wall, cpu = cold_best[name]
        label = labels.get(name, f"obturon3-report --json -j {name[1:]}")
        print(f"  {label:40} {wall * 1e3:9.1f} {len(photos) / wall:10.0f} {cpu * 1e3:9.1f}"
              f" {cold_median[name][0] * 1e3:10.1f}")

# Peers, warm.
peer_photos = photos[:peer_files]
subprocess.run(["cat", "--"] + mixed, stdout=subprocess.DEVNULL)
peers = best_of({
    "j1": [report, "-j", "1", "--json", "--"] + peer_photos,
    "exiv2": ["exiv2", "-g", "Exif.Nikon3.ShutterCount", "-Pv", "--"] + peer_photos,
    "exiftool": ["exiftool", "-fast", "-ShutterCount", "--"] + peer_photos,
    "mixed": [report, "-j", "1", "--json", "--"] + mixed,
    "mixed-exiftool": ["exiftool", "-fast", "-ShutterCount", "--"] + mixed,
}, 1)
print(f"\npeers, warm page cache, one run each")
print(header)
row(f"obturon3-report --json -j 1 ({len(peer_photos)} files)", peers["j1"], len(peer_photos))
row("exiv2 -g Exif.Nikon3.ShutterCount -Pv", peers["exiv2"], len(peer_photos))
row("exiftool -fast -ShutterCount", peers["exiftool"], len(peer_photos))
row(f"obturon3-report -j 1, mixed ({len(mixed)} files)", peers["mixed"], len(mixed))
row("exiftool -fast -ShutterCount, mixed", peers["mixed-exiftool"], len(mixed))

print("\nratios")
print(f"  warm -j 1 wall time / loop:          {warm['j1'][0] / warm['loop'][0]:6.2f}  (goal <= 1.3)")
print(f"  warm -j 1 processor time / loop:     {warm['j1'][1] / warm['loop'][1]:6.2f}")
print(f"  warm -j 2 files/s / -j 1:            {warm['j1'][0] / warm['j2'][0]:6.2f}  (goal >= 1.6)")
print(f"  warm default files/s / -j 1:         {warm['j1'][0] / warm['default'][0]:6.2f}")
print(f"  CPU per file above the loop:         {(warm['j1'][1] - warm['loop'][1]) / len(photos) * 1e6:6.2f} us")
if cold_best:
    for kind, figures in (("best", cold_best), ("median", cold_median)):
        jobs = {name: wall for name, (wall, _) in figures.items() if name.startswith("j")}
        fastest = min(jobs, key=jobs.get)
        print(f"  cold default / best -j ({fastest[1:]:>3}), {kind:6}: {figures['default'][0] / jobs[fastest]:6.2f}  (goal <= 1.2)")
    print(f"  cold default / loop, {most_in_flight} in flight, median: {cold_median['default'][0] / cold_median['loop'][0]:6.2f}")
for jobs in ([], ["-j", "256"]):
    label = " ".join(jobs) or "default"
    print(f"  peak memory, {label:8}:              "
          f"{peak_mib([report] + jobs + ['--json', '--'] + photos):6.1f} MiB  (goal < 32)")
print(f"  exiftool -fast / ours, per file, mixed: {peers['mixed-exiftool'][0] / peers['mixed'][0]:6.0f}x  (goal >= 200)")
print(f"  exiv2 / ours, per file:              {peers['exiv2'][0] / peers['j1'][0]:6.0f}x")
PY
