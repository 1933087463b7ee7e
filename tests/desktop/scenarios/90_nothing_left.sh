# In an X session without a session bus, ten starts and ends of the dashboard leave no
# process behind: nothing it started (a bus, a helper) outlives it. Every process the
# dashboard starts inherits its environment, so a mark there finds them all, even those that
# left its process tree. And none of the ten ends prints an X error.
run() {
  start_desktop 640x480
  unset DBUS_SESSION_BUS_ADDRESS
  local mark=TRELVIO_STARTED_BY=$WORK i ended=0 started=0
  : >"$WORK/trelvio.log"
  for i in 1 2 3 4 5 6 7 8 9 10; do
    env "$mark" "$TRELVIO" >>"$WORK/trelvio.log" 2>&1 &
    APP_PID=$!
    WIN=$(wait_window_named '^Trelvio 3\.10$') && started=$((started + 1))
    # Half end as the session ends, half as the window manager closes the window.
    if [ $((i % 2)) = 0 ] && [ -n "$WIN" ]; then
      timeout 10 xdotool windowactivate --sync "$WIN" key --clearmodifiers alt+F4 2>/dev/null
    else
      kill -TERM "$APP_PID"
    fi
    if wait_gone "$APP_PID" 30; then
      ended=$((ended + 1))
      wait "$APP_PID" 2>/dev/null
    else
      echo "       start $i did not end" >&2
      kill -KILL "$APP_PID" 2>/dev/null
    fi
  done
  APP_PID=
  check "ten starts showed the dashboard" eq "$started" 10
  check "and each ended" eq "$ended" 10
  check "no end printed an X error" eq "$(grep -c 'X Error' "$WORK/trelvio.log")" 0
  local left="" p
  for p in /proc/[0-9]*; do
    { tr '\0' '\n' <"$p/environ"; } 2>/dev/null | grep -qxF "$mark" &&
      left="$left $(cat "$p/comm" 2>/dev/null)(${p#/proc/})"
  done
  check "no process the dashboard started is still running" eq "${left# }" ""
}
