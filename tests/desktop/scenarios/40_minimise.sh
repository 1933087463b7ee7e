# Minimised, the icon title carries the figures; restored, the dashboard is back.
run() {
  start_desktop 640x480
  check "the dashboard opens" start_trelvio
  # The minimise button at client (290, 4).
  click $((260 + 295)) $((41 + 9))
  check "minimised" wait_for 30 bash -c "xprop -id $WIN WM_STATE | grep -q Iconic"
  check "the icon title shows the figures" \
    wait_for 30 bash -c "xprop -id $WIN WM_ICON_NAME | grep -Eq '\"[0-9]+ Kb - [0-9]+%\"'"
  xdotool windowactivate "$WIN" 2>/dev/null || xdotool windowmap "$WIN"
  check "restored" wait_for 30 bash -c "xprop -id $WIN WM_STATE | grep -q Normal"
}
