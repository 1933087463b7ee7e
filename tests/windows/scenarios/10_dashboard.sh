# trelvio.exe maps its dashboard, 322 x 102 without a frame of the system's, and paints it:
# the active caption, the grey face, the clock's box.
run() {
  start_desktop 640x480
  check "the dashboard opens" start_trelvio
  read -r x y w h <<<"$(geometry "$WIN")"
  check "322 x 102, no frame of the system's" eq "$w $h" "322 102"
  # The first paint may still be on its way: wait for the caption's colour.
  for _ in $(seq 40); do
    shot dashboard
    [ "$(pixel $((x + 40)) $((y + 9)))" = "000080" ] && break
    sleep 0.25
  done
  check "the caption is painted" eq "$(pixel $((x + 40)) $((y + 9)))" "000080"
  check "the face is grey" eq "$(pixel $((x + 160)) $((y + 96)))" "C0C0C0"
  check "the time box is yellow" eq "$(pixel $((x + 180)) $((y + 54)))" "FFFF80"
}
