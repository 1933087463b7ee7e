# First start on a 640-pixel-wide screen: position, size, no decoration, the caption.
run() {
  start_desktop 640x480
  check "the dashboard opens" start_trelvio
  check "at (259, 40), 322 x 102" wait_geometry "$WIN" "259 40 322 102"
  check "undecorated by the window manager" \
    eq "$(xprop -id "$WIN" _NET_FRAME_EXTENTS | sed 's/.*= //')" "0, 0, 0, 0"
  shot caption
  # Client (0, 0) is at screen (260, 41), inside the 1-pixel black border.
  check "black border" sees 259 40 000000
  check "grey bevel column x 319" sees 579 45 808080
  check "grey bevel row y 20" sees 400 61 808080
  check "black caption outline" sees 400 42 000000
  check "active caption fill navy" sees 300 50 000080
  check "system box face light grey" sees 265 46 C0C0C0
  check "minimise button frame black" sees 550 45 000000
  check "gauge background light grey" sees 265 140 C0C0C0
  check "clock box light yellow" sees 490 107 FFFF80
  check "launcher panel cyan" sees 400 75 00FFFF
}
