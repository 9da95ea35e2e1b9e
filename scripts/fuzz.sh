#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer on) and runs each in turn for a chosen time, one
# process at a time, starting from the seed corpus in tools/fuzz/corpus/.
# Usage: scripts/fuzz.sh [seconds-per-target] [target...]
#        scripts/fuzz.sh --check [target...]   (builds the targets and runs each
#                                   once over its seeds only: what CI does)
#   targets: fuzz-photo fuzz-exif fuzz-camera-record fuzz-command-line fuzz-profile
#            (default: all five)
# An input that takes longer than OBTURON3_FUZZ_SLOW_MS milliseconds (default
# 1000; every seed takes a few) is a fault as a crash is: --check times each
# seed alone, and a fuzzing run stops on an input past the limit (libFuzzer
# counts it in whole seconds, rounded up). After a fuzzing run, each input of
# the grown corpus is timed alone and the slowest is named.
# The grown corpora stay in build-fuzz/corpus/<target>/, crash and slow inputs
# and logs in build-fuzz/findings/<target>/. Exit status 1 when a target found
# a fault.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
check=false
if [ "${1:-}" = "--check" ]; then
  check=true
  shift
fi
seconds=60
if ! $check; then
  seconds=${1:-60}
  shift || true
fi
slow_ms=${OBTURON3_FUZZ_SLOW_MS:-1000}
slow_s=$(((slow_ms + 999) / 1000))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz-photo fuzz-exif fuzz-camera-record fuzz-command-line fuzz-profile)

"$root/scripts/install-deps.sh" --fuzz
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DOBTURON3_FUZZ=ON -DOBTURON3_WITH_TESTS=OFF >/dev/null
cmake --build "$build" --target "${targets[@]}" -j2

# Runs `target` once on each file of folder `inputs`, alone (no fuzzing),
# within the time limit. Prints how many ran and the slowest with its time;
# returns 1 on a fault or on an input past the limit.
time_inputs() {
  local target=$1 inputs=$2 log slowest
  log=$(find "$inputs" -maxdepth 1 -type f -print0 |
          xargs -0 -r "$build/tools/fuzz/$target" -timeout="$slow_s" 2>&1) || {
    echo "$log" | tail -30
    return 1
  }
  # libFuzzer notes each file as "Executed <path> in <n> ms".
  slowest=$(echo "$log" | sed -nE 's/^Executed (.*) in ([0-9]+) ms$/\2 \1/p' | sort -n | tail -1)
  echo "$(echo "$log" | grep -c '^Executed ') inputs, slowest ${slowest%% *} ms: ${slowest#* }"
  [ -n "$slowest" ] && [ "${slowest%% *}" -le "$slow_ms" ]
}

if $check; then
  for target in "${targets[@]}"; do
    if ! result=$(time_inputs "$target" "$root/tools/fuzz/corpus/${target#fuzz-}"); then
      echo "$result"
      echo "== $target: FAULT on its seeds (a crash, or a seed slower than $slow_ms ms)"
      exit 1
    fi
    echo "== $target: seeds ok ($result)"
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
           -artifact_prefix="$findings/" -timeout="$slow_s" -report_slow_units="$slow_s"
           -rss_limit_mb=2048)
  case $name in
    # Long enough for the HEIF and CR3 seeds, whose boxes lie past 5 000 bytes.
    photo) options+=(-max_len=65536 -dict="$root/tools/fuzz/photo.dict") ;;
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
  if ! timing=$(time_inputs "$target" "$corpus"); then
    result="FAULT (an input of the grown corpus failed or took longer than $slow_ms ms)"
    status=1
  fi
  echo "   grown corpus: $timing"
  echo "== $target: $result (log: $findings/last-run.log)"
done
exit $status
