#!/usr/bin/env bash
# compare-traces.sh BASE_SIM NEW_SIM [SEEDS]: plays the same battles with two
# builds of vellmoor-sim (zones 1-4, stages 1-10, the five heroes, the three
# difficulties in turn, seeds 1..SEEDS, default 2) and compares their --trace
# output byte for byte. Prints the battles that differ and exits 1 if any
# does; for checking that a change leaves every outcome as it was.
set -euo pipefail
base=$1 new=$2 seeds=${3:-2}
difficulties=(easy hard insane)
battles=0 differ=0 n=0
for zone in 1 2 3 4; do
  for stage in $(seq 1 10); do
    for hero in swordman warrius mage blade-dancer archer; do
      for seed in $(seq 1 "$seeds"); do
        difficulty=${difficulties[$((n % 3))]}
        n=$((n + 1))
        args=(--zone "$zone" --stage "$stage" --hero "$hero" --difficulty "$difficulty" --seed "$seed" --trace)
        a=$("$base" "${args[@]}" 2>&1 || true)
        b=$("$new" "${args[@]}" 2>&1 || true)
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
