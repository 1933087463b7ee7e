# What a file manager hears while it drags over the dashboard: only the launcher panel
# takes files; the gauge and the clock refuse them, and so does the panel for a drag that
# carries no local file (selected text, a web link).
run() {
  start_desktop 640x480
  printf '#!/bin/sh\n' >"$WORK/Tool"
  chmod +x "$WORK/Tool"
  check "the dashboard opens" start_trelvio
  # The dashboard at (259, 40); client (x, y) is screen (260 + x, 41 + y).
  "$XDND_DROP" 300 101 "$WORK/Tool" >"$WORK/gauge.out"
  check "over the gauge: refused" eq "$? $(cat "$WORK/gauge.out")" "1 refused"
  "$XDND_DROP" 440 101 "$WORK/Tool" >"$WORK/clock.out"
  check "over the clock: refused" eq "$? $(cat "$WORK/clock.out")" "1 refused"
  "$XDND_DROP" 270 45 "$WORK/Tool" >"$WORK/caption.out"
  check "over the caption: refused" eq "$? $(cat "$WORK/caption.out")" "1 refused"
  "$XDND_DROP" --text 420 74 "some selected words" >"$WORK/text.out"
  check "text only, over the panel: refused" eq "$? $(cat "$WORK/text.out")" "1 refused"
  "$XDND_DROP" --uri 420 74 "https://example.org/tool.exe" >"$WORK/link.out"
  check "a web link, over the panel: refused" eq "$? $(cat "$WORK/link.out")" "1 refused"
  # A source whose window is gone before the answer: the answer reaches nobody, and the
  # next drag is answered as ever (events are handled in order).
  "$XDND_DROP" --vanish 420 74 "$WORK/Tool"
  "$XDND_DROP" 420 74 "$WORK/Tool" >"$WORK/panel.out"
  check "a local file over the panel, after a vanished source: accepted and finished" \
    eq "$? $(cat "$WORK/panel.out")" "0 accepted"
  check "the dashboard still runs" kill -0 "$APP_PID"
  click 420 74
  shot dropped-down
  # One row, selected (inverted: red), and no second row below it.
  check "the list shows the one program, selected" sees 480 76 FF0000
  check "and nothing else" sees 480 96 00FFFF
  kill -TERM "$APP_PID"
  check "SIGTERM ends it" wait_gone "$APP_PID" 30
  check "exactly the one dropped file was added" \
    bash -c "grep -q '^Count=1' '$XDG_CONFIG_HOME/trelvio/trelvio.ini' && grep -q '^App_1=.*/Tool$' '$XDG_CONFIG_HOME/trelvio/trelvio.ini'"
}
