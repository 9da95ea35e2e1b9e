#!/usr/bin/env bash
# A photo's road through the code's files, in the window and in the report
# tool: builds both instrumented (every call of the project's own functions
# traced, tools/callroad/CallTrace.cpp), runs each once on the same photo and
# prints, for each, the calls from one file into another (hops, each pair of
# files once) and those that enter a file already further up the stack
# (re-entries), then every hop in order (tools/callroad/callroad.py).
#   window: the open command with its dialog answered, the document's load,
#           then the view's paint that draws the reading and its line, as
#           tools/endurance drives them offscreen: its one round chooses the
#           second camera of the model table (D50) before it opens the photo;
#   report: obturon3-report --model D50 -j 1 PHOTO, from RunReport on: the
#           same photo read by the same rule.
# Both are also followed for the photo alone: the window's load
# (CObturon3Doc::Serialize) and drawing (CObturon3View::OnDraw), the report's
# read (ReportPhotoFile) and text (AppendPlainReport).
# CALLROAD_TRACES=DIR keeps the two traces there, for callroad.py.
# Usage: tools/callroad/callroad.sh [build-dir] [photo]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build-callroad}
photo=$(realpath "${2:-$root/tests/data/photos/nikon-d70-small.jpg}")
model=D50
for tool in g++ addr2line python3; do
  command -v "$tool" >/dev/null || { echo "callroad.sh: missing $tool" >&2; exit 2; }
done
mkdir -p "$build"
g++ -std=c++20 -O2 -c "$root/tools/callroad/CallTrace.cpp" -o "$build/call-trace.o"
# Only the project's own code is instrumented: nothing defined under /usr.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DOBTURON3_WITH_TESTS=OFF \
  -DOBTURON3_WITH_WEB=OFF \
  "-DCMAKE_CXX_FLAGS=-finstrument-functions -finstrument-functions-exclude-file-list=/usr/" \
  "-DCMAKE_EXE_LINKER_FLAGS=$build/call-trace.o" >/dev/null
cmake --build "$build" --target obturon3-report open-paint-endurance -j"$(nproc)" >/dev/null

scratch=${CALLROAD_TRACES:-$(mktemp -d)}
if [[ -n ${CALLROAD_TRACES:-} ]]; then mkdir -p "$scratch"; else trap 'rm -rf "$scratch"' EXIT; fi
OBTURON3_CALL_TRACE="$scratch/report.trace" \
  "$build/tools/report/obturon3-report" --model "$model" -j 1 "$photo" >/dev/null || true
OBTURON3_CALL_TRACE="$scratch/window.trace" QT_QPA_PLATFORM=offscreen \
  XDG_CONFIG_HOME="$scratch" "$build/tools/endurance/open-paint-endurance" 1 "$photo" >/dev/null
echo "report (obturon3-report --model $model -j 1):"
python3 "$root/tools/callroad/callroad.py" "$root" "$scratch/report.trace" RunReport
echo "window (open command, load, paint):"
python3 "$root/tools/callroad/callroad.py" "$root" "$scratch/window.trace" \
  CWinApp::OnFileOpen CView::paintEvent
echo "report, the photo alone (its read and its text):"
python3 "$root/tools/callroad/callroad.py" "$root" "$scratch/report.trace" \
  ReportPhotoFile AppendPlainReport
echo "window, the photo alone (the document's load and the view's drawing):"
python3 "$root/tools/callroad/callroad.py" "$root" "$scratch/window.trace" \
  CObturon3Doc::Serialize CObturon3View::OnDraw
