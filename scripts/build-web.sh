#!/usr/bin/env bash
# build-web.sh [DIR]: builds the game for browsers into DIR (default
# build/web): index.html beside vellmoor.js, vellmoor.wasm, the compressed
# data package and the offline files; any static web server can host DIR.
# The build itself (CMake, Emscripten, cached objects) is kept in DIR/.cmake,
# so a second run only rebuilds what changed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-build/web}
mkdir -p "$out"
out=$(cd "$out" && pwd)
cd "$root"
bash scripts/setup.sh
# Emscripten's JavaScript optimiser finds Debian's acorn through NODE_PATH.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
emcmake cmake -S "$root" -B "$out/.cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DVELLMOOR_WEB_OUTPUT="$out" -DVELLMOOR_NODE_MODULES="$root/node_modules" > /dev/null
cmake --build "$out/.cmake" -j "${VELLMOOR_JOBS:-$(nproc)}"
echo "build-web: the page is in $out"
