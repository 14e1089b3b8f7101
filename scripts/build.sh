#!/usr/bin/env bash
# build.sh <build dir> <cmake args...>: configure, then build incrementally.
set -euo pipefail
dir=$1; shift
# Lets ccache cache objects built with precompiled headers.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
root=$(cd "$(dirname "$0")/.." && pwd)
# Paths below the checkout are hashed relative to it, so clones share cached objects.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
# Configuring again is cheap and picks up changed options of the scripts.
cmake -S "$root" -B "$dir" -G Ninja "$@" > /dev/null
# VELLMOOR_JOBS caps the parallel jobs (several builds sharing one machine).
cmake --build "$dir" -j "${VELLMOOR_JOBS:-$(nproc)}"
