#!/usr/bin/env bash
# Idle cost of Trelvio on one private Xvfb: CPU of the client and of the X server, wake-ups,
# memory and time to the first mapped window. The dashboard (at scale 1 and, as trelvio-x2,
# with each pixel shown 2 x 2), the floor program, xclock and the floor with the pixel work
# of the dashboard's two boxes (floor-boxes) run one after the other three times over and
# each figure is the median of its three, so a busy moment of the machine moves one sample,
# not the comparison. Other monitors follow once each, for scale.
# With AGAINST=PROGRAM another build of the dashboard (an older one, to compare) runs in each
# round beside this one, as "against".
#   usage: bench/idle_cost.sh [BUILD_DIR] [SECONDS]   (OTHERS=0: leave out conky and the rest)
set -u
BUILD=${1:-build}
SECS=${2:-60}
ROUNDS=${ROUNDS:-3}
OTHERS=${OTHERS:-1}
AGAINST=${AGAINST:+$(readlink -f "$AGAINST")}
TRELVIO=$(readlink -f "$BUILD/trelvio")
HERE=$(cd "$(dirname "$0")" && pwd)
"$HERE/../tools/install-deps.sh" xvfb x11-apps x11-utils xdotool >/dev/null || exit 1
[ "$OTHERS" = 1 ] && { "$HERE/../tools/install-deps.sh" conky-std gkrellm xosview xfonts-base >/dev/null || exit 1; }

WORK=$(mktemp -d /tmp/trelvio-idle.XXXXXX)
trap 'kill $XVFB_PID 2>/dev/null; rm -rf "$WORK"' EXIT
export XDG_CONFIG_HOME=$WORK/config XDG_RUNTIME_DIR=$WORK/run HOME=$WORK/home
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$HOME"
chmod 700 "$XDG_RUNTIME_DIR"

. "$HERE/../tools/private-xvfb.sh"
start_private_xvfb "$WORK" 1024x768x24 || exit 1

cat > "$WORK/conky.conf" <<'CONF'
conky.config = { out_to_x = true, own_window = true, own_window_type = 'normal',
                 update_interval = 1, double_buffer = false, background = false,
                 total_run_times = 0, use_xft = false };
conky.text = [[Free ${memfree}  ${time %H:%M:%S}]];
CONF

# CPU nanoseconds of all threads of a process (schedstat's first field).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s+=$1} END {print s+0}'; }
# Voluntary context switches of all threads: how often the process went to sleep and woke.
wakeups() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ {s+=$2} END {print s+0}'; }
# Shared objects a process has mapped: its libraries, the dynamic loader among them.
shared_objects() { awk '$6 ~ /\.so(\.[0-9]+)*$/ {print $6}' /proc/"$1"/maps 2>/dev/null | sort -u | wc -l; }
mem_kb() { awk -v k="$2:" '$1 == k {print $2}' /proc/"$1"/smaps_rollup 2>/dev/null; }
now_ms() { date +%s%3N; }

