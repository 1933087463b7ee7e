# A caption drag whose input arrives in one burst (press, motion and release sent
# together, as remote desktops and input stacks that merge events send them): the window
# goes the whole way, and the close saves where it went. Under openbox and under icewm.
burst_drag() {
  local wm=$1 mark
  DESKTOP_WM=$wm start_desktop 800x600
  mkdir -p "$XDG_CONFIG_HOME/trelvio"
  printf '[Coordinates]\nX=100\nY=100\n' >"$XDG_CONFIG_HOME/trelvio/trelvio.ini"
  check "$wm: the dashboard opens" start_trelvio
  [ -n "$WIN" ] || { stop_desktop; APP_PID=; return; }
  check "$wm: where it was saved" wait_position "$WIN" "100 100"
  # Two motions, in one command: the caption's middle, then 50, 30 and 100, 50 on.
  mark=$(runs_of "$APP_PID")
  xdotool mousemove 250 110 mousedown 1 mousemove 300 140 mousemove 350 160 mouseup 1
  settle "$mark"
  check "$wm: a burst of two motions moves it the whole way" wait_position "$WIN" "200 150" 5
  shot "$wm-two-motions"
  # The caption's navy where the window went, the screen's own colour where it was.
  check "$wm: it shows there" sees 261 160 000080
  # A press, one motion, a release.
  mark=$(runs_of "$APP_PID")
  xdotool mousemove 350 160 mousedown 1 mousemove 290 200 mouseup 1
  settle "$mark"
  check "$wm: a burst of one motion moves it too" wait_position "$WIN" "140 190" 5
  dblclick $((140 + 1 + 9)) $((190 + 1 + 9))
  check "$wm: a double click on the system box closes it" wait_gone "$APP_PID" 5
  check "$wm: the save has where it went" eq "$(ini_value X) $(ini_value Y)" "140 190"
  stop_desktop
  APP_PID=
}

run() {
  burst_drag openbox
  burst_drag icewm
  start_desktop 640x480  # for the suite to stop
}
