#!/usr/bin/env bash
# Instructions of an idle tick, counted by callgrind, which a busy machine does not disturb.
# The dashboard and the floor program each run on one private Xvfb that itself runs under
# callgrind, settle, and are counted, client and X server, over the same stretch of idle
# ticks (a tick a second; the dashboard's ticks counted by its timer handler, the floor's
# by its flushes). Then the headless tick alone (dashboard_bench's BM_TickLive: a second of
# an idle desktop, the clock and the memory figure moving on), which no host takes part in.
#   usage: bench/idle_instructions.sh [BUILD_DIR] [SECONDS]
#   TRELVIO_BEFORE=path: also count another dashboard binary (an older build) beside it.
set -u
BUILD=${1:-build}
TICKS=${2:-60}
SETTLE=${SETTLE:-12}
TRELVIO=$(readlink -f "${TRELVIO:-$BUILD/trelvio}")
FLOOR=$(readlink -f "$BUILD/bench/idle_floor")
TICK_BENCH=$(readlink -f "$BUILD/bench/dashboard_bench")
BEFORE=${TRELVIO_BEFORE:+$(readlink -f "$TRELVIO_BEFORE")}
HERE=$(cd "$(dirname "$0")" && pwd)
"$HERE/../tools/install-deps.sh" valgrind xvfb x11-utils >/dev/null || exit 1
for p in "$TRELVIO" "$FLOOR" "$TICK_BENCH" ${BEFORE:+"$BEFORE"}; do
  [ -x "$p" ] || { echo "idle-instructions: $p is not built"; exit 1; }
done

WORK=$(mktemp -d /tmp/trelvio-instr.XXXXXX)
XVFB_PID=
cleanup() { [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null; wait 2>/dev/null; rm -rf "$WORK"; }
trap cleanup EXIT
export XDG_CONFIG_HOME=$WORK/config XDG_RUNTIME_DIR=$WORK/run HOME=$WORK/home
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$HOME"
chmod 700 "$XDG_RUNTIME_DIR"

# The X server counted from its start; its counters are zeroed and dumped around each run.
. "$HERE/../tools/private-xvfb.sh"
XVFB_WRAPPER="valgrind --tool=callgrind --callgrind-out-file=$WORK/xserver.%p" \
  XVFB_START_SECONDS=60 start_private_xvfb "$WORK" 1024x768x24 ||
  { echo "idle-instructions: Xvfb did not start under callgrind"; exit 1; }

# The total of a callgrind output's instructions.
total_ir() { awk '/^totals:/ {t = $2} /^summary:/ {s = $2} END {print (t > 0 ? t : s) + 0}' "$1"; }
# How often functions whose names match a pattern were called, in a callgrind output.
calls_of() {
  awk -v want="$2" '
    /^c?fn=\(/ { i = index($0, ") ")
                 id = substr($0, index($0, "(") + 1, index($0, ")") - index($0, "(") - 1)
                 if (i) names[id] = substr($0, i + 2)
                 callee = ($0 ~ /^cfn=/) ? names[id] : callee; next }
    /^calls=/ { split(substr($0, 7), a, " "); if (callee ~ want) n += a[1] }
    END { print n + 0 }' "$1"
}

: >"$WORK/figures"
# count NAME TICK_PATTERN COMMAND...: client and X server instructions over TICKS seconds.
count() {
  local name=$1 tick=$2; shift 2
  rm -rf "$XDG_CONFIG_HOME"/*
  valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$WORK/$name.out" \
    "$@" >"$WORK/$name.log" 2>&1 &
  local pid=$!
  sleep "$SETTLE"
  callgrind_control -i on "$pid" >/dev/null 2>&1
  callgrind_control -z "$XVFB_PID" >/dev/null 2>&1
  sleep "$TICKS"
  callgrind_control -i off "$pid" >/dev/null 2>&1
  callgrind_control -d "$XVFB_PID" >/dev/null 2>&1
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  local xfile cir xir ticks
  xfile=$(ls -t "$WORK"/xserver.*.[0-9]* 2>/dev/null | head -1)
  cir=$(total_ir "$WORK/$name.out")
  xir=$(total_ir "$xfile")
  ticks=$(calls_of "$WORK/$name.out" "$tick")
  [ "${ticks:-0}" -gt 0 ] || ticks=$TICKS
  rm -f "$xfile"
  echo "$name ${cir:-0} ${xir:-0} $ticks" >>"$WORK/figures"
}

count trelvio '^TTrelvioWnd::EvTimer' "$TRELVIO"
[ -n "$BEFORE" ] && count trelvio-before '^TTrelvioWnd::EvTimer' "$BEFORE"
count floor '^XFlush$' "$FLOOR"

# The headless tick: only LiveTick's instructions are collected.
valgrind --tool=callgrind --toggle-collect='*LiveTick*' --callgrind-out-file="$WORK/headless.out" \
  "$TICK_BENCH" --benchmark_filter=BM_TickLive --benchmark_min_time=0.001 >/dev/null 2>&1
HEADLESS_IR=$(total_ir "$WORK/headless.out")
HEADLESS_TICKS=$(calls_of "$WORK/headless.out" 'LiveTick')

printf '\nInstructions per idle tick (callgrind; %s s of ticks after %s s to settle, %s)\n\n' \
  "$TICKS" "$SETTLE" "on Xvfb 1024x768"
printf '| program | ticks | client | X server | client+X |\n|---|---|---|---|---|\n'
while read -r name c x t; do
  awk -v n="$name" -v c="$c" -v x="$x" -v t="$t" 'BEGIN {
    printf "| %s | %d | %.1f k | %.1f k | %.1f k |\n", n, t, c/t/1000, x/t/1000, (c+x)/t/1000 }'
done <"$WORK/figures"
awk -v ir="$HEADLESS_IR" -v t="$HEADLESS_TICKS" \
  'BEGIN { if (t > 0) printf "| trelvio, headless (no host) | %d | %.1f k | | |\n", t, ir/t/1000 }'
awk '{ c[$1] = $2 / $4; x[$1] = $3 / $4 }
  END { if (c["floor"] > 0 && x["floor"] > 0)
          printf "\nTrelvio against the floor: client %.2f x, X server %.2f x, client+X %.2f x\n",
                 c["trelvio"] / c["floor"], x["trelvio"] / x["floor"],
                 (c["trelvio"] + x["trelvio"]) / (c["floor"] + x["floor"])
        if (c["trelvio"] > 40000)
          printf "target missed: %.1f k client instructions a tick (at most 40 k)\n",
                 c["trelvio"] / 1000
        if (x["trelvio"] > 1.2 * x["floor"])
          printf "target missed: X server %.2f x the floor (at most 1.2)\n",
                 x["trelvio"] / x["floor"] }' \
  "$WORK/figures"
