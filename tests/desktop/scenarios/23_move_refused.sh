# Window managers that refuse the program's own moves and offer none of their own, one
# answering as ICCCM asks and one without a word: the caption drag leaves the window where
# it is, and the dashboard knows it (the menu opens under the real system box, the save
# has the real position).
refused_move() {
  local wm=$1 x y
  DESKTOP_WM=$wm start_desktop 800x600
  check "$wm: the dashboard opens" start_trelvio
  [ -n "$WIN" ] || { stop_desktop; APP_PID=; return; }
  read -r x y _ _ <<<"$(geometry "$WIN")"
  drag $((x + 150)) $((y + 10)) $((x + 150 + 120)) $((y + 10 + 100))
  check "$wm: the caption drag is refused" wait_position "$WIN" "$x $y"
  # The system box at client (4, 4): the menu opens right under it.
  click $((x + 1 + 9)) $((y + 1 + 9))
  shot "$wm-menu"
  check "$wm: the menu opens under the real system box" \
    wait_pixel $((x + 1 + 15)) $((y + 1 + 30)) FFFFFF 5
  key Escape
  dblclick $((x + 1 + 9)) $((y + 1 + 9))
  check "$wm: a double click on the system box closes it" wait_gone "$APP_PID" 10
  check "$wm: the save has the real position" eq "$(ini_value X) $(ini_value Y)" "$x $y"
  stop_desktop
  APP_PID=
}

run() {
  refused_move fixed
  refused_move fixed-silent
  start_desktop 640x480  # for the suite to stop
}
