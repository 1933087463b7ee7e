# On a 1024-pixel-wide screen the first start is centred differently: x = 1024 / 2 - 61.
run() {
  start_desktop 1024x768
  check "the dashboard opens" start_trelvio
  check "at (451, 40), 322 x 102" wait_geometry "$WIN" "451 40 322 102"
  dblclick $((451 + 1 + 9)) $((40 + 1 + 9))
  check "a double click on the system box closes it" wait_gone "$APP_PID" 30
  check "and the position is saved" bash -c "grep -q '^X=451' '$XDG_CONFIG_HOME/trelvio/trelvio.ini'"
}
