# The suite's window managers start no program on the test display: a right click on the
# desktop and Return, or the keys their stock configurations give programs, leave nothing
# running and open no window. Under openbox and icewm.

# wm_programs: the processes the window manager started that still run.
wm_programs() { ps --ppid "$WM_PID" -o stat= 2>/dev/null | grep -vc "^Z"; }

starts_nothing() {
  local wm=$1
  DESKTOP_WM=$wm start_desktop 640x480
  xdotool mousemove 600 400 click 3 sleep 0.2 key Return sleep 0.2 \
    click 3 sleep 0.2 key Down Return sleep 0.2
  xdotool key ctrl+alt+t ctrl+alt+b super+e Print alt+Print
  # The window manager and the server quiet again, with whatever they started.
  APP_PID=$WM_PID settle
  check "$wm: no program of the window manager's runs" eq "$(wm_programs)" 0
  check "$wm: and no window opened" \
    bash -c '! xprop -root _NET_CLIENT_LIST | grep -q "window id # 0x"'
  stop_desktop
}

run() {
  starts_nothing openbox
  starts_nothing icewm
  start_desktop 320x240  # for the suite to stop
}
