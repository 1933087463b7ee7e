# Drag sources that send their messages straight to the window that says it takes drags,
# and those that follow the proxy a window names: both get the dashboard's own answers
# (the panel takes local files, the gauge and a web link are refused), and each status
# names the window the source sent to (xdnd_drop fails on one that names another).
run() {
  start_desktop 640x480
  printf '#!/bin/sh\n' >"$WORK/Direct"
  printf '#!/bin/sh\n' >"$WORK/Proxied"
  chmod +x "$WORK/Direct" "$WORK/Proxied"
  check "the dashboard opens" start_trelvio
  "$XDND_DROP" --direct 420 74 "$WORK/Direct" >"$WORK/out"
  check "sent straight, over the panel: accepted" eq "$? $(cat "$WORK/out")" "0 accepted"
  "$XDND_DROP" --direct 300 101 "$WORK/Direct" >"$WORK/out"
  check "sent straight, over the gauge: refused" eq "$? $(cat "$WORK/out")" "1 refused"
  "$XDND_DROP" --direct --uri 420 74 "https://example.org/tool" >"$WORK/out"
  check "sent straight, a web link over the panel: refused" eq "$? $(cat "$WORK/out")" "1 refused"
  "$XDND_DROP" 420 74 "$WORK/Proxied" >"$WORK/out"
  check "following the window's proxy, over the panel: accepted" eq "$? $(cat "$WORK/out")" "0 accepted"
  "$XDND_DROP" 440 101 "$WORK/Proxied" >"$WORK/out"
  check "following the window's proxy, over the clock: refused" eq "$? $(cat "$WORK/out")" "1 refused"
  kill -TERM "$APP_PID"
  check "SIGTERM ends it" wait_gone "$APP_PID" 30
  check "the two accepted files were added" \
    bash -c "grep -q '^Count=2' '$XDG_CONFIG_HOME/trelvio/trelvio.ini' && grep -q '^App_1=.*/Direct$' '$XDG_CONFIG_HOME/trelvio/trelvio.ini' && grep -q '^App_2=.*/Proxied$' '$XDG_CONFIG_HOME/trelvio/trelvio.ini'"
}
