#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when one is missing.
# setup.sh --list prints them instead, one a line.
set -euo pipefail

# clang and its runtime libraries (libFuzzer, the sanitizers) build the fuzz
# targets of .ci/run (scripts/fuzz.sh).
PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config python3 clang-format
  clang libclang-rt-14-dev llvm
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libexpat1-dev libsqlite3-dev libstb-dev fonts-dejavu-core fonts-wqy-microhei fonts-tlwg-loma-ttf
  libsdl2-dev libsdl2-mixer-dev xvfb xauth x11-utils
  # The desktop's GL path: GL ES 2 to link, and Mesa's drivers (llvmpipe under Xvfb).
  libgles-dev libegl-dev libgl1-mesa-dri
  lame python3-cairo
  emscripten node-acorn chromium gzip
)

if [ "${1:-}" = "--list" ]; then
  printf '%s\n' "${PACKAGES[@]}"
  exit 0
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi

# The browser build's npm packages (package-lock.json): the C sources of expat
# and SQLite, and playwright-core for the browser tests. No install step of
# theirs runs, so nothing is downloaded beyond the packages themselves.
root=$(cd "$(dirname "$0")/.." && pwd)
if ! command -v npm > /dev/null; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq npm
fi
stamp="$root/node_modules/.vellmoor-lock"
if [ ! -f "$stamp" ] || ! cmp -s "$root/package-lock.json" "$stamp"; then
  echo "setup: npm ci"
  (cd "$root" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
  cp "$root/package-lock.json" "$stamp"
fi
