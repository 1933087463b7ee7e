# --scale 2: every pixel of ours is a 2 x 2 block of the display's, the window twice the
# size, a click lands where it is drawn, a drag of files is taken only over the panel as
# drawn, and a caption drag moves it in whole pixels of ours.
run() {
  local nx ny
  start_desktop 1024x768
  check "the dashboard opens with --scale 2" start_trelvio --scale 2
  read -r x y w h <<<"$(geometry "$WIN")"
  check "644 x 204" eq "$w $h" "644 204"
  for _ in $(seq 40); do
    shot scaled
    [ "$(pixel $((x + 80)) $((y + 18)))" = "000080" ] && break
    sleep 0.25
  done
  check "the caption is painted at twice the size" eq "$(pixel $((x + 80)) $((y + 18)))" "000080"
  check "the face below it is grey" eq "$(pixel $((x + 320)) $((y + 192)))" "C0C0C0"
  # The panel at our client (120, 24), 190 x 20; the gauge left of x 120.
  : >"$WORK/Tool.cmd"
  "$XDND_DROP" $((x + 2 * (1 + 118))) $((y + 2 * (1 + 34))) "$WORK/Tool.cmd" >"$WORK/gauge.out"
  check "files just left of the doubled panel: refused" eq "$? $(cat "$WORK/gauge.out")" "1 refused"
  "$XDND_DROP" $((x + 2 * (1 + 122))) $((y + 2 * (1 + 34))) "$WORK/Tool.cmd" >"$WORK/panel.out"
  check "files on the doubled panel: accepted" eq "$? $(cat "$WORK/panel.out")" "0 accepted"
  # The maximise button at our client (303, 4), 11 x 11: its middle on the display.
  click $((x + 2 * (1 + 308))) $((y + 2 * (1 + 9)))
  for _ in $(seq 40); do
    read -r nx ny w h <<<"$(geometry "$WIN")"
    [ "$h" = "364" ] && break
    sleep 0.1
  done
  check "a click on the doubled maximise button makes it tall" eq "$w $h" "644 364"
  drag $((x + 200)) $((y + 18)) $((x + 100)) $((y + 218))
  for _ in $(seq 40); do
    read -r nx ny w h <<<"$(geometry "$WIN")"
    [ "$nx $ny" = "$((x - 100)) $((y + 200))" ] && break
    sleep 0.1
  done
  check "dragged by the caption" eq "$nx $ny" "$((x - 100)) $((y + 200))"
}
