# A second copy says so, brings the first forward and ends with 0.
run() {
  start_desktop 640x480
  check "the dashboard opens" start_trelvio
  "$TRELVIO" >"$WORK/second.log" 2>&1 &
  SECOND=$!
  NOTE=$(wait_window_named '^Note$' 30)
  check "the note is shown" test -n "$NOTE"
  shot note
  activate "$NOTE"
  key Return
  wait_exit "$SECOND" 30
  check "the second copy exits with 0" eq "$STATUS" "0"
  check "the first copy still runs" kill -0 "$APP_PID"
}
