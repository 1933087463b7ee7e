# The caption: dragging moves the window, the maximise button and a double click toggle the
# height, and "Always on Top" reaches the window manager.
run() {
  start_desktop 640x480
  check "the dashboard opens" start_trelvio
  drag 420 50 470 150
  check "dragged by the caption" wait_geometry "$WIN" "309 140 322 102"
  # Client (0, 0) at screen (310, 141): the caption, and the launcher panel with its spin
  # buttons, as they show before the size changes.
  local x=310 y=141 caption panel tall
  shot short
  caption=$(region_sum $x $y 320 20)
  panel=$(region_sum $((x + 119)) $((y + 23)) 194 22)
  # The maximise button at client (303, 4), 11 x 11.
  click $((309 + 1 + 308)) $((140 + 1 + 9))
  check "maximise button makes it 182 high" wait_geometry "$WIN" "309 140 322 182"
  # The "Always on Top" box at client (5, 108), 14 x 14: black edge, white inside.
  check "tall: the check boxes show under the clock" \
    sees $((x + 5)) $((y + 115)) 000000 $((x + 12)) $((y + 115)) FFFFFF \
    $((x + 3)) $((y + 115)) C0C0C0 $((x + 12)) $((y + 135)) FFFFFF $((x + 200)) $((y + 160)) C0C0C0
  local grown=$?
  tall=$(region_sum $x $((y + 100)) 320 80)
  check "and the caption is as it was" after "$grown" sees_region $x $y 320 20 "$caption"
  dblclick $((309 + 150)) $((140 + 10))
  check "double click on the caption: 102 again" wait_geometry "$WIN" "309 140 322 102"
  local shrunk=$?
  check "short: the screen below it shows again" after "$shrunk" \
    sees $((x + 12)) $((y + 115)) 000000 $((x + 200)) $((y + 160)) 000000
  check "the caption as it was" after "$shrunk" \
    sees_region $x $y 320 20 "$caption"
  check "and the panel" after "$shrunk" sees_region $((x + 119)) $((y + 23)) 194 22 "$panel"
  click $((309 + 1 + 308)) $((140 + 1 + 9))
  check "tall again" wait_geometry "$WIN" "309 140 322 182"
  check "with the lower part as the first time" after "$?" \
    sees_region $x $((y + 100)) 320 80 "$tall"
  # "Always on Top" at client (5, 105), 115 x 20.
  click $((309 + 1 + 12)) $((140 + 1 + 115))
  check "always on top in the window manager's state" \
    wait_for 30 bash -c "xprop -id $WIN _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE"
  local on=$?
  click $((309 + 1 + 12)) $((140 + 1 + 115))
  check "and off again" after "$on" \
    wait_for 30 bash -c "! xprop -id $WIN _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE"
  shot tall
}
