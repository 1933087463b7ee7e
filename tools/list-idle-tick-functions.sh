#!/usr/bin/env bash
# Writes cmake/idle_tick_functions.txt: the functions of the program that run while it sits
# idle (its one-second ticks and their paints and uploads), which the link places side by
# side. Run again after a change to what a tick does; functions that no longer exist are
# passed over by the linker, new ones are simply not placed.
#   usage: tools/list-idle-tick-functions.sh BINARY...   (e.g. build/trelvio build-release/trelvio)
# Needs valgrind and Xvfb. Each binary runs 15 s to settle, then 25 s of ticks are traced.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
OUT="$HERE/../cmake/idle_tick_functions.txt"
[ $# -ge 1 ] || { echo "usage: $0 BINARY..." >&2; exit 2; }

WORK=$(mktemp -d)
cleanup() { [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null; rm -rf "$WORK"; }
trap cleanup EXIT
export XDG_CONFIG_HOME=$WORK/config XDG_RUNTIME_DIR=$WORK/run HOME=$WORK/home
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$HOME"
chmod 700 "$XDG_RUNTIME_DIR"
. "$HERE/private-xvfb.sh"
start_private_xvfb "$WORK" 1024x768x24 || exit 1

: >"$WORK/names"
for binary in "$@"; do
  binary=$(readlink -f "$binary")
  valgrind --tool=callgrind --demangle=no --instr-atstart=no \
    --callgrind-out-file="$WORK/trace" "$binary" >"$WORK/valgrind.log" 2>&1 &
  pid=$!
  sleep 15
  callgrind_control -i on "$pid" >/dev/null 2>&1
  sleep 25
  callgrind_control -i off "$pid" >/dev/null 2>&1
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  # Callgrind names an object or function in full once, by number after: fn= lines
  # belong to the object of the last ob= line.
  awk -v want="$binary" '
    function id(s) { return substr(s, index(s, "(") + 1, index(s, ")") - index(s, "(") - 1) }
    function name(s) { i = index(s, ") "); return i ? substr(s, i + 2) : "" }
    /^ob=\(/ { n = name($0); if (n != "") obs[id($0)] = n; ob = obs[id($0)]; next }
    /^c?fn=\(/ { n = name($0); if (n != "") fns[id($0)] = n
                 if ($0 ~ /^fn=/ && ob == want) print fns[id($0)] }' "$WORK/trace" >>"$WORK/names"
done

{
  echo "# The functions an idle tick runs, by their linker names: written by"
  echo "# tools/list-idle-tick-functions.sh, read by the link (lld's --symbol-ordering-file)."
  sort -u "$WORK/names"
} >"$OUT"
echo "$(grep -vc '^#' "$OUT") functions written to $OUT"
