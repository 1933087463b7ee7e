# The display going away ends the session like a logout: the position is saved.
run() {
  start_desktop 640x480
  check "the dashboard opens" start_trelvio
  local x=219 y=140
  drag 420 50 380 150
  check "dragged" wait_geometry "$WIN" "$x $y 322 102"
  # Only the server: a window manager that quits first may move windows as it goes.
  stop_private_xvfb
  check "the program ends with the display" wait_gone "$APP_PID" 30
  wait_exit "$APP_PID" 1
  check "with 0" eq "$STATUS" "0"
  check "after saving the position" bash -c "grep -q '^X=$x\$' '$XDG_CONFIG_HOME/trelvio/trelvio.ini' && grep -q '^Y=$y\$' '$XDG_CONFIG_HOME/trelvio/trelvio.ini'"
  APP_PID=
}
