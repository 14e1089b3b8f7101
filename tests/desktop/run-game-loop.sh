#!/usr/bin/env bash
# run-game-loop.sh VELLMOOR CHECKER WORKDIR SCRIPT CONTENT [contrast | layout WIDTH HEIGHT]
# Plays SCRIPT (touches, keys, waits, screenshots) on the desktop build under
# Xvfb from a fresh save, then checks every screenshot it took: each named
# node of a "shot" line must be drawn where the probe says (with "contrast":
# each must read at 3:1 or more against what is drawn behind it instead).
# With "layout" the window is WIDTH x HEIGHT, each picture's layout is written
# (--probe-layout) and CHECKER is the layout checker, given every picture's
# layout at once.
# Exits 77 (skipped) when Xvfb or the program is missing.
set -u
vellmoor=$1 checker=$2 work=$3 script=$4 content=$5 mode=${6:-places}
layout=()
if [ "$mode" = layout ]; then
  width=$7 height=$8
  layout=(--probe-layout --width "$width" --height "$height")
fi
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "skipped: Xvfb is not installed"
  exit 77
fi
if [ ! -x "$vellmoor" ]; then
  echo "skipped: $vellmoor was not built (no SDL2?)"
  exit 77
fi
here=$(cd "$(dirname "$0")" && pwd)
# A private X server for each run (see scripts/with-xvfb.sh).
xvfb=$here/../../scripts/with-xvfb.sh
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1
export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export SDL_AUDIODRIVER=dummy
bash "$xvfb" -s "-screen 0 2560x1200x24" "$vellmoor" --content "$content" --debug-keys "${layout[@]}" \
  --script "$script" --screenshot last.png --frames 5
status=$?
if [ $status -ne 0 ]; then
  echo "vellmoor exited with $status"
  exit 1
fi
if [ "$mode" = layout ]; then
  layouts=()
  while read -r verb file _; do
    [ "$verb" = "shot" ] && layouts+=("$file.layout")
  done < <(sed 's/#.*//' "$script")
  # The battle's sky is open on purpose.
  exec "$checker" --size "$width" "$height" --no-bands battle.png "${layouts[@]}"
fi
failed=0
while read -r verb file names; do
  [ "$verb" = "shot" ] || continue
  args=(--size 1280 720)
  if [ "$mode" = contrast ]; then
    args+=(--places-only)
    for name in $names; do args+=(--contrast "$name"); done
  else
    for name in $names; do args+=(--require "$name"); done
  fi
  if ! "$checker" "$file" --probe "$file.probe" "${args[@]}"; then
    echo "screenshot $file failed its check"
    failed=1
  fi
done < <(sed 's/#.*//' "$script")
exit $failed
