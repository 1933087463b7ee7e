# The caption: dragging moves the window, the maximise button and a double click toggle the
# height, and "Always on Top" reaches the window manager.
run() {
  start_desktop 640x480
  check "the dashboard opens" start_trelvio
  drag 420 50 470 150
  read -r x y w h <<<"$(geometry "$WIN")"
  check "dragged by the caption" eq "$x $y" "309 140"
  # The maximise button at client (303, 4), 11 x 11.
  click $((309 + 1 + 308)) $((140 + 1 + 9))
  read -r x y w h <<<"$(geometry "$WIN")"
  check "maximise button makes it 182 high" eq "$w $h" "322 182"
  dblclick $((309 + 150)) $((140 + 10))
  read -r x y w h <<<"$(geometry "$WIN")"
  check "double click on the caption: 102 again" eq "$w $h" "322 102"
  click $((309 + 1 + 308)) $((140 + 1 + 9))
  # "Always on Top" at client (5, 105), 115 x 20.
  click $((309 + 1 + 12)) $((140 + 1 + 115))
  check "always on top in the window manager's state" \
    bash -c "xprop -id $WIN _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE"
  click $((309 + 1 + 12)) $((140 + 1 + 115))
  check "and off again" bash -c "! xprop -id $WIN _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE"
  shot tall
}
