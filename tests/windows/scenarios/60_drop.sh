# A file dropped from the X side (a real XDND exchange, which Wine hands over as
# WM_DROPFILES) joins the launcher; a right click starts it; the list is saved.
run() {
  start_desktop 640x480
  mkdir -p "$WORK/Apps"
  printf '@echo started> "%s"\r\n' "$(winepath_of "$WORK/started")" >"$WORK/Apps/Tool.cmd"
  check "the dashboard opens" start_trelvio
  read -r x y w h <<<"$(geometry "$WIN")"
  # The panel at client (120, 24), 190 x 20.
  check "the drop is taken" "$XDND_DROP" $((x + 1 + 160)) $((y + 1 + 34)) "$WORK/Apps/Tool.cmd"
  sleep 0.5
  click $((x + 1 + 160)) $((y + 1 + 34)) 3
  for _ in $(seq 100); do [ -e "$WORK/started" ] && break; sleep 0.1; done
  check "a right click on the panel starts it" test -e "$WORK/started"
  dblclick $((x + 10)) $((y + 10))
  wait_gone "$APP_PID" 10
  local ini
  ini=$(ls "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/Trelvio/trelvio.ini 2>/dev/null | head -1)
  check "one program saved" bash -c "grep -q '^Count=1' '$ini' && grep -qi 'tool.cmd' '$ini'"
}

# The Windows path of a Linux one, as Wine's drive Z: shows the root.
winepath_of() { printf 'Z:%s' "$1" | tr / '\\'; }
