# Monitors made and removed while the dashboard runs (xrandr --setmonitor): a new primary
# monitor moves the origin of the screen as Windows counts it, so the dashboard, still where
# it was on the display, is saved at its place from the new primary monitor's corner; with
# the monitors gone again the origin is back.
run() {
  start_desktop 640x480
  check "the dashboard opens" start_trelvio
  check "at (259, 40)" wait_geometry "$WIN" "259 40 322 102"
  local mark; mark=$(runs_of "$APP_PID")
  xrandr --setmonitor '*right' 320/100x480/100+320+0 none
  xrandr --setmonitor left 320/100x480/100+0+0 none
  settle "$mark"
  kill -TERM "$APP_PID"
  check "SIGTERM ends it" wait_gone "$APP_PID" 30
  check "saved from the new primary monitor's corner" eq "$(ini_value X) $(ini_value Y)" "-61 40"
  check "the dashboard opens again" start_trelvio
  check "at the same place on the display" wait_geometry "$WIN" "259 40 322 102"
  mark=$(runs_of "$APP_PID")
  xrandr --delmonitor right
  xrandr --delmonitor left
  settle "$mark"
  shot after-monitors
  check "still painted" sees 300 50 000080
  kill -TERM "$APP_PID"
  check "SIGTERM ends it again" wait_gone "$APP_PID" 30
  check "saved from the screen's corner once more" eq "$(ini_value X) $(ini_value Y)" "259 40"
}
