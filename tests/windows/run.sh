#!/usr/bin/env bash
# The Windows build under Wine: the unit and headless suites through ctest, then the real
# trelvio.exe on a private Xvfb with openbox (the desktop suite's helpers). The Wine prefix
# is made fresh in a temporary folder and removed afterwards. Scenarios named after the
# build folder run alone, without the suites.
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
for tool in Xvfb openbox xdotool xprop xwininfo xmessage import convert identify; do
  command -v $tool >/dev/null || { echo "windows suite: $tool is missing"; exit 1; }
done

PREFIX_DIR=$(mktemp -d /tmp/trelvio-wine.XXXXXX)
export WINEPREFIX=$PREFIX_DIR/prefix WINEDEBUG=-all WINEARCH=win64
# No Mono or Gecko installer dialogs: the programs here need neither.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# The suites and the prefix's first start share one private display.
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$PREFIX_DIR/display" \
  >"$PREFIX_DIR/xvfb.log" 2>&1 &
XVFB_PID=$!
for _ in $(seq 200); do [ -s "$PREFIX_DIR/display" ] && break; sleep 0.05; done
export DISPLAY=:$(cat "$PREFIX_DIR/display")
cleanup() {
  WINEPREFIX=$WINEPREFIX "$(dirname "$WINE")/wineserver" -k 2>/dev/null || wineserver -k 2>/dev/null
  kill "$XVFB_PID" 2>/dev/null
  wait "$XVFB_PID" 2>/dev/null
  rm -rf "$PREFIX_DIR"
}
trap cleanup EXIT

echo "Wine prefix: making it"
"$WINE" wineboot --init >"$PREFIX_DIR/wineboot.log" 2>&1
"$(dirname "$WINE")/wineserver" -w 2>/dev/null || true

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
export OUT=$BUILD/desktop-output RESULTS
rm -rf "$OUT"
mkdir -p "$OUT"
RESULTS=$(mktemp)
echo "Desktop check under Wine (Xvfb, openbox, xdotool):"
for scenario in "$HERE"/scenarios/*.sh; do
  name=$(basename "$scenario" .sh)
  if [ ${#ONLY[@]} != 0 ] && [[ " ${ONLY[*]} " != *" $name "* ]]; then continue; fi
  echo "- $name"
  # Each scenario starts without settings, as the Linux ones do with their own folders.
  rm -rf "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/Trelvio
  (
    export SCENARIO=$name FAILED=0
    source "$HERE/../desktop/lib.sh"
    source "$scenario"
    run
    status=$FAILED
    [ "$status" = 0 ] && [ -z "${KEEP_SHOTS:-}" ] && rm -f "$OUT/$name"-*.png
    [ "$status" != 0 ] && cp "$WORK/trelvio.log" "$OUT/$name-trelvio.log" 2>/dev/null
    stop_desktop
  )
  # Wine keeps the first display's size for as long as its server runs: each scenario's
  # own display gets a server of its own.
  "$(dirname "$WINE")/wineserver" -k 2>/dev/null
  "$(dirname "$WINE")/wineserver" -w 2>/dev/null
done
passed=$(grep -c pass "$RESULTS")
failed=$(grep -c fail "$RESULTS")
rm -f "$RESULTS"
echo "desktop under Wine: $passed passed, $failed failed"
[ "$units" = 0 ] && [ "$failed" = 0 ]
