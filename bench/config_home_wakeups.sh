#!/usr/bin/env bash
# How often the dashboard wakes while its settings folder is not made yet and another
# program keeps touching a file of its own in $XDG_CONFIG_HOME (ten times a second), and
# while nothing happens there: wake-ups (voluntary context switches) over SECONDS, on a
# private Xvfb. With two binaries (an older build first), each runs in turn, in ROUNDS.
#   usage: bench/config_home_wakeups.sh BINARY [BINARY...]   (SECONDS=10, ROUNDS=3)
set -u
SECS=${SECONDS_EACH:-10}
ROUNDS=${ROUNDS:-3}
HERE=$(cd "$(dirname "$0")" && pwd)
"$HERE/../tools/install-deps.sh" xvfb x11-utils >/dev/null || exit 1
[ $# -gt 0 ] || { echo "usage: bench/config_home_wakeups.sh BINARY [BINARY...]"; exit 1; }
for p in "$@"; do [ -x "$p" ] || { echo "config-home-wakeups: $p is not built"; exit 1; }; done

WORK=$(mktemp -d /tmp/trelvio-wake.XXXXXX)
XVFB_PID=
PID=
trap 'kill $PID $XVFB_PID 2>/dev/null; wait 2>/dev/null; rm -rf "$WORK"' EXIT
. "$HERE/../tools/private-xvfb.sh"
start_private_xvfb "$WORK" 1024x768x24 || exit 1

wakeups() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ {s+=$2} END {print s+0}'; }
# measure BINARY touching(0|1): the wake-ups of a fresh dashboard over SECS.
measure() {
  local dir=$WORK/run.$RANDOM
  mkdir -p "$dir/config" "$dir/run" "$dir/home"
  chmod 700 "$dir/run"
  : >"$dir/config/another-program.conf"
  XDG_CONFIG_HOME=$dir/config XDG_RUNTIME_DIR=$dir/run HOME=$dir/home "$1" >/dev/null 2>&1 &
  PID=$!
  sleep 3  # past start-up and its first ticks
  local w0 w1 end
  w0=$(wakeups $PID)
  end=$(($(date +%s%N) + SECS * 1000000000))
  if [ "$2" = 1 ]; then
    while [ "$(date +%s%N)" -lt "$end" ]; do touch "$dir/config/another-program.conf"; sleep 0.1; done
  else
    sleep "$SECS"
  fi
  w1=$(wakeups $PID)
  [ -e "$dir/config/trelvio" ] && echo "config-home-wakeups: the settings folder was made" >&2
  kill $PID 2>/dev/null
  wait $PID 2>/dev/null
  PID=
  echo $((w1 - w0))
}

printf 'Wake-ups in %s s before the settings folder exists (%s rounds)\n\n' "$SECS" "$ROUNDS"
printf '| binary | a file touched 10 times a second | quiet |\n|---|---|---|\n'
declare -A touched quiet
for _ in $(seq "$ROUNDS"); do
  for p in "$@"; do
    touched[$p]+="$(measure "$p" 1) "
    quiet[$p]+="$(measure "$p" 0) "
  done
done
for p in "$@"; do printf '| %s | %s| %s|\n' "$p" "${touched[$p]}" "${quiet[$p]}"; done
