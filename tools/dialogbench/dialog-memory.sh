#!/usr/bin/env bash
# Memory of the open dialog: 500 opens of the real dialog after a warm-up of
# 20, with the resident memory and the heap in use before and after. On the
# X display of $DISPLAY when there is one (say under xvfb-run), else offscreen.
# Goal: the 500 opens add less than 2 MB.
# Usage: tools/dialogbench/dialog-memory.sh [build-dir]   (env: OPENS, WARMUP)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$root/build-dialogbench}")

if [[ $# -lt 1 ]]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOBTURON3_WITH_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target open-dialog-memory -j2 >/dev/null
if [[ -n "${DISPLAY:-}" ]]; then export QT_QPA_PLATFORM=xcb; else export QT_QPA_PLATFORM=offscreen; fi
# Qt's offscreen platform warns at every window: only the figures are shown.
"$build/tools/dialogbench/open-dialog-memory" "${OPENS:-500}" "${WARMUP:-20}" 2>/dev/null
