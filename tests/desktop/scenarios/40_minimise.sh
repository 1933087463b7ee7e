# Minimised, the icon title carries the figures; restored, the dashboard is back and
# painted as it was: its caption and launcher panel, which change only when something
# happens to them, are what they were before, and nothing is left black.
run() {
  # Without backing store (-bs): what shows after the restore is what the program paints.
  start_desktop 640x480 -bs
  check "the dashboard opens" start_trelvio
  remember_parts
  # The minimise button at client (290, 4).
  click $((260 + 295)) $((41 + 9))
  check "minimised" wait_for 30 bash -c "xprop -id $WIN WM_STATE | grep -q Iconic"
  check "the icon title shows the figures" \
    wait_for 30 bash -c "xprop -id $WIN WM_ICON_NAME | grep -Eq '\"[0-9]+ Kb - [0-9]+%\"'"
  shot minimised
  check "and the screen shows it no more" test "$(pixel 300 50)" != 000080
  # Restored just after a tick: what shows before the next one is what the restore painted.
  after_tick
  local mark; mark=$(runs_of "$APP_PID")
  xdotool windowactivate "$WIN" 2>/dev/null || xdotool windowmap "$WIN"
  check "restored" wait_for 30 bash -c "xprop -id $WIN WM_STATE | grep -q Normal"
  local restored=$?
  settle "$mark"
  shot restored
  check "at once, its caption shows as before" after "$restored" shows_part caption
  check "and its launcher panel" after "$restored" shows_part panel
  check "its caption painted as before" after "$restored" sees_part caption
  check "its launcher panel as before" after "$restored" sees_part panel
  check "the corner under the clock as before" after "$restored" sees_part corner
  check "navy caption, cyan panel, grey gauge, yellow clock" \
    sees 300 50 000080 400 75 00FFFF 265 140 C0C0C0 490 107 FFFF80
}
