#!/usr/bin/env bash
# run-script-checks.sh VELLMOOR WORKDIR CONTENT
# How `vellmoor --script` takes what it is given, under Xvfb:
# - SIGTERM while the script runs "frames 2147483647" ends the program at
#   once with status 1 and a line saying the script did not end;
# - a script path that is a folder is refused (status 1, a line saying so);
# - a line it cannot understand is named with its unprintable bytes escaped,
#   never echoed raw to the terminal;
# - a second copy of the game on the data folder of a running one stops at
#   once (status 1) with a line saying so, instead of playing unsaved.
# Exits 77 (skipped) when Xvfb or the program is missing.
set -u
vellmoor=$1 work=$2 content=$3
if ! command -v Xvfb >/dev/null 2>&1; then echo "skipped: Xvfb is not installed"; exit 77; fi
if [ ! -x "$vellmoor" ]; then echo "skipped: $vellmoor was not built"; exit 77; fi
here=$(cd "$(dirname "$0")" && pwd)
# A private X server for each run (see scripts/with-xvfb.sh).
xvfb=$here/../../scripts/with-xvfb.sh
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1
export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export SDL_AUDIODRIVER=dummy
failed=0

# 1. SIGTERM: the picture "started.png" tells the script is running; then the
# signal. The guard of 240 s only ends a run that ignores the signal.
printf 'shot started.png\nframes 2147483647\n' > endless.script
cat > term.sh <<'INNER'
"$1" --content "$2" --script endless.script --screenshot last.png --frames 1 > term.out 2>&1 &
pid=$!
for _ in $(seq 1 1200); do [ -s started.png ] && break; kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill -TERM $pid
wait $pid
echo "status $?" >> term.out
INNER
timeout 240 bash "$xvfb" bash term.sh "$vellmoor" "$content"
cat term.out
if ! grep -q "^status 1$" term.out; then echo "SIGTERM: expected exit status 1"; failed=1; fi
if ! grep -q "endless.script:2: the window was closed (or the program told to stop) before the script ended" term.out; then
  echo "SIGTERM: expected the line naming the script's unfinished line"; failed=1
fi

# 2. A folder for a script.
mkdir -p folder.script
out=$(bash "$xvfb" "$vellmoor" --content "$content" --script folder.script --screenshot last.png --frames 1 2>&1)
status=$?
echo "$out"
if [ $status -ne 1 ]; then echo "folder: expected exit status 1, got $status"; failed=1; fi
if ! grep -q "the script folder.script is a folder, not a file" <<<"$out"; then echo "folder: not refused"; failed=1; fi

# 3. Raw bytes in a line it cannot understand.
printf 'frames 1\ntap \033[2J\033]0;owned\007 \xff\xfe\n' > bytes.script
out=$(bash "$xvfb" "$vellmoor" --content "$content" --script bytes.script --screenshot last.png --frames 1 2>&1)
status=$?
echo "$out" | cat -v
if [ $status -ne 1 ]; then echo "bytes: expected exit status 1, got $status"; failed=1; fi
if ! grep -qF 'bytes.script:2: cannot understand "tap \x1b[2J\x1b]0;owned\x07 \xff\xfe"' <<<"$out"; then
  echo "bytes: the line is not named with its bytes escaped"; failed=1
fi
if grep -q $'\033' <<<"$out"; then echo "bytes: an escape byte reached the terminal"; failed=1; fi
# 4. Two copies on one data folder: the first holds it, the second is refused.
mkdir -p data
printf 'shot holding.png\nframes 2147483647\n' > hold.script
cat > lock.sh <<'INNER'
"$1" --content "$2" --data data --script hold.script --screenshot first.png --frames 1 > first.out 2>&1 &
pid=$!
for _ in $(seq 1 1200); do [ -s holding.png ] && break; kill -0 $pid 2>/dev/null || break; sleep 0.1; done
"$1" --content "$2" --data data --screenshot second.png --frames 1 > second.out 2>&1
echo "status $?" >> second.out
kill -TERM $pid
wait $pid
INNER
timeout 240 bash "$xvfb" bash lock.sh "$vellmoor" "$content"
cat second.out
if ! grep -q "^status 1$" second.out; then echo "lock: expected exit status 1 from the second copy"; failed=1; fi
if ! grep -q "UserDefault.sqlite is in use by another running copy of the game" second.out; then
  echo "lock: the second copy did not say the save data is in use"; failed=1
fi
if [ -e second.png ]; then echo "lock: the second copy played"; failed=1; fi

[ $failed -eq 0 ] && echo "script checks passed"
exit $failed
