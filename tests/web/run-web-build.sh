#!/usr/bin/env bash
# run-web-build.sh ROOT DIR: the browser build into DIR for the browser tests;
# skipped (77) only where the machine has no Emscripten or no Chromium
# (scripts/setup.sh installs both).
set -euo pipefail
root=$1
dir=$2
if ! command -v em++ > /dev/null || ! command -v emcmake > /dev/null; then
  echo "web_build: skipped: Emscripten (em++) is not installed (bash scripts/setup.sh installs it)"
  exit 77
fi
if [ ! -x /usr/bin/chromium ]; then
  echo "web_build: skipped: Chromium is not installed (bash scripts/setup.sh installs it)"
  exit 77
fi
VELLMOOR_JOBS=${VELLMOOR_JOBS:-2} bash "$root/scripts/build-web.sh" "$dir"
