#!/usr/bin/env bash
# Endurance benchmark: 10 000 opens and paints of the desktop program in a
# row (offscreen), with its resident memory after 1 000 and after 10 000.
# Goal: no growth between the two. With MASSIF=1 it runs again under
# valgrind's massif and prints the heap's peak, its size at mid-run and at the end.
# Usage: tools/endurance/endurance.sh [build-dir]   (env: ITERATIONS, default 10000; MASSIF)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$root/build-endurance}")
iterations=${ITERATIONS:-10000}

if [[ $# -lt 1 ]]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOBTURON3_WITH_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target open-paint-endurance -j2 >/dev/null
program="$build/tools/endurance/open-paint-endurance"
export QT_QPA_PLATFORM=offscreen

"$program" "$iterations"
if [[ -n "${MASSIF:-}" ]]; then
  out=$(mktemp)
  trap 'rm -f "$out"' EXIT
  valgrind --tool=massif --massif-out-file="$out" "$program" "$iterations" >/dev/null 2>&1
  # Heap in use (with the allocator's overhead) at each snapshot.
  awk -F= '/^mem_heap_B=/ {heap = $2} /^mem_heap_extra_B=/ {n++; v[n] = heap + $2; if (v[n] > peak) peak = v[n]}
           END {printf "massif: %d snapshots; heap peak %.0f KiB, at mid-run %.0f KiB, at the end %.0f KiB\n",
                n, peak / 1024, v[int((n + 1) / 2)] / 1024, v[n] / 1024}' "$out"
fi
