# A saved position on no monitor (a monitor that is gone, a hand-edited file) comes back
# onto the screen, the least distance, whole.
run() {
  start_desktop 640x480
  mkdir -p "$XDG_CONFIG_HOME/trelvio"
  printf '[Coordinates]\nX=5000\nY=3000\n' >"$XDG_CONFIG_HOME/trelvio/trelvio.ini"
  check "the dashboard opens" start_trelvio
  check "in the screen's bottom-right corner" wait_geometry "$WIN" "318 378 322 102"
  shot corner
  check "it is painted there" sees $((318 + 1 + 100)) $((378 + 1 + 10)) 000080
  # The size toggle moves the window to where the framework has it: it must stay.
  click $((318 + 1 + 308)) $((378 + 1 + 9))
  check "tall, at the same place" wait_geometry "$WIN" "318 378 322 182"
  kill -TERM "$APP_PID"
  check "SIGTERM ends it" wait_gone "$APP_PID" 30
  check "the place it came back to is saved" \
    bash -c "grep -q '^X=318' '$XDG_CONFIG_HOME/trelvio/trelvio.ini' && grep -q '^Y=378' '$XDG_CONFIG_HOME/trelvio/trelvio.ini'"
}
