#!/usr/bin/env bash
# Formats every C++ file of the project with its .clang-format, or, with
# --check, lists the files that differ from it and fails (a CTest entry).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
tool=${CLANG_FORMAT:-clang-format}
if ! command -v "$tool" >/dev/null 2>&1; then
    echo "format: $tool not found (bash scripts/setup.sh installs it)" >&2
    exit 2
fi
# Another major version formats some constructs differently: the check is
# only meaningful with the one the tree was formatted by.
want=14
have=$("$tool" --version | sed -n 's/.*version \([0-9]*\).*/\1/p')
mapfile -t files < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find . -name '*.cpp' -o -name '*.h')
if [ "${1:-}" = "--check" ]; then
    if [ "$have" != "$want" ]; then
        echo "format: skipped, $tool is version $have, the tree follows version $want"
        exit 77
    fi
    # clang-format names each file that differs in its warnings.
    report=$(printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 40 "$tool" --dry-run -Werror 2>&1 || true)
    bad=$(printf '%s\n' "$report" | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error:.*/\1/p' | sort -u)
    if [ -n "$bad" ] || [ -n "$report" ]; then
        printf '%s\n' "$report" | head -n 40
        printf 'format: differs from .clang-format: %s\n' $bad
        echo "format: run bash scripts/format.sh"
        exit 1
    fi
    echo "format: ${#files[@]} files follow .clang-format"
    exit 0
fi
printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 20 "$tool" -i
