#!/usr/bin/env bash
# Idle cost of Trelvio against other small monitors, one after the other on one private
# Xvfb: CPU of the client and of the X server, wake-ups, memory and time to the first
# mapped window.   usage: bench/idle_cost.sh [BUILD_DIR] [SECONDS]
set -u
BUILD=${1:-build}
SECS=${2:-60}
TRELVIO=$(readlink -f "$BUILD/trelvio")
HERE=$(cd "$(dirname "$0")" && pwd)
"$HERE/../tools/install-deps.sh" xvfb x11-apps x11-utils xdotool conky-std gkrellm xosview >/dev/null || exit 1

WORK=$(mktemp -d /tmp/trelvio-idle.XXXXXX)
trap 'kill $XVFB 2>/dev/null; rm -rf "$WORK"' EXIT
export XDG_CONFIG_HOME=$WORK/config XDG_RUNTIME_DIR=$WORK/run HOME=$WORK/home
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$HOME"
chmod 700 "$XDG_RUNTIME_DIR"

Xvfb -displayfd 4 -screen 0 1024x768x24 -nolisten tcp 4>"$WORK/display" >/dev/null 2>&1 &
XVFB=$!
for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.05; done
export DISPLAY=:$(cat "$WORK/display")

cat > "$WORK/conky.conf" <<'EOF'
conky.config = { out_to_x = true, own_window = true, own_window_type = 'normal',
                 update_interval = 1, double_buffer = false, background = false,
                 total_run_times = 0, use_xft = false };
conky.text = [[Free ${memfree}  ${time %H:%M:%S}]];
EOF

# CPU nanoseconds of all threads of a process (schedstat's first field).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s+=$1} END {print s+0}'; }
# Voluntary context switches of all threads: how often the process went to sleep and woke.
wakeups() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ {s+=$2} END {print s+0}'; }
mem_kb() { awk -v k="$2:" '$1 == k {print $2}' /proc/"$1"/smaps_rollup 2>/dev/null; }
now_ms() { date +%s%3N; }

# Visible top-level windows; a program's first window is the one not there before it.
visible() { xdotool search --onlyvisible --name '' 2>/dev/null | sort; }
mapped_windows() { comm -13 "$WORK/before" <(visible) | head -1; }

declare -A CPU XCPU WAKE RSS PSS FIRST
NAMES=(trelvio xclock conky gkrellm xosview)
# Not a monitor: the dashboard's own once-a-second input and output with nothing drawn,
# the least Trelvio could cost here.
FLOOR=$(readlink -f "$BUILD/bench/idle_floor")
run_one() {
  local name=$1; shift
  local t0 pid first=-1
  visible >"$WORK/before"
  t0=$(now_ms)
  "$@" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 2000); do
    if [ -n "$(mapped_windows $pid)" ]; then first=$(( $(now_ms) - t0 )); break; fi
    kill -0 $pid 2>/dev/null || break
    sleep 0.005
  done
  sleep 2  # let start-up work settle before measuring idle
  local c0 x0 w0 c1 x1 w1
  c0=$(cpu_ns $pid); x0=$(cpu_ns $XVFB); w0=$(wakeups $pid)
  sleep "$SECS"
  c1=$(cpu_ns $pid); x1=$(cpu_ns $XVFB); w1=$(wakeups $pid)
  CPU[$name]=$(awk -v a=$c0 -v b=$c1 -v s=$SECS 'BEGIN {printf "%.1f", (b-a)/1e6*60/s}')
  XCPU[$name]=$(awk -v a=$x0 -v b=$x1 -v s=$SECS 'BEGIN {printf "%.1f", (b-a)/1e6*60/s}')
  WAKE[$name]=$(awk -v a=$w0 -v b=$w1 -v s=$SECS 'BEGIN {printf "%.2f", (b-a)/s}')
  RSS[$name]=$(mem_kb $pid Rss)
  PSS[$name]=$(mem_kb $pid Pss)
  FIRST[$name]=$first
  kill $pid 2>/dev/null; wait $pid 2>/dev/null
}

run_one trelvio "$TRELVIO"
run_one xclock xclock -digital -update 1
run_one conky conky -c "$WORK/conky.conf"
run_one gkrellm gkrellm
run_one xosview xosview
[ -x "$FLOOR" ] && { run_one floor "$FLOOR"; NAMES+=(floor); }

printf '\nIdle cost over %s s on Xvfb 1024x768 (%s, %s cores)\n\n' "$SECS" "$(date -u +%Y-%m-%d)" "$(nproc)"
printf '| program | client CPU ms/min | X server CPU ms/min | wake-ups/s | RSS KiB | PSS KiB | first window ms |\n'
printf '|---|---|---|---|---|---|---|\n'
for n in "${NAMES[@]}"; do
  printf '| %s | %s | %s | %s | %s | %s | %s |\n' "$n" "${CPU[$n]}" "${XCPU[$n]}" "${WAKE[$n]}" \
    "${RSS[$n]:-?}" "${PSS[$n]:-?}" "${FIRST[$n]}"
done
printf '\nTrelvio against each (ratio; below 1 is cheaper):\n\n'
printf '| against | client+X CPU | wake-ups | PSS | first window |\n|---|---|---|---|---|\n'
for n in "${NAMES[@]:1}"; do
  awk -v tc="${CPU[trelvio]}" -v tx="${XCPU[trelvio]}" -v oc="${CPU[$n]}" -v ox="${XCPU[$n]}" \
      -v tw="${WAKE[trelvio]}" -v ow="${WAKE[$n]}" -v tp="${PSS[trelvio]:-0}" -v op="${PSS[$n]:-0}" \
      -v tf="${FIRST[trelvio]}" -v of="${FIRST[$n]}" -v n="$n" \
      'function r(a, b) { return b > 0 ? sprintf("%.2f", a / b) : "n/a" }
       BEGIN { printf "| %s | %s | %s | %s | %s |\n", n, r(tc + tx, oc + ox), r(tw, ow), r(tp, op), r(tf, of) }'
done
ok=1
awk -v w="${WAKE[trelvio]}" 'BEGIN { exit !(w <= 1.05) }' || { echo "target missed: wake-ups/s ${WAKE[trelvio]} > 1.05"; ok=0; }
awk -v tc="${CPU[trelvio]}" -v tx="${XCPU[trelvio]}" -v oc="${CPU[xclock]}" -v ox="${XCPU[xclock]}" \
  'BEGIN { exit !(tc + tx <= (oc + ox) / 2) }' || { echo "target missed: client+X CPU above half of xclock's"; ok=0; }
awk -v tp="${PSS[trelvio]:-0}" -v op="${PSS[conky]:-0}" 'BEGIN { exit !(tp <= op) }' || { echo "target missed: PSS above conky's"; ok=0; }
awk -v tf="${FIRST[trelvio]}" -v of="${FIRST[xclock]}" 'BEGIN { exit !(tf >= 0 && tf <= of) }' || { echo "target missed: first window later than xclock's"; ok=0; }
[ $ok = 1 ] && echo "All idle targets met."
exit 0
