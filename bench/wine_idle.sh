#!/usr/bin/env bash
# The Windows build idle under Wine, beside Wine's notepad in the same prefix and the Linux
# build on the same X server: the size of trelvio.exe and its time from start to the
# mapped dashboard, then one program after the other, ROUNDS times over (alternating, so
# a slower moment of the machine falls on each alike), over SECONDS of idling each: its
# wake-ups (voluntary context switches of all its threads), its CPU, and the CPU of
# Wine's server and of the X server meanwhile; first the servers with no program at all
# (Wine's own services keep its server busy on their own). With TRACE=1 it names afterwards the
# requests each Wine program's first thread makes of Wine's server in its idle seconds.
#   usage: bench/wine_idle.sh [WINDOWS_BUILD_DIR] [SECONDS] [LINUX_BUILD_DIR]
set -u
BUILD=$(readlink -f "${1:-build-windows}")
SECS=${2:-60}
LINUX=$(readlink -f "${3:-$(dirname "$BUILD")/build}")
ROUNDS=${ROUNDS:-1}
WINE=${WINE:-/usr/lib/wine/wine64}
WINESERVER=$(dirname "$WINE")/wineserver
EXE=$BUILD/trelvio.exe
[ -x "$EXE" ] || { echo "wine_idle: $EXE is not built (make windows)"; exit 1; }
[ -x "$LINUX/trelvio" ] || { echo "wine_idle: $LINUX/trelvio is not built (make build)"; exit 1; }

WORK=$(mktemp -d /tmp/trelvio-wine-idle.XXXXXX)
export WINEPREFIX=$WORK/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# The Linux build's settings and its one-copy registry of its own, away from any other run.
export XDG_CONFIG_HOME=$WORK/config XDG_RUNTIME_DIR=$WORK/run
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
. "$(dirname "$0")/../tools/private-xvfb.sh"
start_private_xvfb "$WORK" 1024x768x24 || exit 1
APP=
cleanup() {
  [ -n "$APP" ] && kill "$APP" 2>/dev/null
  "$WINESERVER" -k 2>/dev/null
  kill "$XVFB_PID" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT
"$WINE" wineboot --init >/dev/null 2>&1
"$WINESERVER" -w 2>/dev/null
# Wine stays warm between the programs, as when other Windows programs run.
"$WINESERVER" -p 2>/dev/null

cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s+=$1} END {print s+0}'; }
wakeups() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ {s+=$2} END {print s+0}'; }
now_ms() { date +%s%3N; }
# Nanoseconds of CPU over the idle seconds as milliseconds a minute.
per_minute() { awk -v d="$1" -v s="$SECS" 'BEGIN {printf "%.1f", d / 1e6 * 60 / s}'; }
# The server of this prefix (other prefixes' servers may run beside it).
server_pid() {
  local p
  for p in $(pgrep -f wineserver); do
    if tr '\0' '\n' </proc/"$p"/environ 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX"; then
      echo "$p"
      return
    fi
  done
}
wait_window() {
  for _ in $(seq 1000); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 && return 0
    sleep 0.01
  done
  return 1
}

# start NAME: starts one of the programs; sets APP (the process measured).
start() {
  case $1 in
    trelvio.exe)
      "$WINE" "$EXE" >/dev/null 2>&1 &
      APP=$!
      wait_window '^Trelvio 3\.10$' ;;
    notepad)
      # Wine starts its notepad through start.exe: the notepad process is the one measured.
      "$WINE" notepad.exe >/dev/null 2>&1 &
      wait_window 'Notepad'
      APP=$(pgrep -n -f 'system32.notepad\.exe') ;;
    linux)
      "$LINUX/trelvio" >/dev/null 2>&1 &
      APP=$!
      wait_window '^Trelvio 3\.10$' ;;
  esac
}
stop() {
  kill "$APP" 2>/dev/null
  while kill -0 "$APP" 2>/dev/null; do sleep 0.05; done
  APP=
  sleep 1
}

