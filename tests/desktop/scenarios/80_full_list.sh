# A hand-edited trelvio.ini with ten programs: "ZivuVidod Full" once, eight loaded.
run() {
  start_desktop 1024x768
  mkdir -p "$XDG_CONFIG_HOME/trelvio"
  {
    echo "[Applications]"
    echo "Count=10"
    for i in $(seq 10); do echo "App_$i=/usr/bin/prog$i"; done
  } >"$XDG_CONFIG_HOME/trelvio/trelvio.ini"
  "$TRELVIO" >"$WORK/trelvio.log" 2>&1 &
  APP_PID=$!
  FULL=$(wait_window_named '^ZivuVidod Full$' 30)
  check "the full-list box is shown" test -n "$FULL"
  shot full
  activate "$FULL"
  key Return
  # The dashboard shows once the note is dismissed; by then a second note would show too.
  WIN=$(wait_window_named '^Trelvio 3\.10$' 30)
  check "only once" bash -c "! xdotool search --onlyvisible --name '^ZivuVidod Full\$' >/dev/null"
  check "then the dashboard opens" test -n "$WIN"
  dblclick $((451 + 1 + 9)) $((40 + 1 + 9))
  wait_gone "$APP_PID" 30
  check "eight programs are saved" bash -c "grep -q '^Count=8' '$XDG_CONFIG_HOME/trelvio/trelvio.ini'"
}
