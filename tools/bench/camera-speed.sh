#!/usr/bin/env bash
# Time from command to answer of `obturon3-report --camera ptpip:... --json`
# (the camera's counter, its card listed and its newest photo's start read)
# against `gphoto2 --get-config /main/other/d1ac` (the counter alone) on the
# same PTP/IP camera: the tests' responder on a loopback address, through the
# real libgphoto2. Goal: within 1.2 times.
# Usage: tools/bench/camera-speed.sh [build-dir]   env: ROUNDS (20), PHOTOS (50)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$root/build-camera-bench}")
command -v gphoto2 >/dev/null || { echo "gphoto2 is needed (apt-get install gphoto2)" >&2; exit 1; }
if [[ $# -lt 1 ]]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DOBTURON3_WITH_GUI=OFF -DOBTURON3_WITH_TESTS=OFF -DOBTURON3_WITH_WEB=OFF >/dev/null
  cmake --build "$build" --target obturon3-report -j"$(nproc)" >/dev/null
fi
python3 "$root/tools/bench/camera_speed.py" "$build/tools/report/obturon3-report" \
  "${ROUNDS:-20}" "${PHOTOS:-50}"
