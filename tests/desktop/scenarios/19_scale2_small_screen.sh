# Scale 2 on a 640 x 480 screen: the 644-pixel window is wider than the screen, so it opens
# at the screen's left edge with all three caption buttons on it; a place saved at scale 1
# opens with its whole caption on the screen at scale 2.
run() {
  start_desktop 640x480
  check "the dashboard opens at scale 2" start_trelvio --scale 2
  # 320 / 2 - 61 = 99 would put it at 198, its two right-hand buttons off the screen.
  check "at the screen's left edge" wait_geometry "$WIN" "0 80 644 204"
  shot buttons
  # The minimise button at client (290, 4) and the maximise button at (303, 4), 11 x 11,
  # each pixel two: their faces and their navy arrows.
  # The system box at client (4, 4): its white bar inside a navy frame.
  check "the system box shows" \
    sees $((2 * (1 + 9))) $((80 + 2 * (1 + 9))) FFFFFF $((2 * (1 + 6))) $((80 + 2 * (1 + 9))) 000080
  check "the minimise button shows" \
    sees $((2 * (1 + 294))) $((80 + 2 * (1 + 9))) 000080 \
         $((2 * (1 + 298))) $((80 + 2 * (1 + 9))) C0C0C0
  check "the maximise button shows" \
    sees $((2 * (1 + 308))) $((80 + 2 * (1 + 6))) 000080 \
         $((2 * (1 + 308))) $((80 + 2 * (1 + 11))) 000080 \
         $((2 * (1 + 305))) $((80 + 2 * (1 + 9))) C0C0C0
  click $((2 * (1 + 308))) $((80 + 2 * (1 + 9)))
  check "a click on it makes it tall there" wait_geometry "$WIN" "0 80 644 364"
  check "tall, its check boxes show" sees $((2 * (1 + 5))) $((80 + 2 * (1 + 130))) 000000
  kill -TERM "$APP_PID"
  check "SIGTERM ends it" wait_gone "$APP_PID" 30
  check "the place is saved" eq "$(ini_value X) $(ini_value Y)" "0 40"
  stop_desktop

  # The default place of a 1024-wide screen at scale 1, opened at scale 2 (512 wide).
  start_desktop 1024x768
  mkdir -p "$XDG_CONFIG_HOME/trelvio"
  printf '[Coordinates]\nX=451\nY=40\n' >"$XDG_CONFIG_HOME/trelvio/trelvio.ini"
  check "the dashboard opens at scale 2" start_trelvio --scale 2
  # 512 - 322 = 190, shown at 380: the whole caption on the screen.
  check "its whole caption on the screen" wait_geometry "$WIN" "380 80 644 204"
  shot from_scale_one
  check "the maximise button shows" sees $((380 + 2 * (1 + 308))) $((80 + 2 * (1 + 6))) 000080
}
