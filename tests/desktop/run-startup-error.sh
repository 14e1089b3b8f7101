#!/usr/bin/env bash
# run-startup-error.sh VELLMOOR CONTENT EXPECTED
# Start-up on broken content must print one "vellmoor: <file>: <key>: <reason>"
# line and exit with status 1. Exits 77 (skipped) without xvfb-run or the program.
set -u
vellmoor=$1 content=$2 expected=$3
if ! command -v xvfb-run >/dev/null 2>&1; then echo "skipped: xvfb-run is not installed"; exit 77; fi
if [ ! -x "$vellmoor" ]; then echo "skipped: $vellmoor was not built"; exit 77; fi
here=$(cd "$(dirname "$0")" && pwd)
export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export SDL_AUDIODRIVER=dummy
out=$(xvfb-run -a "$vellmoor" --content "$content" --screenshot /dev/null --frames 1 2>&1)
status=$?
echo "$out"
if [ $status -ne 1 ]; then echo "expected exit status 1, got $status"; exit 1; fi
if ! grep -qE "$expected" <<<"$out"; then echo "expected a line matching: $expected"; exit 1; fi
echo "start-up error reported"
