#!/usr/bin/env bash
# Desktop frame time under Xvfb: runs the screenshot mode (the bot playing
# zone 1 stage 1) for a short and a long number of frames, several times, and
# prints the median of (long - short) / (extra frames) in milliseconds per
# frame, so start-up and the final PNG fall out of the figure.
#   bash scripts/bench-desktop.sh [--size WxH] [--renderer gl|software] [BINARY] [REPETITIONS]
# Defaults: 1280x720, the software renderer, build/release's program, 5 runs.
# Under Xvfb the GL path runs on Mesa's llvmpipe (on the processor, with as
# many threads as it likes: LP_NUM_THREADS=N limits them).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
width=1280
height=720
renderer=software
while [ $# -gt 0 ]; do
  case "$1" in
    --size) width=${2%x*}; height=${2#*x}; shift 2 ;;
    --renderer) renderer=$2; shift 2 ;;
    *) break ;;
  esac
done
bin=${1:-$root/build/release/frontends/desktop/vellmoor}
reps=${2:-5}
short=60
long=660
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
run() {
  local frames=$1 start end
  start=$(date +%s%N)
  bash "$root/scripts/with-xvfb.sh" -s "-screen 0 ${width}x${height}x24" "$bin" --content "$root/content" --width "$width" \
    --height "$height" --renderer "$renderer" --screenshot "$out/shot.png" --frames "$frames" --bot >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(( (end - start) / 1000 ))
}
per=()
for ((i = 0; i < reps; ++i)); do
  a=$(run $short)
  b=$(run $long)
  per+=("$(awk -v a="$a" -v b="$b" -v n=$((long - short)) 'BEGIN { printf "%.2f", (b - a) / n / 1000 }')")
done
sorted=$(printf '%s\n' "${per[@]}" | sort -n)
median=$(printf '%s\n' "$sorted" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }')
echo "desktop frame, $width x $height, $renderer, Xvfb: median $median ms (runs: $(echo $sorted | tr '\n' ' '))"
