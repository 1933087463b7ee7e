# Settings survive a restart; SIGTERM saves like the end of a session; "Load with Windows"
# writes and removes the autostart entry.
run() {
  start_desktop 640x480
  check "the dashboard opens" start_trelvio
  drag 420 50 400 120
  click $((239 + 1 + 308)) $((110 + 1 + 9))   # tall
  read -r x y w h <<<"$(geometry "$WIN")"
  kill -TERM "$APP_PID"
  check "SIGTERM ends it" wait_gone "$APP_PID" 5
  check "and saved the position" bash -c "grep -q '^X=$x' '$XDG_CONFIG_HOME/trelvio/trelvio.ini'"
  check "the dashboard opens again" start_trelvio
  read -r x2 y2 w2 h2 <<<"$(geometry "$WIN")"
  check "at the same place, tall" eq "$x2 $y2 $w2 $h2" "$x $y 322 182"
  # "Load with Windows" at client (5, 125).
  click $((x + 1 + 12)) $((y + 1 + 135))
  sleep 0.5
  dblclick $((x + 1 + 9)) $((y + 1 + 9))       # the system box: close
  check "a double click on the system box closes it" wait_gone "$APP_PID" 5
  check "an autostart entry exists" bash -c "ls '$XDG_CONFIG_HOME'/autostart/trelvio-run-*.desktop >/dev/null 2>&1"
  check "it starts this program" bash -c "grep -q '^Exec=.*trelvio' '$XDG_CONFIG_HOME'/autostart/trelvio-run-*.desktop"
  check "the dashboard opens a third time" start_trelvio
  click $((x + 1 + 12)) $((y + 1 + 135))
  sleep 0.5
  kill -TERM "$APP_PID"
  check "and ends again (SIGTERM)" wait_gone "$APP_PID" 5
  check "the autostart entry is gone" bash -c "! ls '$XDG_CONFIG_HOME'/autostart/trelvio-run-*.desktop >/dev/null 2>&1"
}
