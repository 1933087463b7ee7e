# Settings survive a restart; SIGTERM saves like the end of a session; "Load with Windows"
# writes and removes the autostart entry.
run() {
  start_desktop 640x480
  check "the dashboard opens" start_trelvio
  local x=239 y=110
  drag 420 50 400 120
  check "dragged" wait_geometry "$WIN" "$x $y 322 102"
  click $((x + 1 + 308)) $((y + 1 + 9))   # tall
  check "made tall" wait_geometry "$WIN" "$x $y 322 182"
  kill -TERM "$APP_PID"
  check "SIGTERM ends it" wait_gone "$APP_PID" 30
  check "and saved the position" bash -c "grep -q '^X=$x' '$XDG_CONFIG_HOME/trelvio/trelvio.ini'"
  check "the dashboard opens again" start_trelvio
  check "at the same place, tall" wait_geometry "$WIN" "$x $y 322 182"
  # "Load with Windows" at client (5, 125): its green tick shows where it was clicked.
  click $((x + 1 + 12)) $((y + 1 + 135))
  check "Load with Windows is ticked" sees $((x + 1 + 12)) $((y + 1 + 135)) 008000
  dblclick $((x + 1 + 9)) $((y + 1 + 9))       # the system box: close
  check "a double click on the system box closes it" wait_gone "$APP_PID" 30
  check "an autostart entry exists" bash -c "ls '$XDG_CONFIG_HOME'/autostart/trelvio-run-*.desktop >/dev/null 2>&1"
  check "it starts this program" bash -c "grep -q '^Exec=.*trelvio' '$XDG_CONFIG_HOME'/autostart/trelvio-run-*.desktop"
  check "the dashboard opens a third time" start_trelvio
  click $((x + 1 + 12)) $((y + 1 + 135))
  kill -TERM "$APP_PID"
  check "and ends again (SIGTERM)" wait_gone "$APP_PID" 30
  check "the autostart entry is gone" bash -c "! ls '$XDG_CONFIG_HOME'/autostart/trelvio-run-*.desktop >/dev/null 2>&1"
}
