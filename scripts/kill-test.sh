#!/usr/bin/env bash
# kill-test.sh [rounds] [build dir]: the kill -9 durability test of the save
# data with many more rounds than CTest runs (default 1000, on build/asan).
# Each round kills a child saving progress (first launches included) at a
# random moment and checks every store it left. Build the test first
# (bash scripts/test.sh, or cmake --build build/asan --target store_kill_test).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-1000}
build=${2:-$root/build/asan}
exec "$build/tests/durability/store_kill_test" --rounds "$rounds" --seed "${SEED:-$RANDOM}"