# Samples of each figure, one line "name value" a run, in $WORK/samples.
: >"$WORK/samples"
note() { echo "$1 $2 $3" >>"$WORK/samples"; }
run_one() {
  local name=$1; shift
  local pid first
  # The program starts under first_map, which tells when the X server mapped its window.
  read -r pid first < <("$FIRST_MAP" "$@" 2>/dev/null)
  [ "$first" = -1.0 ] && first=-1
  sleep 2  # let start-up work settle before measuring idle
  local c0 x0 w0 c1 x1 w1
  c0=$(cpu_ns $pid); x0=$(cpu_ns $XVFB_PID); w0=$(wakeups $pid)
  sleep "$SECS"
  c1=$(cpu_ns $pid); x1=$(cpu_ns $XVFB_PID); w1=$(wakeups $pid)
  note "$name" cpu "$(awk -v a=$c0 -v b=$c1 -v s=$SECS 'BEGIN {printf "%.1f", (b-a)/1e6*60/s}')"
  note "$name" xcpu "$(awk -v a=$x0 -v b=$x1 -v s=$SECS 'BEGIN {printf "%.1f", (b-a)/1e6*60/s}')"
  note "$name" total "$(awk -v a=$c0 -v b=$c1 -v c=$x0 -v d=$x1 -v s=$SECS 'BEGIN {printf "%.1f", (b-a+d-c)/1e6*60/s}')"
  note "$name" wake "$(awk -v a=$w0 -v b=$w1 -v s=$SECS 'BEGIN {printf "%.2f", (b-a)/s}')"
  note "$name" rss "$(mem_kb $pid Rss)"
  note "$name" pss "$(mem_kb $pid Pss)"
  note "$name" libs "$(shared_objects $pid)"
  note "$name" first "$first"
  kill $pid 2>/dev/null
  for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.05; done
}
# median NAME FIGURE: the middle of the samples (the lower middle of an even count).
median() {
  awk -v n="$1" -v f="$2" '$1 == n && $2 == f {v[++k] = $3}
    END { if (!k) { print "?"; exit }
          for (i = 1; i <= k; i++) for (j = i + 1; j <= k; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
          print v[int((k + 1) / 2)] }' "$WORK/samples"
}
samples() { awk -v n="$1" -v f="$2" '$1 == n && $2 == f {printf "%s%s", s, $3; s = " "}' "$WORK/samples"; }

FLOOR=$(readlink -f "$BUILD/bench/idle_floor")
FIRST_MAP=$(readlink -f "$BUILD/bench/first_map")
for tool in "$FLOOR" "$FIRST_MAP"; do
  [ -x "$tool" ] || { echo "bench-idle: $tool is not built"; exit 1; }
done
for _ in $(seq "$ROUNDS"); do
  run_one trelvio "$TRELVIO"
  run_one floor "$FLOOR"
  run_one xclock xclock -digital -update 1
  run_one trelvio-x2 "$TRELVIO" --scale 2
  run_one floor-boxes "$FLOOR" --boxes
  [ -n "$AGAINST" ] && run_one against "$AGAINST"
done
NAMES=(trelvio floor xclock trelvio-x2 floor-boxes)
[ -n "$AGAINST" ] && NAMES+=(against)
if [ "$OTHERS" = 1 ]; then
  run_one conky conky -c "$WORK/conky.conf"
  run_one gkrellm gkrellm
  run_one xosview xosview
  NAMES+=(conky gkrellm xosview)
fi

printf '\nIdle cost over %s s on Xvfb 1024x768 (%s, %s cores); trelvio, floor and xclock the median of %s alternating runs\n\n' \
  "$SECS" "$(date -u +%Y-%m-%d)" "$(nproc)" "$ROUNDS"
printf '| program | client CPU ms/min | X server CPU ms/min | client+X ms/min | wake-ups/s | RSS KiB | PSS KiB | first window ms | shared objects |\n'
printf '|---|---|---|---|---|---|---|---|---|\n'
for n in "${NAMES[@]}"; do
  # A program that never showed a window (it failed to start here) has no figures to give.
  if [ "$(median $n first)" = -1 ]; then
    printf '| %s | did not open a window | | | | | | | |\n' "$n"
    continue
  fi
  printf '| %s | %s | %s | %s | %s | %s | %s | %s | %s |\n' "$n" "$(median $n cpu)" "$(median $n xcpu)" \
    "$(median $n total)" "$(median $n wake)" "$(median $n rss)" "$(median $n pss)" "$(median $n first)" \
    "$(median $n libs)"
done
printf '\nEach run of the three (client+X ms/min; first window ms):\n\n'
for n in trelvio floor xclock trelvio-x2 floor-boxes ${AGAINST:+against}; do
  printf '  %-11s %-20s %s\n' "$n" "$(samples $n total)" "$(samples $n first)"
done

T=$(median trelvio total); F=$(median floor total); X=$(median xclock total)
TF=$(median trelvio first); XF=$(median xclock first)
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }
printf '\nThe floor with the pixel work of the two boxes (floor-boxes) costs %s x the floor.\n' \
  "$(ratio "$(median floor-boxes total)" "$F")"
printf '\nTrelvio against each (client+X CPU ratio; below 1 is cheaper; at scale 2: %s x the floor)\n\n' \
  "$(ratio "$(median trelvio-x2 total)" "$F")"
printf '| against | client+X CPU | first window | PSS |\n|---|---|---|---|\n'
TP=$(median trelvio pss)
for n in floor xclock "${NAMES[@]:4}"; do
  [ "$(median $n first)" = -1 ] && continue
  printf '| %s | %s | %s | %s |\n' "$n" "$(ratio "$T" "$(median $n total)")" "$(ratio "$TF" "$(median $n first)")" \
    "$(ratio "$TP" "$(median $n pss)")"
done

ok=1
miss() { echo "target missed: $*"; ok=0; }
within() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a + 0 <= b + 0) }'; }
within "$T" "$(awk -v f="$F" 'BEGIN {print f * 1.2}')" || miss "client+X CPU $(ratio "$T" "$F") x the floor's (at most 1.2)"
within "$T" "$X" || miss "client+X CPU $(ratio "$T" "$X") x xclock's (at most 1.0)"
T2=$(median trelvio-x2 total)
within "$T2" "$(awk -v f="$F" 'BEGIN {print f * 1.3}')" ||
  miss "client+X CPU at scale 2 $(ratio "$T2" "$F") x the floor's (at most 1.3)"
within "$(median trelvio wake)" 1.0 || miss "wake-ups/s $(median trelvio wake) (at most 1.0)"
XP=$(median xclock pss)
within "$TP" "$(awk -v x="$XP" 'BEGIN {print x * 0.6}')" || miss "PSS $TP KiB, $(ratio "$TP" "$XP") x xclock's (at most 0.6)"
if ! within 0 "$TF" || ! within "$TF" "$(awk -v x="$XF" 'BEGIN {print x * 0.5}')"; then
  miss "first window $TF ms, $(ratio "$TF" "$XF") x xclock's (at most 0.5)"
fi
within "$(median trelvio libs)" 25 || miss "shared objects $(median trelvio libs) (at most 25)"
if [ -n "$AGAINST" ]; then
  within "$T" "$(median against total)" ||
    miss "client+X CPU $(ratio "$T" "$(median against total)") x the other build's (at most 1.0)"
fi
[ $ok = 1 ] && echo "All idle targets met."
exit 0
