#!/usr/bin/env bash
# run-bot-parity.sh VELLMOOR SIM CONTENT WORKDIR "ZONE STAGE HERO SEED"...
# For each battle: the desktop build with --bot (under Xvfb, recording its
# inputs) and vellmoor-sim with the same options must print the same summary
# line, the simulator replaying the desktop's recording must print it too, and
# the two programs' recordings of the battle must be the same file (the same
# inputs and the same header: the bot's battles allow no debug keys in either).
# 20 frames a second keep the sanitizer build quick. Exits 77 (skipped) when
# Xvfb or the program is missing.
set -u
vellmoor=$1 sim=$2 content=$3 work=$4
shift 4
if ! command -v Xvfb >/dev/null 2>&1; then echo "skipped: Xvfb is not installed"; exit 77; fi
if [ ! -x "$vellmoor" ]; then echo "skipped: $vellmoor was not built (no SDL2?)"; exit 77; fi
here=$(cd "$(dirname "$0")" && pwd)
# A private X server for each run (see scripts/with-xvfb.sh).
xvfb=$here/../../scripts/with-xvfb.sh
export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export SDL_AUDIODRIVER=dummy
mkdir -p "$work"
failed=0
for battle in "$@"; do
  read -r zone stage hero seed <<<"$battle"
  name="z${zone}s${stage}-${hero}-${seed}"
  options=(--content "$content" --zone "$zone" --stage "$stage" --hero "$hero" --seed "$seed" --dt 0.05)
  rm -f "$work/$name.replay" "$work/$name.sim.replay"
  expected=$("$sim" "${options[@]}" --record "$work/$name.sim.replay")
  desktop=$(bash "$xvfb" -s "-screen 0 1600x1000x24" "$vellmoor" "${options[@]}" --bot --record "$work/$name.replay" \
              --screenshot "$work/$name.png" --frames 40000 --until-outcome | grep '^outcome ')
  replayed=$("$sim" --content "$content" --replay "$work/$name.replay")
  replayStatus=$?
  echo "$name: simulator: $expected"
  echo "$name: desktop:   $desktop"
  echo "$name: replayed:  $replayed"
  if [ -z "$expected" ] || [ "$expected" != "$desktop" ] || [ "$expected" != "$replayed" ] || [ $replayStatus -ne 0 ]; then
    echo "$name: the summaries differ"
    failed=1
  elif ! cmp -s "$work/$name.sim.replay" "$work/$name.replay"; then
    echo "$name: the recordings differ:"
    diff "$work/$name.sim.replay" "$work/$name.replay" | head -5
    failed=1
  fi
done
[ $failed -eq 0 ] && echo "every battle played alike"
exit $failed
