#!/usr/bin/env bash
# Installs what is missing, builds the desktop program (with its history
# module), the report tool and the chart program README names, and starts
# the desktop program.
# Usage: scripts/run.sh [photo.jpg]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DOBTURON3_WITH_TESTS=OFF >/dev/null
cmake --build "$build" --target obturon3 obturon3-report obturon3-chart -j"$(nproc)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Obturon3 a besoin d'un affichage graphique : aucun n'est disponible (DISPLAY n'est pas défini)." >&2
  echo "No graphical display is available (DISPLAY is not set). Run it from a desktop session," >&2
  echo "or under a virtual display: xvfb-run -a scripts/run.sh [photo.jpg]" >&2
  exit 1
fi
exec "$build/shell/obturon3" "$@"
