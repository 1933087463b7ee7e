# The system box's menu and the About box.
run() {
  start_desktop 640x480
  check "the dashboard opens" start_trelvio
  click 269 50
  shot menu
  check "the menu opens under the system box, white" eq "$(pixel 275 70)" "FFFFFF"
  key Escape
  # A right-button press in the client area released on the caption shows the About box.
  xdotool mousemove 300 100 mousedown 3 mousemove 300 50 mouseup 3
  ABOUT=$(wait_window_named '^About Windows Trelvio$' 5)
  check "right button released on the caption: the About box" test -n "$ABOUT"
  shot about
  key Return
  sleep 0.5
  check "OK closes it" bash -c "! xdotool search --onlyvisible --name '^About Windows Trelvio\$' >/dev/null"
  # The menu's Close command.
  click 269 50
  key c
  check "Close from the menu ends the program" wait_gone "$APP_PID" 5
}
