#!/usr/bin/env bash
# The Windows build under Wine: the size of trelvio.exe, the time from start to the mapped
# dashboard, and over SECONDS of idling the wake-ups (voluntary context switches of all
# threads of the program's process) and its CPU. Wine's own server is left out: it serves
# every Windows program alike.   usage: bench/wine_idle.sh [WINDOWS_BUILD_DIR] [SECONDS]
set -u
BUILD=$(readlink -f "${1:-build-windows}")
SECS=${2:-60}
WINE=${WINE:-/usr/lib/wine/wine64}
EXE=$BUILD/trelvio.exe
[ -x "$EXE" ] || { echo "wine_idle: $EXE is not built (make windows)"; exit 1; }

WORK=$(mktemp -d /tmp/trelvio-wine-idle.XXXXXX)
export WINEPREFIX=$WORK/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
. "$(dirname "$0")/private_xvfb.sh"
start_private_xvfb "$WORK"
APP=
cleanup() {
  [ -n "$APP" ] && kill "$APP" 2>/dev/null
  "$(dirname "$WINE")/wineserver" -k 2>/dev/null
  kill "$XVFB" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT
"$WINE" wineboot --init >/dev/null 2>&1
"$(dirname "$WINE")/wineserver" -w 2>/dev/null

cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s+=$1} END {print s+0}'; }
wakeups() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ {s+=$2} END {print s+0}'; }
now_ms() { date +%s%3N; }

# The prefix's services are up; the program starts on a warm Wine, as a second program would.
start=$(now_ms)
"$WINE" "$EXE" >/dev/null 2>&1 &
APP=$!
for _ in $(seq 400); do
  xdotool search --onlyvisible --name '^Trelvio 3\.10$' >/dev/null 2>&1 && break
  sleep 0.01
done
mapped=$(($(now_ms) - start))
sleep 5  # start-up settles and idle memory goes back
w0=$(wakeups "$APP"); c0=$(cpu_ns "$APP")
sleep "$SECS"
w1=$(wakeups "$APP"); c1=$(cpu_ns "$APP")
size=$(stat -c %s "$EXE")
echo "trelvio.exe under $("$WINE" --version 2>/dev/null), $SECS s idle:"
echo "  size                 $((size / 1024)) KiB"
echo "  start to mapped      $mapped ms"
awk -v w=$((w1 - w0)) -v c=$((c1 - c0)) -v s="$SECS" \
  'BEGIN {printf "  wake-ups/s           %.2f\n  CPU ms/min           %.1f\n", w / s, c / 1e6 * 60 / s}'
