# A move the window manager makes, not the caption drag: the program knows the new place,
# so a click there lands on the button under it and the place is saved.
run() {
  start_desktop 640x480
  check "the dashboard opens" start_trelvio
  xdotool windowmove "$WIN" 100 200
  check "the window manager moved it" wait_geometry "$WIN" "100 200 322 102"
  # The maximise button at client (303, 4).
  click $((100 + 1 + 308)) $((200 + 1 + 9))
  check "the maximise button at the new place makes it tall" wait_geometry "$WIN" "100 200 322 182"
  kill -TERM "$APP_PID"
  check "SIGTERM ends it" wait_gone "$APP_PID" 30
  check "the new place is saved" \
    bash -c "grep -q '^X=100\$' '$XDG_CONFIG_HOME/trelvio/trelvio.ini' && grep -q '^Y=200\$' '$XDG_CONFIG_HOME/trelvio/trelvio.ini'"
}
