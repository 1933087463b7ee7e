# Add Application by the keyboard alone: Alt+Space opens the menu, A its "Add
# Application", a typed path with a blank and Enter add the program, which then starts
# with a right click and is saved; Escape in the dialog adds nothing. The window
# manager's own Alt+Space and Alt+F4 are left out of its keys, as the dashboard answers them.
run() {
  OPENBOX_FREE_KEYS="A-space A-F4" start_desktop 640x480

  mkdir -p "$WORK/My Tools"
  printf '#!/bin/sh\ntouch "%s/started"\n' "$WORK" >"$WORK/My Tools/start me"
  chmod +x "$WORK/My Tools/start me"
  check "the dashboard opens" start_trelvio
  click 320 101  # the gauge: the dashboard has the focus, nothing else happens

  # Escape first: nothing is added.
  key alt+space
  check "Alt+Space opens the menu" wait_for 30 bash -c "[ \$(xdotool search --onlyvisible --pid $APP_PID | wc -l) -ge 2 ]"
  shot menu
  check "the menu lies under the system box" sees 275 70 FFFFFF
  key a
  DLG=$(wait_window_named '^Add Application$' 30)
  check "A opens the Add Application dialog" test -n "$DLG"
  shot dialog
  key Escape
  check "Escape closes it" wait_window_gone "$DLG"
  click 420 74 3
  check "and nothing was added: a right click starts nothing" test ! -e "$WORK/started"

  # Then a typed path with a blank, and Enter.
  key alt+space
  wait_for 30 bash -c "[ \$(xdotool search --onlyvisible --pid $APP_PID | wc -l) -ge 2 ]"
  key a
  DLG=$(wait_window_named '^Add Application$' 30)
  check "the dialog opens again" test -n "$DLG"
  local mark; mark=$(runs_of "$APP_PID")
  xdotool type --delay 20 "$WORK/My Tools/start me"
  settle "$mark"
  shot typed
  key Return
  check "Enter chooses the file and closes the dialog" wait_window_gone "$DLG"
  shot added
  click 420 74 3
  check "the program is in the list: a right click starts it" wait_file "$WORK/started" 30
  key alt+F4
  check "Alt+F4 closes the dashboard" wait_gone "$APP_PID" 30
  check "the program was saved" \
    grep -qxF "App_1=$WORK/My Tools/start me" "$XDG_CONFIG_HOME/trelvio/trelvio.ini"
  check "one program" grep -qx 'Count=1' "$XDG_CONFIG_HOME/trelvio/trelvio.ini"
}
