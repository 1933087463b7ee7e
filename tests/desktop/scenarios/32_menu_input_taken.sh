# Another program taking the input closes the dashboard's menu and ends what the mouse was
# doing: another program's window given the focus, the keyboard grabbed by another program
# (its own menu, a window manager's key binding), and a caption button held meanwhile.
menu_shown() { sees 275 70 FFFFFF; }       # the menu's white, under the system box
menu_gone() { sees 275 70 "$1"; }         # menu_gone RRGGBB: the dashboard's own face there
# A menu left open by a failed check closes, so that the next check starts afresh.
close_menu() {
  shot check
  [ "$(pixel 275 70)" = FFFFFF ] && key Escape
  return 0
}

run() {
  start_desktop 640x480
  check "the dashboard opens" start_trelvio
  [ -n "$WIN" ] || return  # nothing to drive
  shot face
  local face thief tw
  face=$(pixel 275 70)
  click 269 50
  check "the menu opens" menu_shown
  # Another program's window, to which the window manager gives the focus.
  xmessage -name other-program -geometry +40+300 "another program" >/dev/null 2>&1 &
  thief=$!
  tw=$(wait_window_named '^other-program$' 30)
  check "the other program's window shows" test -n "$tw"
  local mark; mark=$(runs_of "$APP_PID")
  xdotool windowactivate "$tw" 2>/dev/null
  settle "$mark"
  shot focus-taken
  check "the focus gone to another program: the menu closes" menu_gone "$face"
  check "and the other program has the focus" wait_eq "$tw" 10 xdotool getactivewindow
  kill "$thief"; wait "$thief" 2>/dev/null
  activate "$WIN"
  close_menu

  click 269 50
  check "the menu opens again" menu_shown
  "$INPUT_THIEF" >"$WORK/thief.out" 2>&1 &
  thief=$!
  wait_for 10 grep -q taken "$WORK/thief.out"
  settle
  shot keyboard-taken
  check "the keyboard grabbed by another program: the menu closes" menu_gone "$face"
  kill "$thief"; wait "$thief" 2>/dev/null
  settle
  close_menu

  # The maximise button held down when another program takes the keyboard: its release
  # is no click.
  read -r x y _ _ <<<"$(geometry "$WIN")"
  move $((x + 1 + 308)) $((y + 1 + 9))
  mark=$(runs_of "$APP_PID")
  xdotool mousedown 1
  settle "$mark"
  "$INPUT_THIEF" >"$WORK/thief.out" 2>&1 &
  thief=$!
  wait_for 10 grep -q taken "$WORK/thief.out"
  settle
  mark=$(runs_of "$APP_PID")
  xdotool mouseup 1
  settle "$mark"
  kill "$thief"; wait "$thief" 2>/dev/null
  settle
  check "a button held as the keyboard went: its release does nothing" \
    eq "$(geometry "$WIN")" "$x $y 322 102"
  click $((x + 1 + 308)) $((y + 1 + 9))
  check "and the next click on it works: 182 high" wait_geometry "$WIN" "$x $y 322 182" 5
}
