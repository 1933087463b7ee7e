# A tiling window manager (i3) that leaves a minimised window on the screen: the dashboard
# stays a normal window, answers the very next click and keeps its clock going, saves
# Minimized=0, and a saved Minimized=1 still gives a working dashboard.
clock_ticks() {  # clock_ticks X Y: the clock box of a window at X Y changes within 3 s
  shot clock
  local before
  before=$(region_sum $(($1 + 1 + 120)) $(($2 + 1 + 50)) 120 20)
  for _ in $(seq 15); do
    sleep 0.2
    shot clock
    [ "$(region_sum $(($1 + 1 + 120)) $(($2 + 1 + 50)) 120 20)" != "$before" ] && return 0
  done
  return 1
}

tall() { [ "$(geometry "$WIN")" = "$1 $2 322 182" ]; }  # tall X Y

run() {
  DESKTOP_WM=i3 start_desktop 800x600
  check "the dashboard opens under i3" start_trelvio
  [ -n "$WIN" ] || return  # nothing to drive
  read -r x y w h <<<"$(geometry "$WIN")"
  # The minimise button at client (290, 4).
  click $((x + 1 + 295)) $((y + 1 + 9))
  # The very next click counts: nothing waits for an answer i3 never gives.
  click $((x + 1 + 308)) $((y + 1 + 9))
  check "the next click on maximise works: 182 high" wait_geometry "$WIN" "$x $y 322 182" 3
  click $((x + 1 + 308)) $((y + 1 + 9))
  wait_geometry "$WIN" "$x $y 322 102" 3
  check "a click on maximise works again: 182 high" \
    click_until $((x + 1 + 308)) $((y + 1 + 9)) 10 tall "$x" "$y"
  check "i3 left it on the screen" bash -c "! xprop -id $WIN WM_STATE | grep -q Iconic"
  check "the clock goes on" clock_ticks "$x" "$y"
  shot after-minimise
  dblclick $((x + 1 + 9)) $((y + 1 + 9))
  check "a double click on the system box closes it" wait_gone "$APP_PID" 5
  check "saved as not minimised" eq "$(ini_value Minimized)" "0"

  sed -i 's/^Minimized=.*/Minimized=1/; s/^Size=.*/Size=0/' "$XDG_CONFIG_HOME/trelvio/trelvio.ini"
  check "started again with Minimized=1" start_trelvio
  [ -n "$WIN" ] || return  # nothing to drive
  read -r x y w h <<<"$(geometry "$WIN")"
  # The first tick minimises it; i3 says no.
  check "it answers clicks" click_until $((x + 1 + 308)) $((y + 1 + 9)) 10 tall "$x" "$y"
  check "and its clock goes on" clock_ticks "$x" "$y"
  kill -TERM "$APP_PID"
  check "SIGTERM ends it" wait_gone "$APP_PID" 5
  check "saved as not minimised again" eq "$(ini_value Minimized)" "0"
}
