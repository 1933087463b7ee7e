# The caption: dragging moves the window, the maximise button and a double click toggle the
# height, and "Always on Top" reaches the window manager.
run() {
  start_desktop 640x480
  check "the dashboard opens" start_trelvio
  drag 420 50 470 150
  check "dragged by the caption" wait_geometry "$WIN" "309 140 322 102"
  # The maximise button at client (303, 4), 11 x 11.
  click $((309 + 1 + 308)) $((140 + 1 + 9))
  check "maximise button makes it 182 high" wait_geometry "$WIN" "309 140 322 182"
  dblclick $((309 + 150)) $((140 + 10))
  check "double click on the caption: 102 again" wait_geometry "$WIN" "309 140 322 102"
  click $((309 + 1 + 308)) $((140 + 1 + 9))
  wait_geometry "$WIN" "309 140 322 182"
  # "Always on Top" at client (5, 105), 115 x 20.
  click $((309 + 1 + 12)) $((140 + 1 + 115))
  check "always on top in the window manager's state" \
    wait_for 30 bash -c "xprop -id $WIN _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE"
  click $((309 + 1 + 12)) $((140 + 1 + 115))
  check "and off again" wait_for 30 bash -c "! xprop -id $WIN _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE"
  shot tall
}
