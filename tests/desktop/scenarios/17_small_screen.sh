# A screen narrower than the window: a lost position brings the window's left end, with
# its system box, onto the screen, and the menu opens from there.
run() {
  start_desktop 256x192
  mkdir -p "$XDG_CONFIG_HOME/trelvio"
  printf '[Coordinates]\nX=-4000\nY=3000\n' >"$XDG_CONFIG_HOME/trelvio/trelvio.ini"
  check "the dashboard opens" start_trelvio
  check "at the screen's left, as low as it fits" wait_geometry "$WIN" "0 90 322 102"
  # The system box at client (4, 4), 11 x 11.
  click $((1 + 9)) $((90 + 1 + 9))
  check "the system box opens the menu" \
    wait_for 5 bash -c "[ \$(xdotool search --onlyvisible --name '' 2>/dev/null | wc -l) -gt 1 ]"
  shot menu
  # Too tall to fit below the box, it opens higher up, over the empty screen.
  check "the menu is on the screen above the window" eq "$(pixel 120 66)" "FFFFFF"
  key Escape
  kill -TERM "$APP_PID"
  check "SIGTERM ends it" wait_gone "$APP_PID" 5
  check "the place it came back to is saved" \
    bash -c "grep -q '^X=0' '$XDG_CONFIG_HOME/trelvio/trelvio.ini' && grep -q '^Y=90' '$XDG_CONFIG_HOME/trelvio/trelvio.ini'"
}
