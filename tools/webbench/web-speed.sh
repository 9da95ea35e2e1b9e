#!/usr/bin/env bash
# Web page benchmark: the compiled core's time per photo against the native
# core's on the same bytes in memory (the report benchmark's Nikon-shaped
# corpus), the page's photos per second in headless Chromium on 2 000 camera
# JPEGs of at least 1 MiB against a bare page slicing 64 KiB of each in a
# worker, and the page's size (tools/webbench/web_speed.py says what each
# figure is and its goal). Then the
# page reading one large folder: its frames, long tasks and memory
# (tools/webbench/web_folder_speed.py).
# Usage: tools/webbench/web-speed.sh [build-dir]
#   env: FILES (default 2000), RUNS (best of; default 5),
#        FOLDER_PHOTOS (the large folder's photos; default 10000, 0 leaves it out)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$root/build-web-bench}")
files=${FILES:-2000}
runs=${RUNS:-5}
folder_photos=${FOLDER_PHOTOS:-10000}

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DOBTURON3_WITH_GUI=OFF \
  -DOBTURON3_WITH_TESTS=OFF >/dev/null
cmake --build "$build" --target obturon3-report photo-corpus core-memory-speed obturon3-web -j2 >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
"$build/tools/bench/photo-corpus" "$work/corpus" "$files" >/dev/null
/usr/bin/python3 "$root/tools/webbench/web_speed.py" "$build" "$work/corpus" "$runs"
if [ "$folder_photos" -gt 0 ]; then
  /usr/bin/python3 "$root/tools/webbench/web_folder_speed.py" "$build" "$folder_photos"
fi
