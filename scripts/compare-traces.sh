#!/usr/bin/env bash
# compare-traces.sh BASE_SIM NEW_SIM [SEEDS] [CONTENT]: plays the same battles
# with two builds of vellmoor-sim (zones 1-4, stages 1-10, the five heroes, the
# three difficulties in turn, seeds 1..SEEDS, default 2) on one content folder
# (default: content/ of this checkout) and compares their --trace output byte
# for byte. Prints the battles that differ and exits 1 if any does, or as soon
# as a simulator fails to play one; for checking that a change leaves every
# outcome as it was.
set -euo pipefail
base=$1 new=$2 seeds=${3:-2}
content=${4:-$(cd "$(dirname "$0")/.." && pwd)/content}
difficulties=(easy hard insane)
battles=0 differ=0 n=0
play() {
  local out
  if ! out=$("$@" 2>&1); then
    echo "failed: $*" >&2
    echo "$out" | tail -3 >&2
    exit 1
  fi
  printf '%s' "$out"
}
for zone in 1 2 3 4; do
  for stage in $(seq 1 10); do
    for hero in swordman warrius mage blade-dancer archer; do
      for seed in $(seq 1 "$seeds"); do
        difficulty=${difficulties[$((n % 3))]}
        n=$((n + 1))
        args=(--content "$content" --zone "$zone" --stage "$stage" --hero "$hero" --difficulty "$difficulty"
              --seed "$seed" --trace)
        a=$(play "$base" "${args[@]}")
        b=$(play "$new" "${args[@]}")
        battles=$((battles + 1))
        if [[ "$a" != "$b" ]]; then
          differ=$((differ + 1))
          echo "differs: ${args[*]}"
        fi
      done
    done
  done
done
echo "$battles battles, $differ differ"
[[ $differ -eq 0 ]]
