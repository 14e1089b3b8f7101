#!/usr/bin/env bash
# build.sh <build dir> <cmake args...>: configure once, then build incrementally.
set -euo pipefail
dir=$1; shift
# Lets ccache cache objects built with precompiled headers.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
root=$(cd "$(dirname "$0")/.." && pwd)
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S "$root" -B "$dir" -G Ninja "$@"
fi
cmake --build "$dir" -j "$(nproc)"
