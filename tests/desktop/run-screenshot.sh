#!/usr/bin/env bash
# run-screenshot.sh VELLMOOR CHECKER WORKDIR NAME [vellmoor options] -- [checker options]
# Runs the desktop build under Xvfb in screenshot mode and checks the picture.
# Exits 77 (skipped) when Xvfb or the program is missing.
set -u
vellmoor=$1 checker=$2 work=$3 name=$4
shift 4
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "skipped: Xvfb is not installed"
  exit 77
fi
if [ ! -x "$vellmoor" ]; then
  echo "skipped: $vellmoor was not built (no SDL2?)"
  exit 77
fi
args=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do args+=("$1"); shift; done
[ $# -gt 0 ] && shift
mkdir -p "$work"
png="$work/$name.png" probe="$work/$name.probe"
rm -f "$png" "$probe"
here=$(cd "$(dirname "$0")" && pwd)
# A private X server for each run (see scripts/with-xvfb.sh).
xvfb=$here/../../scripts/with-xvfb.sh
# D-Bus keeps some allocations for the life of the process; they are not ours.
export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export SDL_AUDIODRIVER=dummy
# The screen holds the widest window a test opens (the pictures are read from
# the window itself either way).
bash "$xvfb" -s "-screen 0 2560x1440x24" "$vellmoor" "${args[@]}" --screenshot "$png" --probe "$probe" \
  2>"$work/$name.err"
status=$?
cat "$work/$name.err" >&2
if [ $status -ne 0 ]; then
  if grep -q "cannot draw with GL" "$work/$name.err"; then
    echo "skipped: no GL driver on this machine"
    exit 77
  fi
  echo "vellmoor exited with $status"
  exit 1
fi
exec "$checker" "$png" --probe "$probe" "$@"
