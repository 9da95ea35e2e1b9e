#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: first the
# normal build, then the fuzz targets' build and a run over their seeds
# (scripts/fuzz.sh --check), then the check of the Debian package (scripts/check-package.sh),
# then the whole suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer. Each time, the headless tests (offscreen
# platform) run first, then the desktop tier (label "desktop"), whose tests
# start their own Xvfb display with the openbox window manager.
# Usage: scripts/test.sh [--no-sanitize]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

"$root/scripts/install-deps.sh"

run_suite() {
  local build=$1; shift
  cmake -S "$root" -B "$build" -DOBTURON3_WERROR=ON "$@" >/dev/null
  cmake --build "$build" -j"$jobs"
  QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j"$jobs" --timeout 300 \
    -LE desktop
  # A desktop test runs a second time before it counts as failed: real windows
  # under a window manager on a loaded machine sometimes miss one event.
  env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY \
    LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt" \
    ctest --test-dir "$build" --output-on-failure -j"$jobs" --timeout 300 -L desktop \
    --repeat until-pass:2
}

run_suite "$root/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The fuzz targets are built and run over their seeds, so that they keep
# building; scripts/fuzz.sh runs them for longer.
"$root/scripts/fuzz.sh" --check
# The web page is built and tested once, in the normal round: the package
# takes that page, and the sanitizer round builds none (OBTURON3_WITH_WEB is
# off by default there).
OBTURON3_WEB_PREBUILT="$root/build-test/web/obturon3-web.html" \
  "$root/scripts/check-package.sh" "$root/build-package"
if [ "${1:-}" != "--no-sanitize" ]; then
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  run_suite "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DOBTURON3_SANITIZE=ON
fi
