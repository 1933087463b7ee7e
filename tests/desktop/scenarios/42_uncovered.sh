# Covered by another program's window and uncovered again, the dashboard shows what it
# showed before: the parts the other window lay over are painted again, the caption and the
# launcher panel as they were (the clock and the gauge's figures change on their own). Once
# by a window the window manager frames and focuses, once by one it never sees (a menu's).
run() {
  # Without backing store (-bs) the server keeps nothing of a covered window: what shows
  # again is what the program paints on the expose.
  start_desktop 640x480 -bs
  check "the dashboard opens" start_trelvio
  remember_parts
  # A magenta window over all of it; the window manager's frame goes round it.
  xmessage -title trelvio-cover -bg '#FF00FF' -geometry 340x130+250+30 cover >/dev/null 2>&1 &
  local cover_pid=$! cover
  cover=$(wait_window_named '^trelvio-cover$' 30)
  check "another window covers it" sees 520 130 FF00FF 400 75 FF00FF
  local covered=$?
  # Gone just after a tick: what shows before the next one is what the expose painted.
  after_tick
  local mark; mark=$(runs_of "$APP_PID")
  end_processes "$cover_pid"
  check "and is gone again" wait_window_gone "$cover"
  settle "$mark"
  shot uncovered
  check "at once, the launcher panel shows as before" after "$covered" shows_part panel
  check "and the corner under the clock" after "$covered" shows_part corner
  check "the caption shows as before" after "$covered" sees_part caption
  check "the launcher panel as before" after "$covered" sees_part panel
  check "the corner under the clock as before" after "$covered" sees_part corner
  check "cyan panel, grey gauge, yellow clock" sees 400 75 00FFFF 265 140 C0C0C0 490 107 FFFF80

  # Over the panel and the corner, leaving the caption and the focus alone: only the
  # expose paints them again.
  "$COVER_WINDOW" 370 60 210 80 >"$WORK/cover" 2>&1 &
  cover_pid=$!
  wait_for 10 test -s "$WORK/cover"
  check "a menu's window covers the panel" sees 400 75 FF00FF 520 130 FF00FF 300 50 000080
  covered=$?
  after_tick
  mark=$(runs_of "$APP_PID")
  end_processes "$cover_pid"
  settle "$mark"
  shot unmenued
  check "gone, at once the panel shows as before" after "$covered" shows_part panel
  check "and the corner under the clock" after "$covered" shows_part corner
}
