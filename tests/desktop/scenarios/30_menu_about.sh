# The system box's menu and the About box.
run() {
  start_desktop 640x480
  check "the dashboard opens" start_trelvio
  click 269 50
  shot menu
  check "the menu opens under the system box, white" sees 275 70 FFFFFF
  key Escape
  # A right-button press in the client area released on the caption shows the About box.
  drag 300 100 300 50 3
  ABOUT=$(wait_window_named '^About Windows Trelvio$' 30)
  check "right button released on the caption: the About box" test -n "$ABOUT"
  shot about
  key Return
  check "OK closes it" wait_window_gone "$ABOUT"
  # The menu's Close command.
  click 269 50
  key c
  check "Close from the menu ends the program" wait_gone "$APP_PID" 30
}
