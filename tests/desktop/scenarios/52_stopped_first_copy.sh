# A first copy that is stopped (kill -STOP) takes no call, and its queue of calls fills:
# a later start still shows its Note, says on stderr that the running copy does not
# answer, and ends a moment after OK. Once the first copy goes on, it serves the next
# start as before.
ms() { echo $(( $(date +%s%N) / 1000000 )); }

# fill_queue SOCKET: holds calls to the socket open until the queue takes no more; prints
# its process id once it is full.
fill_queue() {
  python3 - "$1" <<'PY' &
import socket, sys, os, time
held = []
while True:
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    s.setblocking(False)
    try:
        s.connect(sys.argv[1])
    except BlockingIOError:
        break
    held.append(s)
print(len(held), flush=True)
time.sleep(600)
PY
  FILLER=$!
}

run() {
  start_desktop 640x480
  check "the dashboard opens" start_trelvio
  local first=$APP_PID
  kill -STOP "$first"
  fill_queue "$XDG_RUNTIME_DIR/trelvio.sock" >"$WORK/filled"
  wait_for 10 test -s "$WORK/filled"
  local started=$(ms)
  "$TRELVIO" >"$WORK/second.log" 2>&1 &
  SECOND=$!
  APP_PID=$SECOND  # the helpers wait for this copy, not for the stopped one
  NOTE=$(wait_window_named '^Note$' 30)
  local shown=$(ms)
  check "the second copy's note is shown" test -n "$NOTE"
  shot note
  activate "$NOTE"
  local ok=$(ms)
  xdotool key --clearmodifiers Return
  wait_exit "$SECOND" 30
  local ended=$(ms)
  check "the second copy exits with 0" eq "$STATUS" "0"
  echo "       queue full with $(cat "$WORK/filled") calls; the note showed" \
    "$((shown - started)) ms after the start, the copy ended $((ended - ok)) ms after OK"
  check "the second copy ended within seconds of OK" test $((ended - ok)) -lt 10000
  check "it said the running copy does not answer" grep -q "does not answer" "$WORK/second.log"
  kill "$FILLER" 2>/dev/null
  wait "$FILLER" 2>/dev/null

  kill -CONT "$first"
  APP_PID=$first
  settle
  "$TRELVIO" >"$WORK/third.log" 2>&1 &
  THIRD=$!
  APP_PID=$THIRD
  NOTE=$(wait_window_named '^Note$' 30)
  check "once going on, the first copy is found by the next start" test -n "$NOTE"
  activate "$NOTE"
  xdotool key --clearmodifiers Return
  wait_exit "$THIRD" 30
  check "the next start exits with 0" eq "$STATUS" "0"
  check "and heard an answer" bash -c "! grep -q 'does not answer' '$WORK/third.log'"
  APP_PID=$first
  check "the first copy still runs" kill -0 "$first"
  check "its window is shown" viewable "$WIN"
}
