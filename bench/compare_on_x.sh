#!/usr/bin/env bash
# Two dashboards on the real X server, captured side by side: this build's and another
# (an older build), each alone on an Xvfb of its own, both captured four times a second
# for SECONDS. Every pair of captures must be the same pixel for pixel outside the live
# figures (the memory and resources figures and the clock's line, which show what each
# sampled and when): the script counts the pixels that differ there and elsewhere.
#   usage: bench/compare_on_x.sh [BUILD_DIR] BEFORE_BINARY [SECONDS]
set -u
BUILD=${1:-build}
BEFORE=$(readlink -f "${2:?usage: bench/compare_on_x.sh [BUILD_DIR] BEFORE_BINARY [SECONDS]}")
SECS=${3:-60}
AFTER=$(readlink -f "$BUILD/trelvio")
CAPTURE=$(readlink -f "$BUILD/bench/window_captures")
HERE=$(cd "$(dirname "$0")" && pwd)
"$HERE/../tools/install-deps.sh" xvfb x11-utils xdotool python3 >/dev/null || exit 1
for p in "$AFTER" "$BEFORE" "$CAPTURE"; do [ -x "$p" ] || { echo "compare-on-x: $p is not built"; exit 1; }; done

WORK=$(mktemp -d /tmp/trelvio-onx.XXXXXX)
. "$(dirname "$0")/../tools/private-xvfb.sh"
PIDS=()
trap 'kill "${PIDS[@]}" 2>/dev/null; wait 2>/dev/null; rm -rf "$WORK"' EXIT

# start NAME BINARY: the binary alone on an Xvfb of its own (their ids noted for the end).
start() {
  local dir=$WORK/$1
  mkdir -p "$dir/config" "$dir/run" "$dir/home"
  chmod 700 "$dir/run"
  start_private_xvfb "$dir" 640x480x24 || exit 1
  PIDS+=("$XVFB_PID")
  echo "$DISPLAY" >"$dir/display-name"
  DISPLAY=$(cat "$dir/display-name") XDG_CONFIG_HOME=$dir/config XDG_RUNTIME_DIR=$dir/run \
    HOME=$dir/home "$2" >/dev/null 2>&1 &
  PIDS+=($!)
}
# window NAME: the dashboard's window on NAME's server, once it is shown.
window() {
  local win=
  for _ in $(seq 200); do
    win=$(DISPLAY=$(cat "$WORK/$1/display-name") xdotool search --onlyvisible \
      --name '^Trelvio 3\.10$' 2>/dev/null | head -1)
    [ -n "$win" ] && break
    sleep 0.05
  done
  echo "$win"
}

start before "$BEFORE"
start after "$AFTER"
A=$(window before)
B=$(window after)
[ -n "$A" ] && [ -n "$B" ] || { echo "compare-on-x: a dashboard did not open"; exit 1; }
sleep 3  # both settled past their first ticks
DISPLAY=$(cat "$WORK/before/display-name") "$CAPTURE" "$WORK/before.raw" "$SECS" 250 "$A" &
CA=$!
DISPLAY=$(cat "$WORK/after/display-name") "$CAPTURE" "$WORK/after.raw" "$SECS" 250 "$B" &
CB=$!
wait "$CA" "$CB"

python3 - "$WORK/before.raw" "$WORK/after.raw" "$BEFORE" <<'PY'
import struct, sys
def captures(path):
    with open(path, 'rb') as f:
        data = f.read()
    at = 0
    while at + 24 <= len(data):
        ms, w, h = struct.unpack_from('<qqq', data, at)
        at += 24
        yield w, h, data[at:at + 4 * w * h]
        at += 4 * w * h
# The live figures, in window pixels (the client area lies inside a 1-pixel border): the
# memory and resources figures' rows across the gauge, and the clock's line in its box.
LIVE = [(1, 25, 121, 39), (1, 81, 121, 95), (122, 52, 240, 69)]
def live(x, y):
    return any(l <= x < r and t <= y < b for l, t, r, b in LIVE)
before, after = list(captures(sys.argv[1])), list(captures(sys.argv[2]))
pairs = min(len(before), len(after))
outside = inside = same = 0
for (w1, h1, a), (w2, h2, b) in zip(before, after):
    if (w1, h1) != (w2, h2):
        outside += w1 * h1
        continue
    if a == b:
        same += 1
        continue
    for i in range(0, len(a), 4):
        if a[i:i + 4] != b[i:i + 4]:
            p = i // 4
            if live(p % w1, p // w1):
                inside += 1
            else:
                outside += 1
print(f"{pairs} pairs of captures (this build and {sys.argv[3]}), {same} the same whole; "
      f"differing pixels: {outside} outside the live figures, {inside} within them")
sys.exit(0 if outside == 0 and pairs > 0 else 1)
PY
