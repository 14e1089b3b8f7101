#!/usr/bin/env bash
# Builds the optimised benchmarks and runs them; arguments go to Google Benchmark
# (for example --benchmark_filter=Battle).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh
bash scripts/build.sh build/bench -DCMAKE_BUILD_TYPE=Release -DVELLMOOR_TESTS=OFF -DVELLMOOR_BENCH=ON -DVELLMOOR_DESKTOP=OFF
exec build/bench/bench/vellmoor_bench "$@"
