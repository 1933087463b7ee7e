# A second copy says so in its Note and ends with 0; the first one keeps running.
run() {
  start_desktop 640x480
  check "the dashboard opens" start_trelvio
  "$TRELVIO" >"$WORK/second.log" 2>&1 &
  SECOND=$!
  NOTE=$(wait_window_named '^Note$' 15)
  check "the note is shown" test -n "$NOTE"
  shot note
  xdotool windowactivate "$NOTE" 2>/dev/null
  key Return
  wait_exit "$SECOND" 10
  check "the second copy exits with 0" eq "$STATUS" "0"
  check "the first copy still runs" kill -0 "$APP_PID"
}
