# Boxes a person must see, without helping them to the focus: a second copy's note opens
# above a first copy that stays on top, in the task bar, and Return closes it; the
# full-list box shown during start-up takes Return. Under openbox and icewm.
boxes_seen() {
  local wm=$1
  DESKTOP_WM=$wm start_desktop 800x600
  mkdir -p "$XDG_CONFIG_HOME/trelvio"
  # The dashboard over the middle of the screen, where the note opens.
  printf '[Coordinates]\nX=239\nY=230\n[Settings]\nOnTop=1\n' >"$XDG_CONFIG_HOME/trelvio/trelvio.ini"
  check "$wm: the dashboard opens, on top" start_trelvio
  [ -n "$WIN" ] || { stop_desktop; APP_PID=; return; }
  "$TRELVIO" >"$WORK/second.log" 2>&1 &
  local second=$! note x y w h
  note=$(wait_window_named '^Note$' 30)
  check "$wm: a second copy shows its note" test -n "$note"
  [ -n "$note" ] || { kill "$second"; stop_desktop; APP_PID=; return; }
  read -r x y w h <<<"$(geometry "$note")"
  check "$wm: the note lies over the dashboard" \
    test "$x" -lt $((239 + 322)) -a $((x + w)) -gt 239 -a "$y" -lt $((230 + 102))
  shot "$wm-note"
  # Its caption (navy while it is active) and its stop sign (red), where the dashboard
  # would show its own face if the note were beneath it.
  check "$wm: the note shows above the dashboard" sees $((x + 40)) $((y + 8)) 000080 \
    $((x + 26)) $((y + 47)) FF0000
  check "$wm: the note is in the task bar" bash -c "! xprop -id $note _NET_WM_STATE | grep -q SKIP_TASKBAR"
  check "$wm: the note has the focus" wait_eq "$note" 10 xdotool getactivewindow
  key Return
  check "$wm: Return closes it and the second copy ends" wait_gone "$second" 30
  check "$wm: the first copy still runs" kill -0 "$APP_PID"
  kill -TERM "$APP_PID"
  wait_gone "$APP_PID" 30

  {
    echo "[Applications]"
    echo "Count=10"
    for i in $(seq 10); do echo "App_$i=/usr/bin/prog$i"; done
  } >"$XDG_CONFIG_HOME/trelvio/trelvio.ini"
  "$TRELVIO" >"$WORK/trelvio.log" 2>&1 &
  APP_PID=$!
  local full
  full=$(wait_window_named '^ZivuVidod Full$' 30)
  check "$wm: the full-list box shows at start-up" test -n "$full"
  check "$wm: it is in the task bar" bash -c "! xprop -id $full _NET_WM_STATE | grep -q SKIP_TASKBAR"
  check "$wm: it has the focus" wait_eq "$full" 10 xdotool getactivewindow
  read -r x y w h <<<"$(geometry "$full")"
  shot "$wm-full"
  # Its caption, navy while it is active.
  check "$wm: it shows, active" sees $((x + 40)) $((y + 8)) 000080
  key Return
  check "$wm: Return closes it" wait_window_gone "$full"
  WIN=$(wait_window_named '^Trelvio 3\.10$' 30)
  check "$wm: then the dashboard opens" test -n "$WIN"
  stop_desktop
  APP_PID=
}

run() {
  boxes_seen openbox
  boxes_seen icewm
  start_desktop 640x480  # for the suite to stop
}
