#!/usr/bin/env bash
# Builds the optimised game and runs it: the desktop window when a display is
# available, otherwise the same battle headless. --web builds the browser
# build and serves it on http://127.0.0.1:8080.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
if [ "${1:-}" = "--web" ]; then
  # The browser build, served on this machine: open the address it prints
  # (VELLMOOR_WEB_HOST=0.0.0.0 serves the local network too, for a phone).
  bash scripts/build-web.sh build/web
  exec node tests/web/static-server.js build/web "${VELLMOOR_WEB_PORT:-8080}" "${VELLMOOR_WEB_HOST:-127.0.0.1}"
fi
bash scripts/setup.sh
bash scripts/build.sh build/release -DCMAKE_BUILD_TYPE=Release -DVELLMOOR_TESTS=OFF -DVELLMOOR_BENCH=OFF
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x build/release/frontends/desktop/vellmoor ]; then
  exec build/release/frontends/desktop/vellmoor --content "$root/content" "$@"
fi
if [ -x build/release/tools/sim/vellmoor-sim ]; then
  exec build/release/tools/sim/vellmoor-sim --content "$root/content" "$@"
fi
exec build/release/tools/content/vellmoor-content check "$root/content"
