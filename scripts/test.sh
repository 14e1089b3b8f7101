#!/usr/bin/env bash
# Builds the project with AddressSanitizer + UndefinedBehaviorSanitizer and runs
# every test: the unit tests, the content check and the tool checks (CTest).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh
# No optimisation and line tables only (-g1): sanitizer reports stay readable and
# the whole build and test run costs least CPU (a 2-core machine matters).
bash scripts/build.sh build/asan -DCMAKE_BUILD_TYPE=None -DVELLMOOR_SANITIZE=ON -DVELLMOOR_BENCH=OFF "-DCMAKE_CXX_FLAGS=-O0 -g1"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/asan --output-on-failure -j "${VELLMOOR_JOBS:-$(nproc)}"
