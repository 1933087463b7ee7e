#!/usr/bin/env bash
# The desktop suite: every scenario under scenarios/ runs the real program on its own
# private Xvfb with openbox. Screenshots of a failing scenario are kept under
# BUILD/desktop-output.      usage: tests/desktop/run.sh [BUILD_DIR]
set -u
BUILD=$(readlink -f "${1:-build}")
HERE=$(cd "$(dirname "$0")" && pwd)
export TRELVIO=$BUILD/trelvio XDND_DROP=$BUILD/tests/desktop/xdnd_drop CURSOR_PROBE=$BUILD/tests/desktop/cursor_probe
export X_CLIENTS=$BUILD/tests/desktop/x_clients FIXED_WM=$BUILD/tests/desktop/fixed_wm
export OUT=$BUILD/desktop-output RESULTS
if [ ! -x "$TRELVIO" ]; then
  echo "desktop suite: $TRELVIO is not built"
  exit 1
fi
for tool in Xvfb openbox icewm i3 xdotool xprop xwininfo import convert xclip; do
  command -v $tool >/dev/null || { echo "desktop suite: $tool is missing"; exit 1; }
done
rm -rf "$OUT"
mkdir -p "$OUT"
RESULTS=$(mktemp)
echo "Desktop suite (Xvfb, openbox, xdotool):"
for scenario in "$HERE"/scenarios/*.sh; do
  name=$(basename "$scenario" .sh)
  echo "- $name"
  (
    export SCENARIO=$name FAILED=0
    source "$HERE/lib.sh"
    source "$scenario"
    run
    status=$FAILED
    [ "$status" = 0 ] && rm -f "$OUT/$name"-*.png
    [ "$status" != 0 ] && cp "$WORK/trelvio.log" "$OUT/$name-trelvio.log" 2>/dev/null
    stop_desktop
  )
done
passed=$(grep -c pass "$RESULTS")
failed=$(grep -c fail "$RESULTS")
rm -f "$RESULTS"
echo "desktop: $passed passed, $failed failed"
[ "$failed" = 0 ]
