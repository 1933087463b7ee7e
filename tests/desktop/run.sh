#!/usr/bin/env bash
# The desktop suite: every scenario under scenarios/ runs the real program on its own
# private Xvfb with openbox. Screenshots of a failing scenario are kept under
# BUILD/desktop-output.      usage: tests/desktop/run.sh [BUILD_DIR [SCENARIO...]]
# With scenario names (such as 20_caption), only those run. TRELVIO_TEST_DISPLAY=:N puts
# each scenario's server on display N (one after the other) instead of a free one.
set -u
BUILD=$(readlink -f "${1:-build}")
HERE=$(cd "$(dirname "$0")" && pwd)
export TRELVIO=$BUILD/trelvio XDND_DROP=$BUILD/tests/desktop/xdnd_drop CURSOR_PROBE=$BUILD/tests/desktop/cursor_probe
export CLOCK_PROBE=$BUILD/tests/desktop/clock_probe
export X_CLIENTS=$BUILD/tests/desktop/x_clients FIXED_WM=$BUILD/tests/desktop/fixed_wm
export INPUT_THIEF=$BUILD/tests/desktop/input_thief X_REQUESTS=$HERE/x_requests.py
export COVER_WINDOW=$BUILD/tests/desktop/cover_window
export OUT=$BUILD/desktop-output RESULTS
if [ ! -x "$TRELVIO" ]; then
  echo "desktop suite: $TRELVIO is not built"
  exit 1
fi
# Every program the scenarios and lib.sh run, with the Debian package it comes from (the
# Makefile's desktop list installs them): a missing one stops the suite here, named, rather
# than failing its scenario's checks one timeout after another.
tools=(Xvfb:xvfb openbox:openbox icewm:icewm i3:i3-wm xdotool:xdotool xprop:x11-utils
       xwininfo:x11-utils xdpyinfo:x11-utils xmessage:x11-utils xrdb:x11-xserver-utils import:imagemagick
       convert:imagemagick identify:imagemagick xclip:xclip xsettingsd:xsettingsd dex:dex
       dbus-launch:dbus-x11 python3:python3 unshare:util-linux mount:mount timeout:coreutils
       md5sum:coreutils cmp:diffutils)
missing=()
for t in "${tools[@]}"; do
  command -v "${t%%:*}" >/dev/null || missing+=("${t%%:*} (${t#*:})")
done
if [ ${#missing[@]} -gt 0 ]; then
  list=$(printf '%s, ' "${missing[@]}")
  echo "desktop suite: missing ${list%, }; make test installs them"
  exit 1
fi
rm -rf "$OUT"
mkdir -p "$OUT"
RESULTS=$(mktemp)
trap 'rm -f "$RESULTS"' EXIT
echo "Desktop suite (Xvfb, openbox, xdotool):"
shift || true
. "$HERE/scenario_loop.sh"
run_scenarios "$HERE" desktop "$@"
