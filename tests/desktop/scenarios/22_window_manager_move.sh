# Moves the window manager makes (xdotool windowmove, an Alt+drag) reach the dashboard:
# clicks, the menu, the caption drag and the About box work afterwards, and the close
# saves where the window really is. Under openbox and under icewm.
moved_by_the_window_manager() {
  local wm=$1
  DESKTOP_WM=$wm start_desktop 800x600
  check "$wm: the dashboard opens" start_trelvio
  [ -n "$WIN" ] || { stop_desktop; APP_PID=; return; }
  xdotool windowmove "$WIN" 100 150
  check "$wm: the window manager moved it" wait_position "$WIN" "100 150"
  # The maximise button at client (303, 4), 11 x 11.
  click $((100 + 1 + 308)) $((150 + 1 + 9))
  check "$wm: then a click on maximise: 182 high" wait_geometry "$WIN" "100 150 322 182"
  click $((100 + 1 + 308)) $((150 + 1 + 9))
  check "$wm: and back to 102" wait_geometry "$WIN" "100 150 322 102"

  alt_drag $((100 + 60)) $((150 + 60)) $((100 + 60 + 80)) $((150 + 60 + 40))
  check "$wm: an Alt+drag moved it" wait_position "$WIN" "180 190"
  # The system box at client (4, 4): the menu opens right under it.
  click $((180 + 1 + 9)) $((190 + 1 + 9))
  shot "$wm-menu"
  check "$wm: the menu opens under the system box" eq "$(pixel $((180 + 1 + 15)) $((190 + 1 + 30)))" "FFFFFF"
  key Escape

  drag $((180 + 150)) $((190 + 10)) $((180 + 150 + 120)) $((190 + 10 + 100))
  check "$wm: the caption drag moves it" wait_position "$WIN" "300 290"
  xdotool mousemove $((300 + 100)) $((290 + 60)) mousedown 3 sleep 0.1 \
    mousemove $((300 + 100)) $((290 + 10)) sleep 0.1 mouseup 3
  local about
  about=$(wait_window_named '^About Windows Trelvio$' 5)
  check "$wm: right button on the caption: the About box" test -n "$about"
  shot "$wm-about"
  key Return
  check "$wm: OK closes it" wait_window_gone "$about"

  xdotool windowmove "$WIN" 240 210
  check "$wm: moved once more" wait_position "$WIN" "240 210"
  dblclick $((240 + 1 + 9)) $((210 + 1 + 9))
  check "$wm: a double click on the system box closes it" wait_gone "$APP_PID" 5
  check "$wm: the save has the real position" eq "$(ini_value X) $(ini_value Y)" "240 210"
  stop_desktop
  APP_PID=
}

run() {
  moved_by_the_window_manager openbox
  moved_by_the_window_manager icewm
  start_desktop 640x480  # for the suite to stop
}
