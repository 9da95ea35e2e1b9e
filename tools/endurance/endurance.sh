#!/usr/bin/env bash
# Endurance benchmark: 10 000 opens and paints of the desktop program in a
# row (offscreen), with its resident memory after 1 000 and after 10 000.
# Goal: no growth between the two. With MASSIF=1 it runs again under
# valgrind's massif and prints the heap's peak and its last snapshot.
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
  ms_print "$out" | awk '/^ +n +time/ {table=1} table && /^ +[0-9]/ {last=$0} END {print "massif last snapshot:", last}'
  ms_print "$out" | grep -m1 -A0 'KB$\|MB$' | sed 's/^/massif peak: /'
fi
