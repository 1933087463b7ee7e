# Idle, the program's thread asks Wine's server for nothing but its one wait a second: no
# look at the message queue between ticks (a pump that polls), no timer finer than a
# second, no look at win.ini's folder (the change watch answers without a call). Wine's
# server trace names every request of the thread.
run() {
  start_desktop 640x480
  export WINEDEBUG=+server
  check "the dashboard opens" start_trelvio
  local log=$WORK/trelvio.log thread
  thread=$(grep -m1 "init_first_thread( unix_pid=$APP_PID," "$log" | cut -d: -f1)
  check "the program's thread is in the trace" test -n "$thread"
  # Past start-up and the settling of what it left resident.
  sleep 3
  local from
  from=$(wc -l <"$log")
  sleep 6
  tail -n +"$((from + 1))" "$log" | grep "^$thread: [a-z_]*( " | cut -d'(' -f1 | cut -d' ' -f2 \
    >"$WORK/requests"
  check "idle, only waits" eq "$(sort -u "$WORK/requests" | tr '\n' ' ')" "select "
  # Six seconds: six ticks, one more for a second cut in two.
  check "one wait a second" test "$(wc -l <"$WORK/requests")" -le 7
  check "and the clock still ticks" test "$(wc -l <"$WORK/requests")" -ge 5
}
