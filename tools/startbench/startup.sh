#!/usr/bin/env bash
# Start-up benchmark: time from process start to the first paint of a photo
# given on the command line, and peak memory, for the desktop program and for
# a bare Qt program showing an empty 480x380 window, in the same run, under a
# virtual X display. Both quit right after their first paint.
# Usage: tools/startbench/startup.sh [--instructions] [build-dir] [photo]
# --instructions counts the instructions each run executes instead (valgrind's
# callgrind, one run each): a figure that does not move with the machine's
# load, for comparing changes on a busy machine. It gives all threads' count
# and the main thread's: work done on another thread beside the main one (the
# program loads fontconfig so) costs no time when a second core is free, and
# the main thread's count is then the nearer figure.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
instructions=0
if [[ ${1:-} == --instructions ]]; then instructions=1; shift; fi
build=${1:-$root/build-bench}
photo=${2:-$root/tests/data/photos/nikon-d70-small.jpg}
runs=${RUNS:-20}
# A missing photo would bring up the program's "cannot find" box, which nobody
# closes under a display without a window manager: say so and stop instead.
[[ -f $photo && -r $photo ]] || { echo "startup.sh: no readable photo at $photo" >&2; exit 2; }

tools=(hyperfine xvfb-run /usr/bin/time dbus-run-session)
((instructions)) && tools+=(valgrind)
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || { echo "missing: $tool (apt-get install hyperfine xvfb xauth time dbus-daemon valgrind)" >&2; exit 2; }
done
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DOBTURON3_WITH_TESTS=OFF >/dev/null
cmake --build "$build" --target obturon3 bare-window -j"$(nproc)" >/dev/null

program="$build/shell/obturon3"
bare="$build/tools/startbench/bare-window"
export OBTURON3_QUIT_AFTER_FIRST_PAINT=1
export XDG_CONFIG_HOME=$(mktemp -d)
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT

# Both run inside a D-Bus session, as on a desktop: without one, Qt's
# accessibility bridge would try to launch a bus daemon at every start.
if ((instructions)); then
  xvfb-run -a -s '-screen 0 1024x768x24' dbus-run-session -- bash -s "$program" "$bare" "$photo" <<'INNER'
set -euo pipefail
program=$1 bare=$2 photo=$3
# Each thread is counted apart: "<all threads> <main thread>".
count() {
  local out; out=$(mktemp -d)
  valgrind --tool=callgrind --separate-threads=yes --callgrind-out-file="$out/cg" "$@" >/dev/null 2>&1
  awk '/^summary:/ { all += $2; if (FILENAME ~ /-01$/) main = $2 } END { print all, main }' "$out"/cg-*
  rm -rf "$out"
}
read -r o om <<<"$(count "$program" "$photo")"; read -r b bm <<<"$(count "$bare")"
python3 -c "o, om, b, bm = $o, $om, $b, $bm; print(f'instructions to first paint and exit: obturon3 {o/1e6:.1f} M, bare-window {b/1e6:.1f} M, ratio {o/b:.2f}'); print(f'on the main thread: obturon3 {om/1e6:.1f} M, bare-window {bm/1e6:.1f} M, ratio {om/bm:.2f}')"
INNER
  exit 0
fi
xvfb-run -a -s '-screen 0 1024x768x24' dbus-run-session -- bash -s "$program" "$bare" "$photo" "$runs" <<'INNER'
set -euo pipefail
program=$1 bare=$2 photo=$3 runs=$4
hyperfine -N --warmup 3 --runs "$runs" --export-json /tmp/startup-bench.json \
  -n obturon3 "$program $photo" -n bare-window "$bare"
peak() { /usr/bin/time -f '%M' "$@" 2>&1 >/dev/null | tail -n 1; }
p=$(peak "$program" "$photo"); b=$(peak "$bare")
echo "peak memory (max RSS): obturon3 ${p} KiB, bare-window ${b} KiB, difference $(( (p - b) / 1024 )) MiB"
python3 - <<'PY'
import json
r = {x["command"]: x for x in json.load(open("/tmp/startup-bench.json"))["results"]}
o, b = r["obturon3"]["mean"], r["bare-window"]["mean"]
print(f"start to first paint: obturon3 {o*1000:.1f} ms, bare-window {b*1000:.1f} ms, ratio {o/b:.2f} (goal <= 1.2)")
PY
INNER
