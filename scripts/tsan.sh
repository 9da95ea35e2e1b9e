#!/usr/bin/env bash
# Builds the report tool under ThreadSanitizer (g++ -fsanitize=thread, in
# build-tsan/, without the desktop program) and runs its parallel reading over
# a HEIF and a folder of the test photos copied many times, in each output
# form and at several numbers of workers. Exit status 1 when ThreadSanitizer
# reports anything.
# Usage: scripts/tsan.sh [copies-of-each-photo]   (default 20)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-tsan"
copies=${1:-20}

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOBTURON3_WITH_GUI=OFF \
  -DOBTURON3_WITH_TESTS=OFF -DOBTURON3_WITH_WEB=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread -DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=thread >/dev/null
cmake --build "$build" --target obturon3-report -j4 >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/folder"
for i in $(seq 1 "$copies"); do
  for photo in "$root"/tests/data/photos/*.*; do
    case $photo in *.md) continue ;; esac
    cp "$photo" "$work/folder/$i-$(basename "$photo")"
  done
done
cp "$root"/tools/fuzz/corpus/photo/*.heic "$root"/tools/fuzz/corpus/photo/*.hif "$work/folder/"
heif="$root/tools/fuzz/corpus/photo/z9.heic"

status=0
for options in "--json -j 4" "--csv -j 8" "-j 16" "--json -j 3 --model D70" "--bodies -j 4"; do
  # The tool's own status (a photo without a count) is not looked at: only
  # what ThreadSanitizer says.
  # shellcheck disable=SC2086
  TSAN_OPTIONS="halt_on_error=0 exitcode=0" "$build/tools/report/obturon3-report" $options \
    "$heif" "$work/folder" >"$work/out" 2>"$work/err" || true
  reports=$(grep -c '^WARNING: ThreadSanitizer' "$work/err" || true)
  echo "== obturon3-report $options: $(wc -l <"$work/out") lines out, $reports ThreadSanitizer reports"
  if [ "$reports" != 0 ]; then
    grep -A40 '^WARNING: ThreadSanitizer' "$work/err" | head -80
    status=1
  fi
done
exit $status
