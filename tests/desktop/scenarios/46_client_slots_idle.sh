# "Free Res" counts the X server's client slots without keeping the desktop awake: on a
# desktop where nothing happens the dashboard asks for the server's client list not once,
# even minimised with its icon title written each second, and a program opening a window
# makes it ask again, at once. Its requests are counted on their way, by a display of our own in
# front of the server.

# asked_since N: the dashboard has asked for the client list since the count was N.
asked_since() { [ "$(cat "$WORK/asked" 2>/dev/null)" -gt "$1" ]; }
# asks_nothing_for SECONDS: it asks nothing in that time.
asks_nothing_for() {
  local n; n=$(cat "$WORK/asked")
  ! wait_for "$1" asked_since "$n" || { echo "       asked for the client list" >&2; return 1; }
}

run() {
  start_desktop 640x480
  local opcode proxy
  opcode=$(xdpyinfo -queryExtensions | sed -n 's/^ *X-Resource *(opcode: \([0-9]*\)).*/\1/p')
  check "the X server has X-Resource" test -n "$opcode" || return
  # X-Resource's QueryClients is its request 1.
  python3 "$X_REQUESTS" "$DISPLAY" "$opcode" 1 "$WORK/asked" >"$WORK/proxy" 2>"$WORK/proxy.log" &
  local proxy_pid=$!
  wait_for 10 test -s "$WORK/proxy"
  proxy=$(cat "$WORK/proxy")
  DISPLAY=:$proxy "$TRELVIO" >"$WORK/trelvio.log" 2>&1 &
  APP_PID=$!
  WIN=$(wait_window_named '^Trelvio 3\.10$')
  check "the dashboard opens on the counting display" test -n "$WIN" ||
    { end_processes "$proxy_pid"; return; }
  check "and asks for the client list at its start" asked_since 0
  # The minimise button at client (290, 4).
  click $((260 + 295)) $((41 + 9))
  check "minimised" wait_for 30 bash -c "xprop -id $WIN WM_STATE | grep -q Iconic"
  # The minimise is news of the desktop for the tick after it; from then on nothing is.
  settle
  sleep 2
  check "minimised and idle for 7 s (the recount's 5 and more), it asks nothing" \
    asks_nothing_for 7
  local n; n=$(cat "$WORK/asked")
  xmessage -title trelvio-other other >/dev/null 2>&1 &
  local other=$!
  check "another program's window makes it ask again" wait_for 10 asked_since "$n"
  # The count is kept for 5 s where only the display was busy; a window made on the root
  # makes it stale at once, even one no window manager takes in (never shown).
  n=$(cat "$WORK/asked")
  "$X_CLIENTS" 1 >/dev/null 2>&1 &
  local third=$!
  check "and a program more, well within 5 s of that, at once" wait_for 3 asked_since "$n"
  end_processes "$other" "$third"
  end_processes "$APP_PID"
  APP_PID=
  end_processes "$proxy_pid"
}
