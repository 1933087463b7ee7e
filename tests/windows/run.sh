#!/usr/bin/env bash
# The Windows build under Wine: the unit and headless suites through ctest, then the real
# trelvio.exe on a private Xvfb with openbox (the desktop suite's helpers). The Wine prefix
# is made fresh in a temporary folder and removed afterwards. Scenarios named after the
# build folder run alone, without the suites. TRELVIO_TEST_DISPLAY=:N puts every X server
# of the run on display N, one after the other, instead of free ones.
#                    usage: tests/windows/run.sh [WINDOWS_BUILD_DIR [SCENARIO...]]
set -u
BUILD=$(readlink -f "${1:-build-windows}")
shift || true
ONLY=("$@")
HERE=$(cd "$(dirname "$0")" && pwd)
WINE=${WINE:-/usr/lib/wine/wine64}
[ -x "$WINE" ] || WINE=$(command -v wine64 || command -v wine)
for f in "$BUILD/trelvio.exe" "$WINE"; do
  [ -x "$f" ] || { echo "windows suite: $f is missing"; exit 1; }
done
# The drop tool of the Linux build: a file manager's side of an XDND exchange.
export XDND_DROP=${XDND_DROP:-$(dirname "$BUILD")/build/tests/desktop/xdnd_drop}
[ -x "$XDND_DROP" ] || { echo "windows suite: $XDND_DROP is missing (make build)"; exit 1; }
for tool in Xvfb openbox xdotool xprop xwininfo xdpyinfo xmessage import convert identify \
            timeout; do
  command -v $tool >/dev/null || { echo "windows suite: $tool is missing"; exit 1; }
done

PREFIX_DIR=$(mktemp -d /tmp/trelvio-wine.XXXXXX)
export WINEPREFIX=$PREFIX_DIR/prefix WINEDEBUG=-all WINEARCH=win64
# No Mono or Gecko installer dialogs: the programs here need neither.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# The suites and the prefix's first start share one private display, the one
# TRELVIO_TEST_DISPLAY names where it is set; the scenarios each get one of their own.
. "$HERE/../../tools/private-xvfb.sh"
cleanup() {
  timeout 30 "$(dirname "$WINE")/wineserver" -k 2>/dev/null
  stop_private_xvfb
  rm -rf "$PREFIX_DIR"
}
trap cleanup EXIT
start_private_xvfb "$PREFIX_DIR" 1024x768x24 || exit 1

echo "Wine prefix: making it"
timeout 300 "$WINE" wineboot --init >"$PREFIX_DIR/wineboot.log" 2>&1 ||
  { echo "windows suite: the prefix was not made within 300 s"; exit 1; }
timeout 60 "$(dirname "$WINE")/wineserver" -w 2>/dev/null || true

units=0
if [ ${#ONLY[@]} = 0 ]; then
  echo "Unit and headless suites under $($WINE --version 2>/dev/null || echo Wine):"
  # As many at once as the machine has processors, as the Linux suites run (make passes JOBS).
  (cd "$BUILD" && ctest --output-on-failure -j "${JOBS:-$(nproc)}")
  units=$?
fi

# The desktop check: the real program through the same helpers as the Linux desktop suite.
export TRELVIO=$PREFIX_DIR/trelvio
printf '#!/bin/sh\nexec "%s" "%s" "$@"\n' "$WINE" "$BUILD/trelvio.exe" >"$TRELVIO"
chmod +x "$TRELVIO"
# The scenarios' servers may take the display the suites had.
stop_private_xvfb
export OUT=$BUILD/desktop-output RESULTS
rm -rf "$OUT"
mkdir -p "$OUT"
RESULTS=$(mktemp)
trap 'cleanup; rm -f "$RESULTS"' EXIT
echo "Desktop check under Wine (Xvfb, openbox, xdotool):"
# Each scenario starts without settings, as the Linux ones do with their own folders.
before_scenario() { rm -rf "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/Trelvio; }
# Wine keeps the first display's size for as long as its server runs: each scenario's
# own display gets a server of its own.
after_scenario() {
  timeout 30 "$(dirname "$WINE")/wineserver" -k 2>/dev/null
  timeout 30 "$(dirname "$WINE")/wineserver" -w 2>/dev/null
}
. "$HERE/../desktop/scenario_loop.sh"
run_scenarios "$HERE" "desktop under Wine" "${ONLY[@]}"
desktop=$?
[ "$units" = 0 ] && [ "$desktop" = 0 ]
