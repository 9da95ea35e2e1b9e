#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer on) and runs each in turn for a chosen time, one
# process at a time, starting from the seed corpus in tools/fuzz/corpus/.
# Usage: scripts/fuzz.sh [seconds-per-target] [target...]
#        scripts/fuzz.sh --check   (builds every target and runs each once over
#                                   its seeds only: what CI does)
#   targets: fuzz-photo fuzz-exif fuzz-camera-record fuzz-command-line fuzz-profile
#            (default: all five)
# The grown corpora stay in build-fuzz/corpus/<target>/, crash inputs and logs
# in build-fuzz/findings/<target>/. Exit status 1 when a target found a fault.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
check=false
if [ "${1:-}" = "--check" ]; then
  check=true
  shift
fi
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz-photo fuzz-exif fuzz-camera-record fuzz-command-line fuzz-profile)

"$root/scripts/install-deps.sh" --fuzz
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DOBTURON3_FUZZ=ON -DOBTURON3_WITH_TESTS=OFF >/dev/null
cmake --build "$build" --target "${targets[@]}" -j2

if $check; then
  for target in "${targets[@]}"; do
    # -runs=0: each seed once, no fuzzing.
    log=$("$build/tools/fuzz/$target" -runs=0 "$root/tools/fuzz/corpus/${target#fuzz-}" 2>&1) || {
      echo "$log" | tail -30
      echo "== $target: FAULT on its seeds"
      exit 1
    }
    echo "== $target: seeds ok ($(echo "$log" | grep -E '^#[0-9]+[[:space:]]+DONE' | cut -f2))"
  done
  exit 0
fi

status=0
for target in "${targets[@]}"; do
  name=${target#fuzz-}
  corpus="$build/corpus/$name"
  findings="$build/findings/$name"
  mkdir -p "$corpus" "$findings"
  options=(-max_total_time="$seconds" -jobs=1 -workers=1 -print_final_stats=1
           -artifact_prefix="$findings/" -timeout=10 -rss_limit_mb=2048)
  case $name in
    photo) options+=(-max_len=5000 -dict="$root/tools/fuzz/photo.dict") ;;
    exif) options+=(-max_len=70000 -dict="$root/tools/fuzz/exif.dict") ;;
    camera-record) options+=(-max_len=8192) ;;
    command-line) options+=(-max_len=512 -dict="$root/tools/fuzz/command-line.dict") ;;
    profile) options+=(-max_len=4096 -dict="$root/tools/fuzz/profile.dict") ;;
  esac
  echo "== $target: $seconds s"
  # -jobs=1 runs the fuzzer as a child that logs to fuzz-0.log in the
  # current folder: run it from the findings folder.
  if (cd "$findings" && "$build/tools/fuzz/$target" "${options[@]}" \
        "$corpus" "$root/tools/fuzz/corpus/$name" >/dev/null 2>&1); then
    result=ok
  else
    result=FAULT
    status=1
  fi
  grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::peak_rss_mb)|cov:' \
    "$findings/fuzz-0.log" | tail -4 || true
  cp "$findings/fuzz-0.log" "$findings/last-run.log"
  echo "== $target: $result (log: $findings/last-run.log)"
done
exit $status
