# Without an X server the program says, in one line, that it needs one, and ends; a
# Wayland session without XWayland is no X server either. --snapshot draws it all the same.
run() {
  start_desktop 640x480
  local want="trelvio: needs an X server (under Wayland, XWayland): DISPLAY is not set"
  env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$TRELVIO" >"$WORK/out.log" 2>&1
  check "without a display it ends with 1" eq "$?" "1"
  check "and says, in one line, that it needs an X server" eq "$(cat "$WORK/out.log")" "$want"
  env -u DISPLAY WAYLAND_DISPLAY=wayland-0 timeout 10 "$TRELVIO" >"$WORK/out.log" 2>&1
  check "a Wayland display alone: ends with 1" eq "$?" "1"
  check "with the same line" eq "$(cat "$WORK/out.log")" "$want"
  DISPLAY=:4999 timeout 10 "$TRELVIO" >"$WORK/out.log" 2>&1
  check "an X server that is not there: ends with 1" eq "$?" "1"
  check "and names the display" eq "$(cat "$WORK/out.log")" \
    "trelvio: needs an X server (under Wayland, XWayland): cannot open display :4999"
  env -u DISPLAY timeout 10 "$TRELVIO" --snapshot "$WORK/snap.png" >/dev/null 2>&1
  check "--snapshot writes the picture" test -s "$WORK/snap.png"
  check "322 x 102" eq "$(identify -format '%wx%h' "$WORK/snap.png" 2>/dev/null)" "322x102"
  env -u DISPLAY timeout 10 "$TRELVIO" --scale 2 --snapshot "$WORK/snap2.png" >/dev/null 2>&1
  check "--scale 2 --snapshot: 644 x 204" eq "$(identify -format '%wx%h' "$WORK/snap2.png" 2>/dev/null)" "644x204"
}
