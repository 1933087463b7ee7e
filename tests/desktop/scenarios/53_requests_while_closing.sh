# Requests that reach the single-instance socket while the dashboard closes (a later copy
# started at that moment) find it answering or gone: every close ends with status 0,
# never with "no host installed" and an abort.
run() {
  start_desktop 640x480
  local i rounds=20 clean=0 aborted=0
  : >"$WORK/trelvio.log"
  for ((i = 1; i <= rounds; i++)); do
    "$TRELVIO" >>"$WORK/trelvio.log" 2>&1 &
    APP_PID=$!
    WIN=$(wait_window_named '^Trelvio 3\.10$')
    # Later copies' requests, each on a call of its own, one after the other without
    # waiting for the answers, until the socket is gone.
    rm -f "$WORK/asking"
    python3 - "$XDG_RUNTIME_DIR/trelvio.sock" "$WORK/asking" <<'PY' &
import socket, sys, time
end, sent = time.time() + 30, 0
while time.time() < end:
    sent += 1
    if sent == 2000:
        open(sys.argv[2], "w").close()
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    s.setblocking(False)
    try:
        s.connect(sys.argv[1])
        s.send(b"FIND - 5472656c76696f20332e3130\n")
    except OSError:
        pass
    s.close()
PY
    local asker=$!
    # Closed while they come in, a queue of them waiting.
    wait_file "$WORK/asking" 30
    kill -TERM "$APP_PID"
    wait_exit "$APP_PID" 30
    local status=$STATUS
    kill "$asker" 2>/dev/null
    wait "$asker" 2>/dev/null
    if [ "$status" = 0 ]; then clean=$((clean + 1)); else aborted=$((aborted + 1)); fi
  done
  APP_PID=
  echo "       $clean of $rounds closes ended with 0 while requests came in, $aborted did not"
  check "every close ended with 0" eq "$clean" "$rounds"
  check "none said it had no host" eq "$(grep -c 'no host installed' "$WORK/trelvio.log")" 0
}
