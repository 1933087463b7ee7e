# "Free Res" is the free share of the X server's client slots when they are the scarcest
# pool: sixty more programs take their share of the server's 256 within two seconds, and
# give it back when they end. Read from the minimised dashboard's icon title.

# The per cent of the icon title "N Kb - P%"; empty while it has no figures.
res_figure() { xprop -id "$WIN" WM_ICON_NAME 2>/dev/null | sed -n 's/.* Kb - \([0-9]*\)%".*/\1/p'; }

# figure_within LOW HIGH SECONDS: polls until the figure lies in LOW..HIGH; says when.
figure_within() {
  local low=$1 high=$2 start f
  start=$(date +%s%N)
  while :; do
    f=$(res_figure)
    if [ -n "$f" ] && [ "$f" -ge "$low" ] && [ "$f" -le "$high" ]; then
      echo "       Free Res $f% after $(( ($(date +%s%N) - start) / 1000000 )) ms" >&2
      return 0
    fi
    if [ $(( $(date +%s%N) - start )) -gt $(( $3 * 1000000000 )) ]; then
      echo "       Free Res ${f:-none}%, not within $low..$high after $3 s" >&2
      return 1
    fi
    sleep 0.05
  done
}

# open_clients N: the helper with N connections, waited for until it has them all.
open_clients() {
  "$X_CLIENTS" "$1" >"$WORK/clients.out" 2>"$WORK/clients.err" &
  CLIENTS_PID=$!
  wait_for 30 test -s "$WORK/clients.out"
  eq "$(cat "$WORK/clients.out")" "$1"
}

# figure_stays LOW SECONDS: the figure keeps to LOW or more for that long.
figure_stays() {
  local start f
  start=$(date +%s%N)
  while [ $(( $(date +%s%N) - start )) -lt $(( $2 * 1000000000 )) ]; do
    f=$(res_figure)
    if [ -z "$f" ] || [ "$f" -lt "$1" ]; then
      echo "       Free Res ${f:-none}%, below $1" >&2
      return 1
    fi
    sleep 0.05
  done
}

close_clients() { kill "$CLIENTS_PID" 2>/dev/null; wait "$CLIENTS_PID" 2>/dev/null; }

minimise() {
  click $((260 + 295)) $((41 + 9))
  figure_within 0 100 5
}

run() {
  start_desktop 640x480
  check "the dashboard opens" start_trelvio
  check "minimised, the icon title carries the figures" minimise
  # A few clients of 256 (openbox, the dashboard, a passing xprop): the kernel's share
  # and the slots' are both high.
  check "before: Free Res is high" figure_within 90 100 1
  check "sixty more clients connect" open_clients 60
  # 60 of 256 slots more: at most 196 free, 76%; the others' few take a point or two more.
  check "Free Res falls to the slots' share within two seconds" figure_within 70 76 2
  close_clients
  check "and rises again when they end" figure_within 90 100 2
  stop_desktop

  # A server without the X-Resource extension: the slots drop out, said once.
  start_desktop 640x480 -extension X-Resource
  check "without X-Resource the dashboard opens" start_trelvio
  check "minimised, with figures" minimise
  check "one line on standard error says why" \
    eq "$(grep -c 'no X-Resource extension' "$WORK/trelvio.log")" 1
  check "sixty more clients connect" open_clients 60
  # Longer than the dashboard takes to see new clients where it can count them.
  check "Free Res is the kernel's share, untouched by them" figure_stays 90 7
  close_clients
}
