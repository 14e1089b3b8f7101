#!/usr/bin/env bash
# run-window-title.sh VELLMOOR CONTENT WORKDIR TITLE
# Opens the game in a window under Xvfb and checks the window's title.
# Exits 77 (skipped) when Xvfb, xwininfo or the program is missing.
set -u
vellmoor=$1 content=$2 work=$3 title=$4
for tool in Xvfb xwininfo; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done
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
# The window stays open (a script waiting for a node that never shows) while
# the window list is read; the game is stopped once the title is seen or after
# a minute.
cat > wait.script <<'SCRIPT'
wait no-such-node 100000
SCRIPT
bash "$xvfb" -s "-screen 0 1600x1000x24" bash -c '
  "$1" --content "$2" --data "$3/data" --script "$3/wait.script" --screenshot "$3/last.png" --frames 5 &
  game=$!
  found=1
  for _ in $(seq 1 600); do
    if xwininfo -root -tree 2>/dev/null | grep -F "\"$4\"" > "$3/window.txt"; then found=0; break; fi
    if ! kill -0 $game 2>/dev/null; then break; fi
    sleep 0.1
  done
  xwininfo -root -tree 2>/dev/null | grep -i vellmoor
  kill $game 2>/dev/null
  wait $game 2>/dev/null
  exit $found
' _ "$vellmoor" "$content" "$work" "$title"
status=$?
if [ $status -ne 0 ]; then
  echo "no window titled \"$title\""
  exit 1
fi
echo "window titled \"$title\""
