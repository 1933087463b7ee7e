# Without a display the program says so and ends; --snapshot draws it all the same.
run() {
  start_desktop 640x480
  env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$TRELVIO" >"$WORK/out.log" 2>&1
  check "without a display it ends with 1" eq "$?" "1"
  check "and says why" grep -q "no display" "$WORK/out.log"
  env -u DISPLAY timeout 10 "$TRELVIO" --snapshot "$WORK/snap.png" >/dev/null 2>&1
  check "--snapshot writes the picture" test -s "$WORK/snap.png"
  check "322 x 102" eq "$(identify -format '%wx%h' "$WORK/snap.png" 2>/dev/null)" "322x102"
}
