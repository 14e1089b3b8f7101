#!/usr/bin/env bash
# Builds the optimised game and runs it: the desktop window when a display is
# available, otherwise the same battle headless.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh
bash scripts/build.sh build/release -DCMAKE_BUILD_TYPE=Release -DVELLMOOR_TESTS=OFF -DVELLMOOR_BENCH=OFF
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x build/release/frontends/desktop/vellmoor ]; then
  exec build/release/frontends/desktop/vellmoor --content "$root/content" "$@"
fi
if [ -x build/release/tools/sim/vellmoor-sim ]; then
  exec build/release/tools/sim/vellmoor-sim --content "$root/content" "$@"
fi
exec build/release/tools/content/vellmoor-content check "$root/content"
