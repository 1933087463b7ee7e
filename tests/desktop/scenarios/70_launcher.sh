# Programs dropped from a file manager (a real XDND exchange), the drop-down, and a right
# click that starts one.
run() {
  start_desktop 640x480
  mkdir -p "$WORK/Apps"
  for n in One Two Three; do
    printf '#!/bin/sh\ntouch "%s/started-%s"\n' "$WORK" "$n" >"$WORK/Apps/$n"
    chmod +x "$WORK/Apps/$n"
  done
  check "the dashboard opens" start_trelvio
  # The panel at client (120, 24), 190 x 20: screen (380, 65).
  check "the drop is taken" "$XDND_DROP" 420 74 "$WORK/Apps/One" "$WORK/Apps/Two" "$WORK/Apps/Three"
  settle
  # A drop beside the panel, over the gauge, adds nothing (checked in the saved count).
  "$XDND_DROP" 300 140 /etc/hosts >/dev/null 2>&1
  settle
  click 420 74
  shot dropped-down
  check "the list drops down over the clock" sees 496 96 00FFFF
  # The second row (list y 20..39) is client y 24 + 1 + 20.
  click 420 $((65 + 1 + 25)) 3
  check "a right click starts the program of the row" wait_file "$WORK/started-Two"
  check "and only that one" bash -c "! ls '$WORK'/started-One '$WORK'/started-Three 2>/dev/null"
  dblclick 269 50
  wait_gone "$APP_PID" 30
  check "three programs saved, the started one selected" \
    bash -c "grep -q '^Count=3' '$XDG_CONFIG_HOME/trelvio/trelvio.ini' && grep -q '^Select=1' '$XDG_CONFIG_HOME/trelvio/trelvio.ini'"
}
