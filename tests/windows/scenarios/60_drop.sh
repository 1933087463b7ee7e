# Files dragged from the X side (a real XDND exchange, which Wine hands to the program's
# OLE drop target): over the gauge, the clock and the caption the source hears "refused",
# and so it does over the panel for a drag of text or of a web link; a file dropped on the
# launcher panel joins it, a right click starts it, and the list is saved.
run() {
  start_desktop 640x480
  mkdir -p "$WORK/Apps"
  printf '@echo started> "%s"\r\n' "$(winepath_of "$WORK/started")" >"$WORK/Apps/Tool.cmd"
  check "the dashboard opens" start_trelvio
  read -r x y w h <<<"$(geometry "$WIN")"
  # Client (cx, cy) is screen (x + 1 + cx, y + 1 + cy); the panel is at (120, 24), 190 x 20.
  local at
  for at in "gauge 40 60" "clock 180 60" "caption 200 10"; do
    set -- $at
    "$XDND_DROP" $((x + 1 + $2)) $((y + 1 + $3)) "$WORK/Apps/Tool.cmd" >"$WORK/$1.out"
    check "over the $1: refused" eq "$? $(cat "$WORK/$1.out")" "1 refused"
  done
  "$XDND_DROP" --text $((x + 1 + 160)) $((y + 1 + 34)) "some selected words" >"$WORK/text.out"
  check "text over the panel: refused" eq "$? $(cat "$WORK/text.out")" "1 refused"
  "$XDND_DROP" --uri $((x + 1 + 160)) $((y + 1 + 34)) "https://example.org/tool.exe" \
    >"$WORK/link.out"
  check "a web link over the panel: refused" eq "$? $(cat "$WORK/link.out")" "1 refused"
  "$XDND_DROP" $((x + 1 + 160)) $((y + 1 + 34)) "$WORK/Apps/Tool.cmd" >"$WORK/panel.out"
  check "a file over the panel: accepted" eq "$? $(cat "$WORK/panel.out")" "0 accepted"
  sleep 0.5
  click $((x + 1 + 160)) $((y + 1 + 34)) 3
  for _ in $(seq 100); do [ -e "$WORK/started" ] && break; sleep 0.1; done
  check "a right click on the panel starts it" test -e "$WORK/started"
  dblclick $((x + 10)) $((y + 10))
  wait_gone "$APP_PID" 10
  local ini
  ini=$(ls "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/Trelvio/trelvio.ini 2>/dev/null | head -1)
  check "only the one file was added" grep -q '^Count=1' "$ini"
  # Saved as Windows names it: the drive, backslashes.
  check "saved as Windows names it" grep -qxF "App_1=$(winepath_of "$WORK/Apps/Tool.cmd")" \
    <(tr -d '\r' <"$ini")
}

# The Windows path of a Linux one, as Wine's drive Z: shows the root.
winepath_of() { printf 'Z:%s' "$1" | tr / '\\'; }
