# Three monitors side by side on one screen (xrandr --setmonitor): L 1280 wide, the
# primary P 1920 wide, R 1280 wide. The menu, the About box and the full-list box open on
# the monitor the dashboard is on, left or right of the primary; a monitor added left of
# the primary while it runs is saved from the primary's corner, and a monitor taken away
# under the dashboard brings it onto the primary.
three_monitors() {
  xrandr --setmonitor L 1280/340x1080/280+0+0 none >/dev/null
  xrandr --setmonitor '*P' 1920/510x1080/280+1280+0 screen >/dev/null
  xrandr --setmonitor R 1280/340x1080/280+3200+0 none >/dev/null
}

# within WIN FROM TO: the window lies between those display columns.
within() {
  local x y w h
  read -r x y w h <<<"$(geometry "$1")"
  [ "$x" -ge "$2" ] && [ $((x + w)) -le "$3" ] || { echo "       $1 at $x..$((x + w))" >&2; return 1; }
}

# boxes_on NAME X FROM: with the dashboard saved at X (40 down), on the monitor whose
# display columns start at FROM, its boxes open there.
boxes_on() {
  local name=$1 x=$2 from=$3 to=$(($3 + 1280)) left
  printf '[Coordinates]\nX=%s\nY=40\n' "$x" >"$XDG_CONFIG_HOME/trelvio/trelvio.ini"
  check "$name: the dashboard opens" start_trelvio
  [ -n "$WIN" ] || return
  left=$((x + 1280))  # where the primary's corner is on the display
  check "$name: on its monitor" wait_position "$WIN" "$left 40"
  click $((left + 1 + 9)) $((40 + 1 + 9))
  shot "$name-menu"
  # The menu under the system box, white; nothing at the primary's edge.
  check "$name: the menu opens under the system box" \
    sees $((left + 1 + 15)) $((40 + 1 + 30)) FFFFFF $((1280 + 15)) $((40 + 1 + 30)) 000000
  key Escape
  drag $((left + 100)) $((40 + 60)) $((left + 100)) $((40 + 10)) 3
  local about
  about=$(wait_window_named '^About Windows Trelvio$' 30)
  check "$name: the About box opens" test -n "$about"
  check "$name: on the dashboard's monitor" within "$about" "$from" "$to"
  shot "$name-about"
  local ax ay aw ah
  read -r ax ay aw ah <<<"$(geometry "$about")"
  # Its caption, navy while active, and its grey panel.
  check "$name: the About box shows there" sees $((ax + aw / 2)) $((ay + 10)) 000080 \
    $((ax + 10)) $((ay + 30)) C0C0C0
  key Return
  wait_window_gone "$about"
  kill -TERM "$APP_PID"
  wait_gone "$APP_PID" 30

  {
    printf '[Coordinates]\nX=%s\nY=40\n[Applications]\nCount=10\n' "$x"
    for i in $(seq 10); do echo "App_$i=/usr/bin/prog$i"; done
  } >"$XDG_CONFIG_HOME/trelvio/trelvio.ini"
  "$TRELVIO" >"$WORK/trelvio.log" 2>&1 &
  APP_PID=$!
  local full
  full=$(wait_window_named '^ZivuVidod Full$' 30)
  check "$name: the full-list box opens at start-up" test -n "$full"
  check "$name: on the dashboard's monitor" within "$full" "$from" "$to"
  key Return
  WIN=$(wait_window_named '^Trelvio 3\.10$' 30)
  kill -TERM "$APP_PID"
  wait_gone "$APP_PID" 30
}

run() {
  start_desktop 4480x1080
  mkdir -p "$XDG_CONFIG_HOME/trelvio"
  local ini=$XDG_CONFIG_HOME/trelvio/trelvio.ini
  three_monitors
  boxes_on left -1000 0
  boxes_on right 2000 3200

  # A monitor taken away under the dashboard: it comes onto the primary, at its left edge.
  printf '[Coordinates]\nX=-1000\nY=40\n' >"$ini"
  check "on L again" start_trelvio
  check "at L's place" wait_position "$WIN" "280 40"
  local mark; mark=$(runs_of "$APP_PID")
  xrandr --delmonitor L >/dev/null
  settle "$mark"
  check "L taken away: onto the primary" wait_position "$WIN" "1280 40"
  shot rescued
  check "painted there: the caption and the list" sees $((1280 + 1 + 100)) $((40 + 1 + 10)) 000080 \
    $((1280 + 1 + 130)) $((40 + 1 + 30)) 00FFFF
  kill -TERM "$APP_PID"
  check "SIGTERM ends it" wait_gone "$APP_PID" 30
  check "saved on the primary" eq "$(ini_value X) $(ini_value Y)" "0 40"

  # One monitor, the primary, at the screen's left; the dashboard at its corner. A monitor
  # added left of it moves the primary to the right: the dashboard stays where it is on the
  # display, on the new monitor, 1280 left of the primary's corner.
  # (A monitor of a name in use is not set anew: it goes first.)
  xrandr --delmonitor R >/dev/null
  xrandr --delmonitor P >/dev/null
  xrandr --setmonitor '*P' 1920/510x1080/280+0+0 screen >/dev/null
  printf '[Coordinates]\nX=0\nY=40\n' >"$ini"
  check "on the primary alone" start_trelvio
  check "at its corner" wait_position "$WIN" "0 40"
  mark=$(runs_of "$APP_PID")
  xrandr --setmonitor L 1280/340x1080/280+0+0 none >/dev/null
  xrandr --delmonitor P >/dev/null
  xrandr --setmonitor '*P' 1920/510x1080/280+1280+0 screen >/dev/null
  settle "$mark"
  check "it stays where it was" wait_position "$WIN" "0 40"
  shot added
  check "still painted" sees $((1 + 100)) $((40 + 1 + 10)) 000080
  kill -TERM "$APP_PID"
  check "SIGTERM ends it" wait_gone "$APP_PID" 30
  check "saved left of the primary" eq "$(ini_value X) $(ini_value Y)" "-1280 40"
}
