# First start on a 640-pixel-wide screen: position, size, no decoration, the caption.
run() {
  start_desktop 640x480
  check "the dashboard opens" start_trelvio
  read -r x y w h <<<"$(geometry "$WIN")"
  check "at (259, 40), 322 x 102" eq "$x $y $w $h" "259 40 322 102"
  check "undecorated by the window manager" \
    eq "$(xprop -id "$WIN" _NET_FRAME_EXTENTS | sed 's/.*= //')" "0, 0, 0, 0"
  sleep 1.2
  shot caption
  # Client (0, 0) is at screen (260, 41), inside the 1-pixel black border.
  check "black border" eq "$(pixel 259 40)" "000000"
  check "grey bevel column x 319" eq "$(pixel 579 45)" "808080"
  check "grey bevel row y 20" eq "$(pixel 400 61)" "808080"
  check "black caption outline" eq "$(pixel 400 42)" "000000"
  check "active caption fill navy" eq "$(pixel 300 50)" "000080"
  check "system box face light grey" eq "$(pixel 265 46)" "C0C0C0"
  check "minimise button frame black" eq "$(pixel 550 45)" "000000"
  check "gauge background light grey" eq "$(pixel 265 140)" "C0C0C0"
  check "clock box light yellow" eq "$(pixel 490 107)" "FFFF80"
  check "launcher panel cyan" eq "$(pixel 400 75)" "00FFFF"
}
