# A tall dashboard saved on a monitor that is gone comes back whole onto the screen, tall,
# at scale 1 and at scale 2, and is saved where it came back to.
run() {
  start_desktop 1024x768
  mkdir -p "$XDG_CONFIG_HOME/trelvio"
  local ini=$XDG_CONFIG_HOME/trelvio/trelvio.ini
  printf '[Coordinates]\nX=1500\nY=40\n[Settings]\nSize=1\n' >"$ini"
  check "the dashboard opens" start_trelvio
  # 1024 - 322 = 702: the whole window on the screen, not its left 32 pixels at 992.
  check "tall, at the screen's right edge" wait_geometry "$WIN" "702 40 322 182"
  shot tall
  # The caption's fill, the maximise button's face and the "Load with Windows" box's frame
  # at client (5, 125), each where the window is.
  check "its caption, maximise button and check boxes show" \
    sees $((702 + 1 + 100)) $((40 + 1 + 10)) 000080 $((702 + 1 + 305)) $((40 + 1 + 9)) C0C0C0 \
         $((702 + 1 + 5)) $((40 + 1 + 130)) 000000
  kill -TERM "$APP_PID"
  check "SIGTERM ends it" wait_gone "$APP_PID" 30
  check "the place it came back to is saved" \
    eq "$(ini_value X) $(ini_value Y) $(ini_value Size)" "702 40 1"

  printf '[Coordinates]\nX=1500\nY=3000\n[Settings]\nSize=1\n' >"$ini"
  check "the dashboard opens again" start_trelvio
  check "from below the screen: tall, whole, in its corner" wait_geometry "$WIN" "702 586 322 182"
  shot corner
  check "the bottom check box shows" sees $((702 + 1 + 5)) $((586 + 1 + 130)) 000000
  kill -TERM "$APP_PID"
  check "SIGTERM ends it" wait_gone "$APP_PID" 30

  # At scale 2 the screen is 512 x 384 of its pixels: 512 - 322 = 190, shown at 380.
  printf '[Coordinates]\nX=1500\nY=40\n[Settings]\nSize=1\n' >"$ini"
  check "the dashboard opens at scale 2" start_trelvio --scale 2
  check "scale 2: tall, at the screen's right edge" wait_geometry "$WIN" "380 80 644 364"
  shot doubled
  check "doubled: its caption and the bottom check box show" \
    sees $((380 + 2 * (1 + 100))) $((80 + 2 * (1 + 10))) 000080 \
         $((380 + 2 * (1 + 5))) $((80 + 2 * (1 + 130))) 000000
  kill -TERM "$APP_PID"
  check "SIGTERM ends it" wait_gone "$APP_PID" 30
  check "saved in its own pixels" eq "$(ini_value X) $(ini_value Y)" "190 40"
}
