#!/usr/bin/env bash
# fuzz.sh build                    builds the libFuzzer targets with clang (build/fuzz)
# fuzz.sh run SECONDS [NAME...]    runs each named target (default: all of
#                                  fuzz/targets.txt) for SECONDS, up to
#                                  FUZZ_JOBS (default 6) targets at once, each
#                                  in FUZZ_WORKERS (default 1) processes that
#                                  share its corpus: FUZZ_JOBS x FUZZ_WORKERS
#                                  cores
# fuzz.sh replay                   runs every target once over its seeds and
#                                  fuzz/regressions (what CI does after a build)
# Each target starts from its seeds (files of content/, see fuzz/targets.txt)
# and keeps what it learns in build/fuzz/work/NAME/corpus. A crash, leak,
# out-of-memory or time-out leaves its input in build/fuzz/work/NAME/ and the
# log in build/fuzz/work/NAME/log; copy the input to fuzz/regressions/NAME/
# with the fix. The last lines of each log tell the executions and coverage;
# the line printed per target sums the executions of its processes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD:-$root/build/fuzz}
work=$build/work
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
cmd=${1:-}
shift || true

targets() { grep -E '^[a-z]' "$root/fuzz/targets.txt" | awk '{print $1}'; }
field() { grep -E "^$1[[:space:]]" "$root/fuzz/targets.txt" | awk -v n="$2" '{print $n}'; }

# Only the fuzz targets and the libraries they need (not the tools).
build_targets() {
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=None "-DCMAKE_CXX_FLAGS=-O1 -g1 -fno-omit-frame-pointer" \
    -DVELLMOOR_FUZZ=ON -DVELLMOOR_TESTS=OFF -DVELLMOOR_BENCH=OFF -DVELLMOOR_DESKTOP=OFF > /dev/null
  # shellcheck disable=SC2046
  cmake --build "$build" -j "${FUZZ_BUILD_JOBS:-${VELLMOOR_JOBS:-$(nproc)}}" --target $(targets | sed 's/^/fuzz_/')
}

# The seed folder of a target: its matching content files (or its own).
prepare() {
  local name=$1 seeds suffix dir
  seeds=$(field "$name" 2) suffix=$(field "$name" 3)
  dir=$work/$name
  mkdir -p "$dir/corpus" "$dir/seeds"
  if [ "$seeds" = generated ]; then
    VELLMOOR_FUZZ_SEEDS="$dir/seeds" "$build/fuzz/fuzz_$name" -runs=0 "$dir/seeds" > /dev/null 2>&1 || true
  elif [ "$suffix" = "-" ]; then
    cp -r "$root/$seeds/." "$dir/seeds/"
  else
    find "$root/$seeds" -type f -name "*$suffix" -exec cp {} "$dir/seeds/" \;
  fi
  if [ -d "$root/fuzz/regressions/$name" ]; then cp -r "$root/fuzz/regressions/$name/." "$dir/seeds/"; fi
}

options() {
  local name=$1 dict
  dict=$(field "$name" 4)
  echo -n "-rss_limit_mb=2048 -timeout=20 -print_final_stats=1"
  [ "$dict" != "-" ] && echo -n " -dict=$root/fuzz/dicts/$dict"
  echo
}

run_one() {
  local name=$1 seconds=$2 dir=$work/$1 workers=${FUZZ_WORKERS:-1} i status=0 runs
  prepare "$name"
  cd "$dir"
  # A copy of the binary: building again during a run does not disturb it.
  cp "$build/fuzz/fuzz_$name" "$dir/fuzz_$name"
  rm -f log log.*
  for i in $(seq 1 "$workers"); do
    # shellcheck disable=SC2046
    "$dir/fuzz_$name" $(options "$name") -max_total_time="$seconds" corpus seeds > "log.$i" 2>&1 &
  done
  for i in $(seq 1 "$workers"); do wait -n || status=1; done
  cat log.* > log
  runs=$(grep -E '^stat::number_of_executed_units' log | awk '{s += $2} END {print s + 0}')
  if [ $status -eq 0 ]; then
    echo "$name: $runs runs in $workers process(es), no crash"
  else
    echo "$name: FAILED, see $dir/log.*"
  fi
}

case "$cmd" in
  build) build_targets ;;
  run)
    seconds=${1:?seconds}; shift
    names=("$@"); [ ${#names[@]} -eq 0 ] && mapfile -t names < <(targets)
    export -f run_one prepare options field
    export root build work
    printf '%s\n' "${names[@]}" | xargs -P "${FUZZ_JOBS:-6}" -I{} bash -c "run_one {} $seconds"
    ;;
  replay)
    status=0
    for name in $(targets); do
      prepare "$name"
      "$build/fuzz/fuzz_$name" -runs=0 "$work/$name/seeds" > "$work/$name/replay.log" 2>&1 \
        || { echo "$name: replay FAILED, see $work/$name/replay.log"; status=1; }
    done
    [ $status -eq 0 ] && echo "fuzz replay: every target ran its seeds and regressions"
    exit $status
    ;;
  *) sed -n '2,13p' "$0"; exit 2 ;;
esac