# A start of the dashboard on a warm Wine (its services up), as when other Windows programs
# run: the first start wakes them.
start trelvio.exe
stop
begin=$(now_ms)
start trelvio.exe
mapped=$(($(now_ms) - begin))
stop
size=$(stat -c %s "$EXE")
echo "trelvio.exe under $("$WINE" --version 2>/dev/null), $SECS s idle each, $ROUNDS round(s):"
echo "  size                 $((size / 1024)) KiB"
echo "  start to mapped      $mapped ms"
printf '  %-24s %10s %14s %18s %16s\n' program wake-ups/s "CPU ms/min" "wineserver ms/min" \
  "X server ms/min"
declare -A W C S X
# Nothing of ours: what Wine's services and the X server cost on their own.
server=$(server_pid)
s0=$(cpu_ns "${server:-0}"); x0=$(cpu_ns "$XVFB_PID")
sleep "$SECS"
s1=$(cpu_ns "${server:-0}"); x1=$(cpu_ns "$XVFB_PID")
printf '  %-24s %10s %14s %18s %16s\n' "no program" - - "$(per_minute $((s1 - s0)))" \
  "$(per_minute $((x1 - x0)))"
for round in $(seq "$ROUNDS"); do
  for prog in trelvio.exe notepad linux; do
    start $prog
    sleep 5  # start-up settles and idle memory goes back
    server=$(server_pid)
    w0=$(wakeups "$APP"); c0=$(cpu_ns "$APP"); s0=$(cpu_ns "${server:-0}"); x0=$(cpu_ns "$XVFB_PID")
    sleep "$SECS"
    w1=$(wakeups "$APP"); c1=$(cpu_ns "$APP"); s1=$(cpu_ns "${server:-0}"); x1=$(cpu_ns "$XVFB_PID")
    stop
    W[$prog]="${W[$prog]:-} $(awk -v d=$((w1 - w0)) -v s="$SECS" 'BEGIN {printf "%.2f", d / s}')"
    C[$prog]="${C[$prog]:-} $(per_minute $((c1 - c0)))"
    S[$prog]="${S[$prog]:-} $(per_minute $((s1 - s0)))"
    X[$prog]="${X[$prog]:-} $(per_minute $((x1 - x0)))"
  done
done
# The median of the rounds (the one figure of a single round).
median() { tr ' ' '\n' | grep . | sort -g | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }
for prog in trelvio.exe notepad linux; do
  label=$prog
  [ $prog = linux ] && label="trelvio (Linux build)"
  [ $prog = trelvio.exe ] && label="trelvio.exe (Wine)"
  [ $prog = notepad ] && label="notepad (Wine)"
  server=$(echo "${S[$prog]}" | median)
  [ $prog = linux ] && server=-
  printf '  %-24s %10s %14s %18s %16s\n' "$label" "$(echo "${W[$prog]}" | median)" \
    "$(echo "${C[$prog]}" | median)" "$server" "$(echo "${X[$prog]}" | median)"
done

[ -n "${TRACE:-}" ] || exit 0
# Which requests the programs' threads make of Wine's server while idle: its trace of each
# request, counted by name over SECONDS idle seconds.
echo "Requests of Wine's server by each program's first thread, a second, idle:"
for prog in trelvio.exe notepad; do
  # A server of the trace's own, which writes the trace of its clients' requests.
  "$WINESERVER" -k 2>/dev/null
  "$WINESERVER" -w 2>/dev/null
  export WINEDEBUG=+server
  log=$WORK/$prog.trace
  case $prog in
    trelvio.exe) "$WINE" "$EXE" >/dev/null 2>"$log" &
                 APP=$!
                 wait_window '^Trelvio 3\.10$' ;;
    notepad) "$WINE" notepad.exe >/dev/null 2>"$log" &
             wait_window 'Notepad'
             APP=$(pgrep -n -f 'system32.notepad\.exe') ;;
  esac
  export WINEDEBUG=-all
  sleep 5
  thread=$(grep -m1 "init_first_thread( unix_pid=$APP," "$log" | cut -d: -f1)
  from=$(wc -l <"$log")
  sleep "$SECS"
  echo "  $prog:"
  tail -n +"$((from + 1))" "$log" | grep "^$thread: [a-z_]*( " | cut -d'(' -f1 | cut -d' ' -f2 |
    sort | uniq -c | sort -rn | awk -v s="$SECS" '{printf "    %-28s %.2f\n", $2, $1 / s}'
  stop
done
