#!/usr/bin/env bash
# with-xvfb.sh [-s "SERVER ARGS"] COMMAND...: runs COMMAND with DISPLAY set
# to a private Xvfb server, stopped when COMMAND ends; exits with COMMAND's
# status. The server picks a free display itself (-displayfd), so runs started
# side by side never share one: `xvfb-run -a` can give two runs the same
# number, and the first to finish then closes the other's display.
set -euo pipefail
server_args="-screen 0 1280x1024x24"
if [ "${1:-}" = "-s" ]; then
  server_args=$2
  shift 2
fi
[ $# -gt 0 ] || { echo "usage: with-xvfb.sh [-s \"SERVER ARGS\"] COMMAND..." >&2; exit 2; }
dir=$(mktemp -d)
xpid=
cleanup() {
  if [ -n "$xpid" ]; then
    kill "$xpid" 2>/dev/null || true
    wait "$xpid" 2>/dev/null || true
  fi
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 143' TERM INT
mkfifo "$dir/display"
# shellcheck disable=SC2086
Xvfb -displayfd 3 -nolisten tcp $server_args 3>"$dir/display" 2>"$dir/log" &
xpid=$!
number=
read -r -t 60 number <"$dir/display" || true
if [ -z "$number" ]; then
  echo "with-xvfb.sh: Xvfb did not start:" >&2
  tail -5 "$dir/log" >&2 || true
  exit 1
fi
status=0
DISPLAY=:$number "$@" || status=$?
exit "$status"
