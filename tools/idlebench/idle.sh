#!/usr/bin/env bash
# Idle benchmark: how often the desktop program wakes up while nobody touches
# it, against a bare Qt window, under a virtual X display with openbox. Each
# program is started (the desktop program with a photo and a camera model
# chosen, its window active), left alone SETTLE seconds, then watched for
# SECONDS seconds:
#   - poll wake-ups: returns of the event loop's poll/ppoll calls (strace -f),
#     "timer" when the call ended by its timeout, "events" otherwise;
#   - context switches: voluntary ones of all its threads (/proc).
# Goal for the desktop program: 0 timer wake-ups.
# Usage: tools/idlebench/idle.sh [build-dir] [photo]
# (an existing build folder is used as it is configured; DISPLAY_FROM is the
# first X display number tried, 99 by default)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build-bench}
photo=${2:-$root/tests/data/photos/nikon-d70-small.jpg}
seconds=${SECONDS_IDLE:-10}
settle=${SETTLE:-3}

for tool in xvfb-run openbox xdotool strace; do
  command -v "$tool" >/dev/null || {
    echo "missing: $tool (apt-get install xvfb xauth openbox xdotool strace)" >&2; exit 2; }
done
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DOBTURON3_WITH_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target obturon3 bare-window obturon3-toolbar-geometry -j"$(nproc)" >/dev/null
# The D70 button of the toolbar, from the toolbar's table: its centre from the
# client area's left edge; 43 is the middle of the toolbar's buttons from the
# client area's top (as the desktop tests click it).
d70_x=$(QT_QPA_PLATFORM=offscreen "$build/tools/toolbargeometry/obturon3-toolbar-geometry" D70)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$photo" "$work/photo.jpg"
export XDG_CONFIG_HOME="$work/config"
export QT_QPA_PLATFORM=xcb

xvfb-run -a -n "${DISPLAY_FROM:-99}" -s '-screen 0 1024x768x24 -nolisten tcp' bash -s \
  "$build/shell/obturon3" "$build/tools/startbench/bare-window" "$work" "$seconds" "$settle" \
  "$d70_x" <<'INNER'
set -euo pipefail
program=$1 bare=$2 work=$3 seconds=$4 settle=$5 d70_x=$6
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
sleep 1

switches() {  # voluntary context switches of every thread of a process
  local total=0 n
  for status in /proc/"$1"/task/*/status; do
    n=$(awk '/^voluntary_ctxt_switches/ {print $2}' "$status" 2>/dev/null || echo 0)
    total=$((total + ${n:-0}))
  done
  echo "$total"
}

measure() {  # name pid
  local name=$1 pid=$2 before after trace="$work/$1.strace"
  sleep "$settle"
  before=$(switches "$pid")
  timeout -s INT "$seconds" strace -f -qq -e trace=poll,ppoll -o "$trace" -p "$pid" || true
  after=$(switches "$pid")
  local calls timer
  calls=$(grep -cE '(poll|ppoll)\(.*\) += [0-9]' "$trace" || true)
  timer=$(grep -cE '(poll|ppoll)\(.*\) += 0 \(Timeout\)' "$trace" || true)
  printf '%-12s %3ss idle: %4d poll wake-ups (%d timer, %d events), %4d voluntary context switches\n' \
    "$name" "$seconds" "$calls" "$timer" "$((calls - timer))" "$((after - before))"
}

"$program" "$work/photo.jpg" >/dev/null 2>&1 &
obturon=$!
window=$(xdotool search --sync --all --onlyvisible --pid "$obturon" --name 'Obturon3' | head -n 1)
xdotool windowactivate --sync "$window"
# The D70 button of the toolbar: a model is chosen and the reading painted.
xdotool mousemove --window "$window" "$d70_x" 43 click 1
xdotool mousemove 900 700
xdotool windowsize --sync "$window" 490 390
measure obturon3 "$obturon"
kill "$obturon"; wait "$obturon" 2>/dev/null || true

"$bare" >/dev/null 2>&1 &
barepid=$!
xdotool search --sync --all --onlyvisible --pid "$barepid" --name 'bare' >/dev/null
measure bare-window "$barepid"
kill "$barepid"; wait "$barepid" 2>/dev/null || true
kill "$wm"; wait "$wm" 2>/dev/null || true
INNER
