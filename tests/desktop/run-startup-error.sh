#!/usr/bin/env bash
# run-startup-error.sh VELLMOOR CONTENT EXPECTED
# Start-up on broken content must print one "vellmoor: <file>: <key>: <reason>"
# line and exit with status 1. Exits 77 (skipped) without Xvfb or the program.
set -u
vellmoor=$1 content=$2 expected=$3
if ! command -v Xvfb >/dev/null 2>&1; then echo "skipped: Xvfb is not installed"; exit 77; fi
if [ ! -x "$vellmoor" ]; then echo "skipped: $vellmoor was not built"; exit 77; fi
here=$(cd "$(dirname "$0")" && pwd)
# A private X server for each run (see scripts/with-xvfb.sh).
xvfb=$here/../../scripts/with-xvfb.sh
export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export SDL_AUDIODRIVER=dummy
out=$(bash "$xvfb" "$vellmoor" --content "$content" --screenshot /dev/null --frames 1 2>&1)
status=$?
echo "$out"
if [ $status -ne 1 ]; then echo "expected exit status 1, got $status"; exit 1; fi
if ! grep -qE "$expected" <<<"$out"; then echo "expected a line matching: $expected"; exit 1; fi
echo "start-up error reported"
